// Seeded random play against a page and a server that answer late, wrongly or not at all.
// VANTREL_RANDOM_INPUTS sets the inputs for each setting, and VANTREL_RANDOM_SEED the seed.

import assert from 'node:assert/strict';
import test from 'node:test';

import { serve } from '../browser/support/site.mjs';
import { Driver, pageOptions, passed } from './driver.mjs';

const INPUTS = Number(process.env.VANTREL_RANDOM_INPUTS ?? 1500);
const SEED = Number(process.env.VANTREL_RANDOM_SEED ?? 1);
const INPUTS_BETWEEN_RETURNS = 500;

const BUTTONS = `button_play button_play button_close button_continue button_buy button_plus button_hint button_bomb
  button_freeze button_torch button_home button_yes button_no button_info button_options button_language button_invite
  button_left_page button_right_page user_achievements time_limited_offer button_skip box_item1 box_item4 bonus_holder
  button_scroll_down scroll_right button_page2`.split(/\s+/);
const RUBBISH = [null, true, -1, 1e99, '', 'x', [], [[]], {}, { user_id: [] }];
const FRIENDS = ['21', '22', '23'];

class Dice {
  constructor(seed) {
    this.state = Math.imul(seed, 2654435761) >>> 0;
  }
  below(count) {
    this.state = (Math.imul(this.state, 1664525) + 1013904223) >>> 0;
    return Math.floor((this.state / 2 ** 32) * count);
  }
  pick = (list) => list[this.below(list.length)];
  point = () => [this.below(1060) - 18, this.below(800) - 16];

  /** The value, or now and then one with some part of it replaced by rubbish. */
  garbled(value, odds = 8) {
    if (this.below(odds) === 0) return this.pick(RUBBISH);
    if (typeof value !== 'object' || value === null) return value;
    const entries = Object.entries(value).map(([key, part]) => [key, this.garbled(part, 30)]);
    return Array.isArray(value) ? entries.map(([, part]) => part) : Object.fromEntries(entries);
  }
}

/** The game server and OK's REST server. Only the first request for the record is always answered well. */
async function startServer(t, record) {
  const dice = new Dice(SEED);
  const address = await serve(t, (url, body, response) => {
    const asked = JSON.parse(new URLSearchParams(body).get('data') ?? '{}');
    if (asked.init) return response.end(JSON.stringify({ user_data: record }));
    if (dice.below(12) === 0) return response.writeHead(dice.pick([200, 500])).end('<html>');
    const answers = {
      'users.getInfo': ['7', ...FRIENDS].map((uid) => ({ uid, first_name: 'Ann', pic_3: `${address}photo` })),
      'friends.getAppUsers': { uids: FRIENDS },
      'friends.get': ['31', '32'],
    };
    const answer = answers[url.searchParams.get('method')] ?? {
      success: dice.below(8) > 0,
      energy_info: { energy: dice.below(7), timeout: dice.below(900) },
      rating: ['7', ...FRIENDS].map((user_id) => ({ user_id, score: dice.below(5000), gift_id: 'energy' })),
    };
    response.end(JSON.stringify(dice.garbled(answer, 20)));
  });
  return address;
}

/** What either network's page might answer to a message of the game. */
function pageAnswer(dice, { call_id, item_id }) {
  const methods = { purchase: 'showPayment', friends_invite: 'showInvite', send_gift: 'showNotification' };
  const users = [dice.pick(FRIENDS), String(dice.below(99))];
  const response = { status: dice.pick(['completed', 'failed']), to: users, data: users.map((id) => ({ id })) };
  const result = dice.pick(['ok', 'error']);
  return { call_id, item_id, response, method: methods[call_id], result, data: users.join() };
}

