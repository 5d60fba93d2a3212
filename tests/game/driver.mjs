import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { once } from 'node:events';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import readline from 'node:readline';

import { BUILD } from '../browser/support/site.mjs';

const PROGRAM = path.join(BUILD, 'vantrel-driver');

const SCRATCH = fs.mkdtempSync(path.join(os.tmpdir(), 'vantrel-'));
process.on('exit', () => fs.rmSync(SCRATCH, { recursive: true, force: true }));

/** A new folder that is removed when the tests have ended. */
export const scratchFolder = () => fs.mkdtempSync(SCRATCH + path.sep);
export const pageOptions = (params) => Object.entries(params).flatMap(([key, value]) => ['--param', `${key}=${value}`]);
export const passed = (levels) => ({ levels_passed: { vantrel: Array(levels).fill({ stars: 3, score: 100 }) } });

/** The headless driver as a child process, and a player who uses nothing but its pointer. */
export class Driver {
  trace = '';

  /** `record` is stored first; `config` is the override; `options` go on the command line. */
  constructor(test, { folder = scratchFolder(), record, config, options = [] } = {}) {
    this.store = path.join(folder, 'Vantrel.json');
    if (record) fs.writeFileSync(this.store, JSON.stringify({ info: record }));
    const override = path.join(folder, 'override.json');
    fs.writeFileSync(override, JSON.stringify(config ?? {}));
    this.process = spawn(PROGRAM, ['--save-dir', folder, '--config', override, ...options]);
    this.exit = once(this.process, 'close');
    this.process.stdin.on('error', () => {});
    this.process.stderr.on('data', (text) => (this.trace = (this.trace + text).slice(-20_000)));
    this.answers = readline.createInterface(this.process.stdout)[Symbol.asyncIterator]();
    test.after(() => this.process.kill('SIGKILL'));
  }

  async send(...words) {
    const line = words.flat().join(' ');
    this.process.stdin.write(line + '\n');
    const { value, done } = await this.answers.next();
    assert.ok(!done, `the driver ended at "${line}":\n${this.trace}`);
    const answer = JSON.parse(value);
    assert.equal(answer.error, undefined, line);
    return answer;
  }

  async quit() {
    this.process.stdin.end();
    assert.deepEqual(await this.exit, [0, null], this.trace);
  }

  wait = (milliseconds) => this.send('wait', milliseconds);
  state = () => this.send('state');
  things = async () => (await this.send('things')).things;
  find = async (name) => (await this.send('find', name)).clips[0];

  /** False when no such clip is visible. */
  async tap(name) {
    const clip = await this.find(name);
    if (clip) await this.send('tap', clip.point);
    return Boolean(clip);
  }

  async drag(from, to) {
    await this.send('down', from);
    await this.send('move', to);
    await this.send('up', to);
  }

  /** Calls `step` with the state, every so often, until `done` holds for it. */
  async until(done, step, what) {
    for (let turn = 0; turn < 400; ++turn) {
      await this.wait(600);
      const state = await this.state();
      assert.equal(state.errors, 0, this.trace);
      if (done(state)) return state;
      await step(state);
    }
    const { user_data, ...state } = await this.state();
    assert.fail(`never ${what}: ${JSON.stringify(state)}\n${this.trace}`);
  }

  /** Deals with the start screen, a window or a story, as someone would who wants to get on. */
  async dismiss({ screen, windows, story }) {
    if (screen === 'START') return (await this.tap('button_skip_login')) || this.tap('button_login_fb');
    if (windows.length) return this.tap(windows.at(-1) === 'quit_yes_no' ? 'button_yes' : 'button_close');
    return story && this.tap('button_skip');
  }

  reachMap() {
    const onMap = ({ screen, windows, story }) => screen === 'MAP' && !windows.length && !story;
    const leave = async (state) => (await this.dismiss(state)) || this.tap('button_home');
    return this.until(onMap, leave, 'reached the map');
  }

  /** From the map: plays the next level until it is passed and the map is back. */
  passLevel() {
    const passedCount = (state) => state.user_data.levels_passed.vantrel?.length ?? 0;
    let before;
    const play = async (state) => {
      before ??= passedCount(state);
      if (state.windows.length || state.story) return this.dismiss(state);
      if (state.screen === 'MAP') return this.tap('button_play');
      // While the fade runs, a tap would not reach the picture.
      await this.wait(600);
      await this.takeThing();
    };
    const done = (state) =>
      before !== undefined && passedCount(state) > before && state.screen === 'MAP' && !state.windows.length;
    return this.until(done, play, 'passed the level');
  }

  /** Takes the next thing within reach, or uses the tool on its target. */
  async takeThing() {
    const things = await this.things();
    const toolFound = !things.some(({ role }) => role === 'tool');
    const thing = things.find(({ role, in_reach }) => in_reach && (role !== 'target' || toolFound));
    if (!thing) return;
    const slot = thing.role === 'target' && (await this.find('inventory_holder'));
    if (slot && slot.bounds[2] > 0) return this.drag(slot.point, thing.point);
    await this.send('tap', thing.point);
  }
}
