/**
 * The tabs of one site take turns with the player's record: each writes it whole, so two games at once would undo
 * each other's progress. The tab that holds the browser's lock plays; the others wait in the lock's queue.
 *
 * A tab asks for the turn on a channel of the same name when the player presses "Play here" in it, or reloads the
 * tab that played; each ask carries the time of the player's act, and the latest one wins. The holder stops and
 * gives the lock up, and a tab that it comes to while another asked for it passes it on at once, so that it goes
 * round the queue to that tab. A turn that comes by the queue unasked, as when the playing tab closes, is taken only
 * after a moment, for the tab that had it may be reloading.
 */
const NAME = 'Vantrel';
/** Each tab holds the lock of this name followed by its id for as long as it is open. */
const TAB = `${NAME}/tab/`;
/**
 * An ask that the page which follows makes in this tab's name: the time of the player's act, then the time at which
 * the page was left.
 */
const TAKING_OVER = `${NAME}/taking over`;
/** How long the page that follows may still take the turn back without asking. */
const RETURN_MS = 30_000;
/** How long a tab to which the turn came unasked waits for the tab that had it to come back. */
const RELOAD_MS = 3_000;
/** How often a tab passes the lock on for one ask before it takes that tab for gone. */
const MAX_PASSES = 3;

export class Turns {
  #id = tabId();
  #channel = null;
  /** Gives the lock up; null while this tab does not hold it. */
  #release = null;
  /** Gives up the request that waits in the lock's queue. */
  #withdraw = null;
  /** Gives up the lock by which other tabs know that this one is open. */
  #close = () => {};
  #stop = () => {};
  /** Resolves `take()`. */
  #begin = null;
  /** Shows the player why nothing starts, and offers to play here; again after an ask that another tab outran. */
  #offer = null;
  #started = false;
  #handingOver = false;
  /** A turn that comes by the queue is not taken at once. */
  #patient = false;
  #patience = 0;
  /** The time of this tab's open ask; 0 when it has none. */
  #asked = 0;
  /** The time of the latest ask that a tab has answered by taking the turn. */
  #settled = 0;
  /** The latest open ask of another tab, { from, at }. */
  #wish = null;
  /** The ask for which this tab passed the lock on last, and how often. */
  #passedFor = null;
  #passes = 0;

  /** Without the lock (as in a page that is not served securely) every tab plays, as each did before. */
  static get supported() {
    return Boolean(globalThis.navigator?.locks && globalThis.BroadcastChannel);
  }

