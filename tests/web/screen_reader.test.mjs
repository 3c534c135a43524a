// SPDX-License-Identifier: GPL-3.0-or-later
// The game as a blind player hears it: Orca reading Firefox ESR, driven
// from the keyboard alone (xdotool sends the keys to the browser's window,
// as a player types them), checked against what Orca hands to speech,
// which its debug log records utterance by utterance. Runs inside
// orca/session.sh, which starts the X server, the accessibility bus,
// speech-dispatcher with a silent voice and Orca, and says where the log
// is (ORCA_LOG).
//
// A player loads the page, Tabs onto the board and on to "Start the game",
// starts a game against the computer and plays it to the end: the page is
// read only to choose a legal cell, which the arrow keys then reach, each
// step waiting until Orca has named the cell. Every move, pass and result
// that the page tells is heard once and in order, the cell with the focus
// is named when a game starts and when Tab comes onto the board, and
// "Start the game" is heard again at the end. FLIPORA_ORCA_GAMES games in a
// row (1 unless set).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { openSync, readSync } from 'node:fs';
import { StringDecoder } from 'node:string_decoder';
import puppeteer from 'puppeteer-core';
import * as h from './harness.mjs';

const games = Number(process.env.FLIPORA_ORCA_GAMES || 1);
const waitLimit = 60000;

// What Orca has handed to speech, in order, from its debug log, read as it
// grows. Key echo ("tab ", "left shift ") ends in a blank and is left out.
class Speech {
  constructor(file) {
    this.file = openSync(file, 'r');
    this.read = 0;
    this.decoder = new StringDecoder('utf8');
    this.partial = '';
    // The log's last lines, for waitForLog.
    this.tail = '';
    this.heard = [];
  }

  update() {
    const chunk = Buffer.alloc(1 << 20);
    for (let length; (length = readSync(this.file, chunk, 0, chunk.length, this.read)) > 0;) {
      this.read += length;
      const text = this.partial + this.decoder.write(chunk.subarray(0, length));
      const end = text.lastIndexOf('\n') + 1;
      this.partial = text.slice(end);
      const lines = text.slice(0, end);
      this.tail = (this.tail + lines).slice(-(1 << 20));
      for (const match of lines.matchAll(/SPEECH OUTPUT: '(.*)' ?\{.*\}$/gm)) {
        if (!match[1].endsWith(' ')) this.heard.push(match[1]);
      }
    }
  }

  mark() {
    this.update();
    return this.heard.length;
  }

  // Waits until Orca's last lines have one that matches `pattern`.
  async waitForLog(pattern, what, timeout = waitLimit) {
    const until = Date.now() + timeout;
    for (this.update(); !pattern.test(this.tail); this.update()) {
      if (Date.now() > until) throw new Error(`Orca's log never showed ${what}`);
      await h.sleep(50);
    }
  }

  // Waits until an utterance from `from` on satisfies `wanted`; resolves to
  // its index.
  async waitFor(from, wanted, what, timeout = waitLimit) {
    const until = Date.now() + timeout;
    for (;;) {
      this.update();
      const found = this.heard.findIndex((said, index) => index >= from && wanted(said));
      if (found >= 0) return found;
      if (Date.now() > until) {
        throw new Error(`Orca never said ${what}; its last words: ${JSON.stringify(this.heard.slice(-30))}`);
      }
      await h.sleep(50);
    }
  }
}

const key = (...keys) => execFileSync('xdotool', ['key', '--clearmodifiers', ...keys]);
// Before the focused cell Orca may say only its mode and, coming into the
// board, the board's name and size.
const modeWords = new Set(['Focus mode', 'Browse mode', 'Board.', 'table with 8 rows 8 columns']);
const lineOfTheGame = /^((Dark|Light) (plays [a-h][1-8] and flips \d+|passes)|(Dark|Light) wins, \d+ to \d+|A draw, \d+ to \d+)\.$/;

