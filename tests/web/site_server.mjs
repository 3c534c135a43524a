// SPDX-License-Identifier: GPL-3.0-or-later
// A static server for the loading and update tests, on a free port of
// 127.0.0.1, that behaves as awkward servers and networks do, on command:
// it holds every answer, or those to one file, back until told to answer,
// refuses connections, fails a file (status 500, or the connection dropped
// halfway through the body) and switches between two builds of the site
// at once. Every file carries the
// same modification date, whichever folder it comes from, as files of a
// release archive do, and a request that brings that date back is answered
// "304 Not Modified", so a changed file looks unchanged to a revalidation.
// It keeps the path and the cache headers of every request it gets. It
// runs inside the test's process, and closes by itself after `lifetimeMs`
// should a test never stop it.
import { createServer } from 'node:http';
import { once } from 'node:events';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize } from 'node:path';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.css': 'text/css',
  '.json': 'application/json',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
};
const releaseDate = new Date('2026-01-01T12:00:00Z').toUTCString();

// Starts the server on `directory`; resolves to its controls:
//   url                 the site's address
//   site(directory)     serves another folder from now on
//   hold(file) / answer()
//                       keeps the answers to `file` back ('*', the
//                       default: every answer), and answers the held ones
//   delay(ms)           answers every request `ms` after it came
//   refuse() / accept() resets every connection as it opens (a closed
//                       port's refusal, as a page sees it), and takes
//                       them again; the server keeps its port throughout,
//                       so nothing else can take it in between
//   fail(file, how)     answers `file` ('*': every file) with 'status'
//                       500 or 'drop's its connection halfway through the
//                       body; fail(null) heals
//   requests            { number, path, cacheControl } of every request,
//                       numbered from 0
//   seen(test)          resolves at the first request, past or future, for
//                       which `test` is true; fails after `timeoutMs`
//   stop()
export async function startSiteServer(directory, lifetimeMs = 10 * 60 * 1000) {
  let root = directory;
  // Whose answers are held: null for none, '*' for every file's.
  let holding = null;
  let delayMs = 0;
  const held = [];
  let failing = null;
  const requests = [];
  const watchers = [];
  const sockets = new Set();
  let refusing = false;

  async function respond(request, response) {
    const path = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const name = normalize(path === '/' ? '/index.html' : path).slice(1);
    if (name.startsWith('..') || request.method !== 'GET') {
      response.writeHead(400).end();
      return;
    }
    const fails = failing && (failing.file === '*' || failing.file === name);
    if (fails && failing.how === 'status') {
      response.writeHead(500).end();
      return;
    }
    let body;
    try {
      body = await readFile(join(root, name));
    } catch {
      response.writeHead(404).end();
      return;
    }
    const headers = { 'Content-Type': types[extname(name)] || 'application/octet-stream', 'Last-Modified': releaseDate };
    if (request.headers['if-modified-since'] === releaseDate) {
      response.writeHead(304, headers).end();
      return;
    }
    response.writeHead(200, { ...headers, 'Content-Length': body.length });
    if (fails && failing.how === 'drop') {
      response.write(body.subarray(0, body.length >> 1), () => request.socket.destroy());
      return;
    }
    response.end(body);
  }

  const server = createServer((request, response) => {
    const entry = {
      number: requests.length,
      path: new URL(request.url, 'http://x').pathname,
      cacheControl: request.headers['cache-control'] || '',
    };
    requests.push(entry);
    for (const watcher of [...watchers]) {
      if (watcher.test(entry)) {
        watchers.splice(watchers.indexOf(watcher), 1);
        watcher.resolve(entry);
      }
    }
    const go = () => respond(request, response).catch(() => request.socket.destroy());
    const file = entry.path === '/' ? 'index.html' : entry.path.slice(1);
    if (holding === '*' || holding === file) held.push(go);
    else if (delayMs > 0) setTimeout(go, delayMs);
    else go();
  });
  server.prependListener('connection', (socket) => {
    if (refusing) {
      socket.resetAndDestroy();
      return;
    }
    sockets.add(socket);
    socket.on('close', () => sockets.delete(socket));
  });
  server.listen(0, '127.0.0.1');
  await once(server, 'listening');
  const { port } = server.address();
  const closeAll = async () => {
    for (const socket of sockets) socket.destroy();
    if (server.listening) await new Promise((resolve) => server.close(resolve));
  };
  const lifetime = setTimeout(closeAll, lifetimeMs);
  lifetime.unref();

  return {
    url: `http://127.0.0.1:${port}/`,
    requests,
    site: (folder) => {
      root = folder;
    },
    hold: (file = '*') => {
      holding = file;
    },
    answer: () => {
      holding = null;
      for (const go of held.splice(0)) go();
    },
    delay: (ms) => {
      delayMs = ms;
    },
    refuse: async () => {
      refusing = true;
      for (const socket of sockets) socket.destroy();
    },
    accept: async () => {
      refusing = false;
    },
    fail: (file, how = 'status') => {
      failing = file ? { file, how } : null;
    },
    seen: (test, timeoutMs = 30000) => {
      const past = requests.find(test);
      if (past) return Promise.resolve(past);
      return new Promise((resolve, reject) => {
        const watcher = { test, resolve };
        watchers.push(watcher);
        setTimeout(() => {
          if (!watchers.includes(watcher)) return;
          watchers.splice(watchers.indexOf(watcher), 1);
          reject(new Error(`no request such as ${test} came within ${timeoutMs} ms`));
        }, timeoutMs).unref();
      });
    },
    stop: async () => {
      clearTimeout(lifetime);
      held.splice(0);
      await closeAll();
    },
  };
}