  /**
   * Resolves once this tab has the turn: at once when no other tab plays, else when that one has closed or, after
   * the player chose to play here, has stopped. Meanwhile `ask(playHere)` shows the player why nothing starts; each
   * call of `playHere` asks for the turn.
   */
  async take(ask) {
    if (!Turns.supported) return;
    const returning = readReturn();
    addEventListener('pagehide', ({ persisted }) => {
      // Reloading the tab that plays asks for the turn then; a page that goes before its ask is answered leaves that
      // ask to the page that follows.
      const asked = this.#channel ? this.#asked : returning;
      if (this.#release && this.#started && !this.#handingOver) leaveAsk(Date.now());
      else if (asked) leaveAsk(asked);
      // A page that the browser keeps for its back button is frozen there: it can neither play nor pass the turn
      // on, so it gives up the lock and its place in the queue, and comes back as a reload.
      if (persisted) this.#leave();
    });
    addEventListener('pageshow', ({ persisted }) => persisted && location.reload());
    const begun = new Promise((begin) => (this.#begin = begin));
    await this.#holdOwnLock();
    this.#channel = new BroadcastChannel(NAME);
    this.#channel.onmessage = ({ data }) => this.#hear(data);
    this.#offer = () => ask(() => this.#ask(Date.now()));
    if (returning) {
      this.#ask(returning);
    } else if (!(await this.#request({ ifAvailable: true })) && !this.#started) {
      this.#showOffer();
    }
    if (!this.#release && !this.#started) this.#queue();
    await begun;
  }

  /** `stop()` runs when another tab takes the turn, which passes once the promise that it returns has settled. */
  hold(stop) {
    this.#stop = stop;
  }

  /** Reloads the page, which then takes the turn back, as asked at this moment. */
  static takeBack() {
    leaveAsk(Date.now());
    location.reload();
  }

  #ask(at) {
    this.#asked = at;
    if (this.#wish?.at <= at) this.#wish = null;
    this.#announce();
    this.#decide();
  }

  #hear({ ask, taken, at }) {
    if (ask) this.#heardAsk(ask, at);
    else if (taken) this.#heardTaken(at);
  }

  #heardAsk(from, at) {
    const answered = Math.max(this.#asked, this.#settled);
    // The page that follows a reload asks again, with the time of the first ask.
    const wish = this.#wish;
    const later = !wish || at > wish.at || (at === wish.at && from !== wish.from);
    if (later && at > answered) {
      this.#wish = { from, at };
      this.#decide();
    } else if (this.#release && !this.#handingOver && at <= answered) {
      // An ask older than the one that the holder answered: the tab that made it shows why it does not play.
      this.#channel.postMessage({ taken: this.#id, at: answered });
    } else if (at < this.#asked) {
      this.#announce();
    }
  }

  /**
   * Tells the other tabs of this tab's open ask; it is told again for a tab that opened after it, or that has just
   * taken the turn on an older ask.
   */
  #announce() {
    this.#channel.postMessage({ ask: this.#id, at: this.#asked });
  }

  #heardTaken(at) {
    this.#settled = Math.max(this.#settled, at);
    if (this.#wish?.at <= at) this.#wish = null;
    if (!this.#asked || this.#release) return;
    if (this.#asked > at) return void this.#announce();
    this.#asked = 0;
    // A tab that came back asked without the card, and shows it once another has the turn.
    this.#showOffer();
  }

  #showOffer() {
    this.#offer?.();
  }

  /** What the holder of the lock does next: pass it on towards the latest ask of another tab, play, or wait. */
  #decide() {
    if (!this.#release || this.#handingOver) return;
    // A lock that comes back again and again for one ask does not reach the tab that made it: the ask is given up.
    if (this.#wish && this.#wish === this.#passedFor && this.#passes >= MAX_PASSES) this.#wish = null;
    if (this.#wish) return void this.#handOver();
    if (this.#started) return;
    if (this.#asked || !this.#patient) return this.#play();
    this.#patience ||= setTimeout(() => {
      this.#patient = false;
      this.#decide();
    }, RELOAD_MS);
  }

  #play() {
    clearTimeout(this.#patience);
    this.#started = true;
    this.#offer = null;
    this.#settled = Math.max(this.#settled, this.#asked);
    // A tab that has played asks no more: a stopped one plays again only as the page that follows.
    this.#asked = 0;
    this.#channel.postMessage({ taken: this.#id, at: this.#settled });
    this.#begin();
  }

  /** A game that has started stops first; one that has stopped never plays again, and lets the queue choose. */
  async #handOver() {
    this.#handingOver = true;
    clearTimeout(this.#patience);
    this.#patience = 0;
    try {
      if (this.#started) await this.#stop();
    } finally {
      await this.#forgetClosed();
      if (this.#started || this.#wish) {
        this.#passes = this.#wish === this.#passedFor ? this.#passes + 1 : 1;
        this.#passedFor = this.#wish;
        this.#release();
        this.#release = null;
      }
      if (!this.#started) {
        this.#handingOver = false;
        if (this.#release) return void this.#decide();
        // A tab that passes the turn on waits, and says why.
        this.#showOffer();
        this.#queue();
      }
    }
  }

  /** The ask of a tab that has closed meanwhile is void. */
  async #forgetClosed() {
    for (let wish = this.#wish; wish; wish = this.#wish) {
      const open = await isOpen(wish.from);
      if (this.#wish !== wish) continue;
      if (open) return;
      this.#wish = null;
    }
  }

  #queue() {
    const withdraw = new AbortController();
    this.#withdraw = () => withdraw.abort();
    this.#patient = true;
    this.#request({ signal: withdraw.signal });
  }

  #leave() {
    this.#withdraw?.();
    this.#release?.();
    this.#release = null;
    this.#close();
    this.#channel?.close();
  }

  /**
   * Resolves to whether the lock was granted, and holds it until it is released. A request that the browser refuses
   * lets this tab play.
   */
  #request(options) {
    return new Promise((granted) => {
      navigator.locks
        .request(NAME, options, (lock) => {
          granted(Boolean(lock));
          this.#withdraw = null;
          if (!lock) return undefined;
          return new Promise((release) => {
            this.#release = release;
            this.#decide();
          });
        })
        .catch((error) => {
          granted(false);
          if (error.name !== 'AbortError' && !this.#started) this.#play();
        });
    });
  }

  /** The lock by which other tabs learn that this one has closed. */
  #holdOwnLock() {
    return new Promise((held) => {
      navigator.locks
        .request(TAB + this.#id, () => {
          held();
          return new Promise((close) => (this.#close = close));
        })
        .catch(held);
    });
  }
}

/** Resolves to whether the tab of this id is still open. */
function isOpen(tab) {
  return navigator.locks.request(TAB + tab, { ifAvailable: true }, (lock) => !lock).catch(() => false);
}

function tabId() {
  return Array.from(crypto.getRandomValues(new Uint32Array(4)), (part) => part.toString(36)).join('');
}

/** The time of the ask that the page before this one left, if it is recent; 0 if none. */
function readReturn() {
  const [at, left] = (readSession(TAKING_OVER) ?? '').split(' ').map(Number);
  writeSession(TAKING_OVER, null);
  return Date.now() - left < RETURN_MS && at > 0 ? at : 0;
}

function leaveAsk(at) {
  writeSession(TAKING_OVER, `${at} ${Date.now()}`);
}

function readSession(key) {
  try {
    return sessionStorage.getItem(key);
  } catch {
    return null;
  }
}

function writeSession(key, value) {
  try {
    if (value === null) sessionStorage.removeItem(key);
    else sessionStorage.setItem(key, value);
  } catch {
    // A tab without session storage asks again after the reload.
  }
}
