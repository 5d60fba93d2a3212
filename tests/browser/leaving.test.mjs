import assert from 'node:assert/strict';
import test from 'node:test';

import { Backend, PLAYER, SERVER_SECRET } from './support/backend.mjs';
import { Player } from './support/player.mjs';
import { serveSite } from './support/site.mjs';

test('leaving the page still sends what waits for a slow game server', async (t) => {
  const backend = new Backend({ net_id: 'fb', user_id: PLAYER, app_id: '42' }, { music: 1 });
  await backend.start(t);
  const player = await Player.sitDown(t);
  const hosting = {
    network: 'facebook',
    people: { player: PLAYER, friends: [], photos: `${backend.address}photo/` },
    options: {
      params: { facebook: 1, fb_app_id: 42, php_url: backend.address },
      config: { server_secret: SERVER_SECRET },
    },
  };
  await player.page.addInitScript((hosting) => (window.hosting = hosting), hosting);
  await player.page.goto(`${await serveSite(t)}hosted.html`);
  await player.reachMap();
  await player.press('button_options');
  await player.untilWindow('options');

  backend.answerDelay = 15_000;
  const before = backend.requests.length;
  for (let tap = 0; tap < 4; ++tap) await player.press('button_music');
  assert.equal((await player.state()).user_data.music, 1);
  await player.page.goto('about:blank');

  await player.until('the last save on the server', () => backend.record.music === 1);
  const musicSaves = backend.requests.slice(before).filter((request) => 'music' in request);
  assert.equal(musicSaves.at(-1).music, 1);
  assert.deepEqual(backend.refusals, []);
});
