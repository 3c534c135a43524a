// SPDX-License-Identifier: GPL-3.0-or-later
// The browser build's start-up work against a baseline build, in headless
// Chromium: the main thread's processor time from the program's
// WebAssembly being ready (the runtime calls onRuntimeInitialized) to the
// first drawn board, summed over the program's stretches of work in
// between: each ends where the program sleeps (emscripten's sleep is a
// setTimeout) and the last where it sleeps with the board on the canvas.
// The pauses in which the start gives the page its thread back are
// messages, not timers, and fall inside a stretch: their processor time
// is the page's own work in them, mostly painting.
// Processor time, read from the thread clock of performance marks in a
// trace, does not count the time the thread waits for a core, so other
// work on the machine barely moves it.
//
// From the same trace it estimates the blocking time that Lighthouse would
// find on an idle machine: Lighthouse's phone has a processor 4 times
// slower, and a task blocks for whatever it takes beyond 50 ms; so the sum
// over the page's main-thread tasks, from navigation to the first drawn
// board, of 4 x its processor time - 50 ms where that is positive.
//
// The baseline is the site of another commit (BASELINE_COMMIT, by default
// the last one before this bench), built with the web preset once in
// build-web/baseline-COMMIT/ from `git archive`, or any built site named by
// BASELINE_SITE. The two sites load alternately, each time in a fresh
// browser context (a first visit), ROUNDS times (default 15). The bench
// also compares the canvas of the title menu of both: the same pixels.
// It prints the medians, their ratio (goal: at most 0.5) and exits 1 when
// the goal is missed or the pixels differ.
//
// Run after the web build:  node bench/web_startup_bench.mjs
import { execFileSync, execSync } from 'node:child_process';
import { cpSync, existsSync, mkdirSync, readFileSync, rmSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { dirname, join } from 'node:path';

const source = dirname(dirname(fileURLToPath(import.meta.url)));
process.env.FLIPORA_SITE ||= join(source, 'build-web', 'site');
const h = await import('../tests/web/harness.mjs');

const rounds = Number(process.env.ROUNDS || 15);
const goal = 0.5;

function median(values) {
  const v = [...values].sort((a, b) => a - b);
  return v.length % 2 ? v[(v.length - 1) / 2] : (v[v.length / 2 - 1] + v[v.length / 2]) / 2;
}

// The baseline's site, built from `commit` where it is not there yet.
function baselineSite(commit) {
  const tree = join(source, 'build-web', `baseline-${commit}`);
  const site = join(tree, 'build-web', 'site');
  if (existsSync(join(site, 'service-worker.js'))) return site;
  rmSync(tree, { recursive: true, force: true });
  mkdirSync(tree, { recursive: true });
  execSync(`git -C '${source}' archive '${commit}' | tar -x -C '${tree}'`, { stdio: 'inherit' });
  // emscripten's own libraries, built once already for this tree.
  const cache = join(source, 'build-web', 'emcache');
  if (existsSync(cache)) cpSync(cache, join(tree, 'build-web', 'emcache'), { recursive: true });
  execFileSync('cmake', ['--preset', 'web'], { cwd: tree, stdio: 'inherit' });
  execFileSync('cmake', ['--build', '--preset', 'web', '-j2'], { cwd: tree, stdio: 'inherit' });
  return site;
}

// In the page, before its scripts: marks the runtime being ready
// ('flipora-work'), each sleep of the program ('flipora-sleep') and the
// start of the timer task that wakes it ('flipora-work'), until it sleeps
// with the board's felt on the canvas; then sets flipBoardDrawn.
function markStart() {
  let module;
  Object.defineProperty(window, 'Module', {
    configurable: true,
    get: () => module,
    set: (value) => {
      // flipora.js assigns the page's Module to itself.
      if (value === module) return;
      module = value;
      const ready = value.onRuntimeInitialized;
      value.onRuntimeInitialized = function (...args) {
        performance.mark('flipora-work');
        const plainSetTimeout = window.setTimeout;
        window.setTimeout = function (wake, ...rest) {
          performance.mark('flipora-sleep');
          const felt = document.getElementById('canvas').getContext('2d').getImageData(20, 20, 1, 1).data;
          if (felt[3] === 255 && felt[1] > felt[0] && felt[1] > felt[2]) {
            window.setTimeout = plainSetTimeout;
            window.flipBoardDrawn = true;
            return plainSetTimeout.call(this, wake, ...rest);
          }
          return plainSetTimeout.call(this, () => {
            performance.mark('flipora-work');
            wake();
          }, ...rest);
        };
        return ready && ready.apply(this, args);
      };
    },
  });
}

// One first visit of `url`: the processor time in ms of the program's
// work from ready to the first drawn board, and the wall time in between.
async function startWork(browser, url) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.evaluateOnNewDocument(markStart);
  const traceFile = join(source, 'build-web', 'startup-trace.json');
  await page.tracing.start({ path: traceFile, categories: ['blink.user_timing', 'toplevel'] });
  await page.goto(url);
  await page.waitForFunction(() => window.flipBoardDrawn, { timeout: 60000 });
  await page.tracing.stop();
  await context.close();
  const events = JSON.parse(readFileSync(traceFile, 'utf8')).traceEvents;
  const marks = events.filter((event) => event.name === 'flipora-work' || event.name === 'flipora-sleep')
    .sort((a, b) => a.ts - b.ts);
  rmSync(traceFile);
  const { pid, tid } = marks[0];
  const end = marks[marks.length - 1].ts;
  const blocking = events
    .filter((event) => event.name === 'ThreadControllerImpl::RunTask' && event.ph === 'X' && event.pid === pid && event.tid === tid && event.ts < end)
    .reduce((sum, task) => sum + Math.max(0, (4 * (task.tdur ?? 0)) / 1000 - 50), 0);
  let cpu = 0;
  for (let i = 0; i + 1 < marks.length; i += 2) {
    if (marks[i].name !== 'flipora-work' || marks[i + 1].name !== 'flipora-sleep') throw new Error(`${url}: marks out of order`);
    cpu += marks[i + 1].tts - marks[i].tts;
  }
  return { cpu: cpu / 1000, wall: (end - marks[0].ts) / 1000, stretches: marks.length / 2, blocking };
}

