// SPDX-License-Identifier: GPL-3.0-or-later
// The browser build as a web app, in the browser engine that
// FLIPORA_ENGINE names (harness.mjs): Chromium finds it installable; one
// visit leaves all it needs to load and play with the server gone (and the
// page offline, where the driver can take it offline);
// after a rebuild with a changed file the stored build plays on while the
// new one is stored, and the start after runs the new build from a new
// store that holds exactly the new files; and a
// server whose files are not all of one build leaves the stored build as
// it was.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { appendFileSync, rmSync } from 'node:fs';
import { join } from 'node:path';
import * as h from './harness.mjs';

const site = h.servedSite();

// A copy of the site, served, and a browser context of its own, so that
// its service worker and caches start empty; `body` gets the copy's folder
// and the context.
async function withSiteCopy(body) {
  const copy = h.copySite();
  const copyServer = await h.serve(copy);
  const context = await site.browser.createBrowserContext();
  try {
    await body(copy, copyServer.url, context);
  } finally {
    await context.close();
    await copyServer.stop();
    rmSync(copy, { recursive: true, force: true });
  }
}

test('Chromium finds the page installable, and every icon has the size its manifest gives', {
  skip: h.engine !== 'chromium' && 'installability is a question for Chromium\'s DevTools protocol',
}, async () => {
  // Not in a context of its own: Chromium installs nothing from a private
  // window.
  const page = await h.openMenu(site.browser, site.server.url);
  const cdp = await page.createCDPSession();
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors, []);
  const icons = await page.evaluate(async () => {
    const manifest = await (await fetch('manifest.json')).json();
    return Promise.all(manifest.icons.map(async (icon) => {
      const image = new Image();
      image.src = icon.src;
      await image.decode();
      return { ...icon, drawn: `${image.naturalWidth}x${image.naturalHeight}` };
    }));
  });
  for (const icon of icons) assert.equal(icon.drawn, icon.sizes, icon.src);
  assert.deepEqual(icons.map((icon) => icon.purpose).sort(), ['any', 'any', 'maskable']);
  assert.deepEqual(await h.problems(page), []);
  await page.close();
});

test('after one visit the game loads and plays with the network off', async () => {
  // A server of the test's own, which it may stop.
  const server = await h.serve();
  const context = await site.browser.createBrowserContext();
  try {
    const first = await h.openMenu(context, server.url);
    assert.deepEqual(await h.storedBuilds(first), [h.cacheOf(h.siteBuild(h.site))]);
    await first.close();

    // The server gone, and the page offline where the driver can do that:
    // Chromium's offline page still lets its service worker reach the
    // network, so that alone would not do.
    await server.stop();
    const goOffline = h.canGoOffline ? (page) => page.setOfflineMode(true) : async () => {};
    const page = await h.openMenu(context, server.url, undefined, goOffline);
    assert.equal(await h.startPlaying(page), '[02] x  02 ');
    await h.clickAt(page, 100, 180);
    const { first: dark, second: light } = h.counts(await h.waitCaption(page, /^\[\d\d\] x  \d\d $/, 20000));
    assert.equal(dark + light, 6, 'the move and the computer\'s answer were not played');
    assert.deepEqual(await h.problems(page), []);
    // What the stored build does not hold does not arrive (Firefox reports
    // the failed fetch as an error of the page).
    const reached = await page.evaluate(() => fetch(`not-stored?${Date.now()}`).then(() => true, () => false));
    assert.equal(reached, false, 'the page still reaches the server');
  } finally {
    await context.close();
    await server.stop();
  }
});

test('after a rebuild with a changed file the next start runs the new build, stored apart from the old one, which is gone', async () => {
  await withSiteCopy(async (copy, url, context) => {
    const old = h.siteBuild(copy);
    assert.equal(h.stampSite(copy), old, 'the same files made another build');
    const first = await h.openMenu(context, url);
    assert.deepEqual(await h.storedBuilds(first), [h.cacheOf(old)]);
    await first.close();

    appendFileSync(join(copy, 'flipora.js'), '\nwindow.fliporaRebuilt = true;\n');
    const rebuilt = h.stampSite(copy);
    assert.notEqual(rebuilt, old, 'a changed file made no new build');
    // The stored build plays while the new one is stored beside it.
    const found = await h.openMenu(context, url);
    assert.equal(await found.evaluate(() => window.fliporaRebuilt === true), false, 'the page waited for the new build');
    await h.newerBuildStored(found);
    await found.close();
    const next = await h.openMenu(context, url);
    assert.equal(await next.evaluate(() => window.fliporaRebuilt === true), true, 'the page runs the old flipora.js');
    assert.deepEqual(await h.storedBuilds(next), [h.cacheOf(rebuilt)]);
    assert.deepEqual(await h.storedFiles(next, h.cacheOf(rebuilt)), h.siteFiles(copy));
    assert.deepEqual(await h.problems(next), []);
  });
});

test('a server whose files are not all of its worker\'s build leaves the stored build playing', async () => {
  await withSiteCopy(async (copy, url, context) => {
    const old = h.siteBuild(copy);
    const first = await h.openMenu(context, url);
    await h.storedBuilds(first);
    await first.close();
    const stored = h.siteFiles(copy);

    // A new build, then a file changed behind its back.
    appendFileSync(join(copy, 'flipora.js'), '\nwindow.fliporaRebuilt = true;\n');
    h.stampSite(copy);
    appendFileSync(join(copy, 'flipora.svg'), '\n<!-- changed after the build -->\n');
    const next = await h.openMenu(context, url);
    assert.equal(await next.evaluate(() => window.fliporaRebuilt === true), false, 'the page runs the new flipora.js');
    assert.deepEqual(await h.storedBuilds(next), [h.cacheOf(old)]);
    assert.deepEqual(await h.storedFiles(next, h.cacheOf(old)), stored);
    assert.equal(await next.evaluate(async () => (await navigator.serviceWorker.getRegistration()).waiting === null), true);
    await h.startPlaying(next);
    assert.deepEqual(await h.problems(next), []);
  });
});
