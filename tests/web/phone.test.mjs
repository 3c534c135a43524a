// SPDX-License-Identifier: GPL-3.0-or-later
// The browser build on a phone, in headless Chromium emulating a touch
// screen of 360 x 640 CSS pixels at 2 and 3 device pixels per CSS pixel, in
// portrait and landscape: the canvas fills the width (portrait) or the
// height (landscape) at the screen's 320 : 360, all of it in view, drawn
// without blending neighbouring pixels; swipes and a double tap neither
// scroll nor zoom the page; a tap steps an icon once, starts a game and
// plays a legal cell, and a tap on an illegal one does not. The way back
// from a game to the title menu: a button beside the canvas, shown during
// a game only, and the system's back navigation, which keeps the page
// during a game and leaves it in the menu.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import * as h from './harness.mjs';

const site = h.servedSite();

const phones = [
  { held: 'portrait', width: 360, height: 640, deviceScaleFactor: 2, fills: 'width' },
  { held: 'portrait', width: 360, height: 640, deviceScaleFactor: 3, fills: 'width' },
  { held: 'landscape', width: 640, height: 360, deviceScaleFactor: 2, fills: 'height' },
];

// The colours of the screenshot of the canvas that the canvas itself does
// not hold: what smoothing the enlarged picture would add.
async function blendedPixels(page, box) {
  const canvas = await h.canvasPixels(page);
  const colours = new Set();
  for (let i = 0; i < canvas.length; i += 4) colours.add((canvas[i] << 16) | (canvas[i + 1] << 8) | canvas[i + 2]);
  const shot = h.pngPixels(await page.screenshot({ clip: box, type: 'png' }));
  let blended = 0;
  for (let i = 0; i < shot.length; i += 3) blended += !colours.has((shot[i] << 16) | (shot[i + 1] << 8) | shot[i + 2]);
  return blended;
}

for (const { held, fills, ...viewport } of phones) {
  test(`a ${viewport.width} x ${viewport.height} phone held in ${held} at ${viewport.deviceScaleFactor} device pixels per CSS pixel`, async () => {
    const page = await h.openMenu(site.browser, site.server.url, { ...viewport, isMobile: true, hasTouch: true });
    const layout = await page.evaluate(() => {
      const box = document.getElementById('canvas').getBoundingClientRect();
      return {
        box: { x: box.left, y: box.top, width: box.width, height: box.height },
        space: document.querySelector('main').getBoundingClientRect().toJSON(),
        page: { width: document.scrollingElement.scrollWidth, height: document.scrollingElement.scrollHeight },
      };
    });
    const { box, space } = layout;
    const filled = fills === 'width' ? [box.width, viewport.width] : [box.height, space.height];
    assert.ok(Math.abs(filled[0] - filled[1]) < 1, `the canvas is ${filled[0]} of ${filled[1]} CSS pixels in ${fills}`);
    assert.ok(Math.abs(box.height / box.width - 360 / 320) < 0.005, `the canvas is ${box.width} x ${box.height}`);
    assert.ok(box.x >= 0 && box.y >= 0 && box.x + box.width <= viewport.width + 0.5 && box.y + box.height <= viewport.height + 0.5,
      `the canvas at ${JSON.stringify(box)} is not all in view`);
    assert.deepEqual(layout.page, { width: viewport.width, height: viewport.height }, 'the page is larger than the screen');
    assert.equal(await blendedPixels(page, box), 0, 'the enlarged canvas blends neighbouring pixels');

    // On the board in the title menu, where a press does nothing.
    await h.swipe(page, [160, 60], [160, 300]);
    await h.swipe(page, [300, 160], [20, 160]);
    await h.fingerAt(page, 100, 100);
    await h.fingerAt(page, 100, 100);

    const [first0, second0] = await h.iconSums(page);
    const kinds = [first0];
    for (let i = 0; i < 4; ++i) {
      await h.fingerAt(page, 40, 340);
      assert.ok(await h.regionChanges(page, [0, 320, 80, 40], kinds[i]), `tap ${i + 1} on the first icon changed nothing`);
      const [first, second] = await h.iconSums(page);
      assert.equal(second, second0, 'a tap on the first icon changed the second');
      kinds.push(first);
    }
    assert.equal(new Set(kinds.slice(0, 4)).size, 4, 'a tap did not step the first kind exactly once');
    assert.equal(kinds[4], first0, 'four taps did not bring the first kind back');
    // The page and the game have handled the taps that came after the
    // gestures on the board.
    const view = await page.evaluate(() => [window.scrollX, window.scrollY, visualViewport.scale, visualViewport.offsetLeft, visualViewport.offsetTop]);
    assert.deepEqual(view, [0, 0, 1, 0, 0], 'swipes or a double tap scrolled or zoomed the page');
    assert.equal(await h.caption(page), h.menuCaption);

    assert.equal(await h.startPlaying(page, h.fingerAt), '[02] x  02 ');
    await h.keepTold(page);
    // f6 is not a legal cell for the first side; c5 is. The first move told
    // must be c5's: the tap on f6 came first.
    await h.fingerAt(page, 220, 220);
    await h.fingerAt(page, 100, 180);
    await h.waitFor(page, () => window.flipTold.length > 0, 'a move told');
    assert.equal((await h.told(page))[0], 'Dark plays c5 and flips 1.', 'the taps on f6 and c5');
    const { first, second } = h.counts(await h.waitCaption(page, /^\[\d\d\] x  \d\d $/, 20000));
    assert.equal(first + second, 6, 'the tapped move and the computer\'s answer were not played');
    assert.deepEqual(page.problems, []);
    await page.close();
  });
}

