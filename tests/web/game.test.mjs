// SPDX-License-Identifier: GPL-3.0-or-later
// The browser build played as a person plays it, in the browser engine
// that FLIPORA_ENGINE names (harness.mjs): the page loads and shows the
// title menu, the canvas shows what the desktop window shows, each column
// of the status bar in the title menu does what it must and clicks and
// taps step the kinds in their order, a person's click plays only a legal
// cell and only legal cells light up under the pointer, the person's icon
// moves every two seconds, the keyboard alone plays, Escape and the quit
// keys do what they must in each state, computers' games replayed from
// the page's clock end in the result drawn, lit and told as they must, one
// click on the canvas brings the keyboard back to the game, the canvas is
// enlarged by whole device pixels and follows the window, and the page's
// messages (loading, no WebAssembly, a file that fails, the program's
// error) take the canvas's place. What the canvas must show is worked out
// from the rules and the images (reference.mjs), not asked of the program.
// "Nothing happens" is proven by a later event that the program handles
// only after the first: its effect shows, and the first one's does not.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import * as h from './harness.mjs';
import * as ref from './reference.mjs';

const site = h.servedSite({ clocked: true });

test('the page loads with "Just a minute..." and reaches the title menu', async () => {
  const page = await h.openMenu(site.browser, site.server.url);
  const seen = await h.titles(page);
  assert.deepEqual(seen.slice(-2), ['Just a minute...', h.menuCaption]);
  assert.equal(await page.evaluate(() => document.getElementById('loading').hidden), true);
  assert.deepEqual(await h.problems(page), []);
  await page.close();
});

// Compares the canvas's RGBA pixels with a screenshot's RGB pixels of the
// desktop window, outside the rectangle `skip` ([x, y, w, h]) if given:
// the desktop's 16-bit screen keeps 5 or 6 bits of each channel, so a
// channel may differ by up to 8. Resolves to the pixels that differ by
// more and the largest difference.
function pictureDifference(canvas, desktop, skip = [0, 0, 0, 0]) {
  const [sx, sy, sw, sh] = skip;
  let worst = 0;
  let differing = 0;
  for (let i = 0, j = 0; i < canvas.length; i += 4, j += 3) {
    const x = (i / 4) % 320;
    const y = Math.floor(i / 4 / 320);
    if (x >= sx && x < sx + sw && y >= sy && y < sy + sh) continue;
    const d = Math.max(...[0, 1, 2].map((c) => Math.abs(canvas[i + c] - desktop[j + c])));
    worst = Math.max(worst, d);
    if (d > 8 || canvas[i + 3] !== 255) ++differing;
  }
  return { differing, worst };
}

// Expects the canvas to show the desktop's picture (a PNG file) within
// `timeout` ms, looking again while it does not: the page may draw a frame
// later than the caption that the test waited for.
async function expectSamePicture(t, page, what, file, skip, timeout = 5000) {
  const desktop = h.pngPixels(file);
  assert.equal(desktop.length, 320 * 360 * 3, `the desktop's ${what} is not 320 x 360`);
  const until = Date.now() + timeout;
  let difference;
  do {
    difference = pictureDifference(await h.canvasPixels(page), desktop, skip);
    if (difference.differing === 0) break;
    await h.sleep(100);
  } while (Date.now() < until);
  const { differing, worst } = difference;
  assert.equal(differing, 0, `${what}: ${differing} pixels differ by more than the 16-bit rounding or are not opaque (worst ${worst})`);
  t.diagnostic(`${what}: largest difference in a channel ${worst}`);
}