async function randomInput(game, dice, unanswered) {
  const choices = [
    [25, async () => (await game.tap(dice.pick(BUTTONS))) || game.tap(dice.pick(BUTTONS))],
    [16, () => game.takeThing()],
    [10, () => game.send('tap', dice.point())],
    [22, () => game.wait(dice.pick([1, 17, 120, 400, 700, 1100, 2500]))],
    [5, () => game.drag(dice.point(), dice.point())],
    [6, () => game.send(dice.pick(['move', 'down', 'up']), dice.point())],
    [3, () => game.send('pinch', dice.pick([0.5, 0.9, 1.1, 1.5]))],
    [1, () => game.send(dice.pick(['focus on', 'focus off', 'back']))],
    [1, () => game.wait(dice.below(8) ? 30_000 : 1_900_000)],
    [5, async () => {
      const name = dice.pick(BUTTONS);
      if (await game.tap(name)) await game.tap(name);
    }],
    [6, async () => {
      unanswered.push(...(await game.send('page-out')).messages);
      const [asked] = unanswered.splice(dice.below(unanswered.length), dice.below(6) ? 1 : 0);
      const unasked = { call_id: dice.pick(['purchase', 'login', 'wall_post', 'friends_invite', 'friends', 'mute']) };
      await game.send('page', JSON.stringify(dice.garbled(pageAnswer(dice, asked ?? unasked))));
    }],
  ];
  let roll = dice.below(choices.reduce((sum, [weight]) => sum + weight, 0));
  await choices.find(([weight]) => (roll -= weight) < 0)[1]();
}

function checkCounts({ errors, user_data }, trace) {
  assert.equal(errors, 0, trace);
  for (const [name, count] of Object.entries({ coins: user_data.coins, ...user_data.bonuses })) {
    assert.ok(count >= 0, `${name} is ${count}`);
  }
  return user_data.energy_info.energy;
}

const socialConfig = { server_secret: 'secret', display_rating: true, coins_invite: 10, show_gift_frequency: 2 };

const SETTINGS = {
  'a new player': () => ({}),
  'a poor player on a phone': (record) => ({
    record: { ...record, coins: 260, bonuses: { hint: 1, bomb: 0, freeze: 1, torch: 0 } },
    options: ['--mobile'],
  }),
  'a standalone game by address': (record) => ({
    record,
    config: { embedded_content: false, standalone: { active: true, recharge_time: { hint: 15, bomb: 30, torch: 20 } } },
  }),
  'an OK page': (record, php_url) => ({
    config: socialConfig,
    options: pageOptions({ php_url, logged_user_id: 7, api_server: php_url }),
  }),
  'a Facebook page': (record, php_url) => ({ config: socialConfig, options: pageOptions({ php_url, facebook: 1 }) }),
};

for (const [index, [name, settings]] of Object.entries(SETTINGS).entries()) {
  test(`random play of ${name} breaks nothing and can always get back to the map`, async (t) => {
    const seed = SEED * 10 + index;
    const dice = new Dice(seed);
    const record = passed(1 + dice.below(64));
    const { options = [], ...rest } = settings(record, await startServer(t, record));
    const game = new Driver(t, { ...rest, options: [...options, '--seed', seed] });
    await game.wait(100);
    await game.send('page', JSON.stringify({ call_id: 'login', user_id: '7', user_data: { locale: 'de_DE' } }));
    await game.reachMap();

    const unanswered = [];
    const clipsOnMap = [];
    for (let input = 1; input <= INPUTS; ++input) {
      await randomInput(game, dice, unanswered);
      if (input % 10 === 0) {
        const energy = checkCounts(await game.state(), game.trace);
        // On a social page the energy is whatever the server says.
        if (!rest.config?.server_secret) assert.ok(energy >= 0, `energy is ${energy}`);
      }
      if (input % INPUTS_BETWEEN_RETURNS > 0) continue;
      await game.wait(5000);
      await game.reachMap();
      await game.wait(5000);
      clipsOnMap.push((await game.reachMap()).clips);
    }
    // Labels, stars and cells come and go, but no level or window may stay behind.
    assert.ok(Math.max(...clipsOnMap) - Math.min(...clipsOnMap) < 120, `clips alive on the map: ${clipsOnMap}`);
    await game.quit();
  });
}
