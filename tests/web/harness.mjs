// SPDX-License-Identifier: GPL-3.0-or-later
// Harness for the browser build's end-to-end tests: serves the built site
// (FLIPORA_SITE, build-web/site) with Python's static server on a free port
// of 127.0.0.1, drives the browser engine that FLIPORA_ENGINE names
// (chromium unless set; engines.mjs) and reads the game back as a player
// would see it: the page title (the window caption) and the pixels of the
// canvas. Coordinates are the game's own 320 x 360 screen; the harness maps
// them onto the displayed canvas. Copies of the site can be changed and
// given a new service worker as a rebuild would.
import { spawn, execFileSync } from 'node:child_process';
import { once } from 'node:events';
import { createHash } from 'node:crypto';
import { cpSync, existsSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { before, after, afterEach } from 'node:test';
import { launch } from './engines.mjs';

export const site = process.env.FLIPORA_SITE;
if (!site) throw new Error('FLIPORA_SITE must name the built site');
const sourceDir = process.env.FLIPORA_SOURCE_DIR || fileURLToPath(new URL('../..', import.meta.url));
export const engine = process.env.FLIPORA_ENGINE || 'chromium';
// puppeteer drives Chromium and Firefox; WebDriver drives WebKit.
const puppeteerEngine = engine !== 'webkit';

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
      if (server.exitCode !== null || server.signalCode !== null) return;
      server.kill();
      await once(server, 'exit').catch(() => {});
    },
  };
}

export const launchBrowser = () => launch(engine);

// Whether the engine's driver can take a page offline: the DevTools
// protocol (Chromium) and WebDriver BiDi (Firefox) can, classic WebDriver
// (WebKit) has no command for it.
export const canGoOffline = puppeteerEngine;

// The pages that openPage opened and no test has closed yet.
const openPages = new Set();

async function closeOpenPages() {
  for (const page of openPages) await page.close().catch(() => {});
  openPages.clear();
}

// Serves the site and starts a browser before the tests of the file that
// calls it, and stops both after them; the object's `server` and `browser`
// are theirs in between, and with `clocked` its `clockUrl(seconds)` is the
// address of the site's page with its clock fixed at `seconds`, or without
// WebAssembly for 'no-wasm' (fixPageClock). A test's pages are closed
// after it, if it failed before it closed them.
export function servedSite({ clocked = false } = {}) {
  const site = {};
  let clockFolder = null;
  before(async () => {
    site.server = await serve();
    if (clocked) {
      clockFolder = clockedCopy();
      site.clockServer = await serve(clockFolder);
      site.clockUrl = (seconds) => `${site.clockServer.url}?${seconds === 'no-wasm' ? seconds : `clock=${seconds}`}`;
    }
    site.browser = await launchBrowser();
  });
  afterEach(closeOpenPages);
  after(async () => {
    await closeOpenPages();
    await site.browser?.close();
    await site.server?.stop();
    await site.clockServer?.stop();
    if (clockFolder) rmSync(clockFolder, { recursive: true, force: true });
  });
  return site;
}

// The page's own clock, fixed for a test, and a page without WebAssembly:
// a copy of the site whose page runs this before anything else. With
// ?clock=S in the page's address, Date.now() answers S seconds after 1970
// at its first call and runs on at the real pace from there. The program
// seeds its random choices from time() when it starts, which emscripten
// reads from Date.now(), so a game of computers replays exactly from S;
// SDL's ticks, which it reads from Date.now() too, keep their pace. With
// ?no-wasm the page has no WebAssembly. window.flipProgress keeps each
// text that the loading count (#progress) shows.
function fixPageClock() {
  window.flipProgress = [];
  new MutationObserver(() => {
    const progress = document.getElementById('progress');
    if (progress && progress.textContent !== window.flipProgress[window.flipProgress.length - 1]) {
      window.flipProgress.push(progress.textContent);
    }
  }).observe(document, { subtree: true, childList: true, characterData: true });
  const query = new URLSearchParams(window.location.search);
  if (query.has('no-wasm')) Object.defineProperty(window, 'WebAssembly', { value: undefined });
  if (!query.has('clock')) return;
  const start = Number(query.get('clock')) * 1000;
  const realNow = Date.now;
  let zero = null;
  Date.now = () => {
    const now = realNow.call(Date);
    zero ??= now;
    return start + now - zero;
  };
}

