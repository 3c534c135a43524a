// SPDX-License-Identifier: GPL-3.0-or-later
// Harness for the browser build's end-to-end tests: serves the built site
// (FLIPORA_SITE, build-web/site) with Python's static server on a free port
// of 127.0.0.1, drives Debian's Chromium headless through puppeteer-core,
// and reads the game back as a player would see it: the page title (the
// window caption) and the pixels of the canvas. Coordinates are the game's
// own 320 x 360 screen; the harness maps them onto the displayed canvas.
// Copies of the site can be changed and given a new service worker as a
// rebuild would.
import { spawn, execFileSync } from 'node:child_process';
import { once } from 'node:events';
import { cpSync, existsSync, mkdtempSync, readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { before, after } from 'node:test';
import puppeteer from 'puppeteer-core';

export const site = process.env.FLIPORA_SITE;
if (!site) throw new Error('FLIPORA_SITE must name the built site');
const sourceDir = process.env.FLIPORA_SOURCE_DIR || fileURLToPath(new URL('../..', import.meta.url));

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The menu caption, and the two score captions of a game.
export const menuCaption = 'Flipora v1.0';
export const scoreCaption = /^\[\d\d\] x  \d\d $|^ \d\d  x \[\d\d\]$/;

// Starts the static server on a port it picks itself; resolves to its
// address and a function that stops it.
export async function serve(directory = site) {
  const server = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1', '--directory', directory], {
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  let output = '';
  const port = await new Promise((resolve, reject) => {
    server.stdout.on('data', (chunk) => {
      output += chunk;
      const match = /port (\d+)/.exec(output);
      if (match) resolve(Number(match[1]));
    });
    server.on('exit', () => reject(new Error(`the server ended: ${output}`)));
  });
  return {
    url: `http://127.0.0.1:${port}/`,
    stop: async () => {
      server.kill();
      await once(server, 'exit').catch(() => {});
    },
  };
}

// Debian's Chromium, headless, with nothing that would reach beyond this
// machine.
export const chromiumPath = process.env.CHROMIUM || '/usr/bin/chromium';
export const chromiumFlags = [
  '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
];

export function launchBrowser() {
  return puppeteer.launch({ executablePath: chromiumPath, headless: true, args: chromiumFlags });
}

// Serves the site and starts a browser before the tests of the file that
// calls it, and stops both after them; the object's `server` and `browser`
// are theirs in between.
export function servedSite() {
  const site = {};
  before(async () => {
    site.server = await serve();
    site.browser = await launchBrowser();
  });
  after(async () => {
    await site.browser?.close();
    await site.server?.stop();
  });
  return site;
}

// Every title the page has had, exactly as set (document.title would fold
// the captions' double blanks), kept in the page from its first moment.
function recordTitles() {
  window.flipTitles = [];
  new MutationObserver(() => {
    const title = document.querySelector('title');
    if (title && window.flipTitles[window.flipTitles.length - 1] !== title.textContent) {
      window.flipTitles.push(title.textContent);
    }
  }).observe(document, { subtree: true, childList: true, characterData: true });
}

// A page of the game in `browser`, at `url`, with a viewport of 800 x 600
// CSS pixels unless `viewport` says otherwise. Console errors and page
// errors are kept in page.problems.
export async function openPage(browser, url, viewport = { width: 800, height: 600 }) {
  const page = await browser.newPage();
  page.problems = [];
  page.on('pageerror', (error) => page.problems.push(error.message));
  await page.setViewport(viewport);
  await page.evaluateOnNewDocument(recordTitles);
  await page.goto(url);
  return page;
}

export const caption = (page) => page.evaluate(() => document.querySelector('title').textContent);
export const titles = (page) => page.evaluate(() => window.flipTitles.slice());

// Waits for the caption to match `pattern`, through reloads of the page.
export async function waitCaption(page, pattern, timeout = 10000) {
  const matches = (text) => (typeof pattern === 'string' ? text === pattern : pattern.test(text));
  const until = Date.now() + timeout;
  let now = '';
  while (Date.now() < until) {
    now = await caption(page).catch(() => '');
    if (matches(now)) return now;
    await sleep(50);
  }
  throw new Error(`the caption never matched ${pattern} (last: '${now}')`);
}

// Waits until the caption has not changed for `quiet` ms.
export async function waitCaptionSettled(page, quiet = 3000, timeout = 180000) {
  const until = Date.now() + timeout;
  let last = await caption(page);
  let since = Date.now();
  while (Date.now() < until) {
    await sleep(100);
    const now = await caption(page);
    if (now !== last) {
      last = now;
      since = Date.now();
    } else if (Date.now() - since >= quiet) {
      return now;
    }
  }
  throw new Error(`the caption kept changing for ${timeout} ms`);
}

// Page coordinates of the screen pixel (x, y).
async function pagePoint(page, x, y) {
  const box = await page.$eval('#canvas', (canvas) => {
    const r = canvas.getBoundingClientRect();
    return { x: r.left, y: r.top, w: r.width, h: r.height };
  });
  return { x: box.x + ((x + 0.5) * box.w) / 320, y: box.y + ((y + 0.5) * box.h) / 360 };
}

export async function pointAt(page, x, y) {
  const p = await pagePoint(page, x, y);
  await page.mouse.move(p.x, p.y);
  await sleep(120);
}

// A click held for about 150 ms, since the game samples input every 50 ms;
// button 'left' or 'right'.
export async function clickAt(page, x, y, button = 'left') {
  await pointAt(page, x, y);
  await page.mouse.down({ button });
  await sleep(150);
  await page.mouse.up({ button });
  await sleep(100);
}

// A tap: press and release sent together, so that both reach the game in
// one pump.
export async function tapAt(page, x, y) {
  const p = await pagePoint(page, x, y);
  await page.mouse.click(p.x, p.y);
  await sleep(150);
}

// A finger's tap on a touch screen (a page with hasTouch).
export async function fingerAt(page, x, y) {
  const p = await pagePoint(page, x, y);
  await page.touchscreen.tap(p.x, p.y);
  await sleep(150);
}

// A finger put down at (x0, y0), drawn to (x1, y1) in `steps` moves and
// lifted.
export async function swipe(page, [x0, y0], [x1, y1], steps = 8) {
  const from = await pagePoint(page, x0, y0);
  const to = await pagePoint(page, x1, y1);
  await page.touchscreen.touchStart(from.x, from.y);
  for (let i = 1; i <= steps; ++i) {
    await page.touchscreen.touchMove(from.x + ((to.x - from.x) * i) / steps, from.y + ((to.y - from.y) * i) / steps);
    await sleep(20);
  }
  await page.touchscreen.touchEnd();
  await sleep(150);
}

export async function pressKey(page, key) {
  await page.keyboard.down(key);
  await sleep(150);
  await page.keyboard.up(key);
  await sleep(100);
}

// The RGBA pixels of the w x h rectangle at (x, y) of the canvas.
export async function canvasPixels(page, x = 0, y = 0, w = 320, h = 360) {
  const base64 = await page.evaluate(
    (x, y, w, h) => {
      const data = document.getElementById('canvas').getContext('2d').getImageData(x, y, w, h).data;
      let text = '';
      for (let i = 0; i < data.length; i += 0x8000) text += String.fromCharCode(...data.subarray(i, i + 0x8000));
      return btoa(text);
    },
    x, y, w, h);
  return Buffer.from(base64, 'base64');
}

// A checksum of a rectangle of the canvas, to tell pictures apart.
export async function regionSum(page, x, y, w, h) {
  const pixels = await canvasPixels(page, x, y, w, h);
  let sum = 0;
  for (let i = 0; i < pixels.length; ++i) sum = (sum * 31 + pixels[i]) >>> 0;
  return sum;
}

export const iconSums = async (page) => [await regionSum(page, 0, 320, 80, 40), await regionSum(page, 240, 320, 80, 40)];

// Starts a page and waits for the title menu; resolves to the page.
export async function openMenu(browser, url, viewport) {
  const page = await openPage(browser, url, viewport);
  await waitCaption(page, menuCaption, 20000);
  await pointAt(page, 160, 160);
  return page;
}

// Clicks the first (0) or second (1) side's icon n times, with `press`.
export async function stepKind(page, slot, n, press = clickAt) {
  for (let i = 0; i < n; ++i) await press(page, slot === 0 ? 40 : 280, 340);
}

// Both sides computers at depth 1, from the default kinds.
export async function chooseDepthOneComputers(page, press = clickAt) {
  await stepKind(page, 0, 1, press);
  await stepKind(page, 1, 3, press);
}

export async function startPlaying(page, press = clickAt) {
  await press(page, 160, 340);
  return waitCaption(page, scoreCaption);
}

// The two counts of a score caption.
export function counts(text) {
  const [first, second] = text.replace(/[[\]x]/g, ' ').trim().split(/\s+/).map(Number);
  return { first, second };
}

// The RGB pixels of a PNG file, or of PNG data in a Buffer, through
// ImageMagick: Debian's convert, not a stand-in that may come first on PATH.
const convert = existsSync('/usr/bin/convert') ? '/usr/bin/convert' : 'convert';
export function pngPixels(file) {
  const input = Buffer.isBuffer(file) ? file : undefined;
  return execFileSync(convert, [input ? 'png:-' : file, '-depth', '8', 'rgb:-'], { input, maxBuffer: 1 << 26 });
}

// A copy of the built site in a new temporary folder; the caller removes it.
export function copySite() {
  const copy = mkdtempSync(join(tmpdir(), 'flipora-site-'));
  cpSync(site, copy, { recursive: true });
  return copy;
}

// Writes the service worker of the site in `directory` as the build does,
// for the files that are there now; returns the build it names.
export function stampSite(directory) {
  execFileSync('cmake', [
    `-DSITE_DIR=${directory}`, `-DTEMPLATE=${join(sourceDir, 'web/service-worker.js.in')}`,
    '-P', join(sourceDir, 'cmake/service_worker.cmake'),
  ]);
  return siteBuild(directory);
}

// The build that the service worker of the site in `directory` names.
export function siteBuild(directory) {
  return /^const build = '([0-9a-f]+)';$/m.exec(readFileSync(join(directory, 'service-worker.js'), 'utf8'))[1];
}

// Resolves when the page's service worker has stored its build and taken
// charge; to the names of the caches the page's origin holds then.
export async function storedBuilds(page) {
  return page.evaluate(async () => {
    const worker = (await navigator.serviceWorker.ready).active;
    if (worker.state !== 'activated') {
      await new Promise((resolve) => worker.addEventListener('statechange', () => worker.state === 'activated' && resolve()));
    }
    return caches.keys();
  });
}
