// SPDX-License-Identifier: GPL-3.0-or-later
// What the browser build costs a player, measured in headless Chromium on
// the built site (FLIPORA_SITE, default build-web/site) served from
// 127.0.0.1:
//   - the bytes of everything the page loads, as served and compressed
//     with gzip -9 (what a server that compresses would send);
//   - the time from navigation to the first drawn board (the felt of the
//     top-left cell on the canvas), over LOADS (default 9) first visits,
//     each in a browser context of its own, so nothing is stored yet,
//     alternating with first visits of the limit page below; and over as
//     many returning visits (served by the service worker's stored files)
//     online, offline, on a slow network and with a server that never
//     answers, alternating, from the tests' awkward server
//     (tests/web/site_server.mjs). It prints the ratio of the first
//     visits' median to the limit's (goal: at most 1.5) and of each
//     returning median to the offline one (goal: at most 1.2), and exits 1
//     when a goal is missed;
//   - the processor time that the browser uses while the title menu waits,
//     once the first visit's work is done (the service worker has stored
//     the site and taken charge, and a second has passed), as the main
//     thread's task time of the tab and as the CPU time of all of
//     Chromium's processes, per second of waiting; and, for comparison, the
//     CPU time of all of Chromium with an empty page in its place. The
//     kernel counts processor time in hundredths of a second, so the wait
//     is long enough for those to be small beside 2%.
// Run after the web build:  node bench/web_page_bench.mjs
import { gzipSync } from 'node:zlib';
import { copyFileSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { cpus, loadavg, tmpdir } from 'node:os';
import { fileURLToPath } from 'node:url';
import { dirname, join } from 'node:path';

const source = dirname(dirname(fileURLToPath(import.meta.url)));
process.env.FLIPORA_SITE ||= join(source, 'build-web', 'site');
const h = await import('../tests/web/harness.mjs');
const { startSiteServer } = await import('../tests/web/site_server.mjs');

const loads = Number(process.env.LOADS || 9);
const firstVisitGoal = 1.5;
const returningGoal = 1.2;
const slowMs = 2500;
let failed = false;
const idleSeconds = 30;

function median(values) {
  const v = [...values].sort((a, b) => a - b);
  return v.length % 2 ? v[(v.length - 1) / 2] : (v[v.length / 2 - 1] + v[v.length / 2]) / 2;
}

// Marks in the page the moment the canvas first shows the board's felt.
function watchFirstBoard() {
  const look = () => {
    const canvas = document.getElementById('canvas');
    const pixel = canvas && canvas.getContext('2d').getImageData(20, 20, 1, 1).data;
    if (pixel && pixel[3] === 255 && pixel[1] > pixel[0] && pixel[1] > pixel[2]) {
      window.flipFirstBoard = performance.now();
    } else {
      requestAnimationFrame(look);
    }
  };
  requestAnimationFrame(look);
}

// The limit of a first visit: a page that does only what any page must to
// show the board, from its first moment, and as the site's server serves
// it: fetches flipora.js, flipora.wasm and flipora.data, compiles the code
// (the runtime's own script is only fetched) and paints the felt's colour
// where the board's first cell is.
const limitPage = `<!doctype html>
<html lang="en"><head><meta charset="utf-8"><title>limit</title><script>
Promise.all([
  fetch('flipora.js').then((response) => response.text()),
  WebAssembly.compileStreaming(fetch('flipora.wasm')),
  fetch('flipora.data').then((response) => response.arrayBuffer()),
]).then(() => {
  const context = document.getElementById('canvas').getContext('2d');
  context.fillStyle = '#2e7d32';
  context.fillRect(0, 0, 40, 40);
});
</script></head><body><canvas id="canvas" width="320" height="360"></canvas></body></html>
`;

async function limitSite() {
  const folder = mkdtempSync(join(tmpdir(), 'flipora-limit-'));
  for (const file of ['flipora.js', 'flipora.wasm', 'flipora.data']) copyFileSync(join(h.site, file), join(folder, file));
  writeFileSync(join(folder, 'index.html'), limitPage);
  return { folder, server: await h.serve(folder) };
}

// CPU seconds (user + system) of a process and all its descendants.
function cpuSeconds(pid) {
  const ticks = 100;
  let total = 0;
  const children = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      const parent = Number(fields[1]);
      if (!children.has(parent)) children.set(parent, []);
      children.get(parent).push({ pid: Number(entry), cpu: (Number(fields[11]) + Number(fields[12])) / ticks });
    } catch {
      // The process ended while the list was read.
    }
  }
  const visit = (p) => {
    for (const child of children.get(p) || []) {
      total += child.cpu;
      visit(child.pid);
    }
  };
  const own = readFileSync(`/proc/${pid}/stat`, 'utf8');
  const fields = own.slice(own.lastIndexOf(')') + 2).split(' ');
  total += (Number(fields[11]) + Number(fields[12])) / ticks;
  visit(pid);
  return total;
}

