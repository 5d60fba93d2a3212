/**
 * The tabs of one site take turns with the player's record: each writes it whole, so two games at once would undo
 * each other's progress. The tab that holds the browser's lock plays; another asks it, by a message on a channel of
 * the same name, to save and stop, and plays once the lock has passed on.
 */
const NAME = 'Vantrel';
/** Set for the page that is reloaded to take the turn back, which then needs no second tap. */
const TAKING_OVER = `${NAME}/taking over`;
const YIELD = 'yield';

export class Turns {
  #release = null;
  #channel = null;

  /** Without the lock (as in a page that is not served securely) every tab plays, as each did before. */
  static get supported() {
    return Boolean(globalThis.navigator?.locks && globalThis.BroadcastChannel);
  }

  /**
   * Resolves once this tab has the turn: at once when no other tab plays, else when that one has closed or, after
   * the player chose to play here, has stopped. Meanwhile `ask()` shows the player why nothing starts, and resolves
   * when they choose to play here.
   */
  async take(ask) {
    if (!Turns.supported) return;
    this.#channel = new BroadcastChannel(NAME);
    const takingOver = readSession(TAKING_OVER);
    writeSession(TAKING_OVER, null);
    if (!takingOver && (await this.#request({ ifAvailable: true }))) return;
    const granted = this.#request({});
    const chosen = takingOver ? Promise.resolve() : ask();
    chosen.then(() => this.#channel.postMessage(YIELD));
    await granted;
  }

  /** `stop()` runs when another tab takes the turn, which passes once the promise that it returns has settled. */
  hold(stop) {
    if (!this.#channel) return;
    this.#channel.onmessage = async ({ data }) => {
      if (data !== YIELD || !this.#release) return;
      const release = this.#release;
      this.#release = null;
      try {
        await stop();
      } finally {
        release();
      }
    };
  }

  /** Reloads the page, which then takes the turn back without asking. */
  static takeBack() {
    writeSession(TAKING_OVER, '1');
    location.reload();
  }

  /** Resolves to whether the lock was granted; a request that the browser refuses counts as granted. */
  #request(options) {
    return new Promise((granted) => {
      navigator.locks
        .request(NAME, options, (lock) => {
          granted(Boolean(lock));
          return lock && new Promise((release) => (this.#release = release));
        })
        .catch(() => granted(true));
    });
  }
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
