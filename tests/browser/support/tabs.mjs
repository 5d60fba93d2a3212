// A browser of the tests' own, for the turns of the site's tabs: tabs that load, reload and close, the lock manager,
// the broadcast channel, session storage and the clock. turns.js runs in each page as it does in a real one, and every
// message between a page and the browser, or between two pages, takes a time drawn at random. What a real browser
// keeps in order stays in order: what a page sends to the browser, what the browser tells a page of one request, and
// what one page posts to another. Nothing else is. A page that the player leaves for another one is frozen, as the
// back-forward cache keeps it, and the browser throws it out when another page asks for a lock that it holds.

import fs from 'node:fs';
import { fileURLToPath } from 'node:url';
import vm from 'node:vm';

const TURNS = fileURLToPath(new URL('../../../src/host/web/site/turns.js', import.meta.url));
/** The module as a script that leaves its class on the page's global object. */
const turnsScript = new vm.Script(
  `${fs.readFileSync(TURNS, 'utf8').replace(/^export class/m, 'class')}\nglobalThis.Turns = Turns;`,
  { filename: TURNS },
);

/** Lets the promises of a task settle before the next task runs. */
const settle = () => new Promise((resolve) => setImmediate(resolve));

/** A repeatable stream of numbers in [0, 1). */
function randomStream(seed) {
  let state = seed >>> 0 || 1;
  return () => {
    state ^= state << 13;
    state >>>= 0;
    state ^= state >>> 17;
    state ^= state << 5;
    state >>>= 0;
    return state / 2 ** 32;
  };
}

/** The clock starts far from 0, as the times that the tabs exchange do; the log counts from here. */
const START = 1_000_000;

export class Browser {
  now = START;
  tabs = [];
  log = [];
  /** What the pages threw. */
  errors = [];
  #tasks = [];
  #order = 0;
  #opened = 0;

  /**
   * `ipcMs`: the longest time between a page and the browser; `postMs`: between two pages; `loadMs`: the longest
   * time that a page takes to load; `leaveMs`: the longest time that a game takes to save and stop.
   */
  constructor(seed, { ipcMs = 15, postMs = 15, loadMs = 600, leaveMs = 3000 } = {}) {
    this.random = randomStream(seed);
    Object.assign(this, { ipcMs, postMs, loadMs, leaveMs });
    this.locks = new LockManager(this);
    this.channels = [];
  }

  /** A whole number of milliseconds below `limit`. */
  draw(limit) {
    return Math.floor(this.random() * limit);
  }

  pick(list) {
    return list[this.draw(list.length)];
  }

