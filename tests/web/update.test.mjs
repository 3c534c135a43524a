// SPDX-License-Identifier: GPL-3.0-or-later
// How a returning player's web app meets the network and new builds, in
// the browser engine that FLIPORA_ENGINE names (harness.mjs), against an
// awkward server of the tests' own (site_server.mjs) that dates every file
// alike and answers a revalidation "not modified", so that a changed file
// looks unchanged. Two builds of the site, A and B, are copies of the
// built site whose flipora.js each sets window.fliporaBuild to its name,
// each with its service worker written as the build writes it. After a
// first visit has stored A: the stored build starts whatever the network
// does; B reaches the player within two starts; a download of B cut short
// leaves A playing and is completed at a later start; and a server
// halfway through putting B up is never stored as a build.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { appendFileSync, copyFileSync, rmSync } from 'node:fs';
import { join } from 'node:path';
import * as h from './harness.mjs';
import { startSiteServer } from './site_server.mjs';

const site = h.servedSite();
const builds = {};
const folders = [];

function makeBuild(name, workerOf = null) {
  const folder = h.copySite();
  folders.push(folder);
  appendFileSync(join(folder, 'flipora.js'), `\nwindow.fliporaBuild = '${name}';\n`);
  h.stampSite(folder);
  if (workerOf) copyFileSync(join(workerOf.folder, 'service-worker.js'), join(folder, 'service-worker.js'));
  return { folder, build: h.siteBuild(folder) };
}

before(() => {
  builds.A = makeBuild('A');
  builds.B = makeBuild('B');
  // A server caught halfway through a deploy: B's worker beside A's
  // files, and A's worker beside B's files.
  builds.newWorker = makeBuild('A', builds.B);
  builds.oldWorker = makeBuild('B', builds.A);
});
after(() => {
  for (const folder of folders) rmSync(folder, { recursive: true, force: true });
});

const buildOf = (page) => page.evaluate(() => window.fliporaBuild);

// One start of the game: the page open on its title menu; resolves to the
// page and the build it runs.
async function start(context, server) {
  const page = await h.openMenu(context, server.url);
  return { page, build: await buildOf(page) };
}

// A server of A, a browser context of its own, and a first visit that
// has stored A; `body` gets the server and the context.
async function afterFirstVisit(body) {
  const server = await startSiteServer(builds.A.folder);
  const context = await site.browser.createBrowserContext();
  try {
    const first = await h.openMenu(context, server.url);
    assert.deepEqual(await h.storedBuilds(first), [h.cacheOf(builds.A.build)]);
    await first.close();
    await body(server, context);
  } finally {
    await context.close();
    await server.stop();
  }
}

// Resolves once the worker of a newer build has given up: the server has
// been asked for a file of the site (other than the worker) since request
// number `since`, which only an installing worker asks for, and no worker
// is installing or waiting any more.
async function newerBuildGivenUp(page, server, since) {
  const files = Object.keys(h.siteFiles(builds.A.folder)).map((file) => `/${file}`);
  await server.seen((request) => request.number >= since && files.includes(request.path));
  await h.waitFor(page, async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    return !registration.installing && !registration.waiting;
  }, 'the newer build to be given up');
}

test('a returning player\'s stored build starts whatever the network does', async () => {
  const networks = [
    ['no answer', (server) => server.hold(), (server) => server.answer()],
    ['a refused connection', (server) => server.refuse(), (server) => server.accept()],
    ['every file failing', (server) => server.fail('*'), (server) => server.fail(null)],
  ];
  await afterFirstVisit(async (server, context) => {
    for (const [network, spoil, mend] of networks) {
      await spoil(server);
      // The title menu comes while the server gives nothing.
      const { page, build } = await start(context, server);
      assert.equal(build, 'A', network);
      assert.equal(await h.startPlaying(page), '[02] x  02 ', network);
      assert.deepEqual(await h.problems(page), [], network);
      await page.close();
      await mend(server);
    }
  });
});

test('a newer build dated like the old one reaches a returning player at the second start, stored whole and alone', async () => {
  await afterFirstVisit(async (server, context) => {
    server.site(builds.B.folder);
    const found = await start(context, server);
    assert.equal(found.build, 'A', 'the first start after the update waited for it');
    await h.newerBuildStored(found.page);
    await found.page.close();

    const next = await start(context, server);
    assert.equal(next.build, 'B');
    assert.deepEqual(await h.storedBuilds(next.page), [h.cacheOf(builds.B.build)]);
    assert.deepEqual(await h.storedFiles(next.page, h.cacheOf(builds.B.build)), h.siteFiles(builds.B.folder));
    assert.deepEqual(await h.problems(next.page), []);
  });
});

test('a download cut short leaves the stored build playing, and a later start completes it', async () => {
  for (const how of ['status', 'drop']) {
    await afterFirstVisit(async (server, context) => {
      const since = server.requests.length;
      server.site(builds.B.folder);
      server.fail('flipora.wasm', how);
      const cut = await start(context, server);
      assert.equal(cut.build, 'A', how);
      await newerBuildGivenUp(cut.page, server, since);
      assert.deepEqual(await h.storedBuilds(cut.page), [h.cacheOf(builds.A.build)], how);
      await h.startPlaying(cut.page);
      assert.deepEqual(await h.problems(cut.page), [], how);
      await cut.page.close();

      server.fail(null);
      const later = await start(context, server);
      assert.equal(later.build, 'A', how);
      await h.newerBuildStored(later.page);
      await later.page.close();
      assert.equal((await start(context, server)).build, 'B', how);
    });
  }
});

test('a server halfway through putting up a new build leaves the stored build as it was', async () => {
  for (const deploy of ['newWorker', 'oldWorker']) {
    await afterFirstVisit(async (server, context) => {
      const since = server.requests.length;
      server.site(builds[deploy].folder);
      const { page, build } = await start(context, server);
      assert.equal(build, 'A', deploy);
      if (deploy === 'newWorker') {
        await newerBuildGivenUp(page, server, since);
      } else {
        // The worker is the stored one: there is nothing newer to install.
        await server.seen((request) => request.number >= since && request.path === '/service-worker.js'
          && request.cacheControl.includes('no-cache'));
      }
      assert.deepEqual(await h.storedBuilds(page), [h.cacheOf(builds.A.build)], deploy);
      assert.deepEqual(await h.storedFiles(page, h.cacheOf(builds.A.build)), h.siteFiles(builds.A.folder), deploy);
      await page.close();
      assert.equal((await start(context, server)).build, 'A', deploy);
    });
  }
});
