import assert from 'node:assert/strict';
import path from 'node:path';
import test from 'node:test';
import { setTimeout as sleep } from 'node:timers/promises';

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

/** Another tab of the same browser, which waits while the game runs in one of the others. */
async function openWaitingTab(player, site) {
  const tab = await player.openTab();
  await tab.page.goto(site);
  await notice(tab, 'open in another tab').waitFor();
  return tab;
}

test('two tabs never play at once, and the turn passes with all progress or when the playing tab closes', async (t) => {
  const first = await Player.sitDown(t);
  const site = await serveSite(t);
  await first.page.goto(site);
  await first.reachMap();
  await switchOff(first, 'sound');

  const second = await openWaitingTab(first, site);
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

  const third = await openWaitingTab(first, site);
  await first.page.close();
  await third.reachMap();
});

test('with three tabs, the turn goes to the tab where Play here is pressed, every time', async (t) => {
  const playing = await Player.sitDown(t);
  const site = await serveSite(t);
  await playing.page.goto(site);
  await playing.reachMap();
  const [waiting, chosen] = [await openWaitingTab(playing, site), await openWaitingTab(playing, site)];
  const playHere = (tab) => tab.page.getByRole('button', { name: 'Play here' });
  const stillWaits = async (tab) => {
    assert.equal(await tab.probe('state'), null, 'no game starts in a tab where nobody pressed');
    assert.equal(await notice(tab, 'open in another tab').count(), 1);
  };

  await playHere(chosen).click();
  await notice(playing, 'played in another tab').waitFor();
  await chosen.reachMap();
  await stillWaits(waiting);
  await waiting.page.screenshot({ path: path.join(BUILD, 'browser-shots/waiting-tab.png') });
  await playing.page.screenshot({ path: path.join(BUILD, 'browser-shots/stopped-tab.png') });

  // Twice, as an impatient player does.
  await playHere(waiting).dblclick();
  await notice(chosen, 'played in another tab').waitFor();
  await waiting.reachMap();
  await playHere(chosen).click();
  await notice(waiting, 'played in another tab').waitFor();
  await chosen.reachMap();
  await playHere(playing).click();
  await notice(chosen, 'played in another tab').waitFor();
  await playing.reachMap();

  // A stopped tab reloads to play: a press elsewhere while it does is the later one.
  const late = await openWaitingTab(playing, site);
  await playHere(chosen).click({ noWaitAfter: true });
  await playHere(late).click();
  await late.reachMap();
  await notice(chosen, 'open in another tab').waitFor();
  assert.equal(await chosen.probe('state'), null);
  assert.equal(await notice(late, 'played in another tab').count(), 0);
});

test('a reload keeps the turn in its tab, and closing the tab passes it on', async (t) => {
  const playing = await Player.sitDown(t);
  const site = await serveSite(t);
  await playing.page.goto(site);
  await playing.reachMap();
  await switchOff(playing, 'music');
  const waiting = await openWaitingTab(playing, site);

  await playing.page.reload();
  await playing.until('the game in the reloaded tab', () => playing.probe('state'));
  await playing.reachMap();
  // Reloaded again before its game is back, and again.
  for (let twice = 0; twice < 2; ++twice) {
    await playing.page.reload({ waitUntil: 'domcontentloaded' });
    await playing.page.waitForTimeout(50);
    await playing.page.reload();
  }
  await playing.until('the game in the tab reloaded in a row', () => playing.probe('state'));
  await playing.reachMap();
  await waiting.page.waitForTimeout(4000);
  assert.equal(await waiting.probe('state'), null, 'the waiting tab never started');
  assert.equal(await notice(waiting, 'open in another tab').count(), 1);

  await playing.page.close();
  await waiting.reachMap();
  assert.equal((await waiting.state()).user_data.music, 0);
});

test('a tab that the player leaves for another page gives the turn up, and takes it back when shown again', async (t) => {
  const first = await Player.sitDown(t, {}, { backForwardCache: true });
  const site = await serveSite(t);
  await first.page.goto(site);
  await first.reachMap();
  const [second, third] = [await openWaitingTab(first, site), await openWaitingTab(first, site)];
  // The browser keeps the page for its back button.
  const away = (tab) => tab.page.goto(`${site}icon.png`);

  // The first in the queue is frozen when the playing tab closes: the next takes the turn.
  await away(second);
  await first.page.close();
  await third.reachMap();
  await second.page.goBack();
  await notice(second, 'open in another tab').waitFor();

  // The playing tab left: the waiting one plays, until the player comes back.
  await away(third);
  await second.reachMap();
  await third.page.goBack();
  await third.reachMap();
  await notice(second, 'played in another tab').waitFor();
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

test('a phone held upright is asked to turn, plays once it is turned, and stops the clock while it waits', async (t) => {
  const upright = { width: 390, height: 844 };
  const sideways = { width: upright.height, height: upright.width };
  const player = await Player.sitDown(t, { viewport: upright, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
  const record = { levels_passed: { vantrel: [{ stars: 3, score: 100 }] } };
  await player.page.addInitScript((text) => localStorage.setItem('Vantrel/info', text), JSON.stringify(record));
  await player.page.goto(await serveSite(t));
  const prompt = player.page.getByRole('alert').filter({ hasText: 'Turn your phone' });
  await prompt.waitFor();
  await player.page.screenshot({ path: path.join(BUILD, 'browser-shots/upright-phone.png') });
  await player.page.setViewportSize(sideways);
  await prompt.waitFor({ state: 'detached' });
  await player.reachMap();

  const clock = async () => (await player.probe('texts')).find((text) => text.startsWith('Time '));
  await player.pressOnUntil(
    'a level with its clock running',
    ['button_skip', 'button_play', 'button_close'],
    async ({ screen, story, windows }) => screen === 'GAMEPLAY' && !story && windows.length === 0 && clock(),
  );
  const started = await clock();
  await player.until('the clock going', async () => (await clock()) !== started);
  await player.shot('phone-level');

  await player.page.setViewportSize(upright);
  await prompt.waitFor();
  const covered = await clock();
  await sleep(2500);
  await player.page.screenshot({ path: path.join(BUILD, 'browser-shots/upright-phone-level.png') });
  assert.equal(await clock(), covered, 'the clock runs beneath the request to turn the phone');
  await player.page.setViewportSize(sideways);
  await prompt.waitFor({ state: 'detached' });
  await player.until('the clock going again', async () => (await clock()) !== covered);
});