console.log(`machine: ${cpus().length} cores, load average ${loadavg().map((x) => x.toFixed(2)).join(' ')}`);
const server = await h.serve();
const limit = await limitSite();
const browser = await h.launchBrowser();
const pid = browser.process().pid;
try {
  // Sizes: every response of one load, until the title menu.
  const page = await browser.newPage();
  const files = new Map();
  page.on('response', async (response) => {
    try {
      const body = await response.buffer();
      files.set(new URL(response.url()).pathname, { raw: body.length, gzip: gzipSync(body, { level: 9 }).length });
    } catch {
      // A response without a body (a redirect) has nothing to count.
    }
  });
  await page.goto(server.url);
  await h.waitCaption(page, h.menuCaption, 20000);
  await h.sleep(500);
  let raw = 0;
  let gzip = 0;
  console.log('file, bytes, gzip -9 bytes');
  for (const [name, size] of [...files].sort()) {
    console.log(`  ${name}  ${size.raw}  ${size.gzip}`);
    raw += size.raw;
    gzip += size.gzip;
  }
  console.log(`what the page itself loads: ${files.size} files, ${(raw / 1024).toFixed(1)} KiB, ` +
              `${(gzip / 1024).toFixed(1)} KiB with gzip`);
  // The service worker stores the whole site on the first visit, icons and
  // itself included.
  let siteRaw = 0;
  let siteGzip = 0;
  const site = readdirSync(h.site);
  for (const name of site) {
    const body = readFileSync(join(h.site, name));
    siteRaw += body.length;
    siteGzip += gzipSync(body, { level: 9 }).length;
  }
  console.log(`everything a first visit loads, the service worker's store included: ${site.length} files, ` +
              `${(siteRaw / 1024).toFixed(1)} KiB, ${(siteGzip / 1024).toFixed(1)} KiB with gzip (goal: at most 256 KiB)`);

  // The title menu at rest.
  await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
  await h.sleep(1000);
  const client = await page.createCDPSession();
  await client.send('Performance.enable');
  const taskTime = async () => (await client.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
  const task0 = await taskTime();
  const cpu0 = cpuSeconds(pid);
  await h.sleep(idleSeconds * 1000);
  const tab = (await taskTime()) - task0;
  const all = cpuSeconds(pid) - cpu0;
  console.log(`title menu at rest for ${idleSeconds} s: the tab's main thread ${(100 * tab / idleSeconds).toFixed(2)}% ` +
              `of a core, all of Chromium ${(100 * all / idleSeconds).toFixed(2)}% (goal: under 2%)`);
  // For comparison: an empty page in its place.
  await page.goto('about:blank');
  await h.sleep(1000);
  const emptyCpu0 = cpuSeconds(pid);
  await h.sleep(idleSeconds * 1000);
  const emptyCpu = cpuSeconds(pid) - emptyCpu0;
  console.log(`an empty page at rest for ${idleSeconds} s instead: all of Chromium ${(100 * emptyCpu / idleSeconds).toFixed(2)}%`);
  await page.close();

  // First drawn board: first visits of the site and of the limit page,
  // alternating, each in a browser context of its own.
  const firstBoard = async (context, url) => {
    const fresh = await context.newPage();
    await fresh.evaluateOnNewDocument(watchFirstBoard);
    await fresh.goto(url);
    await fresh.waitForFunction(() => window.flipFirstBoard !== undefined, { timeout: 60000 });
    const time = await fresh.evaluate(() => window.flipFirstBoard);
    await fresh.close();
    return time;
  };
  const report = (what, times, goal) =>
    console.log(`first drawn board after navigation, ${what}, ${times.length} loads: median ` +
                `${median(times).toFixed(0)} ms, slowest ${Math.max(...times).toFixed(0)} ms${goal ? ` (${goal})` : ''}`);
  const firstVisits = [];
  const limitVisits = [];
  for (let i = 0; i < loads; ++i) {
    for (const [times, url] of i % 2 ? [[limitVisits, limit.server.url], [firstVisits, server.url]]
      : [[firstVisits, server.url], [limitVisits, limit.server.url]]) {
      const context = await browser.createBrowserContext();
      times.push(await firstBoard(context, url));
      await context.close();
    }
  }
  report('first visits', firstVisits, 'goal: within 500 ms');
  report('the limit page (fetches flipora.js, .wasm and .data, compiles the code, paints)', limitVisits);
  const firstRatio = median(firstVisits) / median(limitVisits);
  console.log(`first visit / limit, ratio of the medians: ${firstRatio.toFixed(2)} (goal: at most ${firstVisitGoal})`);
  failed ||= !(firstRatio <= firstVisitGoal);

  // Returning visits, served by the stored build, on each network in turn,
  // alternating, in one browser context that a first visit has stored the
  // site in; the server is the tests' awkward one, which can delay, hold
  // back and refuse.
  const awkward = await startSiteServer(h.site);
  try {
    const context = await browser.createBrowserContext();
    const first = await context.newPage();
    await first.goto(awkward.url);
    await h.storedBuilds(first);
    await first.close();
    const networks = [
      ['online', () => {}, () => {}],
      ['offline (connections refused)', () => awkward.refuse(), () => awkward.accept()],
      [`on a slow network (every answer after ${slowMs} ms)`, () => awkward.delay(slowMs), () => awkward.delay(0)],
      ['with no answer at all', () => awkward.hold(), () => awkward.answer()],
    ];
    const returning = new Map(networks.map(([name]) => [name, []]));
    for (let i = 0; i < loads; ++i) {
      for (const [name, spoil, mend] of i % 2 ? [...networks].reverse() : networks) {
        await spoil();
        returning.get(name).push(await firstBoard(context, awkward.url));
        await mend();
      }
    }
    const offline = median(returning.get(networks[1][0]));
    for (const [name, times] of returning) {
      const ratio = median(times) / offline;
      report(`returning visits ${name}`, times, `${ratio.toFixed(2)} x offline; goal: at most ${returningGoal}`);
      failed ||= !(ratio <= returningGoal);
    }
    await context.close();
  } finally {
    await awkward.stop();
  }
} finally {
  await browser.close();
  await server.stop();
  await limit.server.stop();
  rmSync(limit.folder, { recursive: true, force: true });
}
process.exit(failed ? 1 : 0);
