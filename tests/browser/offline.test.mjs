import assert from 'node:assert/strict';
import test from 'node:test';
import { setTimeout as sleep } from 'node:timers/promises';

import { Player } from './support/player.mjs';
import { serveSite } from './support/site.mjs';

const DOWNLOAD_BUDGET = 3_000_000;

const passedLevels = (state) => state.user_data.levels_passed.vantrel?.length ?? 0;

/** Taps one thing after the other, and drags the tool to its target once it lies in the inventory. */
function winLevel(player) {
  return player.until('the win', async () => {
    const state = await player.state();
    if (passedLevels(state) > 0) return true;
    if (state.windows.includes('level_hint')) {
      const close = await player.restingPoint('button_close');
      if (close) await player.tap(close);
      return false;
    }
    const inReach = state.things.filter((thing) => thing.in_reach);
    const thing = inReach.find(({ role }) => role !== 'target') ?? inReach[0];
    if (thing?.role === 'target') {
      const slot = await player.restingPoint('inventory_holder');
      if (slot) await player.drag(slot, thing.point);
    }
    if (thing) await player.tap(thing.point);
    return false;
  });
}

test('level 1 is won with the mouse, and the progress survives a reload and a damaged record', async (t) => {
  const player = await Player.sitDown(t);
  await player.page.goto(await serveSite(t));
  await player.reachMap();
  const [card] = await player.probe('level_0');
  const [x, y] = card.point;
  await player.drag(card.point, [x, y + 200], card.point);
  await player.drag(card.point, [x + 8, y - 200], card.point);
  const { screen, user_data } = await player.state();
  assert.deepEqual([screen, user_data.energy_info.energy], ['MAP', 15], 'a drag up or down is no tap');
  await player.enterFirstLevel();
  await player.shot('level');
  await winLevel(player);
  await player.untilState('the result', ({ windows }) => windows.length > 0);
  await player.shot('won');

  await player.page.reload();
  await player.reachMap();
  assert.equal(passedLevels(await player.state()), 1);

  await player.page.addInitScript(() => localStorage.setItem('Vantrel/info', '{"coins": '));
  await player.page.reload();
  await player.reachMap();
  assert.equal(passedLevels(await player.state()), 1);
  assert.equal(await player.page.evaluate(() => localStorage.getItem('Vantrel/info.damaged')), '{"coins": ');
});

test('the map can be used, and is whole, after 3 MB and without what comes on demand', async (t) => {
  const onDemand = /\/(audio|levels)\/|\/icons\/vantrel\/(?!0[123])/;
  let served = 0;
  let icons = 0;
  const admit = async (path, size) => {
    if (onDemand.test(path) || served + size > DOWNLOAD_BUDGET) await new Promise(() => {});
    served += size;
    if (path.includes('/icons/')) icons++;
  };
  const player = await Player.sitDown(t, { deviceScaleFactor: 2 });
  const record = { levels_passed: { vantrel: [{ stars: 3, score: 100 }] } };
  await player.page.addInitScript((text) => localStorage.setItem('Vantrel/info', text), JSON.stringify(record));
  await player.page.goto(await serveSite(t, { admit }));
  await player.reachMap();
  await player.until('the icons of the three tiles', () => icons === 3);
  t.diagnostic(`download_bytes ${served}`);
  await player.shot('map');
  assert.equal(await player.page.locator('canvas').evaluate((canvas) => canvas.width), 2048);
});

test("the loading bar never steps back, also where the game's bar takes over from the page's", async (t) => {
  const player = await Player.sitDown(t);
  // Slow enough for frames to show how far the download has come at each step.
  const admit = (_path, size) => sleep(Math.min(400, size / 20_000));
  await player.page.addInitScript(() => {
    window.shares = [];
    const follow = () => {
      const canvas = document.querySelector('canvas');
      const texts = canvas?.isConnected ? (window.probe?.('texts') ?? []) : [...document.querySelectorAll('svg text')];
      const share = texts.map((text) => text.textContent ?? text).find((text) => /^\d+%$/.test(text));
      if (share && share !== window.shares.at(-1)) window.shares.push(share);
      requestAnimationFrame(follow);
    };
    requestAnimationFrame(follow);
  });
  await player.page.goto(await serveSite(t, { admit }));
  await player.until('the start screen', () => player.restingPoint('button_skip_login'));
  const shares = (await player.page.evaluate(() => window.shares)).map((text) => parseInt(text, 10));
  t.diagnostic(`shares ${shares.join(' ')}`);
  assert.ok(shares.length > 3, 'the bar was seen to fill');
  assert.deepEqual(shares, [...shares].sort((a, b) => a - b));
});

test('music loops after the first click, and the settings switch to full screen and back', async (t) => {
  const player = await Player.sitDown(t);
  await player.page.addInitScript(() => {
    const { start } = AudioBufferSourceNode.prototype;
    AudioBufferSourceNode.prototype.start = function () {
      if (this.loop) window.music = this;
      start.call(this);
    };
  });
  await player.page.goto(await serveSite(t));
  await player.reachMap();
  await player.until('music', () => player.page.evaluate(() => window.music?.context.state === 'running'));

  await player.press('button_options');
  for (const on of [true, false]) {
    await player.press('button_full_screen');
    await player.untilState(`full screen ${on}`, ({ user_data }) => user_data.full_screen === on);
    assert.equal(await player.page.evaluate(() => document.fullscreenElement !== null), on);
  }
});

test('the game plays where storage is blocked, and says so on the console', async (t) => {
  const player = await Player.sitDown(t);
  await player.page.addInitScript(() => {
    Object.defineProperty(window, 'localStorage', {
      get() {
        throw new DOMException('blocked', 'SecurityError');
      },
    });
  });
  await player.page.goto(await serveSite(t));
  await player.reachMap();
  assert.equal(player.console.filter((line) => line.includes('progress cannot be kept')).length, 1);
});

test('the shipped site starts, and takes no server or key from the address bar', async (t) => {
  const player = await Player.sitDown(t);
  const site = await serveSite(t, { asShipped: true });
  const addresses = [];
  player.page.on('request', (request) => addresses.push(request.url()));
  await player.page.goto(`${site}?logged_user_id=7&php_url=${site}trap/&api_server=${site}trap/`);

  // This module cannot be probed, so the player feels their way down the start screen to a button.
  let y = 0;
  await player.until('a saved record', async () => {
    await player.tap([512, (y = (y + 31) % 768)]);
    return player.page.evaluate(() => localStorage.getItem('Vantrel/info'));
  });
  assert.deepEqual(addresses.filter((address) => address.startsWith(`${site}trap/`)), []);
});
