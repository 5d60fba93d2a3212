import assert from 'node:assert/strict';
import path from 'node:path';
import test from 'node:test';

import { Backend, PLAYER, SERVER_SECRET } from './support/backend.mjs';
import { Player } from './support/player.mjs';
import { BUILD, serveSite } from './support/site.mjs';

/** Opens the hosting page of a Facebook player in this tab. */
async function openPage(player, backend, site) {
  const hosting = {
    network: 'facebook',
    people: { player: PLAYER, friends: [], photos: `${backend.address}photo/` },
    options: {
      params: { facebook: 1, fb_app_id: 42, php_url: backend.address },
      config: { server_secret: SERVER_SECRET },
    },
  };
  await player.page.addInitScript((hosting) => (window.hosting = hosting), hosting);
  await player.page.goto(`${site}hosted.html`);
}

/** A Facebook player on the map, with the options open. */
async function facebookTab(player, backend, site) {
  await openPage(player, backend, site);
  await player.reachMap();
  await player.press('button_options');
  await player.untilWindow('options');
}

/** Switches the sound and the music off and on again, in turns: each switch is a save of its own. */
async function toggleSettings(player) {
  for (const button of ['button_sound', 'button_music', 'button_sound', 'button_music']) await player.press(button);
  const { user_data } = await player.state();
  assert.deepEqual([user_data.sound, user_data.music], [1, 1]);
}

const saves = (backend, before) => backend.requests.slice(before).filter(({ save }) => save);

test('leaving the page sends what waits for a slow game server, each field once with its newest value', async (t) => {
  const backend = new Backend({ net_id: 'fb', user_id: PLAYER, app_id: '42' }, { music: 1, sound: 1 });
  await backend.start(t);
  const player = await Player.sitDown(t);
  await facebookTab(player, backend, await serveSite(t));

  backend.answerDelay = 15_000;
  const before = backend.requests.length;
  await toggleSettings(player);
  await player.page.goto('about:blank');

  await player.until('the saves on the server', () => saves(backend, before).length >= 2);
  // The save in flight, and one for all that waited, with the newest values.
  assert.deepEqual(saves(backend, before), [
    { save: true, sound: 0 },
    { save: true, music: 1, sound: 1 },
  ]);
  assert.deepEqual(backend.refusals, []);
});

test('a tab that hands over sends all it owes at once, and what the server missed goes with the next', async (t) => {
  for (const reachable of [true, false]) {
    const backend = new Backend({ net_id: 'fb', user_id: PLAYER, app_id: '42' }, { music: 1, sound: 1 });
    await backend.start(t);
    const site = await serveSite(t);
    const first = await Player.sitDown(t);
    await facebookTab(first, backend, site);

    // The music's save is on the line when the sound is switched off, and the sound's waits behind it.
    backend.answerDelay = 3000;
    if (!reachable) {
      backend.faulty = ({ save }) => save;
      backend.fault = 'drop';
    }
    for (const button of ['button_music', 'button_sound']) await first.press(button);
    const second = await first.openTab();
    await openPage(second, backend, site);
    await second.page.getByRole('button', { name: 'Play here' }).click();
    await second.page.getByRole('alert').filter({ hasText: 'Saving your progress in the other tab' }).waitFor();
    const note = reachable ? 'was saved before this tab stopped' : 'could not be reached';
    await first.page.getByRole('alert').filter({ hasText: note }).waitFor();
    const shot = `browser-shots/moved-away-${reachable ? 'saved' : 'unreachable'}.png`;
    await first.page.screenshot({ path: path.join(BUILD, shot) });
    backend.fault = null;
    backend.answerDelay = 0;
    await second.reachMap();
    const { user_data } = await second.state();
    assert.deepEqual([user_data.sound, user_data.music], [0, 0]);
    // A game that could not send it leaves it to the next, which sends it after its log-in.
    await second.until('the settings on the server', () => backend.record.sound === 0 && backend.record.music === 0);
    assert.equal(await second.page.evaluate(() => localStorage.length), 0);
    assert.deepEqual(backend.refusals, []);
  }
});
