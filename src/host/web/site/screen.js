import { FONT_FAMILY, ProgressBar, turnPhonePrompt } from './journal.js';

const STAGE = { width: 1024, height: 768 };
const FONT_FILES = { normal: 'fonts/RobotoSlab-Regular.otf', bold: 'fonts/RobotoSlab-Bold.otf' };
/** Text is set at this one size and then scaled, so that its width is proportional to its size. */
const FONT_PIXELS = 64;

const cssColor = (rgb) => `#${rgb.toString(16).padStart(6, '0')}`;

/** A phone held upright, on which the stage would be a strip across the middle. */
const UPRIGHT_PHONE = '(orientation: portrait) and (pointer: coarse)';

/**
 * The canvas: the stage as large as fits into its container, centred, with one pixel for each of the device's.
 * Until the game's first screen is whole, the page's own progress bar stands in its place.
 */
export class Screen {
  canvas = document.createElement('canvas');
  container;
  /** Whether the latest frame had all of its pictures. */
  complete = false;
  progress = new ProgressBar();
  /** Whether a card of the page's own covers the game, as the request to turn the phone does. */
  covered = false;
  /** Hears every change of `covered`. */
  onCoverChange = () => {};

  /** What fills the container: the progress bar, the canvas or a notice. */
  #shown = null;

  #context = this.canvas.getContext('2d', { alpha: false });
  /** Canvas pixels for each stage unit. */
  #scale = 1;
  #font = '';

  constructor(container) {
    this.container = container;
    Object.assign(container.style, { display: 'grid', placeItems: 'center', gridTemplate: '100% / 100%' });
    Object.assign(container.style, { touchAction: 'none', userSelect: 'none', webkitTapHighlightColor: 'transparent' });
    Object.assign(this.canvas.style, { gridArea: '1 / 1' });
    this.showProgress();
  }

  showProgress() {
    this.#show(this.progress.element);
  }

  showNotice(text) {
    const notice = document.createElement('p');
    notice.textContent = text;
    Object.assign(notice.style, { gridArea: '1 / 1', font: `24px "${FONT_FAMILY}", serif` });
    this.#show(notice);
  }

  /** A card of journal.js. */
  showCard(card) {
    this.#show(card);
  }

  reveal() {
    this.#show(this.canvas);
  }

  /** Asks the player to turn the phone for as long as it is held upright. */
  followOrientation(request) {
    const upright = matchMedia(UPRIGHT_PHONE);
    const prompt = turnPhonePrompt(request);
    const follow = () => {
      if (upright.matches) this.container.append(prompt);
      else prompt.remove();
      this.covered = upright.matches;
      this.onCoverChange(this.covered);
    };
    upright.addEventListener('change', follow);
    follow();
  }

  #show(element) {
    if (this.#shown === element) return;
    if (this.#shown) this.#shown.replaceWith(element);
    else this.container.replaceChildren(element);
    this.#shown = element;
  }

  loadFonts(network) {
    const load = async ([weight, path]) => {
      document.fonts.add(await new FontFace(FONT_FAMILY, await network.load(path), { weight }).load());
    };
    return Promise.all(Object.entries(FONT_FILES).map(load));
  }

  /** The point of the stage under a pointer event. */
  stagePoint({ clientX, clientY }) {
    const box = this.canvas.getBoundingClientRect();
    if (box.width === 0) return [-1, -1];
    return [((clientX - box.left) / box.width) * STAGE.width, ((clientY - box.top) / box.height) * STAGE.height];
  }

  showHand(hand) {
    this.canvas.style.cursor = hand ? 'pointer' : '';
  }

  isFullScreen() {
    return document.fullscreenElement === this.container;
  }

  /** A browser refuses full screen unless the player has just tapped, and some have none; the game goes on. */
  setFullScreen(on) {
    if (on === this.isFullScreen()) return;
    (on ? this.container.requestFullscreen?.() : document.exitFullscreen())?.catch(() => {});
  }

  /** `draw` makes the calls that follow. */
  drawFrame(draw) {
    this.#fit();
    this.complete = true;
    this.#context.fillRect(0, 0, this.canvas.width, this.canvas.height);
    this.#context.save();
    draw();
    this.#restore();
  }

  clip(x, y, width, height) {
    const context = this.#context;
    this.#restore();
    context.save();
    const [left, top, right, bottom] = [x, y, x + width, y + height].map((edge) => Math.round(edge * this.#scale));
    context.beginPath();
    context.rect(left, top, Math.max(0, right - left), Math.max(0, bottom - top));
    context.clip();
  }

  /** Sets the matrix and the alpha of the next thing drawn. */
  place(a, b, c, d, tx, ty, alpha) {
    const scale = this.#scale;
    this.#context.setTransform(a * scale, b * scale, c * scale, d * scale, tx * scale, ty * scale);
    this.#context.globalAlpha = Math.min(Math.max(alpha, 0), 1);
  }

  drawPicture(image, x, y, width, height) {
    if (image) this.#context.drawImage(image, x, y, width, height);
    else this.complete = false;
  }

  fillRect(x, y, width, height, rgb) {
    this.#context.fillStyle = cssColor(rgb);
    this.#context.fillRect(x, y, width, height);
  }

  drawText(line, size, bold, x, y, rgb) {
    this.#useFont(bold);
    this.#context.transform(size / FONT_PIXELS, 0, 0, size / FONT_PIXELS, x, y);
    this.#context.fillStyle = cssColor(rgb);
    this.#context.fillText(line, 0, 0);
  }

  measureText(line, size, bold) {
    this.#useFont(bold);
    return (this.#context.measureText(line).width * size) / FONT_PIXELS;
  }

  #useFont(bold) {
    const font = `${bold ? 'bold' : 'normal'} ${FONT_PIXELS}px "${FONT_FAMILY}", serif`;
    if (font === this.#font) return;
    this.#context.font = this.#font = font;
    this.#context.textRendering = 'geometricPrecision';
  }

  #restore() {
    this.#context.restore();
    this.#font = '';
  }

  #fit() {
    const { canvas, container } = this;
    const fit = Math.min(container.clientWidth / STAGE.width, container.clientHeight / STAGE.height);
    const width = Math.max(1, Math.round(STAGE.width * fit * devicePixelRatio));
    this.#scale = width / STAGE.width;
    const height = Math.max(1, Math.round(STAGE.height * this.#scale));
    canvas.style.width = `${width / devicePixelRatio}px`;
    canvas.style.height = `${height / devicePixelRatio}px`;
    if (canvas.width === width && canvas.height === height) return;
    Object.assign(canvas, { width, height });
    // Pictures have two pixels for each unit, and shrink cleanly only through mipmaps.
    this.#context.imageSmoothingQuality = 'medium';
  }
}
