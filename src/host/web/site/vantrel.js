// What a hosting page imports. docs/hosting.md describes it.

import createCore from './core.js';
import { Game } from './game.js';
import { Network } from './network.js';
import { Screen } from './screen.js';

/** Fills `container` with the game. Rejects, with a notice in the game's place, when the game cannot start. */
export async function startGame(container, { params = {}, config, mobile = false, verbose = false } = {}) {
  const network = new Network(new URL('.', import.meta.url));
  const screen = new Screen(container);
  try {
    const [core, bundle, manifest] = await Promise.all([
      loadCore(network),
      loadBundle(network),
      network.load('manifest.json').then((bytes) => JSON.parse(new TextDecoder().decode(bytes))),
      screen.loadFonts(network),
    ]);
    const texts = Object.fromEntries(Object.entries(params).map(([name, value]) => [name, String(value)]));
    const game = new Game({ core, bundle, network, screen, verbose });
    window.flash_call = (message) => game.flashCall(message);
    await game.run({ params: texts, config, mobile: Boolean(mobile) }, manifest);
  } catch (error) {
    screen.showNotice('Vantrel could not start. Please reload the page.');
    throw error;
  }
}

/** The module is fetched as bytes, so that it does not matter which type a web server gives it. */
async function loadCore(network) {
  return createCore({ wasmBinary: await network.load('core.wasm') });
}

async function loadBundle(network) {
  const clips = 'interface/clips.json';
  return new Map([[clips, await network.load(clips)]]);
}
