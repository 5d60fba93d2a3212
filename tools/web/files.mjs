// The part of a web server that the static site needs.

import fs from 'node:fs/promises';
import path from 'node:path';

const TYPES = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.png': 'image/png' };

/** The file that an address's path names in the first of the folders that has it: {body, type}, or null. */
export async function findFile(folders, pathname) {
  const name = path.posix.normalize(pathname.endsWith('/') ? `/${pathname}index.html` : `/${pathname}`);
  for (const folder of folders) {
    const body = await fs.readFile(path.join(folder, name)).catch(() => null);
    if (body) return { body, type: TYPES[path.extname(name)] ?? 'application/octet-stream' };
  }
  return null;
}

export function sendFile(response, file) {
  if (!file) return response.writeHead(404).end();
  response.writeHead(200, { 'Content-Type': file.type, 'Content-Length': file.body.length }).end(file.body);
}

/** Resolves to the server's address, which ends in a slash. Port 0 takes any free one. */
export function listenOnLoopback(server, port = 0) {
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(`http://127.0.0.1:${server.address().port}/`));
  });
}
