/** localStorage, which a browser may block or find full. That is reported once, and the game goes on unsaved. */
export class Storage {
  #reported = false;

  /** Null when there is no such value. */
  read(key) {
    return this.#attempt(() => localStorage.getItem(key));
  }

  write(key, text) {
    this.#attempt(() => localStorage.setItem(key, text));
  }

  remove(key) {
    this.#attempt(() => localStorage.removeItem(key));
  }

  #attempt(operation) {
    try {
      return operation();
    } catch (error) {
      if (!this.#reported) console.warn(`Vantrel: progress cannot be kept in this browser (${error.name}).`);
      this.#reported = true;
      return null;
    }
  }
}
