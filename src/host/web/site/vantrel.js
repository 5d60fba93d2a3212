// What a hosting page imports. docs/hosting.md describes it.

import { Game } from './game.js';
import { journalCard } from './journal.js';
import { Network } from './network.js';
import { Screen } from './screen.js';
import { pageTexts } from './texts.js';
import { Turns } from './turns.js';

/** Fills `container` with the game. Rejects, with a notice in the game's place, when the game cannot start. */
export async function startGame(container, { params = {}, config, mobile = false, verbose = false } = {}) {
  const network = new Network(new URL('.', import.meta.url));
  const screen = new Screen(container);
  const texts = pageTexts();
  screen.followOrientation(texts.turnPhone);
  try {
    const manifest = loadManifest(network);
    followDownload(network, screen, manifest);
    const downloads = Promise.all([loadCore(network, manifest), loadBundle(network), screen.loadFonts(network)]);
    // A failure is told once the turn has come.
    downloads.catch(() => {});
    const turns = new Turns();
    await turns.take((playHere) => askToPlayHere(screen, texts, playHere));
    let game = null;
    let yielded = false;
    turns.hold(async () => {
      yielded = true;
      // The other tab starts once the game server has what this one still owed it, or its answer time is over.
      const farewell = game ? await game.leave() : 'saved';
      const onAction = () => Turns.takeBack();
      const { movedAway: title, playHere: action } = texts;
      const note = texts.movedAwayNotes[farewell];
      screen.showCard(journalCard({ title, note, action, onAction }));
    });
    screen.showProgress();
    const [[core, bundle], { early, total }] = await Promise.all([downloads, manifest]);
    if (yielded) return;

    game = new Game({ core, bundle, network, screen, verbose });
    window.flash_call = (message) => game.flashCall(message);
    const pageParams = Object.fromEntries(Object.entries(params).map(([name, value]) => [name, String(value)]));
    await game.run({ params: pageParams, config, mobile: Boolean(mobile) }, { early }, total);
  } catch (error) {
    screen.showNotice('Vantrel could not start. Please reload the page.');
    throw error;
  }
}

/** Resolves to the pictures that the start screen waits for and the size of all that comes before it. */
async function loadManifest(network) {
  const { early, start } = JSON.parse(new TextDecoder().decode(await network.load('manifest.json')));
  const total = [...Object.values(start), ...Object.values(early)].reduce((sum, size) => sum + size, 0);
  return { early, start, total };
}

/** The page's bar shows the download until the game's own progress clip takes over, at the same share. */
function followDownload(network, screen, manifest) {
  let total = 0;
  const show = () => total && screen.progress.show(Math.min(network.bytesLoaded / total, 1));
  network.onBytes = show;
  manifest.then((known) => {
    total = known.total;
    show();
  }, () => {});
}

/**
 * Offers to play in this tab rather than in the one where the game runs, for as long as the card shows. Once the
 * player has pressed, the card says that the other tab is saving, until the game starts here or another tab wins.
 */
function askToPlayHere(screen, texts, playHere) {
  const { elsewhere: title, elsewhereNote: note, playHere: action } = texts;
  const onAction = () => {
    screen.showCard(journalCard({ title: texts.elsewhereSaving, note: texts.elsewhereSavingNote }));
    playHere();
  };
  screen.showCard(journalCard({ title, note, action, onAction }));
}

/** The module is fetched as bytes, so that it does not matter which type a web server gives it. */
async function loadCore(network, manifest) {
  const [{ default: createCore }, wasmBinary] = await Promise.all([
    import('./core.js').then(async (module) => {
      network.count((await manifest).start['core.js'] ?? 0);
      return module;
    }),
    network.load('core.wasm'),
  ]);
  return createCore({ wasmBinary });
}

async function loadBundle(network) {
  const clips = 'interface/clips.json';
  return new Map([[clips, await network.load(clips)]]);
}
