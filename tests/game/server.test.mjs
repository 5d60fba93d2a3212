import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import test from 'node:test';

import { Backend, OK_SESSION, PLAYER, SERVER_SECRET } from '../browser/support/backend.mjs';
import { serve } from '../browser/support/site.mjs';
import { Driver, pageOptions, passed, scratchFolder } from './driver.mjs';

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

/** A Facebook player of this record on the map, with a game server that may fail. */
async function facebookGame(t, record, config = {}, folder = scratchFolder()) {
  const backend = new Backend({ net_id: 'fb', user_id: PLAYER }, record);
  await backend.start(t);
  return { backend, game: await facebookGameOn(t, backend, config, folder) };
}

/** The game of that player on the map, with this game server and saves folder. */
async function facebookGameOn(t, backend, config, folder) {
  const game = new Driver(t, {
    folder,
    config: { server_secret: SERVER_SECRET, ...config },
    options: pageOptions({ facebook: 1, php_url: backend.address }),
  });
  await game.wait(100);
  await game.send('page', JSON.stringify({ call_id: 'login', user_id: PLAYER, user_data: {} }));
  await game.reachMap();
  return game;
}

/** Starts the purchase of an item of the shop behind this button, and has the page answer that it was paid. */
async function pay(game, button, itemButton) {
  await game.tap(button);
  await game.wait(600);
  assert.ok(await game.tap(itemButton), itemButton);
  const { messages } = await game.send('page-out');
  const { item_id } = messages.find(({ call_id }) => call_id === 'purchase');
  await game.send('page', JSON.stringify({ call_id: 'purchase', item_id, response: { status: 'completed' } }));
  await game.wait(600);
  assert.deepEqual((await game.state()).windows, ['purchase_complete']);
  await game.tap('button_continue');
}

test('a level won while the game server refuses its saves reaches it when the link is back', async (t) => {
  const { backend, game } = await facebookGame(t, passed(2));
  backend.faulty = ({ save, save_delta }) => save || save_delta;
  backend.fault = 'refuse';
  await game.passLevel();
  assert.ok(backend.failed.some(({ levels_passed }) => levels_passed?.vantrel.length === 3));
  assert.equal(backend.record.levels_passed.vantrel.length, 2);
  backend.fault = null;
  await game.wait(5000);
  await game.quit();
  assert.equal(backend.record.levels_passed.vantrel.length, 3);
});

test('a heart bought for coins on a line that the server closes after the work is counted once', async (t) => {
  const { backend, game } = await facebookGame(t, { ...passed(2), coins: 600, energy_info: { energy: 2 } });
  backend.faulty = ({ save_delta }) => save_delta;
  backend.fault = 'close';
  await game.tap('user_energy.button_plus');
  await game.wait(600);
  await game.tap('energy_item1.button_buy');
  await game.wait(600);
  backend.fault = null;
  await game.wait(5000);
  assert.equal(backend.requests.filter(({ save_delta }) => save_delta).length, 1, 'carried out once');
  const { user_data } = await game.state();
  assert.deepEqual([user_data.coins, user_data.energy_info.energy], [350, 3]);
  assert.deepEqual([backend.record.coins, backend.record.energy_info.energy], [350, 3]);
  await game.quit();
});

test('a level won while the game server is away reaches it with the next game, unless it has changed since', async (t) => {
  for (const changed of [false, true]) {
    const folder = scratchFolder();
    const { backend, game } = await facebookGame(t, passed(2), {}, folder);
    backend.faulty = ({ save, save_delta }) => save || save_delta;
    backend.fault = 'drop';
    await game.passLevel();
    await game.quit();
    assert.equal(backend.record.levels_passed.vantrel.length, 2);
    assert.ok(fs.readFileSync(path.join(folder, 'Vantrel.json'), 'utf8').includes('unsent'));

    backend.fault = null;
    if (changed) backend.record.levels_passed.vantrel.push({ stars: 1, score: 10 });
    const next = await facebookGameOn(t, backend, {}, folder);
    const { user_data } = await next.state();
    const won = user_data.levels_passed.vantrel;
    assert.equal(won.length, 3, `changed: ${changed}`);
    assert.equal(won[2].stars === 1, changed, 'the server stands where it changed');
    await next.wait(1000);
    await next.quit();
    const stars = (levels) => levels.map((level) => level.stars);
    assert.deepEqual(stars(backend.record.levels_passed.vantrel), stars(won));
    assert.ok(!fs.readFileSync(path.join(folder, 'Vantrel.json'), 'utf8').includes('unsent'));
  }
});