// A copy of the site, in a new temporary folder, whose page fixes its
// clock (fixPageClock) and has no service worker: a page of the stored
// build would read the clock before the program does, and the tests' page
// needs no stored build.
export function clockedCopy() {
  const copy = copySite();
  const page = join(copy, 'index.html');
  const text = readFileSync(page, 'utf8');
  const head = text.indexOf('<meta charset="utf-8">') + '<meta charset="utf-8">'.length;
  writeFileSync(page, `${text.slice(0, head)}\n<script>(${fixPageClock})();</script>${text.slice(head)}`);
  rmSync(join(copy, 'service-worker.js'));
  return copy;
}

// Every title the page has had, exactly as set (document.title would fold
// the captions' double blanks), and the messages of its uncaught errors,
// kept in the page from the moment this runs, unless they are kept already.
function recordPage() {
  if (window.flipTitles) return;
  window.flipTitles = [];
  window.flipErrors = [];
  const record = () => {
    // The program's caption, after the page's "Flipora — ".
    const title = document.querySelector('title');
    const caption = title && title.textContent.replace(/^Flipora — /, '');
    if (title && window.flipTitles[window.flipTitles.length - 1] !== caption) {
      window.flipTitles.push(caption);
    }
  };
  new MutationObserver(record).observe(document, { subtree: true, childList: true, characterData: true });
  record();
  window.addEventListener('error', (event) => window.flipErrors.push(event.message));
  window.addEventListener('unhandledrejection', (event) => window.flipErrors.push(String(event.reason)));
}

// A page of the game in `browser` (or a browser context), at `url`, with a
// viewport of 800 x 600 CSS pixels unless `viewport` says otherwise. Where
// the driver can, the page is watched from its first moment, and its
// uncaught errors are kept in page.problems; WebDriver (WebKit) can start
// watching only once the page has loaded, before the program has started.
// The page is closed after the test, if the test does not close it.
// `prepare`, if given, gets the page before it loads.
export async function openPage(browser, url, viewport = { width: 800, height: 600 }, prepare = async () => {}) {
  const page = await browser.newPage();
  openPages.add(page);
  await page.setViewport(viewport);
  await prepare(page);
  if (puppeteerEngine) {
    page.problems = [];
    page.on('pageerror', (error) => page.problems.push(error.message));
    await page.evaluateOnNewDocument(recordPage);
    await page.goto(url);
  } else {
    await page.goto(url);
    await page.evaluate(recordPage);
  }
  return page;
}

// The uncaught errors of the page.
export async function problems(page) {
  return puppeteerEngine ? page.problems : page.evaluate(() => window.flipErrors.slice());
}

export const caption = (page) => page.evaluate(() => document.querySelector('title').textContent.replace(/^Flipora — /, ''));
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

// Plays a game between two computers out: presses with `press` at
// (60, 60) until the title menu is back, and resolves to the game's last
// score caption, its result. A press counts only once the result is shown,
// so this waits for the end of the game however long the moves take,
// rather than for a pause in the play.
export async function pressUntilMenu(page, press = clickAt, timeout = 180000) {
  const until = Date.now() + timeout;
  while (Date.now() < until) {
    await press(page, 60, 60);
    if ((await caption(page)) === menuCaption) {
      const seen = await titles(page);
      const scores = seen.slice(0, seen.lastIndexOf(menuCaption)).filter((text) => scoreCaption.test(text));
      return scores[scores.length - 1];
    }
    await sleep(300);
  }
  throw new Error(`the title menu did not come back within ${timeout} ms (caption '${await caption(page)}')`);
}

// Waits until `condition` (a function run in the page) is true; `what`
// names the state in the failure.
export async function waitFor(page, condition, what, timeout = 10000) {
  const until = Date.now() + timeout;
  let failure = '';
  while (Date.now() < until) {
    const met = await page.evaluate(condition).catch((error) => {
      failure = ` (the page's last answer: ${error.message})`;
      return false;
    });
    if (met) return;
    await sleep(50);
  }
  throw new Error(`waited ${timeout} ms in vain for ${what}${failure}`);
}