test('the canvas shows what the desktop window shows: the title menu and a game\'s first turn', async (t) => {
  if (!process.env.FLIPORA || !process.env.E2E_DIR) return t.skip('no desktop program to compare with');
  const work = mkdtempSync(join(tmpdir(), 'flipora-web-'));
  try {
    execFileSync('bash', [join(dirname(fileURLToPath(import.meta.url)), 'desktop_screens.sh'), work], { stdio: 'inherit' });
    const page = await h.openMenu(site.browser, site.server.url);
    await h.pointAt(page, 160, 100);
    await expectSamePicture(t, page, 'title menu', join(work, 'menu.png'));
    assert.equal(await h.startPlaying(page), '[02] x  02 ');
    // Two seconds into a person's turn the icon in its slot starts to
    // move, however long the desktop and the page took to get there; the
    // still slot is the one of the title menu, compared above.
    await expectSamePicture(t, page, 'first turn', join(work, 'first-turn.png'), [0, 320, 80, 40]);
    await page.close();
  } finally {
    rmSync(work, { recursive: true, force: true });
  }
});

// The kinds that the icons show, [first, second]: the columns of
// players.png (reference.mjs).
async function kinds(page) {
  const picture = await h.canvasPixels(page);
  return [ref.iconKind(picture, 0), ref.iconKind(picture, 1)];
}

async function waitKinds(page, expected, what) {
  const until = Date.now() + 5000;
  let shown;
  do {
    shown = await kinds(page);
    if (shown[0] === expected[0] && shown[1] === expected[1]) return;
    await h.sleep(50);
  } while (Date.now() < until);
  assert.deepEqual(shown, expected, what);
}

// What a click on each column of the status bar does in the title menu:
// the first side's kind left of x 80, the start button from 121 to 199,
// the second side's kind from 241 on; the columns between do nothing.
const barColumns = [
  [0, 'first'], [79, 'first'], [80, null], [120, null], [121, 'start'], [199, 'start'],
  [200, null], [240, null], [241, 'second'], [319, 'second'],
];
// A click steps a kind to the next: a person, then the computer looking 1,
// 4 and 6 moves ahead, then a person again. The first side starts as a
// person, the second as the computer looking 4 moves ahead.
const nextKind = (kind) => (kind + 1) % 4;
const startKinds = [0, 2];

test('each column of the status bar in the title menu steps a kind in its order, starts, or does nothing; a tap counts once', async () => {
  const page = await h.openMenu(site.browser, site.server.url);
  const expected = [...startKinds];
  await waitKinds(page, expected, 'the kinds at the start');
  for (const [x, does] of barColumns) {
    await h.clickAt(page, x, 340);
    if (does === 'first' || does === 'second') {
      const slot = does === 'first' ? 0 : 1;
      expected[slot] = nextKind(expected[slot]);
    } else if (does === null) {
      // The first icon's click comes after the click at x: in the title
      // menu still, it steps the first kind.
      await h.clickAt(page, 40, 340);
      expected[0] = nextKind(expected[0]);
      await waitKinds(page, expected, `after a click at x ${x} and one on the first icon`);
    }
    if (does !== 'first' && does !== 'second') {
      // A game starts, after every click before; back in the title menu,
      // the kinds are those that the clicks before chose.
      if (does === null) await h.clickAt(page, 160, 340);
      await h.waitCaption(page, h.scoreCaption);
      await h.pressKey(page, 'Escape');
      await h.waitCaption(page, h.menuCaption);
    }
    await waitKinds(page, expected, `after a click at x ${x}`);
  }
  // A tap: its press and release reach the game in one pump.
  for (let i = 1; i <= 4; ++i) {
    await h.tapAt(page, 280, 340);
    expected[1] = nextKind(expected[1]);
    await waitKinds(page, expected, `after tap ${i} on the second icon`);
  }
  assert.equal(await h.caption(page), h.menuCaption);
  assert.deepEqual(await h.problems(page), []);
  await page.close();
});

