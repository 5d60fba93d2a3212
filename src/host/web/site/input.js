const BACK_KEYS = new Set(['GoBack', 'BrowserBack', 'Escape']);

/** Turns the browser's events into the notices of exports.cpp, which it hands to `tell(name, ...args)`. */
export function followInput(screen, tell) {
  const { container } = screen;
  const pointers = new Pointers(screen, tell);
  container.addEventListener('pointerdown', (event) => pointers.down(event));
  container.addEventListener('pointermove', (event) => pointers.move(event));
  container.addEventListener('pointerup', (event) => pointers.up(event));
  container.addEventListener('pointercancel', (event) => pointers.up(event));
  container.addEventListener('pointerleave', () => pointers.leave());
  container.addEventListener('contextmenu', (event) => event.preventDefault());
  container.addEventListener('fullscreenchange', () => tell('full_screen', screen.isFullScreen()));
  // A level waits beneath the page's cards as beneath a window of the game.
  screen.onCoverChange = (covered) => tell('covered', covered);
  if (screen.covered) tell('covered', true);

  const followFocus = () => tell('focus', document.hasFocus() && !document.hidden);
  window.addEventListener('focus', followFocus);
  window.addEventListener('blur', followFocus);
  document.addEventListener('visibilitychange', followFocus);
  // A tab opened in the background starts without the focus.
  followFocus();
  window.addEventListener('keydown', (event) => {
    if (BACK_KEYS.has(event.key) && !event.repeat) tell('back_key');
  });

  const redraw = () => tell('invalidate');
  new ResizeObserver(redraw).observe(container);
  screen.canvas.addEventListener('contextrestored', redraw);
  followPixelRatio(redraw);
}

/** The ratio changes with the page's zoom, and when the window moves to another monitor. */
function followPixelRatio(onChange) {
  const changed = () => {
    onChange();
    followPixelRatio(onChange);
  };
  matchMedia(`(resolution: ${devicePixelRatio}dppx)`).addEventListener('change', changed, { once: true });
}

/**
 * The mouse, or the first finger, is the game's one pointer. A second finger turns the press into a pinch: the
 * pointer then rests where it is, and the press ends without a tap when the last finger is lifted.
 */
class Pointers {
  #screen;
  #tell;
  /** The stage points of all that are down, by pointer id. */
  #down = new Map();
  #pinching = false;

  constructor(screen, tell) {
    this.#screen = screen;
    this.#tell = tell;
  }

  down(event) {
    if (event.button !== 0) return;
    this.#screen.container.setPointerCapture(event.pointerId);
    const point = this.#screen.stagePoint(event);
    this.#down.set(event.pointerId, point);
    if (this.#down.size > 1) this.#pinching = true;
    else this.#tell('pointer_down', ...point);
  }

  move(event) {
    const point = this.#screen.stagePoint(event);
    const spanBefore = this.#span();
    if (this.#down.has(event.pointerId)) this.#down.set(event.pointerId, point);
    const span = this.#span();
    if (!this.#pinching) this.#tell('pointer_move', ...point);
    else if (spanBefore > 0 && span > 0 && span !== spanBefore) this.#tell('pinch', span / spanBefore);
  }

  up(event) {
    if (!this.#down.delete(event.pointerId) || this.#down.size > 0) return;
    if (this.#pinching || event.type === 'pointercancel') this.#tell('pointer_cancel');
    else this.#tell('pointer_up', ...this.#screen.stagePoint(event));
    this.#pinching = false;
  }

  leave() {
    if (this.#down.size === 0) this.#tell('pointer_leave');
  }

  /** The distance between the first two fingers; 0 without two. */
  #span() {
    const [first, second] = this.#down.values();
    return second ? Math.hypot(first[0] - second[0], first[1] - second[1]) : 0;
  }
}