// The focused cell's name is the next thing said after `from`, with only
// mode words before it.
// `name` is the cell's place, or its whole name ending in ", ".
async function hearsFirst(speech, from, name, what) {
  const at = await speech.waitFor(from, (said) => !modeWords.has(said), what);
  assert.ok(`${speech.heard[at]} `.replace(/\. $/, ', ').startsWith(name), `${what}: ${JSON.stringify(speech.heard.slice(from, at + 1))}`);
}

// The page as the game shows it: the focused cell, the cells' names, and
// whether a person may move or the game is over.
const boardState = (page) => page.evaluate(() => {
  const focused = document.activeElement;
  const cells = [...document.querySelectorAll('#board [role="gridcell"]')].map((cell) => ({
    x: Number(cell.dataset.x), y: Number(cell.dataset.y), name: cell.getAttribute('aria-label'),
  }));
  return {
    focus: focused && focused.dataset.x !== undefined ? { x: Number(focused.dataset.x), y: Number(focused.dataset.y) } : null,
        legal: cells.filter((cell) => cell.name.includes('legal move')),
    over: document.getElementById('again').checkVisibility(),
    menu: document.getElementById('start').checkVisibility(),
  };
});

// Keeps every line that the page writes into its log, in order.
const listen = (page) => page.evaluate(() => {
  window.flipTold = [];
  new MutationObserver((changes) => {
    for (const change of changes) for (const node of change.addedNodes) if (node.nodeType === Node.TEXT_NODE) window.flipTold.push(node.textContent);
  }).observe(document.getElementById('told'), { childList: true, subtree: true });
});

// Arrows from the focused cell to `target`, each step heard before the
// next; then Enter.
async function playAt(page, speech, from, target) {
  let { x, y } = from;
  while (x !== target.x || y !== target.y) {
    let arrow;
    if (x < target.x) [arrow, x] = ['Right', x + 1];
    else if (x > target.x) [arrow, x] = ['Left', x - 1];
    else if (y < target.y) [arrow, y] = ['Down', y + 1];
    else [arrow, y] = ['Up', y - 1];
    const mark = speech.mark();
    key(arrow);
    const name = `${'abcdefgh'[x]}${y + 1}, `;
    await speech.waitFor(mark, (said) => said.startsWith(name), `the cell ${name}after ${arrow}`);
  }
  key('Return');
}

// Waits until the disc is on the cell that the person played.
async function moveTaken(page, { x, y }) {
  const until = Date.now() + waitLimit;
  const taken = () => page.evaluate((at) => !document.querySelector(`#board [data-x="${at.x}"][data-y="${at.y}"]`).getAttribute('aria-label').includes('empty'), { x, y });
  while (!(await taken())) {
    if (Date.now() > until) throw new Error(`the move at ${x}, ${y} was not taken`);
    await h.sleep(50);
  }
}

// Waits until the person may move, or the game is over.
async function nextTurn(page) {
  const until = Date.now() + waitLimit;
  for (;;) {
    const state = await boardState(page);
    if (state.over || (state.legal.length > 0 && state.focus)) return state;
    if (Date.now() > until) throw new Error(`no turn came: ${JSON.stringify(state)}`);
    await h.sleep(50);
  }
}

// The lines of the game that Orca has spoken from `from` on.
const gameLines = (speech, from) => speech.heard.slice(from).filter((said) => lineOfTheGame.test(said));

// Waits, as a player listens, until Orca has spoken as many lines of the
// game as the page has told since `toldFrom`: a key pressed meanwhile
// would cut off what is still to be said.
async function listenToTheEnd(page, speech, heardFrom, toldFrom) {
  const told = (await page.evaluate(() => window.flipTold.slice())).slice(toldFrom);
  const until = Date.now() + waitLimit;
  while (speech.mark() >= 0 && gameLines(speech, heardFrom).length < told.length) {
    if (Date.now() > until) {
      assert.deepEqual(gameLines(speech, heardFrom), told, 'a line of the game was never heard');
    }
    await h.sleep(50);
  }
  return told;
}

