import { followInput } from './input.js';
import { Urgency } from './network.js';
import { Pictures } from './pictures.js';
import { Speaker } from './speaker.js';
import { Storage } from './storage.js';

/** What `vantrel_farewell` tells, by its number. */
const FAREWELLS = ['saved', 'unreachable', 'late', 'refused'];

/** Work that is due within this many milliseconds waits for an animation frame instead of a timer. */
const FRAME_MS = 20;

/**
 * Runs the WebAssembly module: it moves the game's clock on, draws when the stage has changed, sleeps when nothing
 * is due, and is the `Module.host` through which imports.js reaches the other parts.
 */
export class Game {
  /** The address of the module's WebGame. */
  handle = 0;

  #core;
  #bundle;
  #network;
  #verbose;
  #lastTrace = '';
  #parcel = null;
  #startTime = 0;
  #clock = 0;
  #frameRequest = 0;
  #timer = 0;
  #afterFrame = new Set();
  /** Set while the game takes its leave: it hears nothing more of the player, and this runs after each notice. */
  #leaving = null;
  /** Whether an icon has arrived: the map asks for those of the tiles in view first, and for the rest after them. */
  #iconArrived = false;

  constructor({ core, bundle, network, screen, verbose }) {
    this.#core = core;
    this.#bundle = bundle;
    this.#network = network;
    this.#verbose = verbose;
    this.screen = screen;
    this.pictures = new Pictures(network, () => this.tell('invalidate'));
    this.speaker = new Speaker(network, (line) => this.trace(line));
    this.storage = new Storage();
    core.host = this;
  }

