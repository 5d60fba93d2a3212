/**
 * The tabs of one site take turns with the player's record: each writes it whole, so two games at once would undo
 * each other's progress. The tab that holds the browser's lock plays.
 *
 * A tab asks for the turn on a channel of the same name when the player presses "Play here" in it, or reloads the
 * tab that played. The holder stops, names the tab that asked last, and keeps the lock until that tab has taken it
 * over (or has closed), so that the lock's own queue, where the other tabs wait, does not choose. The queue chooses
 * only when the holder goes without a word, as a closed tab does; the tab that gets the turn so first waits a moment,
 * for the one that had it may be reloading.
 */
const NAME = 'Vantrel';
/** Each tab holds the lock of this name followed by its id for as long as it is open. */
const TAB = `${NAME}/tab/`;
/** The time at which a tab that plays was left, or at which the player chose to play in it again. */
const TAKING_OVER = `${NAME}/taking over`;
/** How long the page that follows may still take the turn back without asking. */
const RETURN_MS = 30_000;
/** How long a tab to which the turn came unasked waits for the tab that had it to come back. */
const RELOAD_MS = 3_000;

export class Turns {
  #id = tabId();
  #channel = null;
  /** Ends this tab's hold of the lock; null while it does not hold it. */
  #release = null;
  #stop = () => {};
  /** Resolves `take()`. */
  #begin = null;
  /** Shows the player why nothing starts, unless the card shows already. */
  #offer = null;
  #started = false;
  #handingOver = false;
  #stealing = false;
  /** A turn that comes by the queue is not taken at once. */
  #patient = false;
  #patience = 0;
  /** Gives up the request that waits in the lock's queue. */
  #withdraw = null;
  /** Runs when the lock has been taken over. */
  #onLost = null;
  /** When the player last asked for the turn here; 0 when no ask of this tab is open. */
  #asked = 0;
  /** The time of the latest ask that a tab has answered by taking the turn. */
  #settled = 0;
  /** The latest open ask of another tab, { from, at }. */
  #wish = null;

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
    const returning = Date.now() - Number(readSession(TAKING_OVER)) < RETURN_MS;
    writeSession(TAKING_OVER, null);
    addEventListener('pagehide', () => {
      const playing = this.#release && this.#started && !this.#handingOver;
      // A page that goes again before its ask for the turn is answered leaves the ask to the page that follows.
      const asking = !this.#started && (this.#channel ? this.#asked : returning);
      if (playing || asking) writeSession(TAKING_OVER, String(Date.now()));
    });
    const begun = new Promise((begin) => (this.#begin = begin));
    await this.#holdOwnLock();
    this.#channel = new BroadcastChannel(NAME);
    this.#channel.onmessage = ({ data }) => this.#hear(data);
    this.#offer = () => ask(() => this.#ask());
    if (returning) {
      this.#ask();
    } else if (!(await this.#request({ ifAvailable: true })) && !this.#started) {
      this.#offer();
      this.#offer = null;
    }
    if (!this.#release && !this.#started) this.#queue();
    await begun;
  }

  /** `stop()` runs when another tab takes the turn, which passes once the promise that it returns has settled. */
  hold(stop) {
    this.#stop = stop;
  }

  /** Reloads the page, which then takes the turn back without asking. */
  static takeBack() {
    writeSession(TAKING_OVER, String(Date.now()));
    location.reload();
  }

  #ask() {
    this.#asked = Date.now();
    this.#wish = null;
    this.#channel.postMessage({ ask: this.#id, at: this.#asked });
    this.#decide();
  }

  #hear({ ask, grant, taken, at }) {
    if (ask && at > Math.max(this.#wish?.at ?? 0, this.#asked, this.#settled)) {
      this.#wish = { from: ask, at };
      this.#decide();
    } else if (grant === this.#id && this.#asked && !this.#release && !this.#stealing) {
      this.#stealing = true;
      this.#request({ steal: true });
    } else if (taken) {
      this.#settled = Math.max(this.#settled, at);
      if (this.#wish?.at <= at) this.#wish = null;
      if (this.#asked > at) return;
      this.#asked = 0;
      // A tab that came back asked without the card, and shows it once another has the turn.
      this.#offer?.();
      this.#offer = null;
    }
  }

  /** What the holder of the lock does next: hand it over to the latest ask of another tab, play, or wait. */
  #decide() {
    if (!this.#release || this.#handingOver) return;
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
    if (this.#asked) {
      this.#settled = this.#asked;
      this.#channel.postMessage({ taken: this.#id, at: this.#asked });
    }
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
      for (let wish = this.#wish; wish; wish = this.#wish) {
        this.#channel.postMessage({ grant: wish.from });
        if (await this.#passTo(wish.from)) break;
        if (this.#wish === wish) this.#wish = null;
      }
      if (this.#started) {
        this.#release?.();
        this.#release = null;
      } else {
        this.#handingOver = false;
        if (this.#release) this.#decide();
        else this.#queue();
      }
    }
  }

  /** Resolves to true once the tab has taken the lock over, and to false once it has closed. */
  #passTo(tab) {
    return new Promise((passed) => {
      const withdraw = new AbortController();
      this.#onLost = () => {
        withdraw.abort();
        passed(true);
      };
      navigator.locks
        .request(TAB + tab, { signal: withdraw.signal }, () => passed(false))
        .catch(() => passed(false));
    });
  }

  #queue() {
    const withdraw = new AbortController();
    this.#withdraw = () => withdraw.abort();
    this.#patient = true;
    this.#request({ signal: withdraw.signal });
  }

  /**
   * Resolves to whether the lock was granted, and holds it until it is released or taken over. A request that the
   * browser refuses lets this tab play.
   */
  #request(options) {
    return new Promise((granted) => {
      let held = false;
      navigator.locks
        .request(NAME, options, (lock) => {
          granted(Boolean(lock));
          if (!lock) return undefined;
          held = true;
          return new Promise((release) => {
            this.#release = release;
            this.#kept();
          });
        })
        .catch((error) => {
          granted(false);
          if (held) this.#lost();
          else if (error.name !== 'AbortError') this.#play();
        });
    });
  }

  #kept() {
    this.#withdraw?.();
    this.#withdraw = null;
    this.#stealing = false;
    this.#decide();
  }

  #lost() {
    this.#release = null;
    this.#onLost?.();
    this.#onLost = null;
  }

  /** The lock by which other tabs learn that this one has closed. */
  #holdOwnLock() {
    return new Promise((held) => {
      navigator.locks
        .request(TAB + this.#id, () => {
          held();
          return new Promise(() => {});
        })
        .catch(held);
    });
  }
}

function tabId() {
  return Array.from(crypto.getRandomValues(new Uint32Array(4)), (part) => part.toString(36)).join('');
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