test('the title menu at rest leaves the program asleep until the player acts', async () => {
  const page = await h.openMenu(site.browser, site.server.url);
  // Every wake-up of a sleeping program is a timer. Waking each frame, as
  // a game's turn does, would be 20 a second; at rest the menu wakes about
  // once a second. A slow machine fires fewer timers, never more.
  await page.evaluate(() => {
    window.flipTimers = 0;
    const plainSetTimeout = window.setTimeout;
    window.setTimeout = function (...rest) {
      ++window.flipTimers;
      return plainSetTimeout.apply(this, rest);
    };
  });
  await h.sleep(3000);
  const timers = await page.evaluate(() => window.flipTimers);
  assert.ok(timers <= 8, `the resting menu set ${timers} timers in 3 s`);
  const [first] = await h.iconSums(page);
  await h.clickAt(page, 40, 340);
  assert.ok(await h.regionChanges(page, [0, 320, 80, 40], first), 'a click after the rest changed nothing');
  await page.close();
});


// The cells of the board whose pixels differ between two pictures of it
// (320 x 320, RGBA), by name.
function changedCells(before, after) {
  const changed = [];
  for (let y = 0; y < 8; ++y) {
    for (let x = 0; x < 8; ++x) {
      let same = true;
      for (let row = 40 * y; row < 40 * y + 40 && same; ++row) {
        const from = 4 * (row * 320 + 40 * x);
        same = before.subarray(from, from + 160).equals(after.subarray(from, from + 160));
      }
      if (!same) changed.push(ref.cellName(x, y));
    }
  }
  return changed;
}

// Waits until the cells that differ from `plain` on the board are `cells`.
async function waitLit(page, plain, cells, what) {
  const until = Date.now() + 5000;
  let changed;
  do {
    changed = changedCells(plain, await h.canvasPixels(page, 0, 0, 320, 320));
    if (changed.join() === cells.join()) return;
    await h.sleep(50);
  } while (Date.now() < until);
  assert.deepEqual(changed, cells, what);
}

// The screen pixel in the middle of the cell named `name`.
const cellMiddle = (name) => [40 * ref.columns.indexOf(name[0]) + 20, 40 * (Number(name[1]) - 1) + 20];

// The first turn: where dark may play, and cells of every other sort.
const firstLegal = ref.legalCells(ref.initialBoard(), 1);
const firstIllegal = ['d4', 'd5', 'c4', 'f6', 'a1', 'h8', 'c6'];

test('a person\'s first turn: the legal cell under the pointer lights up, alone; no other cell does', async () => {
  assert.deepEqual(firstLegal, ['c5', 'd6', 'e3', 'f4']);
  const page = await h.openMenu(site.browser, site.server.url);
  await h.pointAt(page, 160, 340);
  await h.startPlaying(page);
  const plain = await h.canvasPixels(page, 0, 0, 320, 320);
  for (const [i, cell] of firstLegal.entries()) {
    await h.pointAt(page, ...cellMiddle(cell));
    await waitLit(page, plain, [cell], `the pointer on the legal ${cell}`);
    // The light leaves the legal cell only once the game has seen the
    // pointer on the other one: then that one must be dark too.
    const other = firstIllegal[i];
    await h.pointAt(page, ...cellMiddle(other));
    await waitLit(page, plain, [], `the pointer on ${other}, not a legal cell, after ${cell}`);
  }
  for (const other of firstIllegal.slice(firstLegal.length)) {
    await h.pointAt(page, ...cellMiddle(firstLegal[0]));
    await waitLit(page, plain, [firstLegal[0]], `the pointer on the legal ${firstLegal[0]}`);
    await h.pointAt(page, ...cellMiddle(other));
    await waitLit(page, plain, [], `the pointer on ${other}, not a legal cell`);
  }
  await page.close();
});

