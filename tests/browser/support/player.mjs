import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import { isDeepStrictEqual } from 'node:util';

import { chromium } from 'playwright-core';

import { BUILD } from './site.mjs';

/** Only a broken game waits this long; a busy machine must not. */
const PATIENCE_MS = 120_000;
const POLL_MS = 50;
const PICTURE_CENTRE = [420, 315];

function findChromium() {
  const candidates = process.env.PATH.split(path.delimiter).map((folder) => path.join(folder, 'chromium'));
  const found = process.env.CHROMIUM ?? candidates.find((file) => fs.existsSync(file));
  assert.ok(found, 'the browser tests need chromium on PATH, or its path in CHROMIUM');
  return found;
}

/** Plays the game in a real browser, with real input. It never waits for a time, only for what it can see. */
export class Player {
  console = [];
  #errors = [];

  /**
   * The browser ends with the test, which fails if the page has had an uncaught error. Its back-forward cache is off
   * unless `backForwardCache`.
   */
  static async sitDown(test, device = {}, { backForwardCache = false } = {}) {
    const ignoreDefaultArgs = backForwardCache ? ['--disable-back-forward-cache'] : [];
    const executablePath = findChromium();
    const browser = await chromium.launch({ executablePath, args: ['--disable-gpu'], ignoreDefaultArgs });
    const player = new Player();
    test.after(async () => {
      await browser.close();
      assert.deepEqual(player.#errors, []);
    });
    player.touch = device.hasTouch;
    const context = await browser.newContext({ viewport: { width: 1024, height: 768 }, ...device });
    player.#watch(await context.newPage());
    return player;
  }

  /** The same player in another tab of the same browser, which shares the site's storage. */
  async openTab() {
    const player = new Player();
    player.touch = this.touch;
    player.#errors = this.#errors;
    player.#watch(await this.page.context().newPage());
    return player;
  }

  #watch(page) {
    this.page = page;
    page.setDefaultTimeout(PATIENCE_MS);
    page.on('pageerror', (error) => this.#errors.push(error.stack));
    page.on('console', (message) => this.console.push(message.text()));
  }

  /** Resolves to the first truthy result of `look`. */
  async until(what, look) {
    for (const deadline = Date.now() + PATIENCE_MS; Date.now() < deadline; await sleep(POLL_MS)) {
      assert.deepEqual(this.#errors, []);
      const seen = await look();
      if (seen) return seen;
    }
    await this.page.screenshot({ path: path.join(BUILD, 'browser-shots/failure.png') });
    const { screen, story, windows } = await this.state();
    assert.fail(`never saw ${what}: ${JSON.stringify({ screen, story, windows })}\n${this.console.join('\n')}`);
  }

  /** Lets `volume` hear the speaker's master volume; called before the page loads. */
  listenToTheSpeaker() {
    return this.page.addInitScript(() => {
      const { connect } = AudioNode.prototype;
      AudioNode.prototype.connect = function (destination, ...rest) {
        if (destination instanceof AudioDestinationNode) window.master = this;
        return connect.call(this, destination, ...rest);
      };
      const { setTargetAtTime } = AudioParam.prototype;
      AudioParam.prototype.setTargetAtTime = function (value, ...rest) {
        if (this === window.master?.gain) window.masterVolume = value;
        return setTargetAtTime.call(this, value, ...rest);
      };
    });
  }

  /** The master volume that the game has set last, which the speaker glides to. */
  volume() {
    return this.page.evaluate(() => window.masterVolume ?? window.master?.gain.value);
  }

  untilVolume(what, wanted) {
    return this.until(what, async () => (await this.volume()) === wanted);
  }

  /**
   * Takes the focus from this tab's window, as a click into another tab does, and gives it back once `meanwhile` has
   * resolved. Resolves when the page has heard of the focus's return.
   */
  async lookAway(meanwhile) {
    const devtools = await this.page.context().newCDPSession(this.page);
    await devtools.send('Emulation.setFocusEmulationEnabled', { enabled: false });
    let other = null;
    await this.#focusChange(async () => {
      other = await this.openTab();
      await other.page.bringToFront();
    }, false);
    await meanwhile();
    await this.#focusChange(() => this.page.bringToFront(), true);
    await other.page.close();
  }

