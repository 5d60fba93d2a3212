// VANTREL_KILLS sets how often the game is killed.

import assert from 'node:assert/strict';
import fs from 'node:fs';
import test from 'node:test';
import { setTimeout as sleep } from 'node:timers/promises';

import { Driver, passed, scratchFolder } from './driver.mjs';

const KILLS = Number(process.env.VANTREL_KILLS ?? 8);

test('a game that is killed while it saves leaves the old or the new record', async (t) => {
  const folder = scratchFolder();
  const record = { ...passed(3), coins: 777 };
  for (let kill = 0; kill < KILLS; ++kill) {
    const game = new Driver(t, { folder, record: kill === 0 && record });
    await game.reachMap();
    await game.tap('button_options');
    await game.wait(600);
    // Each of these taps changes the record and saves it.
    const { point } = await game.find('button_sound');
    game.process.stdin.write(`tap ${point.join(' ')}\n`.repeat(2000));
    await sleep(2 + ((kill * 7) % 23));
    game.process.kill('SIGKILL');
    await game.exit;

    const { info } = JSON.parse(fs.readFileSync(game.store, 'utf8'));
    assert.equal(info.coins, record.coins);
    assert.equal(info.levels_passed.vantrel.length, 3);
  }
  assert.deepEqual(fs.readdirSync(folder).filter((name) => name.includes('damaged')), []);
});