test('a person plays only legal cells, with the left or the right button, and a press dragged onto one', async () => {
  for (const how of ['clicks', 'drag']) {
    const page = await h.openMenu(site.browser, site.server.url);
    assert.equal(await h.startPlaying(page), '[02] x  02 ');
    await h.keepTold(page);
    // f6 is not a legal cell for the first side; c5 is. The first move told
    // must be c5's: the press on f6 came first.
    if (how === 'clicks') {
      await h.clickAt(page, ...cellMiddle('f6'));
      await h.clickAt(page, ...cellMiddle('c5'), 'right');
    } else {
      await h.pointAt(page, ...cellMiddle('f6'));
      await page.mouse.down();
      await h.sleep(150);
      await h.pointAt(page, ...cellMiddle('c5'));
    }
    await h.waitFor(page, () => window.flipTold.length > 0, 'a move told');
    if (how === 'drag') await page.mouse.up();
    assert.equal((await h.told(page))[0], 'Dark plays c5 and flips 1.', how);
    const after = await h.waitCaption(page, /^\[\d\d\] x  \d\d $/, 20000);
    const { first, second } = h.counts(after);
    assert.equal(first + second, 6, `after the move and the answer: '${after}'`);
    await page.close();
  }
});

// On the first turn dark, a person, is to move: the first slot shows the
// frames of the person's animation strip (players.png, below its icon) in
// turn, the first 2 s after the turn began and each next 2 s later.
test('on a person\'s turn the side\'s icon moves to the next frame of its strip every 2000 ms', async () => {
  const page = await h.openMenu(site.browser, site.server.url);
  // The moment each new picture of the first slot and each new caption
  // showed, looked at every 20 ms (a checksum tells the pictures apart).
  await page.evaluate(() => {
    window.flipSlot = [];
    const canvas = document.getElementById('canvas');
    let last = -1;
    let caption = '';
    setInterval(() => {
      const now = performance.now();
      const title = document.querySelector('title').textContent.replace(/^Flipora — /, '');
      if (title !== caption) {
        caption = title;
        window.flipSlot.push({ at: now, caption });
      }
      const pixels = canvas.getContext('2d').getImageData(0, 320, 80, 40).data;
      let sum = 0;
      for (let i = 0; i < pixels.length; ++i) sum = (sum * 31 + pixels[i]) >>> 0;
      if (sum !== last) {
        last = sum;
        window.flipSlot.push({ at: now, pixels: Array.from(pixels) });
      }
    }, 20);
  });
  await h.startPlaying(page);
  await h.waitFor(page, () => window.flipSlot.filter((entry) => entry.pixels).length >= 5, 'three frames', 40000);
  const seen = await page.evaluate(() => window.flipSlot);
  const start = seen.find((entry) => entry.caption === '[02] x  02 ').at;
  const changes = seen.filter((entry) => entry.pixels && entry.at > start).slice(0, 3);
  // The pictures that the slot must show, by the number of periods since
  // the turn began: the icon (players.png's row 0), then the frames of
  // the strip (rows 1 to 4) in turn. Only those that differ from the one
  // before them show as a change.
  const rows = h.image('players.png').height / 40;
  const expected = [];
  for (let period = 1, shown = 0; expected.length < 3; ++period) {
    const row = 1 + ((period - 1) % (rows - 1));
    if (!ref.sameSprites(0, row, shown)) expected.push({ period, row });
    shown = row;
  }
  let before = { at: start, period: 0 };
  for (const [i, change] of changes.entries()) {
    const { period, row } = expected[i];
    const screen = new Uint8Array(320 * 360 * 4);
    for (let y = 0; y < 40; ++y) screen.set(change.pixels.slice(y * 320, y * 320 + 320), (320 + y) * 320 * 4);
    assert.ok(ref.spriteShown(screen, 0, 0, row), `change ${i + 1} does not show the strip's frame ${row}`);
    const gap = change.at - before.at;
    const periods = period - before.period;
    assert.ok(gap >= 2000 * periods - 50 && gap <= 2000 * periods + 1000,
      `change ${i + 1} came ${Math.round(gap)} ms after the one before, not ${periods} times 2000 ms`);
    before = { at: change.at, period };
  }
  await page.close();
});