  /** Resolves once the page has handled the notice that `change` makes it focused, or not. */
  async #focusChange(change, focused) {
    await this.page.evaluate((focused) => {
      const notices = [
        [window, 'focus'],
        [window, 'blur'],
        [document, 'visibilitychange'],
      ];
      window.focusHeard = new Promise((heard) => {
        const check = () => {
          if ((document.hasFocus() && !document.hidden) !== focused) return;
          for (const [target, type] of notices) target.removeEventListener(type, check);
          // By then every listener of the notice, the game's among them, has run.
          setTimeout(heard);
        };
        for (const [target, type] of notices) target.addEventListener(type, check);
      });
    }, focused);
    await change();
    await this.page.evaluate(() => window.focusHeard);
  }

  probe(query) {
    return this.page.evaluate((query) => window.probe?.(query), query);
  }

  async state() {
    return (await this.probe('state')) ?? { windows: [], things: [] };
  }

  untilState(what, holds) {
    return this.until(what, async () => {
      const state = await this.state();
      return holds(state) && state;
    });
  }

  untilWindow(id) {
    return this.untilState(`the window ${id}`, ({ windows }) => windows.at(-1) === id);
  }

  untilText(wanted) {
    return this.until(`the text ${wanted}`, async () => (await this.probe('texts'))?.includes(String(wanted)));
  }

  /** The stage point of a clip that a tap would reach, and that stands still from one frame to the next; or null. */
  async restingPoint(name) {
    const look = async () => (await this.probe(name))?.find((clip) => clip.reachable)?.point;
    const point = await look();
    await this.#frames();
    return point && isDeepStrictEqual(point, await look()) ? point : null;
  }

  async press(name) {
    await this.tap(await this.until(name, () => this.restingPoint(name)));
  }

  async tap(point) {
    const { x, y } = await this.pagePoint(point);
    await (this.touch ? this.page.touchscreen.tap(x, y) : this.page.mouse.click(x, y));
  }

  /** Presses at `from`, goes through each of `to` in turn, and lets go at the last. */
  async drag(from, ...to) {
    const start = await this.pagePoint(from);
    await this.page.mouse.move(start.x, start.y);
    await this.page.mouse.down();
    for (const point of to) {
      const { x, y } = await this.pagePoint(point);
      await this.page.mouse.move(x, y, { steps: 5 });
    }
    await this.page.mouse.up();
  }

  async pagePoint([x, y]) {
    const box = await this.page.locator('canvas').boundingBox();
    return { x: box.x + (x * box.width) / 1024, y: box.y + (y * box.height) / 768 };
  }

  /** Gets past whatever story, window or button stands in the way, until the state is the wanted one. */
  pressOnUntil(what, buttons, holds) {
    return this.until(what, async () => {
      if (await holds(await this.state())) return true;
      for (const button of buttons) {
        const point = await this.restingPoint(button);
        if (point) return this.tap(point).then(() => false);
      }
      return false;
    });
  }

  /** From the start screen to a map on which a level can be started. */
  reachMap() {
    return this.pressOnUntil(
      'the map',
      ['button_skip_login', 'button_skip', 'button_close'],
      async ({ screen, story, windows }) =>
        screen === 'MAP' && !story && windows.length === 0 && this.restingPoint('button_play'),
    );
  }

  /** From a new player's map into level 1, past its story and the tutorial's welcome. */
  async enterFirstLevel() {
    const welcome = async () => (await this.probe('tutorial_holder.prompt')).length > 0;
    await this.pressOnUntil("the tutorial's welcome", ['button_skip', 'button_play'], welcome);
    await this.until('the picture', async () => {
      if (await welcome()) await this.tap(PICTURE_CENTRE);
      return !(await welcome()) && this.restingPoint('mouse_dispatcher');
    });
  }

  /** Keeps a picture of a frame that lacks nothing, for people to look at. */
  async shot(name) {
    await this.until('a whole frame', () => this.page.evaluate(() => window.frameIsComplete()));
    await this.page.screenshot({ path: path.join(BUILD, `browser-shots/${name}.png`) });
  }

  /** Long enough for the game to tick, whatever the rate of the screen. */
  #frames() {
    return this.page.evaluate(async () => {
      const first = await new Promise(requestAnimationFrame);
      while ((await new Promise(requestAnimationFrame)) - first < 40);
    });
  }
}