test('a gift taken and unlimited energy paid for while the server is away count once, with the next game', async (t) => {
  const folder = scratchFolder();
  const gift = { user_id: '21', gift_id: 'hint', score: 0 };
  const record = { ...passed(2), bonuses: { hint: 1 }, receive_gift: gift, energy_info: { energy: 5, timestamp: 0 } };
  const backend = new Backend({ net_id: 'fb', user_id: PLAYER }, record);
  await backend.start(t);
  // The server is away but for the log-in.
  backend.faulty = ({ init }) => !init;
  backend.fault = 'drop';
  const game = new Driver(t, {
    folder,
    config: { server_secret: SERVER_SECRET },
    options: pageOptions({ facebook: 1, php_url: backend.address }),
  });
  await game.wait(100);
  await game.send('page', JSON.stringify({ call_id: 'login', user_id: PLAYER, user_data: {} }));
  const offered = ({ windows }) => windows.includes('receive_gift');
  await game.until(offered, (state) => game.dismiss(state), 'offered the gift');
  await game.wait(600);
  assert.ok(await game.tap('button_continue'));
  await game.reachMap();
  assert.equal((await game.state()).user_data.bonuses.hint, 2);
  await pay(game, 'user_energy.button_plus', 'energy_item4.button_buy');
  await game.wait(3000);
  await game.quit();

  backend.fault = null;
  const next = await facebookGameOn(t, backend, {}, folder);
  await next.wait(5000);
  const { user_data, windows } = await next.state();
  assert.deepEqual(windows, [], 'the gift is not offered again');
  assert.equal(user_data.bonuses.hint, 2);
  assert.equal(backend.record.bonuses.hint, 2);
  assert.equal(backend.record.receive_gift, undefined);
  assert.equal(backend.unlimitGrants, 1);
  assert.equal(user_data.energy_info.unlimit?.duration, 24);
  await next.quit();
});

test('coins paid for while the line drops or loses its answer reach the game server once', async (t) => {
  for (const fault of ['drop', 'lose', 'close', 'junk']) {
    const { backend, game } = await facebookGame(t, { ...passed(2), coins: 100 });
    backend.faulty = ({ save, save_delta }) => save || save_delta;
    backend.fault = fault;
    await pay(game, 'coins_bar.button_plus', 'item_buy1.button_buy');
    assert.equal((await game.state()).user_data.coins, 600);
    await game.wait(3000);
    backend.fault = null;
    // The exit sends what is still owed, without the pause.
    await game.quit();
    assert.equal(backend.record.coins, 600, fault);
  }
});

test('unlimited energy paid for while its grant is dropped or its answer lost is granted once', async (t) => {
  for (const fault of ['drop', 'lose', 'refuse']) {
    const { backend, game } = await facebookGame(t, passed(2));
    backend.faulty = ({ buy_unlimit }) => buy_unlimit;
    backend.fault = fault;
    await pay(game, 'user_energy.button_plus', 'energy_item4.button_buy');
    backend.fault = null;
    await game.wait(5000);
    assert.equal(backend.unlimitGrants, 1, `${fault}: ${JSON.stringify(backend.requests)}`);
    assert.equal((await game.state()).user_data.energy_info.unlimit?.duration, 24, fault);
    assert.equal((await game.find('user_energy')).frame, 7, fault);
    await game.quit();
  }
});

test('hearts are asked for again after a refill that fails, and buying them never stalls the shop', async (t) => {
  const { backend, game } = await facebookGame(t, { ...passed(2), coins: 600, energy_info: { energy: 0 } });
  backend.faulty = ({ update_energy, save, save_delta }) => update_energy || save || save_delta;
  backend.fault = 'drop';
  await game.tap('user_energy.button_plus');
  await game.wait(600);
  await game.tap('energy_item1.button_buy');
  await game.wait(600);
  assert.deepEqual((await game.state()).windows, []);
  for (const fault of ['drop', 'refuse', 'junk']) {
    backend.fault = fault;
    await game.wait(20_000);
  }
  assert.ok(backend.failed.filter(({ update_energy }) => update_energy).length >= 5, 'asked again');
  backend.fault = null;
  await game.wait(130_000);
  // The heart bought while the line was down is neither lost nor counted twice, on either side.
  assert.equal(backend.record.energy_info.energy, 1);
  assert.equal((await game.state()).user_data.energy_info.energy, 1);
  assert.equal((await game.find('user_energy')).frame, 2);
  await game.quit();
  assert.equal(backend.record.coins, 350);
});