async function playGame(page, speech, game) {
  const started = Date.now();
  const toldBefore = await page.evaluate(() => window.flipTold.length);
  const heardBefore = speech.mark();
  key('Return');
  // The board keeps the cell that had the focus last.
  const { focus } = await nextTurn(page);
  const place = `${'abcdefgh'[focus.x]}${focus.y + 1}, `;
  await hearsFirst(speech, heardBefore, place, `game ${game}: the cell when the game starts`);
  for (let state = await nextTurn(page); !state.over; state = await nextTurn(page)) {
    await listenToTheEnd(page, speech, heardBefore, toldBefore);
    const target = state.legal[Math.floor(Math.random() * state.legal.length)];
    await playAt(page, speech, state.focus, target);
    await moveTaken(page, target);
  }
  await h.waitFor(page, () => /wins|draw/.test(window.flipTold[window.flipTold.length - 1]), 'the result told', waitLimit);
  const told = await listenToTheEnd(page, speech, heardBefore, toldBefore);
  // Back to the title menu, where "Start the game" has the focus.
  const back = speech.mark();
  key('Return');
  await speech.waitFor(back, (said) => said.startsWith('Start the game push button'), 'the start button again');
  assert.deepEqual(gameLines(speech, heardBefore), told, `game ${game}: every line of the game heard once, in order`);
  console.log(`game ${game}: ${told.length} lines heard in ${Math.round((Date.now() - started) / 1000)} s`);
}

test(`with Orca in Firefox: ${games} game(s) against the computer from the keyboard alone, every line heard`, async () => {
  assert.ok(process.env.ORCA_LOG, 'run inside orca/session.sh');
  const server = await h.serve();
  const browser = await puppeteer.launch({
    browser: 'firefox',
    executablePath: '/usr/bin/firefox-esr',
    headless: false,
    defaultViewport: null,
    env: process.env,
    extraPrefsFirefox: { 'accessibility.force_disabled': -1 },
  });
  try {
    const page = (await browser.pages())[0];
    const window = execFileSync('xdotool', ['search', '--sync', '--onlyvisible', '--class', 'firefox']).toString().split('\n')[0];
    execFileSync('xdotool', ['windowfocus', '--sync', window]);
    const speech = new Speech(process.env.ORCA_LOG);
    // The address typed into the address bar, as a player opens it.
    let mark = speech.mark();
    key('ctrl+l');
    await speech.waitFor(mark, (said) => said.includes('enter address'), 'the address bar');
    mark = speech.mark();
    execFileSync('xdotool', ['type', '--delay', '20', server.url]);
    key('Return');
    // The browser's blank first page may finish loading meanwhile: it has no name.
    const loaded = await speech.waitFor(mark, (said) => said.startsWith('Finished loading') && said !== 'Finished loading.', 'that the page loaded');
    assert.match(speech.heard[loaded], /^Finished loading Flipora\b/, JSON.stringify(speech.heard.slice(mark)));
    // The canvas has the focus in the title menu; Tab comes onto the
    // board and names the cell.
    await h.waitFor(page, () => document.querySelector('title').textContent === 'Flipora v1.0'
      && document.activeElement === document.getElementById('canvas'), 'the title menu', waitLimit);
    await listen(page);
    await speech.waitForLog(/locusOfFocus: \[canvas \| The Flipora board and status bar\]/, 'the canvas with the focus');
    // From the canvas, in browse mode, Orca names only the board; from
    // the status bar's buttons it names the cell too.
    mark = speech.mark();
    key('Tab');
    await speech.waitFor(mark, (said) => said === 'Focus mode', 'focus mode on the board');
    mark = speech.mark();
    key('Tab');
    await speech.waitFor(mark, (said) => said.startsWith('Dark: person. Change push button'), 'the first button');
    mark = speech.mark();
    key('shift+Tab');
    await hearsFirst(speech, mark, 'd4, dark, ', 'Shift+Tab back onto the board');
    mark = speech.mark();
    key('Tab');
    await speech.waitFor(mark, (said) => said.startsWith('Dark: person. Change push button'), 'the first button');
    mark = speech.mark();
    key('Tab');
    await speech.waitFor(mark, (said) => said.startsWith('Start the game push button'), 'the start button');
    for (let game = 1; game <= games; ++game) await playGame(page, speech, game);
  } finally {
    await browser.close();
    await server.stop();
  }
});
