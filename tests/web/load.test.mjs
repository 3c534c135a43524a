// SPDX-License-Identifier: GPL-3.0-or-later
// The loading of the program's three files on a first visit (web/load.js),
// in the browser engine that FLIPORA_ENGINE names (harness.mjs), against
// the tests' awkward server (site_server.mjs) holding one file back until
// the program's script has run: the game starts all the same, with every
// file downloaded once, and an images' package that is not the program's
// ends in the page's message rather than in a broken game; while a picture
// that the browser cannot decode is the program's own to decode.
import { test, after } from 'node:test';
import assert from 'node:assert/strict';
import { appendFileSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import * as h from './harness.mjs';
import { startSiteServer } from './site_server.mjs';

const site = h.servedSite();
const folders = [];
after(() => {
  for (const folder of folders) rmSync(folder, { recursive: true, force: true });
});

// A first visit, in a browser context of its own, of a server of the site
// in `from` that holds `held` back until flipora.js has run (it defines
// Module.run) and `meanwhile` has resolved for the page, and then answers
// it from `answeredFrom`; `body` gets the page.
async function visitHolding(held, body, { from = h.site, answeredFrom = from, meanwhile = async () => {} } = {}) {
  const server = await startSiteServer(from);
  const context = await site.browser.createBrowserContext();
  try {
    server.hold(held);
    const page = await h.openPage(context, server.url);
    await h.waitFor(page, () => typeof window.Module.run === 'function', 'flipora.js to run');
    await server.seen((request) => request.path === `/${held}`);
    await meanwhile(page);
    server.site(answeredFrom);
    server.answer();
    await body(page);
  } finally {
    await context.close();
    await server.stop();
  }
}

for (const [held, what] of [['flipora.data', 'the images\' package'], ['flipora.wasm', 'the code']]) {
  test(`${what} arriving after the program's script has run: the game starts, every file asked for once`, async () => {
    await visitHolding(held, async (page) => {
      await h.waitCaption(page, h.menuCaption, 20000);
      // Every request of the page, whether the network or the browser's
      // cache answered it (the service worker's own are not the page's).
      const requested = await page.evaluate(() => performance.getEntriesByType('resource')
        .map((entry) => new URL(entry.name).pathname));
      for (const file of ['/flipora.js', '/flipora.wasm', '/flipora.data']) {
        assert.equal(requested.filter((path) => path === file).length, 1, file);
      }
      assert.deepEqual(await h.problems(page), []);
    });
  });
}

test('an images\' package of another size than the program\'s ends in the page\'s message', async () => {
  const other = h.copySite();
  folders.push(other);
  appendFileSync(join(other, 'flipora.data'), Buffer.alloc(16));
  await visitHolding('flipora.data', async (page) => {
    await h.waitFor(page, () => !document.getElementById('message').hidden, 'the message');
    assert.match(await page.evaluate(() => document.getElementById('message-text').textContent), /could not be loaded/);
    assert.equal(await h.caption(page), 'Flipora', 'the program never started');
  }, { answeredFrom: other });
});

// Where the `index`th of the PNG files that follow each other in the
// images' package starts.
function pngStart(bytes, index) {
  const signature = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
  let at = -1;
  for (let i = 0; i <= index; ++i) at = bytes.indexOf(signature, at + 1);
  assert.notEqual(at, -1, `PNG file ${index} of the package`);
  return at;
}

test('a picture that the browser cannot decode is left to the program, and the game starts', async () => {
  const other = h.copySite();
  folders.push(other);
  // The last image's header says it is 0 pixels wide, which no decoder
  // takes; the package keeps its size.
  const data = readFileSync(join(other, 'flipora.data'));
  data.writeUInt32BE(0, pngStart(data, 5) + 16);
  writeFileSync(join(other, 'flipora.data'), data);
  // The code waits until the package is in, so that its pictures are
  // decoded, or have failed, before the program starts.
  await visitHolding('flipora.wasm', async (page) => {
    await h.waitCaption(page, h.menuCaption, 20000);
    assert.equal(await page.evaluate(() => document.getElementById('message').hidden), true, 'no message');
    assert.deepEqual(await h.problems(page), []);
  }, {
    from: other,
    meanwhile: (page) => h.waitFor(page, () => performance.getEntriesByType('resource')
      .some((entry) => new URL(entry.name).pathname === '/flipora.data' && entry.responseEnd > 0), 'the package'),
  });
});