// WebKit's window and Firefox's and Chromium's viewports, in CSS pixels, at
// a number of device pixels per CSS pixel, and how many device pixels each
// of the screen's pixels must take: the largest whole number that fits in
// the page's room beside its footer, below two device pixels per CSS pixel.
// Each changes the size: the page fits the canvas when the window is
// resized.
const canvasSizes = [
  { width: 800, height: 600, ratio: 1, pixels: 1 },
  { width: 1000, height: 900, ratio: 1, pixels: 2 },
  { width: 1400, height: 1240, ratio: 1, pixels: 3 },
  { width: 800, height: 600, ratio: 1.5, pixels: 2 },
  { width: 820, height: 600, ratio: 1.75, pixels: 2 },
  { width: 800, height: 600, ratio: 1, pixels: 1 },
];

test('below two device pixels per CSS pixel the canvas takes a whole number of device pixels per pixel, and follows the window', async (t) => {
  const page = await h.openMenu(site.browser, site.server.url);
  for (const { width, height, ratio, pixels } of canvasSizes) {
    if (ratio !== 1 && h.engine === 'webkit') {
      t.diagnostic(`WebKit's driver sets no device pixel ratio: ${width} x ${height} at ${ratio} left out`);
      continue;
    }
    await page.setViewport({ width, height, deviceScaleFactor: ratio });
    const expected = [320 * pixels, 360 * pixels];
    const until = Date.now() + 5000;
    let shown;
    do {
      shown = await page.evaluate(() => {
        const box = document.getElementById('canvas').getBoundingClientRect();
        return [box.width * window.devicePixelRatio, box.height * window.devicePixelRatio, window.devicePixelRatio];
      });
      // Layout rounds to fractions of a CSS pixel.
      if (Math.abs(shown[0] - expected[0]) < 0.5 && Math.abs(shown[1] - expected[1]) < 0.5) break;
      await h.sleep(50);
    } while (Date.now() < until);
    assert.deepEqual([Math.round(shown[0]), Math.round(shown[1]), shown[2]], [...expected, ratio],
      `the canvas in device pixels at ${width} x ${height}, ${ratio} device pixels per CSS pixel`);
  }
  await page.close();
});

// Moves the keyboard's focus on the board from the cell `from` to the cell
// `to` ([x, y]) with the arrow keys.
async function arrowTo(page, from, to) {
  const keys = [];
  for (let x = from[0]; x !== to[0]; x += Math.sign(to[0] - x)) keys.push(to[0] < x ? 'ArrowLeft' : 'ArrowRight');
  for (let y = from[1]; y !== to[1]; y += Math.sign(to[1] - y)) keys.push(to[1] < y ? 'ArrowUp' : 'ArrowDown');
  for (const key of keys) await h.pressKey(page, key);
}

const focused = (page) => page.evaluate(() => document.activeElement.getAttribute('aria-label') || document.activeElement.id);

test('the keyboard alone starts a game and plays: Tab, the arrow keys, Home, End and Enter', async () => {
  const page = await h.openMenu(site.browser, site.server.url);
  await h.keepTold(page);
  // From the canvas: the board, the first side's kind, the start button.
  for (let i = 0; i < 3; ++i) await h.pressKey(page, 'Tab');
  assert.equal(await focused(page), 'Start the game');
  await h.pressKey(page, 'Enter');
  await h.waitTurn(page);
  assert.match(await focused(page), /^d4, dark/, 'the keyboard is not on the board when the game starts');
  await h.pressKey(page, 'End');
  assert.match(await focused(page), /^h4, /);
  await h.pressKey(page, 'Home');
  assert.match(await focused(page), /^a4, /);
  const referee = new ref.Referee();
  let at = [0, 3];
  for (let move = 1; move <= 3; ++move) {
    // Dark's turn: the computer's answer told, and the cells' names telling
    // where dark may play.
    while (referee.side !== 1) {
      await h.waitFor(page, () => window.flipTold.length > 0, `the answer to move ${move - 1}`, 20000);
      for (const line of await h.told(page)) referee.hear(line);
    }
    const name = ref.legalCells(referee.board, 1)[0];
    const cell = [ref.columns.indexOf(name[0]), Number(name[1]) - 1];
    await arrowTo(page, at, cell);
    at = cell;
    await h.waitFor(page, new Function(`return document.activeElement.getAttribute('aria-label').startsWith('${name}, empty, legal move');`),
      `the keyboard on ${name}, a legal move`);
    await h.pressKey(page, 'Enter');
    await h.waitFor(page, () => window.flipTold.length > 0, `move ${move} told`);
    const lines = await h.told(page);
    assert.equal(lines[0], `Dark plays ${name} and flips ${ref.flips(referee.board, ...cell, 1).length}.`);
    for (const line of lines) referee.hear(line);
  }
  assert.deepEqual(await h.problems(page), []);
  await page.close();
});

