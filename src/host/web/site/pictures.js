import { Urgency } from './network.js';

/** In pixels. A picture of unknown origin with a longer side is refused before it is ever decoded. */
const LONGEST_SIDE = 4096;
/** How long after a failed download a picture that is still wanted is asked for again. */
const RETRY_MS = 3000;
const MOST_TINTS = 2;

/**
 * The game's pictures, by number. Each is an image element, whose pixels the browser decodes when they are drawn
 * and drops when it needs the memory. A file is downloaded when it is first drawn, unless that has happened before.
 */
export class Pictures {
  #network;
  #onArrival;
  #byId = new Map();
  #byPath = new Map();
  #lastId = 0;

  /** `onArrival` is called when a picture that a frame had to go without is worth another frame. */
  constructor(network, onArrival) {
    this.#network = network;
    this.#onArrival = onArrival;
  }

  open(path) {
    if (!this.#byPath.has(path)) this.#byPath.set(path, { path });
    return this.#add(this.#byPath.get(path));
  }

  adopt(bytes) {
    const picture = {};
    picture.loading = this.#decode(picture, bytes);
    return this.#add(picture);
  }

  release(id) {
    this.#byId.delete(id);
  }

  /** Resolves to the size of an adopted picture, which is 0 by 0 for an unreadable or unreasonable one. */
  async measure(id) {
    const picture = this.#byId.get(id);
    await picture.loading;
    const { naturalWidth: width = 0, naturalHeight: height = 0 } = picture.image ?? {};
    return Math.max(width, height) > LONGEST_SIDE ? { width: 0, height: 0 } : { width, height };
  }

  /** What to draw for the picture: null while it is on its way or unreadable. */
  drawable(id, brightness) {
    const picture = this.#byId.get(id);
    if (picture.image) return brightness < 1 ? tinted(picture, brightness) : picture.image;
    picture.missed = true;
    picture.loading ??= this.#download(picture).catch(() => {
      setTimeout(() => {
        picture.loading = null;
        this.#onArrival();
      }, RETRY_MS);
    });
    return null;
  }

  /** Rejects when one of the files cannot be had. */
  loadAll(paths) {
    const pictures = paths.map((path) => this.#byPath.get(path)).filter(Boolean);
    return Promise.all(pictures.map((picture) => (picture.loading ??= this.#download(picture))));
  }

  /** Downloads the remaining files while the line has nothing better to do, so that windows open whole. */
  prefetch() {
    const remaining = this.#byPath.values();
    const work = async () => {
      for (const picture of remaining) {
        // This leaves `loading` alone: a picture that is drawn meanwhile must not wait in the queue.
        if (!picture.loading) await this.#download(picture, { urgency: Urgency.idle }).catch(() => {});
      }
    };
    work();
    work();
  }

  #add(picture) {
    this.#byId.set(++this.#lastId, picture);
    return this.#lastId;
  }

  async #download(picture, options) {
    await this.#decode(picture, await this.#network.load(picture.path, options));
  }

  async #decode(picture, bytes) {
    const image = new Image();
    image.src = URL.createObjectURL(new Blob([bytes]));
    const readable = await new Promise((resolve) => {
      image.onload = () => resolve(true);
      image.onerror = () => resolve(false);
    });
    URL.revokeObjectURL(image.src);
    if (!readable) return;
    picture.image ??= image;
    if (picture.missed) this.#onArrival();
  }
}

/** A darkened copy. The latest few are kept with the picture. */
function tinted(picture, brightness) {
  const tints = (picture.tints ??= new Map());
  if (!tints.has(brightness)) {
    if (tints.size === MOST_TINTS) tints.delete(tints.keys().next().value);
    const copy = document.createElement('canvas');
    copy.width = picture.image.naturalWidth;
    copy.height = picture.image.naturalHeight;
    const context = copy.getContext('2d');
    context.drawImage(picture.image, 0, 0);
    context.globalCompositeOperation = 'source-atop';
    context.globalAlpha = 1 - brightness;
    context.fillRect(0, 0, copy.width, copy.height);
    tints.set(brightness, copy);
  }
  return tints.get(brightness);
}
