/**
 * How soon a download is wanted. Only `now` starts at once; the others wait their turn, in this order: what is on
 * screen (`view`) before the music, and the music before what may be wanted later.
 */
export const Urgency = Object.freeze({ now: 0, view: 1, music: 2, icon: 3, idle: 4 });

/**
 * A download that is not urgent starts only while fewer than this many are running, and not while something on
 * screen is on its way: that has the line to itself.
 */
const MOST_RUNNING = 3;

/** Browsers let the requests that outlive their page carry this much between them. */
const KEEPALIVE_BYTES = 64 * 1024;

const isWebAddress = (address) => /^https?:\/\//i.test(address);

/** Every download of the game, with the order in which they get the line. */
export class Network {
  /** All that has arrived so far. */
  bytesLoaded = 0;
  /** Called after each part that arrives. */
  onBytes = () => {};

  #base;
  #running = 0;
  #runningInView = 0;
  #waiting = [];

  /** `base` is the address of the game's data folder. */
  constructor(base) {
    this.#base = base;
  }

  isOwnPicture(address) {
    return !isWebAddress(address) && /\.(png|jpe?g|webp)$/i.test(address);
  }

  /**
   * Resolves to the bytes at an http(s) address, or of a file of the data folder. With a `body` the former gets a
   * POST, which with `keepalive` goes on when the page is left, if its body is small enough. With an `answerTime`
   * in milliseconds, a request whose whole answer has not come by then is withdrawn, so that the browser cannot
   * send it again later, and fails with `timedOut`. The message of a failure never repeats the address, whose
   * query may hold keys.
   */
  async load(address, options = {}) {
    const { urgency = Urgency.now, body, contentType, maxBytes = Infinity, onProgress, keepalive } = options;
    const { answerTime } = options;
    const url = this.#resolve(address);
    const headers = { 'Content-Type': contentType };
    const outlivesPage = Boolean(keepalive) && body?.length <= KEEPALIVE_BYTES;
    const post = body && isWebAddress(address) ? { method: 'POST', body, headers, keepalive: outlivesPage } : {};
    await this.#turn(urgency);
    const withdrawal = new AbortController();
    let timedOut = false;
    const timer = answerTime > 0 && setTimeout(() => {
      timedOut = true;
      withdrawal.abort();
    }, answerTime);
    try {
      const response = await fetch(url, { ...post, signal: withdrawal.signal }).catch(() => {
        throw new Error('the request could not be made');
      });
      if (!response.ok) throw new Error(`HTTP status ${response.status}`);
      return await this.#read(response, maxBytes, onProgress);
    } catch (error) {
      if (!timedOut) throw error;
      throw Object.assign(new Error('no answer came in time'), { timedOut: true });
    } finally {
      clearTimeout(timer);
      this.#running--;
      if (urgency === Urgency.view) this.#runningInView--;
      // A little later, so that what the caller asks for next is in the queue by then.
      setTimeout(() => this.#startWaiting());
    }
  }

  /** Counts bytes that arrived otherwise, as a module that the browser imported. */
  count(bytes) {
    this.bytesLoaded += bytes;
    this.onBytes();
  }

  #resolve(address) {
    try {
      const url = new URL(address, this.#base);
      if (isWebAddress(address) || url.href.startsWith(this.#base.href)) return url;
    } catch {
      // The parser's own message would quote the address.
    }
    throw new Error('the address is not supported');
  }

  #turn(urgency) {
    return new Promise((start) => {
      this.#waiting.push({ urgency, start });
      this.#waiting.sort((a, b) => a.urgency - b.urgency);
      this.#startWaiting();
    });
  }

  #startWaiting() {
    const mayStart = ({ urgency }) =>
      urgency === Urgency.now ||
      (this.#running < MOST_RUNNING && (urgency <= Urgency.view || this.#runningInView === 0));
    while (this.#waiting[0] && mayStart(this.#waiting[0])) {
      this.#running++;
      if (this.#waiting[0].urgency === Urgency.view) this.#runningInView++;
      this.#waiting.shift().start();
    }
  }

  async #read(response, maxBytes, onProgress) {
    if (!response.body) return new Uint8Array();
    // The length of a compressed answer says nothing about the bytes that it unpacks to.
    const total = response.headers.has('Content-Encoding') ? 0 : Number(response.headers.get('Content-Length'));
    const reader = response.body.getReader();
    const chunks = [];
    let loaded = 0;
    for (let next = await reader.read(); !next.done; next = await reader.read()) {
      chunks.push(next.value);
      loaded += next.value.length;
      this.count(next.value.length);
      if (loaded > maxBytes) {
        reader.cancel();
        throw new Error('the answer is too long');
      }
      onProgress?.(loaded, loaded <= total ? total : 0);
    }
    return joined(chunks, loaded);
  }
}

function joined(chunks, size) {
  const bytes = new Uint8Array(size);
  let offset = 0;
  for (const chunk of chunks) {
    bytes.set(chunk, offset);
    offset += chunk.length;
  }
  return bytes;
}