  /**
   * Starts the game, and resolves when the pictures of its first screens have arrived. `total` is the size of all
   * that the page downloads before the start screen, of which the page's own bar has shown the first part.
   */
  async run(options, manifest, total) {
    const [seed] = crypto.getRandomValues(new Uint32Array(1));
    this.handle = this.#core._vantrel_start(this.pack(JSON.stringify(options)), seed);
    if (!this.handle) throw new Error(this.#lastTrace);
    this.#startTime = performance.now();

    // Only the last report may be complete: a picture takes a moment to become drawable after its last byte.
    const report = () => this.tell('download', Math.min(this.#network.bytesLoaded, total - 1), total);
    // From here on only the game's bar hears of the parts that arrive. The page's stops where it is, so that the
    // game's, whose frame may be a little behind the line when it takes the page's place, never shows less.
    this.#network.onBytes = report;
    report();
    followInput(this.screen, (...notice) => this.#leaving || this.tell(...notice));
    // What waits for the next save, and what the game server has yet to hear, must not go with the page.
    addEventListener('pagehide', () => this.tell('leave_page'));
    this.tell('invalidate');

    // The progress clip's own pictures are asked for by the first frame, and have the line to themselves.
    await this.#frameWhen(() => this.screen.complete);
    this.screen.reveal();
    await this.pictures.loadAll(Object.keys(manifest.early));
    this.#network.onBytes = () => {};
    this.tell('download', total, total);

    const mapIsWhole = () => this.#call('past_start_screen') && this.screen.complete;
    this.#frameWhen(mapIsWhole).then(() => this.pictures.prefetch());
  }

  /**
   * Ends the game as an orderly exit does, which saves what was waiting for the next save. From then on the page
   * tells it nothing, and what it had asked for is answered to nobody.
   */
  stop() {
    if (!this.handle) return;
    const handle = this.handle;
    this.handle = 0;
    cancelAnimationFrame(this.#frameRequest);
    clearTimeout(this.#timer);
    this.#afterFrame.clear();
    this.#core._vantrel_stop(handle);
    this.speaker.close();
  }

  /**
   * Ends the game for another tab: what the game still owed the game server goes at once, and the game ends when
   * the server has answered, or when the answer time is over; meanwhile the player's input goes nowhere. What the
   * server did not take waits in the local store for the next game. Resolves to what became of the progress:
   * 'saved', or why it was not, 'unreachable', 'late' or 'refused'.
   */
  async leave() {
    if (!this.handle) return 'saved';
    await new Promise((done) => {
      // One timer, not a chain of them, which a page in the background would hold back for long.
      const farewell = setTimeout(done, this.#callOnClock('leave'));
      this.#leaving = () => {
        if (!this.#call('left')) return;
        clearTimeout(farewell);
        done();
      };
      this.#leaving();
    });
    const farewell = FAREWELLS[this.#call('farewell')] ?? 'refused';
    this.stop();
    return farewell;
  }

  /** Hands the game one notice of exports.cpp, at the right time on its clock. */
  tell(name, ...args) {
    this.#callOnClock(name, ...args);
  }

  /** The page may go on sending after the game has failed to start, when there is nobody to tell. */
  flashCall(message) {
    if (!this.handle) return;
    this.#tellWithParcel(JSON.stringify(message) ?? 'null', 'flash_call');
  }

  // What follows serves imports.js.

  trace(line) {
    this.#lastTrace = line;
    if (this.#verbose) console.info(`Vantrel: ${line}`);
  }

  /** Keeps bytes or a text for the module to take, and returns their size; -1 for nothing. */
  pack(content) {
    this.#parcel = typeof content === 'string' ? new TextEncoder().encode(content) : content;
    return this.#parcel?.length ?? -1;
  }

  takeParcel() {
    const parcel = this.#parcel;
    this.#parcel = null;
    return parcel;
  }

  readBundle(path) {
    return this.pack(this.#bundle.get(path));
  }

  /** The page is called once the module has returned, so that it may answer at once. */
  jsCall(json) {
    queueMicrotask(() => window.js_call?.(JSON.parse(json)));
  }

  measurePicture(ticket, picture) {
    this.pictures.measure(picture).then(({ width, height }) => this.tell('answer', ticket, width, height));
  }

  play(ticket, location, loop, volume) {
    this.speaker.play(ticket, location, loop, volume).then(() => this.tell('answer', ticket, 0, 0));
  }

  fetch(ticket, progressTicket, address, request) {
    // The icons of the tiles in view must not wait for the map's music, and those of all other levels must not
    // hold up a scene or the game server.
    const icon = this.#network.isOwnPicture(address);
    const urgency = !icon ? Urgency.now : this.#iconArrived ? Urgency.icon : Urgency.view;
    const onProgress = progressTicket ? (...bytes) => this.tell('answer', progressTicket, ...bytes) : undefined;
    this.#network.load(address, { ...request, urgency, onProgress }).then(
      (body) => {
        this.#iconArrived ||= icon;
        this.#tellWithParcel(body, 'answer', ticket, 1);
      },
      (error) => this.#tellWithParcel(error.message, 'answer', ticket, error.timedOut ? 2 : 0),
    );
  }

  #callOnClock(name, ...args) {
    if (!this.handle) return undefined;
    this.#advance(performance.now());
    const result = this.#call(name, ...args);
    this.#schedule();
    return result;
  }

  /** Nothing reaches a game that has stopped. */
  #call(name, ...args) {
    return this.handle ? this.#core[`_vantrel_${name}`](this.handle, ...args) : undefined;
  }

  /** The clock moves before the parcel is packed, because work that falls due may use a parcel of its own. */
  #tellWithParcel(content, name, ...args) {
    if (!this.handle) return;
    this.#advance(performance.now());
    this.#call(name, ...args, this.pack(content));
    this.#schedule();
  }

  #advance(time) {
    this.#clock = Math.max(this.#clock, time - this.#startTime);
    this.#call('advance', this.#clock);
  }

  #schedule() {
    this.#leaving?.();
    if (!this.handle) return;
    clearTimeout(this.#timer);
    const due = this.#call('next_due');
    const wait = due < 0 ? Infinity : due - (performance.now() - this.#startTime);
    this.screen.showHand(this.#call('hand_cursor'));
    if (document.hidden) {
      // A hidden page gets no animation frames, and its timers are slowed; the game's clock goes on all the same.
      cancelAnimationFrame(this.#frameRequest);
      this.#frameRequest = 0;
      if (due >= 0) this.#timer = setTimeout(() => this.#frame(performance.now()), wait);
    } else if (wait <= FRAME_MS || this.#call('needs_drawing')) {
      this.#requestFrame();
    } else if (due >= 0) {
      this.#timer = setTimeout(() => this.#requestFrame(), wait - FRAME_MS / 2);
    }
  }

  #requestFrame() {
    this.#frameRequest ||= requestAnimationFrame((time) => this.#frame(time));
  }

  #frame(time) {
    this.#frameRequest = 0;
    if (!this.handle) return;
    this.#advance(time);
    if (this.#call('needs_drawing') && !document.hidden) this.screen.drawFrame(() => this.#call('draw'));
    for (const check of this.#afterFrame) check();
    this.#schedule();
  }

  /** Resolves after the first frame at which the condition holds. */
  #frameWhen(condition) {
    return new Promise((resolve) => {
      const check = () => {
        if (!condition()) return;
        this.#afterFrame.delete(check);
        resolve();
      };
      this.#afterFrame.add(check);
    });
  }
}
