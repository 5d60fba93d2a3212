import assert from 'node:assert/strict';
import path from 'node:path';
import test from 'node:test';

import { Player } from './support/player.mjs';
import { BUILD, serveSite } from './support/site.mjs';

/** Turns one setting of the options window off, which the game saves at once. */
async function switchOff(player, setting) {
  await player.press('button_options');
  await player.untilWindow('options');
  await player.press(`button_${setting}`);
  await player.untilState(`${setting} off`, ({ user_data }) => user_data[setting] === 0);
  await player.press('button_close');
  await player.untilState('the map again', ({ windows }) => windows.length === 0);
}

const notice = (player, text) => player.page.getByRole('alert').filter({ hasText: text });

test('two tabs never play at once, and the turn passes with all progress or when the playing tab closes', async (t) => {
  const first = await Player.sitDown(t);
  const site = await serveSite(t);
  await first.page.goto(site);
  await first.reachMap();
  await switchOff(first, 'sound');

  const second = await first.openTab();
  await second.page.goto(site);
  await notice(second, 'open in another tab').waitFor();
  await second.page.screenshot({ path: path.join(BUILD, 'browser-shots/open-elsewhere.png') });
  assert.equal(await second.probe('state'), null, 'no second game runs on the same store');
  assert.equal((await first.state()).screen, 'MAP');

  await second.page.getByRole('button', { name: 'Play here' }).click();
  await notice(first, 'played in another tab').waitFor();
  assert.equal(await first.probe('state'), null);
  await second.reachMap();
  assert.equal((await second.state()).user_data.sound, 0);
  await switchOff(second, 'music');
  await second.shot('second-tab');

  await first.page.getByRole('button', { name: 'Play here' }).click();
  await notice(second, 'played in another tab').waitFor();
  await first.reachMap();
  const { user_data } = await first.state();
  assert.deepEqual([user_data.sound, user_data.music], [0, 0]);
  await second.page.screenshot({ path: path.join(BUILD, 'browser-shots/yielded.png') });

  const third = await first.openTab();
  await third.page.goto(site);
  await notice(third, 'open in another tab').waitFor();
  await first.page.close();
  await third.reachMap();
});

test('sound falls silent while the tab is in the background or its window has lost the focus', async (t) => {
  const player = await Player.sitDown(t);
  await player.listenToTheSpeaker();
  await player.page.addInitScript(() => {
    // A headless browser shows every tab, so this one is told that it is hidden.
    window.hide = (hidden) => {
      Object.defineProperty(document, 'hidden', { value: hidden, configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    };
  });
  await player.page.goto(await serveSite(t));
  await player.reachMap();
  await player.untilVolume('sound', 1);

  await player.lookAway(() => player.untilVolume('silence in a window without the focus', 0));
  await player.untilVolume('sound with the focus back', 1);

  await player.page.evaluate(() => window.hide(true));
  await player.untilVolume('silence in a hidden tab', 0);
  await player.page.evaluate(() => window.hide(false));
  await player.untilVolume('sound in the tab shown again', 1);
  assert.deepEqual((await player.state()).windows, [], 'nothing else changes');
});

test('a phone held upright is asked to turn, and plays once it is turned', async (t) => {
  const upright = { width: 390, height: 844 };
  const player = await Player.sitDown(t, { viewport: upright, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
  await player.page.goto(await serveSite(t));
  const prompt = player.page.getByRole('alert').filter({ hasText: 'Turn your phone' });
  await prompt.waitFor();
  await player.page.screenshot({ path: path.join(BUILD, 'browser-shots/upright-phone.png') });
  await player.page.setViewportSize({ width: upright.height, height: upright.width });
  await prompt.waitFor({ state: 'detached' });
  await player.reachMap();
});
