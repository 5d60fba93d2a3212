// Puts the static site together: assemble.mjs SITE FOLDER...
// The folders (the baked data, the page's scripts, the WebAssembly module) are copied into SITE, and
// manifest.json lists, with their sizes, what the page loads before the game can draw (`start`) and the pictures
// that the progress clip waits for (`early`).

import fs from 'node:fs';
import path from 'node:path';

const [site, ...folders] = process.argv.slice(2);

fs.rmSync(site, { recursive: true, force: true });
for (const folder of folders) {
  fs.cpSync(folder, site, { recursive: true, filter: (source) => !path.basename(source).startsWith('.') });
}

const { pictures } = JSON.parse(fs.readFileSync(path.join(site, 'interface/clips.json'), 'utf8'));
const early = pictures.filter((picture) => picture.early).map((picture) => `interface/${picture.file}`);
/** As the page's scripts name them: vantrel.js and screen.js. */
const fonts = ['fonts/RobotoSlab-Regular.otf', 'fonts/RobotoSlab-Bold.otf'];
const start = ['core.js', 'core.wasm', 'interface/clips.json', ...fonts];
const sizes = (files) => Object.fromEntries(files.map((file) => [file, fs.statSync(path.join(site, file)).size]));
fs.writeFileSync(path.join(site, 'manifest.json'), JSON.stringify({ start: sizes(start), early: sizes(early) }));
