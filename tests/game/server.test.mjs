import assert from 'node:assert/strict';
import fs from 'node:fs';
import test from 'node:test';

import { Backend, OK_SESSION, PLAYER, SERVER_SECRET } from '../browser/support/backend.mjs';
import { serve } from '../browser/support/site.mjs';
import { Driver, pageOptions, passed } from './driver.mjs';

test("an account's record, friends and statistics go over HTTP, signed, and no key is left behind", async (t) => {
  const identity = { net_id: 'ok', user_id: PLAYER, session_key: 'session-key', auth_key: 'auth-sig', app_id: 'APP' };
  const backend = new Backend(identity, { ...passed(2), coins: 900, init_count: 4 });
  await backend.start(t);
  const statistics = [];
  const statisticsAddress = await serve(t, (_url, body, response) => {
    statistics.push(JSON.parse(new URLSearchParams(body).get('data')));
    response.end();
  });
  const servers = { php_url: backend.address, api_server: `${backend.address}api/` };
  const game = new Driver(t, {
    config: { server_secret: SERVER_SECRET, display_rating: true, urls: { statistics: statisticsAddress } },
    options: pageOptions({ ...OK_SESSION, ...servers, logged_user_id: PLAYER, auth_sig: 'auth-sig' }),
  });
  await game.reachMap();
  await game.tap('user_energy.button_plus');
  await game.wait(600);
  await game.tap('energy_item1.button_buy');
  await game.wait(100);
  await game.quit();

  assert.deepEqual(backend.refusals, []);
  assert.equal(backend.record.coins, 650);
  assert.equal(backend.record.achievements.playdays.amount, 1);
  assert.ok(backend.picturesServed.has('21'), "a friend's picture is loaded");
  assert.deepEqual(statistics.map(({ type }) => type), ['init', 'buy_energy']);
  assert.deepEqual([statistics[0].count, statistics[1].price], [4, 250]);
  assert.ok(!fs.existsSync(game.store));
  assert.doesNotMatch(game.trace + JSON.stringify(statistics), /session-|auth-sig|sésame/);
});

test('an orderly exit still sends what waits for a slow game server, and one save carries those before it', async (t) => {
  const backend = new Backend({ net_id: 'fb', user_id: PLAYER }, { ...passed(2), music: 1 });
  await backend.start(t);
  const game = new Driver(t, {
    config: { server_secret: SERVER_SECRET },
    options: pageOptions({ facebook: 1, php_url: backend.address }),
  });
  await game.wait(100);
  await game.send('page', JSON.stringify({ call_id: 'login', user_id: PLAYER, user_data: {} }));
  await game.reachMap();
  await game.tap('button_options');
  await game.wait(600);
  backend.answerDelay = 1000;
  const saves = backend.requests.length;
  for (let tap = 0; tap < 4; ++tap) assert.ok(await game.tap('button_music'));
  await game.quit();

  assert.equal(backend.record.music, 1);
  const musicSaves = backend.requests.slice(saves).filter((request) => 'music' in request);
  assert.deepEqual(musicSaves, [{ save: true, music: 0 }, { save: true, music: 1 }]);
});
