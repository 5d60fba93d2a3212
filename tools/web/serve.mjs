// Serves the static site on loopback until it is interrupted: serve.mjs SITE

import http from 'node:http';

import { findFile, listenOnLoopback, sendFile } from './files.mjs';

/** The browser keeps the player's progress by address, so the port is the same whenever it is free. */
const USUAL_PORT = 8465;

const [site] = process.argv.slice(2);
const server = http.createServer(async (request, response) => {
  sendFile(response, await findFile([site], request.url.split('?')[0]));
});
const address = await listenOnLoopback(server, USUAL_PORT).catch(() => listenOnLoopback(server));
console.log(`Vantrel is at ${address} (Ctrl+C stops it)`);