test('a heart bought while saves fail keeps an unlimited grant whose answer was lost, and both reach the server once', async (t) => {
  for (const fault of ['refuse', 'drop', 'lose']) {
    const { backend, game } = await facebookGame(t, { ...passed(2), coins: 600, energy_info: { energy: 2 } });
    backend.faulty = ({ save, save_delta, buy_unlimit }) => save || save_delta || buy_unlimit;
    backend.fault = fault;
    await game.tap('user_energy.button_plus');
    await game.wait(600);
    await game.tap('energy_item1.button_buy');
    await game.wait(600);
    // Every answer is lost for a while: the grant's, those of the checks after it, and the owed saves'.
    backend.faulty = ({ save, save_delta, update_energy }) => save || save_delta || update_energy;
    backend.fault = 'lose';
    await pay(game, 'user_energy.button_plus', 'energy_item4.button_buy');
    await game.wait(10_000);
    backend.fault = null;
    await game.wait(130_000);
    assert.equal(backend.unlimitGrants, 1, fault);
    assert.equal(backend.record.energy_info.unlimit?.duration, 24, fault);
    assert.equal(backend.record.energy_info.energy, 3, fault);
    assert.equal(backend.record.coins, 350, fault);
    await game.quit();
  }
});

test('a level start whose answer is lost or unreadable gives back the heart that the server spent', async (t) => {
  for (const fault of ['lose', 'close', 'badenergy']) {
    const { backend, game } = await facebookGame(t, passed(2));
    backend.faulty = ({ level_start }) => level_start;
    backend.fault = fault;
    await game.tap('button_play');
    await game.wait(5000);
    assert.equal((await game.state()).screen, 'MAP', fault);
    assert.equal(backend.requests.filter(({ level_start }) => level_start).length, 1, fault);
    assert.equal(backend.record.energy_info.energy, 9, fault);
    assert.equal((await game.state()).user_data.energy_info.energy, 9, fault);
    await game.quit();
  }
});

test('a level that cannot be downloaded gives its heart back to the game server, and says so', async (t) => {
  const urls = {
    levels: 'http://127.0.0.1:9/',
    level_icons: 'embedded_content/icons/',
    audio: 'embedded_content/audio/',
    xml: 'embedded_content/xml/',
  };
  const { backend, game } = await facebookGame(t, passed(2), { embedded_content: false, urls });
  await game.tap('button_play');
  await game.wait(5000);
  assert.deepEqual((await game.state()).windows, ['level_unloaded']);
  assert.equal(backend.record.energy_info.energy, 9);
  assert.ok(backend.requests.some(({ level_start }) => level_start));
  await game.quit();
});

test('a Facebook purchase answer that names no item leaves the purchase to the answer that does', async (t) => {
  const { backend, game } = await facebookGame(t, { ...passed(2), coins: 100 });
  await game.tap('coins_bar.button_plus');
  await game.wait(600);
  assert.ok(await game.tap('item_buy1.button_buy'));
  const { messages } = await game.send('page-out');
  const { item_id } = messages.find(({ call_id }) => call_id === 'purchase');
  for (const nameless of [{}, { item_id: null }, { item_id: [item_id] }]) {
    await game.send('page', JSON.stringify({ call_id: 'purchase', ...nameless, response: { status: 'completed' } }));
  }
  await game.wait(600);
  assert.deepEqual((await game.state()).windows, ['buy_coins'], 'no notice yet');

  await game.send('page', JSON.stringify({ call_id: 'purchase', item_id, response: { status: 'completed' } }));
  await game.wait(600);
  const { windows, user_data } = await game.state();
  assert.deepEqual(windows, ['purchase_complete']);
  assert.ok(user_data.coins > 100);
  await game.quit();
  assert.equal(backend.record.coins, user_data.coins);
});