// Page coordinates of the screen pixel (x, y).
async function pagePoint(page, x, y) {
  const box = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { x: r.left, y: r.top, w: r.width, h: r.height };
  });
  // A quarter into the pixel, not its middle: an engine that rounds the
  // position to whole CSS pixels would put the middle of an unscaled pixel
  // into its right-hand neighbour.
  return { x: box.x + ((x + 0.25) * box.w) / 320, y: box.y + ((y + 0.25) * box.h) / 360 };
}

// A click held for about 150 ms in the middle of the element that
// `selector` finds.
export async function clickElement(page, selector) {
  const p = await page.evaluate((selector) => {
    const r = document.querySelector(selector).getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
  }, selector);
  await page.mouse.move(p.x, p.y);
  await page.mouse.down();
  await sleep(150);
  await page.mouse.up();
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

// Presses `keys` (a name, or names held together, as puppeteer names
// them) for about 150 ms.
export async function pressKey(page, keys) {
  const held = [keys].flat();
  for (const key of held) await page.keyboard.down(key);
  await sleep(150);
  for (const key of held.reverse()) await page.keyboard.up(key);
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

// Waits until the checksum of the rectangle (x, y, w, h) is no longer
// `sum` (or, with `same`, until it is `sum` again); resolves to whether it
// got there within `timeout` ms, so that the caller can say what failed.
export async function regionChanges(page, [x, y, w, h], sum, same = false, timeout = 5000) {
  const until = Date.now() + timeout;
  do {
    if ((await regionSum(page, x, y, w, h) === sum) === same) return true;
    await sleep(50);
  } while (Date.now() < until);
  return false;
}

// Starts a page and waits for the title menu; resolves to the page.
// A WebKit page that has reloaded itself (as it does when a new build
// takes over) is watched again from here.
export async function openMenu(browser, url, viewport, prepare) {
  const page = await openPage(browser, url, viewport, prepare);
  await waitCaption(page, menuCaption, 20000);
  if (!puppeteerEngine) await page.evaluate(recordPage);
  await pointAt(page, 160, 160);
  return page;
}

// Clicks the first (0) or second (1) side's icon n times, with `press`.
export async function stepKind(page, slot, n, press = clickAt) {
  for (let i = 0; i < n; ++i) await press(page, slot === 0 ? 40 : 280, 340);
}

// Keeps every line that the page's live log (#told) gets from now on, in
// order, for told().
export async function keepTold(page) {
  await page.evaluate(() => {
    window.flipTold = [];
    new MutationObserver((changes) => {
      // A line is text written into the log's first empty line.
      for (const change of changes) for (const node of change.addedNodes) if (node.nodeType === Node.TEXT_NODE) window.flipTold.push(node.textContent);
    }).observe(document.getElementById('told'), { childList: true, subtree: true });
  });
}

// The lines that the live log has got since the last call.
export const told = (page) => page.evaluate(() => window.flipTold.splice(0));

// The result's line of the live log.
export const resultLine = /^(?:(?:Dark|Light) wins|A draw), \d+ to \d+\.$/;

// From the title menu, plays a game of two computers that look 1 move
// ahead to its result; resolves to the lines that the live log told.
export async function playDepthOneGame(page, timeout = 180000) {
  await keepTold(page);
  await chooseDepthOneComputers(page);
  await startPlaying(page, clickAt, false);
  await waitFor(page, new Function(`return window.flipTold.some((line) => ${resultLine}.test(line));`),
    'the result told', timeout);
  return told(page);
}

// Both sides computers at depth 1, from the default kinds.
export async function chooseDepthOneComputers(page, press = clickAt) {
  await stepKind(page, 0, 1, press);
  await stepKind(page, 1, 3, press);
}

// The colour of pixel (x, y) of the game's image `name` (data/img), as
// [r, g, b].
function imagePixel(name, x, y) {
  return [...execFileSync(convert, [join(sourceDir, 'data/img', name), '-crop', `1x1+${x}+${y}`, '+repage', '-depth', '8', 'rgb:-'])];
}

// The game's image `name` (data/img): its size and its RGB pixels, row by
// row.
const images = new Map();
export function image(name) {
  if (!images.has(name)) {
    const file = join(sourceDir, 'data/img', name);
    const [width, height] = execFileSync('identify', ['-format', '%w %h', file], { encoding: 'utf8' }).split(' ').map(Number);
    images.set(name, { width, height, pixels: pngPixels(file) });
  }
  return images.get(name);
}

// The centre colours of the first and the second side's disc and of the
// plain status bar's middle, as their images hold them.
let turnColours;
function middleColours() {
  turnColours ??= [imagePixel('tiles.png', 20, 20), imagePixel('tiles.png', 60, 20), imagePixel('statusbar.png', 160, 20)];
  return turnColours;
}

// Waits until the turn that the score caption announces has been drawn:
// the middle of the status bar shows the disc of the side to move (the
// bracketed count). A turn sets the caption a frame before it draws that
// disc, and only then does a person's turn take clicks: a press in the
// frame between is not a move.
export async function waitTurn(page, timeout = 10000) {
  const colours = middleColours();
  const distance = (a, b) => a.reduce((sum, value, i) => sum + Math.abs(value - b[i]), 0);
  const until = Date.now() + timeout;
  let seen = [];
  while (Date.now() < until) {
    // The caption and the pixel of one moment.
    seen = await page.evaluate(() => {
      const shown = document.getElementById('canvas').getContext('2d').getImageData(160, 340, 1, 1).data;
      return [document.querySelector('title').textContent.replace(/^Flipora — /, ''), shown[0], shown[1], shown[2]];
    }).catch(() => ['']);
    const [text, ...shown] = seen;
    if (scoreCaption.test(text)) {
      const side = text.startsWith('[') ? 0 : 1;
      const nearest = colours.map((colour) => distance(colour, shown));
      if (nearest[side] < nearest[1 - side] && nearest[side] < nearest[2]) return text;
    }
    await sleep(50);
  }
  throw new Error(`the turn was never drawn (caption and middle pixel: ${JSON.stringify(seen)})`);
}

// Starts a game with the start button and waits for its first turn's
// caption, and with `drawn` for the turn to be drawn as well (a game of
// two computers may be over before a look at the canvas sees a turn).
export async function startPlaying(page, press = clickAt, drawn = true) {
  await press(page, 160, 340);
  const text = await waitCaption(page, scoreCaption);
  return drawn ? waitTurn(page) : text;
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
// charge; to the names of the caches the page's origin holds then. A page
// that WebKit loads while a new worker takes over may go on seeing that
// worker "activating" long after it has activated; once it is in charge
// and the origin holds one build, its activation has nothing left to do.
export async function storedBuilds(page) {
  await waitFor(page, async () => {
    const state = (await navigator.serviceWorker.getRegistration())?.active?.state;
    return state === 'activated' || (state === 'activating' && navigator.serviceWorker.controller !== null
      && (await caches.keys()).filter((name) => name.startsWith('flipora-')).length === 1);
  }, 'the service worker to take charge', 30000).catch(async (error) => {
    const state = await page.evaluate(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      const states = ['installing', 'waiting', 'active'].map((role) => `${role} ${registration?.[role]?.state}`);
      return `${states.join(', ')}; controller ${navigator.serviceWorker.controller?.state}; caches ${await caches.keys()}`;
    }).catch((failure) => failure.message);
    throw new Error(`${error.message}: ${state}`);
  });
  return page.evaluate(() => caches.keys());
}

// The name of the cache that holds `build`.
export const cacheOf = (build) => `flipora-${build}`;

// Each file that the cache `name` holds, by its path, with the SHA-256 of
// its contents.
export function storedFiles(page, name) {
  return page.evaluate(async (name) => {
    const cache = await caches.open(name);
    const files = {};
    for (const request of await cache.keys()) {
      const digest = await crypto.subtle.digest('SHA-256', await (await cache.match(request)).arrayBuffer());
      files[new URL(request.url).pathname.slice(1)] = Array.from(new Uint8Array(digest), (b) => b.toString(16).padStart(2, '0')).join('');
    }
    return files;
  }, name);
}

// The same for the files of the site in `directory`, which the worker
// does not store itself.
export function siteFiles(directory) {
  const files = {};
  for (const name of readdirSync(directory)) {
    if (name !== 'service-worker.js') files[name] = createHash('sha256').update(readFileSync(join(directory, name))).digest('hex');
  }
  return files;
}

// Resolves when a newer build's worker has stored its files and waits to
// take over at the next start (while `page`, a page of the old build, is
// open, it cannot take over by itself).
export function newerBuildStored(page, timeout = 30000) {
  return waitFor(page, async () => Boolean((await navigator.serviceWorker.getRegistration())?.waiting),
    'a newer build to be stored', timeout);
}
