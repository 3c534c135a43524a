// SPDX-License-Identifier: GPL-3.0-or-later
// The browser build played as a person plays it, in the browser engine
// that FLIPORA_ENGINE names (harness.mjs): the page loads and shows the
// title menu, the canvas shows what the desktop
// window shows, clicks and taps choose the players and start games, a
// person's click plays only a legal cell, computers play to the result,
// Escape leads back to the menu and out of the program, one click on the
// canvas brings the keyboard back to the game, and a file that fails to
// load leaves a message instead of a blank canvas.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import * as h from './harness.mjs';

const site = h.servedSite();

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

test('clicks on an icon step its kind once each, four bring it back; taps count once', async () => {
  const page = await h.openMenu(site.browser, site.server.url);
  for (const press of [h.clickAt, h.tapAt]) {
    const [first0, second0] = await h.iconSums(page);
    const seen = new Set([first0]);
    let first = first0;
    for (let i = 1; i <= 4; ++i) {
      await press(page, 40, 340);
      assert.ok(await h.regionChanges(page, [0, 320, 80, 40], first), `${press.name} ${i} on the first icon changed nothing`);
      let second;
      [first, second] = await h.iconSums(page);
      assert.equal(second, second0, `${press.name} ${i} on the first icon changed the second`);
      if (i < 4) {
        assert.ok(!seen.has(first), `${press.name} ${i} on the first icon brought no new kind`);
        seen.add(first);
      }
    }
    assert.equal(first, first0, `four of ${press.name} did not bring the first kind back`);
  }
  const before = await h.iconSums(page);
  await h.clickAt(page, 240, 340);
  await h.clickAt(page, 160, 100);
  assert.deepEqual(await h.iconSums(page), before, 'a click at x 240 or on the board changed the menu');
  assert.equal(await h.caption(page), h.menuCaption);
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

test('a person plays only legal cells, with the left or the right button', async () => {
  const page = await h.openMenu(site.browser, site.server.url);
  assert.equal(await h.startPlaying(page), '[02] x  02 ');
  // (5, 5) is not a legal cell for the first side; (2, 4) is.
  await h.clickAt(page, 220, 220);
  await h.sleep(500);
  assert.equal(await h.caption(page), '[02] x  02 ', 'an illegal click played');
  await h.clickAt(page, 100, 180, 'right');
  const after = await h.waitCaption(page, /^\[\d\d\] x  \d\d $/, 20000);
  const { first, second } = h.counts(after);
  assert.equal(first + second, 6, `after the move and the answer: '${after}'`);
  await page.close();
});

test('the legal cell under the pointer lights up, and a press dragged onto one plays it', async () => {
  const page = await h.openMenu(site.browser, site.server.url);
  await h.startPlaying(page);
  const cell = (x, y) => h.regionSum(page, 40 * x, 40 * y, 40, 40);
  const plain = [await cell(2, 4), await cell(5, 5)];
  await h.pointAt(page, 100, 180);
  assert.ok(await h.regionChanges(page, [80, 160, 40, 40], plain[0]), 'the legal cell (2, 4) under the pointer did not light up');
  await h.pointAt(page, 220, 220);
  assert.ok(await h.regionChanges(page, [80, 160, 40, 40], plain[0], true), 'the light stayed on (2, 4)');
  assert.equal(await cell(5, 5), plain[1], 'the illegal cell (5, 5) lit up');
  await page.mouse.down();
  await h.sleep(300);
  assert.equal(await h.caption(page), '[02] x  02 ', 'a press on an illegal cell played');
  // The move is played while the button is still down.
  await h.pointAt(page, 100, 180);
  await h.waitCaption(page, /^ 04  x \[01\]$|^\[\d\d\] x  \d\d $/);
  await page.mouse.up();
  await page.close();
});

test('Escape in a game leads back to the title menu, and in the menu ends the program', async () => {
  const page = await h.openMenu(site.browser, site.server.url);
  await h.startPlaying(page);
  await h.pressKey(page, 'Escape');
  await h.waitCaption(page, h.menuCaption);
  await h.pressKey(page, 'Escape');
  await h.waitFor(page, () => !document.getElementById('message').hidden, 'the end message');
  assert.match(await page.evaluate(() => document.getElementById('message-text').textContent), /The game has ended/);
  // The page that ended says "Flipora"; the menu caption is the reloaded page's.
  await h.clickElement(page, '#restart');
  await h.waitCaption(page, h.menuCaption, 20000);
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

test('two computers at depth 1 play to the result, and a click returns to the menu', async () => {
  const page = await h.openMenu(site.browser, site.server.url);
  await h.chooseDepthOneComputers(page, h.tapAt);
  await h.startPlaying(page, h.tapAt, false);
  const final = await h.pressUntilMenu(page);
  const { first, second } = h.counts(final);
  const expected = first > second
    ? `[${String(first).padStart(2, '0')}] x  ${String(second).padStart(2, '0')} `
    : ` ${String(first).padStart(2, '0')}  x [${String(second).padStart(2, '0')}]`;
  assert.equal(final, expected, 'the final caption does not bracket the winner');
  await page.close();
});

test('a missing program file shows a message instead of a blank canvas', async () => {
  // A copy of the site without its WebAssembly, on a server of its own: a
  // first visit, since the service worker that the other tests' pages
  // left belongs to the other server's origin.
  const copy = h.copySite();
  const server = await h.serve(copy);
  try {
    rmSync(join(copy, 'flipora.wasm'));
    const page = await h.openPage(site.browser, server.url);
    await h.waitFor(page, () => !document.getElementById('message').hidden, 'the message');
    assert.match(await page.evaluate(() => document.getElementById('message-text').textContent), /could not be loaded/);
    await page.close();
  } finally {
    await server.stop();
    rmSync(copy, { recursive: true, force: true });
  }
});