  /** Runs `task` at `time` unless its page has gone meanwhile, or once the page is shown again. */
  at(time, task, page = null) {
    const entry = { time: Math.max(time, this.now), order: this.#order++, task, page, cancelled: false };
    this.#tasks.push(entry);
    return entry;
  }

  /** Runs the tasks that waited for a page while it was frozen. */
  resume(entries) {
    for (const entry of entries) this.at(this.now, entry.task, entry.page);
  }

  after(ms, task, page) {
    return this.at(this.now + ms, task, page);
  }

  note(...words) {
    this.log.push(`${this.now - START} ${words.join(' ')}`);
  }

  /** Runs the tasks due within `ms`, and `check()` after each. */
  async pass(ms, check = () => {}) {
    const end = this.now + ms;
    for (;;) {
      const first = (best, entry) =>
        !best || entry.time < best.time || (entry.time === best.time && entry.order < best.order) ? entry : best;
      const next = this.#tasks.reduce(first, null);
      if (!next || next.time > end) break;
      this.#tasks.splice(this.#tasks.indexOf(next), 1);
      if (next.cancelled || next.page?.gone) continue;
      if (next.page?.frozen) {
        next.page.thawed.push(next);
        continue;
      }
      this.now = next.time;
      next.task();
      await settle();
      check();
    }
    this.now = end;
    await settle();
  }

  /** Tabs are named A, B, C... in the order in which they were opened. */
  openTab() {
    const tab = new Tab(this, String.fromCharCode(65 + this.#opened++));
    this.tabs.push(tab);
    return tab;
  }
}

/** Grants exclusive locks by name, in the order asked, as a browser does. */
class LockManager {
  #held = new Map();
  #queues = new Map();

  constructor(browser) {
    this.browser = browser;
  }

  #queue(name) {
    if (!this.#queues.has(name)) this.#queues.set(name, []);
    return this.#queues.get(name);
  }

  receive(request) {
    const { name, options } = request;
    if (request.withdrawn) return;
    this.#held.get(name)?.page.evictIfFrozen();
    if (options.ifAvailable && (this.#held.has(name) || this.#queue(name).length)) {
      request.page.tell(request, () => request.granted(null));
      return;
    }
    this.#queue(name).push(request);
    this.#grant(name);
  }

  withdraw(request) {
    const queue = this.#queue(request.name);
    if (queue.includes(request)) queue.splice(queue.indexOf(request), 1);
  }

  release(request) {
    if (this.#held.get(request.name) !== request) return;
    this.#held.delete(request.name);
    this.#grant(request.name);
  }

  /** A page that goes gives up what it holds and what it waits for. */
  leave(page) {
    for (const [name, queue] of this.#queues) this.#queues.set(name, queue.filter((request) => request.page !== page));
    for (const [name, request] of [...this.#held]) {
      if (request.page !== page) continue;
      this.#held.delete(name);
      this.#grant(name);
    }
  }

  #grant(name) {
    const queue = this.#queue(name);
    if (this.#held.has(name) || !queue.length) return;
    const request = queue.shift();
    this.#held.set(name, request);
    request.page.tell(request, () => request.granted({ name, mode: 'exclusive' }));
  }
}

class Tab {
  session = new Map();
  page = null;
  #loads = 0;
  #loading = null;

  constructor(browser, name) {
    this.browser = browser;
    this.name = name;
    this.#load();
  }

  #load() {
    const { browser } = this;
    browser.note(this.name, 'loads');
    this.#loading = browser.after(30 + browser.draw(browser.loadMs), () => {
      this.page = new Page(this, `${this.name}${++this.#loads}`);
    });
  }

  reload() {
    this.browser.note(this.name, 'reloads');
    this.page?.hide();
    this.page = null;
    this.#loading.cancelled = true;
    this.#load();
  }

  close() {
    this.browser.note(this.name, 'closes');
    this.page?.hide();
    this.#loading.cancelled = true;
    this.browser.tabs.splice(this.browser.tabs.indexOf(this), 1);
  }

  /** The player goes to another page in this tab. */
  leave() {
    this.browser.note(this.name, 'goes to another page');
    this.away = true;
    this.#loading.cancelled = true;
    if (this.page) this.page.freeze();
  }

  /** The player goes back to the game: the frozen page shows again, or loads anew if the browser threw it out. */
  comeBack() {
    this.browser.note(this.name, 'comes back');
    this.away = false;
    if (this.page && !this.page.gone) return this.page.thaw();
    this.page = null;
    this.#load();
  }
}

/** A page of the site, which plays as vantrel.js does: it takes the turn, starts the game and stops it when asked. */
class Page {
  gone = false;
  /** The card that the page shows, { kind, press }, or null. */
  card = null;
  playing = false;
  frozen = false;
  /** The tasks that wait for the page to be shown again. */
  thawed = [];
  #listeners = { pagehide: [], pageshow: [] };
  /** When the page's last message to the browser arrives. */
  #sent = 0;
  /** When the browser's last message about each request arrives. */
  #told = new Map();

  constructor(tab, name) {
    Object.assign(this, { tab, name, browser: tab.browser });
    const context = vm.createContext(this.#globals());
    turnsScript.runInContext(context);
    this.#run(context.Turns);
  }

  #run(Turns) {
    const { browser } = this;
    const turns = new Turns();
    const elsewhere = (playHere) => {
      this.card = { kind: 'elsewhere', press: playHere };
      browser.note(this.name, 'shows the card');
    };
    turns.take(elsewhere).then(() => {
      if (this.gone) return;
      let yielded = false;
      turns.hold(async () => {
        yielded = true;
        this.playing = false;
        browser.note(this.name, 'stops');
        await new Promise((resolve) => browser.after(browser.draw(browser.leaveMs), resolve, this));
        this.card = { kind: 'moved away', press: () => Turns.takeBack() };
      });
      if (yielded) return;
      this.card = null;
      this.playing = true;
      browser.note(this.name, 'plays');
    }, (error) => browser.errors.push(`${this.name}: ${error.stack}`));
  }

  hide() {
    if (!this.frozen) this.#fire('pagehide', { persisted: false });
    this.#end();
  }

  freeze() {
    this.#fire('pagehide', { persisted: true });
    this.frozen = true;
  }

  thaw() {
    this.frozen = false;
    this.browser.resume(this.thawed.splice(0));
    this.#fire('pageshow', { persisted: true });
  }

  /** A frozen page that holds a lock which another page asks for is thrown out of the cache. */
  evictIfFrozen() {
    if (!this.frozen) return;
    this.browser.note(this.name, 'is thrown out of the cache');
    this.#end();
  }

  #end() {
    this.gone = true;
    this.playing = false;
    this.browser.locks.leave(this);
  }

  #fire(type, event) {
    for (const listener of this.#listeners[type]) listener(event);
  }

  /** Sends to the browser, after what the page sent before. */
  send(message) {
    const { browser } = this;
    this.#sent = Math.max(this.#sent, browser.now + browser.draw(browser.ipcMs));
    browser.at(this.#sent, () => this.gone || message());
  }

  /** Tells the page about one of its requests, after what it was told of that request before. */
  tell(request, message) {
    const { browser } = this;
    const time = Math.max(this.#told.get(request) ?? 0, browser.now + browser.draw(browser.ipcMs));
    this.#told.set(request, time);
    browser.at(time, message, this);
  }

  #globals() {
    const page = this;
    const { browser } = this;
    const timers = new Map();
    let timerId = 0;
    return {
      AbortController,
      DOMException,
      Date: { now: () => browser.now },
      navigator: { locks: { request: (...args) => this.#requestLock(...args) } },
      BroadcastChannel: class {
        #next = new Map();
        constructor(name) {
          this.name = name;
          this.page = page;
          browser.channels.push(this);
        }

        postMessage(data) {
          for (const other of browser.channels) {
            if (other === this || other.name !== this.name || other.page.gone) continue;
            const time = Math.max(this.#next.get(other) ?? 0, browser.now + browser.draw(browser.postMs));
            this.#next.set(other, time);
            const copy = structuredClone(data);
            browser.at(time, () => other.onmessage?.({ data: copy }), other.page);
          }
        }

        close() {
          browser.channels.splice(browser.channels.indexOf(this), 1);
        }
      },
      crypto: {
        getRandomValues: (array) => array.map(() => browser.draw(2 ** 32)),
      },
      sessionStorage: {
        getItem: (key) => page.tab.session.get(key) ?? null,
        setItem: (key, value) => page.tab.session.set(key, String(value)),
        removeItem: (key) => page.tab.session.delete(key),
      },
      addEventListener: (type, listener) => this.#listeners[type]?.push(listener),
      setTimeout: (task, ms) => {
        timers.set(++timerId, browser.after(ms ?? 0, task, page));
        return timerId;
      },
      clearTimeout: (id) => {
        if (timers.has(id)) timers.get(id).cancelled = true;
      },
      location: { reload: () => page.tab.reload() },
    };
  }

  /** The page's side of `navigator.locks.request()`, for the options that the turns use. */
  #requestLock(name, options, callback) {
    if (typeof options === 'function') [options, callback] = [{}, options];
    if (options.steal || options.mode === 'shared') throw new Error('this browser has no stolen or shared locks');
    const { signal } = options;
    return new Promise((resolve, reject) => {
      if (signal?.aborted) return reject(new DOMException('withdrawn', 'AbortError'));
      const request = {
        page: this,
        name,
        options,
        withdrawn: false,
        told: false,
        granted: (lock) => {
          request.told = true;
          if (request.withdrawn) return lock && this.send(() => this.browser.locks.release(request));
          let result;
          try {
            result = Promise.resolve(callback(lock));
          } catch (error) {
            result = Promise.reject(error);
          }
          result.then(resolve, reject).finally(() => lock && this.send(() => this.browser.locks.release(request)));
        },
      };
      signal?.addEventListener('abort', () => {
        if (request.told) return;
        request.withdrawn = true;
        reject(new DOMException('withdrawn', 'AbortError'));
        this.send(() => this.browser.locks.withdraw(request));
      });
      this.send(() => this.browser.locks.receive(request));
    });
  }
}