// The quit keys: Escape, and the left Alt key with X, Q or F4.
const quitKeys = [['Escape'], ['Alt', 'x'], ['Alt', 'q'], ['Alt', 'F4']];

for (const keys of quitKeys) {
  const name = keys.join('+');
  test(`${name} leads back to the title menu from a person's turn, two computers' game and the result, and in the menu ends the program`, async () => {
    const page = await h.openMenu(site.browser, site.clockUrl(replays[0].clock));
    await h.startPlaying(page);
    await h.pressKey(page, keys);
    await h.waitCaption(page, h.menuCaption);
    // Two computers' game, after a few moves. A driver may hand the keys
    // to a busy page late (WebKit's, by a second or more): when the game
    // was over before they came, they led back from the result, and the
    // game is played again.
    await h.keepTold(page);
    await h.chooseDepthOneComputers(page);
    for (let attempt = 1; ; ++attempt) {
      await h.startPlaying(page, h.clickAt, false);
      await h.waitFor(page, () => window.flipTold.length >= 4, 'four moves');
      await page.evaluate(new Function(`
        window.flipKeyCame = null;
        document.addEventListener('keydown', (event) => {
          if (event.key === ${JSON.stringify(keys[keys.length - 1])} && window.flipKeyCame === null) {
            window.flipKeyCame = window.flipTold.some((line) => ${h.resultLine}.test(line)) ? 'after the result' : 'in the game';
          }
        }, { capture: true });`));
      await h.pressKey(page, keys);
      await h.waitCaption(page, h.menuCaption);
      const lines = await h.told(page);
      const came = await page.evaluate(() => window.flipKeyCame);
      if (came === 'in the game') {
        assert.ok(!lines.some((line) => h.resultLine.test(line)), `${name} in the game let it go on to its result`);
        break;
      }
      assert.ok(attempt < 3, `${name} reached the page ${came} in ${attempt} games`);
    }
    await h.startPlaying(page, h.clickAt, false);
    await h.waitFor(page, new Function(`return window.flipTold.some((line) => ${h.resultLine}.test(line));`), 'the result', 180000);
    await h.pressKey(page, keys);
    await h.waitCaption(page, h.menuCaption);
    await h.pressKey(page, keys);
    await h.waitFor(page, () => !document.getElementById('message').hidden, 'the end message');
    assert.equal(await page.evaluate(() => document.getElementById('message-text').textContent), 'The game has ended.');
    assert.deepEqual(await h.problems(page), []);
    await page.close();
  });
}

test('Q, X and F4 without Alt, and Alt alone, leave a person\'s turn alone', async () => {
  const page = await h.openMenu(site.browser, site.server.url);
  await h.startPlaying(page);
  await h.keepTold(page);
  for (const key of ['q', 'x', 'F4', 'Alt']) await h.pressKey(page, key);
  // Had a key ended the game, the click would find the title menu.
  await h.clickAt(page, ...cellMiddle('c5'));
  await h.waitFor(page, () => window.flipTold.length > 0, 'the move told');
  assert.equal((await h.told(page))[0], 'Dark plays c5 and flips 1.');
  assert.match(await h.caption(page), h.scoreCaption);
  // The end's click: Escape from the game still works after them.
  await h.pressKey(page, 'Escape');
  await h.waitCaption(page, h.menuCaption);
  await page.close();
});

