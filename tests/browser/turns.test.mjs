import assert from 'node:assert/strict';
import test from 'node:test';

import { Browser } from './support/tabs.mjs';

/**
 * A player who presses "Play here" wherever a card offers it, reloads tabs, opens and closes them, goes to other pages
 * and back, now in a hurry and now after a while. Resolves to the tab that should play once all is quiet: the one
 * pressed last, or reloaded or left last while it played; 'any' once that tab has closed.
 */
async function play(browser, { steps, pauseMs }, check) {
  let chosen = browser.openTab();
  await browser.pass(2000, check);
  for (let step = 0; step < steps; ++step) {
    const roll = browser.random();
    const here = browser.tabs.filter(({ away }) => !away);
    const tab = browser.pick(here);
    if (roll < 0.1 && browser.tabs.length < 6) {
      browser.openTab();
    } else if (roll < 0.35 && tab) {
      if (tab.page?.playing) chosen = tab;
      tab.reload();
    } else if (roll < 0.38 && browser.tabs.length > 1) {
      const closed = browser.pick(browser.tabs);
      closed.close();
      if (closed === chosen) chosen = 'any';
    } else if (roll < 0.44 && tab) {
      // Some never come back, and are as good as closed.
      const back = browser.random() < 0.7;
      if (tab.page?.playing) chosen = tab;
      if (!back && tab === chosen) chosen = 'any';
      tab.leave();
      if (back) browser.after(browser.draw(8000), () => browser.tabs.includes(tab) && tab.comeBack());
    } else {
      const offered = here.filter(({ page }) => page?.card);
      if (offered.length) {
        chosen = browser.pick(offered);
        browser.note(chosen.page.name, 'pressed on', chosen.page.card.kind);
        chosen.page.card.press();
      }
    }
    await browser.pass(browser.random() < 0.2 ? 8000 : 1 + browser.draw(pauseMs), check);
  }
  return chosen;
}

const TIMINGS = [
  { name: 'a quick browser', pauseMs: 1500 },
  { name: 'slow messages between the pages', ipcMs: 100, postMs: 100, pauseMs: 1500 },
  { name: 'pages that post slower than the browser answers', ipcMs: 3, postMs: 200, pauseMs: 200 },
  { name: 'slow pages and a hurried player', loadMs: 2000, pauseMs: 300 },
  { name: 'a slow browser and a hurried player', ipcMs: 50, postMs: 5, loadMs: 300, pauseMs: 100 },
  { name: 'a very slow browser', ipcMs: 400, postMs: 2, pauseMs: 500 },
];

test('in up to six tabs, two games never run at once, and the game ends where the player chose last', async (t) => {
  for (const { name, pauseMs, ...timing } of TIMINGS) {
    await t.test(name, async () => {
      for (let seed = 1; seed <= 200; ++seed) {
        const browser = new Browser(seed, timing);
        let twice = null;
        const check = () => {
          const playing = browser.tabs.filter(({ page }) => page?.playing && !page.frozen).map(({ page }) => page.name);
          if (playing.length > 1) twice ??= playing;
        };
        const chosen = await play(browser, { steps: 40, pauseMs }, check);
        await browser.pass(60_000, check);
        const story = `seed ${seed}:\n${browser.log.join('\n')}`;
        assert.deepEqual(browser.errors, [], story);
        assert.equal(twice, null, story);
        const shown = browser.tabs.filter(({ away }) => !away);
        const playing = shown.filter(({ page }) => page?.playing);
        const blank = shown.filter(({ page }) => !page?.playing && !page?.card).map(({ name }) => name);
        assert.deepEqual(blank, [], `every tab that does not play says why; ${story}`);
        if (chosen === 'any') {
          // When none waits, the stopped tabs offer to play.
          const waiting = shown.some(({ page }) => page?.card?.kind === 'elsewhere');
          assert.ok(playing.length === 1 || (playing.length === 0 && !waiting), story);
        } else {
          assert.deepEqual(playing.map(({ name }) => name), [chosen.name], story);
        }
      }
    });
  }
});
