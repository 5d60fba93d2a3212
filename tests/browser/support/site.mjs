// The loopback servers of the tests.

import http from 'node:http';
import path from 'node:path';
import { text } from 'node:stream/consumers';
import { fileURLToPath } from 'node:url';

import { findFile, listenOnLoopback, sendFile } from '../../../tools/web/files.mjs';

const TESTS = fileURLToPath(new URL('..', import.meta.url));
export const BUILD = process.env.VANTREL_BUILD_DIR ?? path.join(TESTS, '../../build');

/** Starts a server that ends with the test, and resolves to its address. `handle` gets (url, body, response). */
export function serve(test, handle) {
  const server = http.createServer(async (request, response) => {
    // A page that is closed takes its unfinished requests with it.
    const body = await text(request).catch(() => null);
    if (body !== null) await handle(new URL(request.url, 'http://loopback'), body, response);
  });
  test.after(() => {
    server.close();
    server.closeAllConnections();
  });
  return listenOnLoopback(server);
}

/**
 * Serves the static site, with the tests' pages and the module that can be probed unless `asShipped`.
 * `admit(path, size)` is awaited before each file goes out.
 */
export function serveSite(test, { asShipped = false, admit } = {}) {
  const additions = asShipped ? [] : [path.join(BUILD, 'wasm/probed'), path.join(TESTS, 'pages')];
  return serve(test, async (url, _body, response) => {
    const file = await findFile([...additions, path.join(BUILD, 'web')], url.pathname);
    if (file) await admit?.(url.pathname, file.body.length);
    sendFile(response, file);
  });
}