test('after the focus has left the page, the first click on the canvas gives the game the keyboard again', async () => {
  const page = await h.openMenu(site.browser, site.server.url);
  await h.startPlaying(page);
  const canvasFocused = () => page.evaluate(() => document.activeElement === document.getElementById('canvas'));
  assert.equal(await canvasFocused(), true, 'the game does not have the keyboard when it starts');
  await page.evaluate(() => document.querySelector('footer a').focus());
  assert.equal(await canvasFocused(), false);
  // (0, 0) is not a legal cell: the click changes nothing in the game.
  await h.clickAt(page, 20, 20);
  assert.equal(await canvasFocused(), true, 'a click on the canvas left the keyboard elsewhere');
  await h.pressKey(page, 'Escape');
  await h.waitCaption(page, h.menuCaption);
  await page.close();
});


// Games of two computers that look 1 move ahead, each replayed exactly from
// the clock that the page starts with (harness.mjs, fixPageClock), in
// every engine: the result that the live log must tell, with the number
// of moves and each pass (after how many moves, who), the caption, the
// text drawn in the middle of the bar, and which slots are lit. The
// clocks were found by playing games in the page.
const replays = [
  {
    clock: 1000, what: 'dark wins, light passes before the last move', result: 'Dark wins, 58 to 6.', moves: 60,
    passes: [{ after: 59, side: 'Light' }], caption: '[58] x  06 ', text: '1st WINS', lit: [true, false],
  },
  {
    clock: 1002, what: 'dark wins with a cell left empty', result: 'Dark wins, 46 to 17.', moves: 59,
    passes: [], caption: '[46] x  17 ', text: '1st WINS', lit: [true, false],
  },
  {
    clock: 1005, what: 'dark passes in the middle of the game', result: 'Dark wins, 42 to 22.', moves: 60,
    passes: [{ after: 46, side: 'Dark' }], caption: '[42] x  22 ', text: '1st WINS', lit: [true, false],
  },
  {
    clock: 1009, what: 'light wins', result: 'Light wins, 43 to 21.', moves: 60,
    passes: [], caption: ' 21  x [43]', text: '2nd WINS', lit: [false, true],
  },
  {
    clock: 1013, what: 'a draw', result: 'A draw, 32 to 32.', moves: 60,
    passes: [], caption: ' 32  x [32]', text: 'DRAW', lit: [false, true],
  },
];
const resultTexts = ['1st WINS', '2nd WINS', 'DRAW'];

for (const game of replays) {
  test(`a replayed game of two computers: ${game.what} (page clock ${game.clock})`, async () => {
    const replay = `replay with the page's clock at ${game.clock} (${site.clockUrl(game.clock)})`;
    const page = await h.openMenu(site.browser, site.clockUrl(game.clock));
    const lines = await h.playDepthOneGame(page);
    const referee = new ref.Referee();
    for (const line of lines) referee.hear(line);
    assert.deepEqual({ result: lines[lines.length - 1], moves: referee.moves, passes: referee.passes },
      { result: game.result, moves: game.moves, passes: game.passes }, `another game than recorded: ${replay}`);
    const picture = await h.canvasPixels(page);
    const drawn = Object.fromEntries(resultTexts.map((text) => [text, ref.textMisses(picture, text, 160, 341).misses]));
    assert.equal(drawn[game.text], 0, `"${game.text}" is not drawn in the bar (pixels missing of each text: ${JSON.stringify(drawn)}); ${replay}`);
    for (const text of resultTexts) if (text !== game.text) assert.ok(drawn[text] > 0, `"${text}" too is drawn; ${replay}`);
    const counts = [ref.countOf(referee.board, 1), ref.countOf(referee.board, -1)].map((n) => String(n).padStart(2, '0'));
    for (const [slot, centre] of [[0, 100], [1, 220]]) {
      assert.equal(ref.textMisses(picture, counts[slot], centre, 341).misses, 0, `the count ${counts[slot]} is not drawn; ${replay}`);
    }
    assert.deepEqual(ref.litSlots(picture), game.lit, `the lit slots [first, second]; ${replay}`);
    assert.deepEqual(ref.boardShown(picture), referee.board, `the board drawn at the result; ${replay}`);
    assert.equal(await h.caption(page), game.caption, replay);
    // A click at the result leads back to the title menu.
    await h.clickAt(page, 60, 60);
    await h.waitCaption(page, h.menuCaption);
    assert.deepEqual(await h.problems(page), [], replay);
    await page.close();
  });
}

