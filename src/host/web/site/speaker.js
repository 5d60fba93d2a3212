import { Urgency } from './network.js';

/** A sound of at most this many seconds stays decoded. A longer one is released when it stops playing. */
const LONGEST_KEPT_S = 5;
/** The time constant of a volume change, in seconds; without one the change would click. */
const GLIDE_S = 0.01;
/** The events in which a browser lets a page begin to make sound. */
const GESTURES = ['pointerdown', 'pointerup', 'keydown'];

/**
 * Sound through Web Audio, which loops a decoded sound without a gap. Until the player's first gesture, loops wait
 * and other sounds are skipped.
 */
export class Speaker {
  #network;
  #trace;
  #context = null;
  #master = null;
  #masterVolume = 1;
  #unlocked;
  #closed = false;
  #voices = new Map();
  /** Promises of decoded sounds, by address. */
  #sounds = new Map();

  constructor(network, trace) {
    this.#network = network;
    this.#trace = trace;
    this.#unlocked = new Promise((resolve) => {
      const unlock = () => {
        if (this.#closed) return;
        this.#context ??= this.#openDevice();
        // The system may suspend it again at any time, as for a phone call.
        if (this.#context.state !== 'running') this.#context.resume();
        resolve();
      };
      for (const gesture of GESTURES) window.addEventListener(gesture, unlock, { capture: true });
    });
  }

  /** Resolves when the sound is over, has been stopped or has turned out to be unreadable. */
  async play(id, address, loop, volume) {
    if (this.#closed || (!loop && !this.#context)) return;
    const voice = { volume };
    this.#voices.set(id, voice);
    try {
      await this.#unlocked;
      const buffer = this.#voices.has(id) && (await this.#load(address, loop ? Urgency.music : Urgency.now));
      if (this.#voices.has(id)) await this.#sound(voice, buffer, loop);
    } catch (error) {
      this.#trace(`a sound cannot be played: ${error.message}`);
    }
    this.#voices.delete(id);
  }

  /** Silences the page for good. */
  close() {
    this.#closed = true;
    for (const id of [...this.#voices.keys()]) this.stop(id);
    this.#context?.close();
    this.#context = null;
  }

  stop(id) {
    this.#voices.get(id)?.source?.stop();
    this.#voices.delete(id);
  }

  setVolume(id, volume) {
    const voice = this.#voices.get(id);
    if (!voice) return;
    voice.volume = volume;
    this.#glide(voice.gain, volume);
  }

  setMasterVolume(volume) {
    this.#masterVolume = volume;
    this.#glide(this.#master, volume);
  }

  #openDevice() {
    const context = new AudioContext();
    this.#master = new GainNode(context, { gain: this.#masterVolume });
    this.#master.connect(context.destination);
    return context;
  }

  #glide(node, volume) {
    node?.gain.setTargetAtTime(volume, this.#context.currentTime, GLIDE_S);
  }

  #load(address, urgency) {
    if (!this.#sounds.has(address)) {
      const sound = this.#network.load(address, { urgency }).then((mp3) => this.#context.decodeAudioData(mp3.buffer));
      const forget = () => this.#sounds.delete(address);
      sound.then((buffer) => buffer.duration > LONGEST_KEPT_S && forget(), forget);
      this.#sounds.set(address, sound);
    }
    return this.#sounds.get(address);
  }

  async #sound(voice, buffer, loop) {
    voice.gain = new GainNode(this.#context, { gain: voice.volume });
    voice.source = new AudioBufferSourceNode(this.#context, { buffer, loop });
    voice.source.connect(voice.gain).connect(this.#master);
    voice.source.start();
    await new Promise((resolve) => (voice.source.onended = resolve));
    voice.gain.disconnect();
  }
}