async function menuPixels(browser, url) {
  const context = await browser.createBrowserContext();
  const page = await h.openMenu(context, url);
  const pixels = await h.canvasPixels(page);
  await context.close();
  return pixels;
}

const commit = process.env.BASELINE_COMMIT || '4aa9f07';
const sites = { baseline: process.env.BASELINE_SITE || baselineSite(commit), new: h.site };
const servers = {};
for (const [name, site] of Object.entries(sites)) servers[name] = await h.serve(site);
const browser = await h.launchBrowser();
let failed = false;
try {
  const samePixels = (await menuPixels(browser, servers.baseline.url)).equals(await menuPixels(browser, servers.new.url));
  console.log(`the title menu's canvas: ${samePixels ? 'the same pixels' : 'PIXELS DIFFER'} in both builds`);
  failed ||= !samePixels;

  const times = { baseline: [], new: [] };
  for (let round = 0; round < rounds; ++round) {
    for (const name of round % 2 ? ['new', 'baseline'] : ['baseline', 'new']) {
      times[name].push(await startWork(browser, servers[name].url));
    }
  }
  const cpu = {};
  for (const name of ['baseline', 'new']) {
    cpu[name] = median(times[name].map((t) => t.cpu));
    console.log(`${name} (${sites[name]}): from ready to the first drawn board, ${rounds} first visits: ` +
                `processor time median ${cpu[name].toFixed(1)} ms (${times[name].map((t) => t.cpu.toFixed(0)).join(' ')}), ` +
                `wall time median ${median(times[name].map((t) => t.wall)).toFixed(1)} ms, ` +
                `in ${times[name][0].stretches} stretch(es) of work; blocking time on Lighthouse's phone, ` +
                `estimated from the processor time of every task until then: median ` +
                `${median(times[name].map((t) => t.blocking)).toFixed(0)} ms`);
  }
  const ratio = cpu.new / cpu.baseline;
  console.log(`ratio of the medians, new / baseline: ${ratio.toFixed(2)} (goal: at most ${goal})`);
  failed ||= !(ratio <= goal);
} finally {
  await browser.close();
  for (const server of Object.values(servers)) await server.stop();
}
process.exit(failed ? 1 : 0);
