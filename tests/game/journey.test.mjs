import assert from 'node:assert/strict';
import test from 'node:test';

import { Driver } from './driver.mjs';

const LEVELS = 65;
const SETBACKS = ['no_stars', 'no_achievements', 'time_out'];
const ENERGY_REFILL = 16 * 60_000;

const passedCount = (state) => state.user_data.levels_passed.vantrel.length;

test('a new player passes every level in order, without paying, and reads the closing story', async (t) => {
  const game = new Driver(t);
  await game.reachMap();
  const stories = [];

  for (let level = 1; level <= LEVELS; ++level) {
    const play = async (state) => {
      const { windows, screen, story } = state;
      assert.ok(!windows.some((id) => SETBACKS.includes(id)), `${windows} at level ${level}`);
      if (story && stories.at(-1) !== level) stories.push(level);
      if (windows.includes('no_energy')) await game.wait(ENERGY_REFILL);
      if (windows.length || story) return game.dismiss(state);
      if (screen === 'MAP') return game.tap('button_play');
      // While the fade runs, a tap would not reach the picture.
      await game.wait(600);
      await game.takeThing();
    };
    await game.until((state) => passedCount(state) === level && state.screen === 'MAP', play, `passed level ${level}`);
  }

  assert.deepEqual(stories, [11, 20, 29, 45, 48, 59]);
  assert.ok((await game.state()).story, 'the closing story shows');
  const { user_data } = await game.until((state) => !state.story, () => {}, 'saw the story end');
  assert.deepEqual(user_data.show_complete, { game_finished: true });
  assert.equal(user_data.payable, undefined);
  assert.doesNotMatch(game.trace, /missing phrase|failed|cannot/);
  await game.quit();
});