// A copy of the site whose images' package has the font's PNG file, the
// second, made unreadable, its size kept: neither the browser nor the
// program can decode it, and the program ends with status 1.
function unreadableFont(copy) {
  const file = join(copy, 'flipora.data');
  const data = readFileSync(file);
  let at = -1;
  for (let i = 0; i < 2; ++i) at = data.indexOf(Buffer.from([0x89, 0x50, 0x4e, 0x47]), at + 1);
  data.fill(0, at + 8, data.indexOf(Buffer.from([0x89, 0x50, 0x4e, 0x47]), at + 1));
  writeFileSync(file, data);
}

// The page's messages in the canvas's place, each from a page of its own:
// for a browser without WebAssembly, a program file that does not arrive,
// and the program ending with an error.
const messages = [
  { what: 'a browser without WebAssembly', text: 'This browser cannot run Flipora: it has no WebAssembly. Reload the page to try again.' },
  { what: 'a missing program file', change: (copy) => rmSync(join(copy, 'flipora.wasm')), text: 'Flipora could not be loaded. Reload the page to try again.' },
  { what: 'a font that cannot be read', change: unreadableFont, text: 'Flipora stopped with an error. Reload the page to try again.' },
];

for (const { what, change, text } of messages) {
  test(`the page's message for ${what}`, async () => {
    // A changed copy of the site is served by a server of its own: a first
    // visit, since the service worker that the other tests' pages left
    // belongs to the other server's origin.
    const copy = change ? h.copySite() : null;
    const server = change ? await h.serve(copy) : null;
    try {
      if (change) change(copy);
      const page = await h.openPage(site.browser, change ? server.url : site.clockUrl('no-wasm'));
      await h.waitFor(page, () => !document.getElementById('message').hidden, 'the message', 20000);
      const shown = await page.evaluate(() => [document.getElementById('message-text').textContent,
        document.getElementById('loading').hidden, document.getElementById('restart').hidden]);
      assert.deepEqual(shown, [text, true, true], 'the message, the loading count hidden, no "Play again"');
      await page.close();
    } finally {
      await server?.stop();
      if (copy) rmSync(copy, { recursive: true, force: true });
    }
  });
}

test('while the files arrive the page counts them up to 100 %, then the title menu takes its place', async () => {
  const page = await h.openMenu(site.browser, site.clockUrl(0));
  const counted = await page.evaluate(() => window.flipProgress.slice());
  assert.ok(counted.length > 0 && counted.every((text) => /^( (\d|[1-9]\d|100)%)?$/.test(text)), `the counts shown: ${JSON.stringify(counted)}`);
  assert.equal(counted[counted.length - 1], ' 100%', `the counts shown: ${JSON.stringify(counted)}`);
  assert.deepEqual(await page.evaluate(() => [document.getElementById('loading').textContent.startsWith('Loading Flipora'),
    document.getElementById('loading').hidden]), [true, true]);
  await page.close();
});
