// SPDX-License-Identifier: GPL-3.0-or-later
// Opens a page in headless Chromium, started as the browser tests start it
// (tests/web/harness.mjs), and waits until its title reads "done STATUS";
// then prints the text of its element #out and exits with STATUS (1 for
// anything but a number, or when the page takes longer than the time
// limit). The page runs in real time; the limit only ends a page that never
// finishes.
//
//   node bench/page_in_chromium.mjs URL [seconds]
const [url, limitArg] = process.argv.slice(2);
if (!url) {
  console.error('usage: node bench/page_in_chromium.mjs URL [seconds]');
  process.exit(2);
}
const limitSeconds = Number(limitArg ?? 600);

// The harness serves a site when asked; this page needs none.
process.env.FLIPORA_SITE ||= '.';
const h = await import('../tests/web/harness.mjs');

let status = 1;
const browser = await h.launchBrowser();
try {
  const page = await browser.newPage();
  await page.goto(url);
  // The page's script keeps its thread busy while it runs, so each look at
  // the title is answered between two of its tasks.
  await page.waitForFunction(() => document.title.startsWith('done'), { timeout: limitSeconds * 1000, polling: 500 });
  process.stdout.write(await page.$eval('#out', (out) => out.textContent));
  const code = Number((await page.title()).slice('done'.length).trim());
  status = Number.isInteger(code) ? code : 1;
} catch (error) {
  console.error(`page_in_chromium: ${error.message}`);
} finally {
  await browser.close();
}
process.exit(status);
