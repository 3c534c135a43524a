// SPDX-License-Identifier: GPL-3.0-or-later
// The single-file edition (FLIPORA_SINGLE_FILE, build-web/flipora.html)
// opened from the disk in headless Chromium, alone in a folder, with no
// server: it reaches the title menu through the same captions as the site,
// a person's move gets the computer's answer, it loads nothing but itself,
// has no service worker or manifest, shows the same pixels as the served
// site, and stays within 400 KB with gzip.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { copyFileSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { gzipSync } from 'node:zlib';
import * as h from './harness.mjs';

const singleFile = process.env.FLIPORA_SINGLE_FILE;
if (!singleFile) throw new Error('FLIPORA_SINGLE_FILE must name the built flipora.html');

const site = h.servedSite();
let folder;
let url;
before(() => {
  folder = mkdtempSync(join(tmpdir(), 'flipora-single-'));
  copyFileSync(singleFile, join(folder, 'flipora.html'));
  url = pathToFileURL(join(folder, 'flipora.html')).href;
});
after(() => rmSync(folder, { recursive: true, force: true }));

// Opens the file as harness.openPage opens a page, keeping besides every
// URL that the page requests and every console message from its first
// moment.
function openFile() {
  return h.openPage(site.browser, url, undefined, async (page) => {
    page.requested = [];
    page.messages = [];
    page.on('request', (request) => page.requested.push(request.url()));
    page.on('console', (message) => page.messages.push(message.text()));
  });
}

test('flipora.html is at most 400 KB with gzip', (t) => {
  const file = readFileSync(singleFile);
  const compressed = gzipSync(file, { level: 9 }).length;
  t.diagnostic(`${file.length} bytes, ${compressed} with gzip -9`);
  assert.ok(compressed <= 400 * 1024, `${compressed} bytes with gzip`);
});

test('opened from the disk, it reaches the menu and a move gets the computer\'s answer', async () => {
  const page = await openFile();
  await h.waitCaption(page, h.menuCaption, 20000);
  assert.deepEqual((await h.titles(page)).slice(-2), ['Just a minute...', h.menuCaption]);
  assert.equal(await page.$eval('#loading', (e) => e.hidden), true);

  assert.equal(await h.startPlaying(page), '[02] x  02 ');
  // The legal cell (2, 4) lights up under the pointer once the person's
  // turn takes input.
  await h.pointAt(page, 160, 100);
  const plain = await h.regionSum(page, 80, 160, 40, 40);
  await h.pointAt(page, 100, 180);
  const until = Date.now() + 10000;
  while ((await h.regionSum(page, 80, 160, 40, 40)) === plain) {
    assert.ok(Date.now() < until, 'the legal cell (2, 4) never lit up');
    await h.sleep(50);
  }
  await h.clickAt(page, 100, 180);
  const answered = await h.waitCaption(page, /^\[\d\d\] x  \d\d $/, 20000);
  const { first, second } = h.counts(answered);
  assert.equal(first + second, 6, `after the move and the answer: '${answered}'`);

  const elsewhere = page.requested.filter((requested) => requested !== url && !requested.startsWith('data:'));
  assert.deepEqual(elsewhere, [], 'the page loaded files beside itself');
  assert.equal(await page.$('link[rel="manifest"]'), null, 'the page names a manifest');
  assert.deepEqual(page.messages.filter((text) => /offline|service worker/i.test(text)), []);
  assert.deepEqual(await h.problems(page), []);
  await page.close();
});

test('it shows the same pixels as the served site: the title menu and a game\'s first turn', async () => {
  const pictures = [];
  for (const address of [site.server.url, url]) {
    const page = await h.openMenu(site.browser, address);
    await h.pointAt(page, 160, 100);
    const menu = await h.canvasPixels(page);
    assert.equal(await h.startPlaying(page), '[02] x  02 ');
    await h.pointAt(page, 160, 100);
    pictures.push({ menu, turn: await h.canvasPixels(page) });
    await page.close();
  }
  const [served, file] = pictures;
  assert.ok(served.menu.equals(file.menu), 'the title menus differ');
  assert.ok(served.turn.equals(file.turn), 'the first turns differ');
});