// Whether the rectangles a and b (as getBoundingClientRect gives them)
// overlap.
const overlap = (a, b) => a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;

const backButton = '::-p-aria(Back to the title menu)';

for (const { held, fills, ...viewport } of phones) {
  test(`the way back to the title menu on the ${held} phone at ${viewport.deviceScaleFactor} device pixels per CSS pixel`, async () => {
    // The page opens from another one, which back in the title menu returns to.
    const before = `${site.server.url}flipora.svg`;
    const page = await h.openPage(site.browser, before, { ...viewport, isMobile: true, hasTouch: true });
    await page.goto(site.server.url);
    await h.waitCaption(page, h.menuCaption, 20000);
    assert.equal(await page.$(backButton), null, 'the title menu shows the way back');
    await page.evaluate(() => { window.flipSamePage = true; });
    const samePage = () => page.evaluate(() => window.flipSamePage === true);

    await h.startPlaying(page, h.fingerAt);
    const button = await page.waitForSelector(backButton, { visible: true });
    const box = await button.boundingBox();
    const canvasBox = await (await page.$('#canvas')).boundingBox();
    assert.ok(box.width >= 44 && box.height >= 44, `the button is ${box.width} x ${box.height} CSS pixels`);
    assert.ok(!overlap(box, canvasBox), `the button at ${JSON.stringify(box)} covers the canvas`);
    assert.ok(box.x >= 0 && box.y >= 0 && box.x + box.width <= viewport.width && box.y + box.height <= viewport.height,
      `the button at ${JSON.stringify(box)} is not all in view`);
    await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
    await h.waitCaption(page, h.menuCaption);
    await page.waitForSelector(backButton, { hidden: true });

    await h.startPlaying(page, h.fingerAt);
    await page.waitForSelector(backButton, { visible: true });
    await page.goBack();
    await h.waitCaption(page, h.menuCaption);
    assert.ok(await samePage(), 'back in a game left the page');
    assert.equal(page.url(), site.server.url);

    // Reloaded during a game, the page starts in the title menu, where back
    // leaves it.
    await h.startPlaying(page, h.fingerAt);
    await page.reload();
    await h.waitCaption(page, h.menuCaption, 20000);
    await page.waitForFunction(() => !(history.state && history.state.game));
    await page.goBack();
    assert.equal(page.url(), before, 'back in the title menu did not leave the page');
    assert.deepEqual(page.problems, []);
    await page.close();
  });
}
