// SPDX-License-Identifier: GPL-3.0-or-later
// Opens a page in headless Chromium and waits until its title reads
// "done STATUS", then prints the text of its element #out and exits with
// STATUS (1 for anything but a number, or when the page takes longer than
// the time limit). It talks to Chromium over the DevTools protocol on a
// pair of pipes (--remote-debugging-pipe: JSON messages ended by a NUL
// byte), so it needs nothing beyond node and Chromium. The page runs in
// real time; the time limit only ends a page that never finishes.
//
//   node bench/page_in_chromium.mjs URL [seconds]
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const [url, limitArg] = process.argv.slice(2);
if (!url) {
  console.error('usage: node bench/page_in_chromium.mjs URL [seconds]');
  process.exit(2);
}
const limitSeconds = Number(limitArg ?? 600);

const profile = mkdtempSync(join(tmpdir(), 'page-in-chromium-'));
// Running as root needs --no-sandbox.
const browser = spawn('chromium', ['--headless', '--no-sandbox', '--disable-gpu', '--remote-debugging-pipe',
  `--user-data-dir=${profile}`, 'about:blank'], { stdio: ['ignore', 'ignore', 'ignore', 'pipe', 'pipe'] });
const toBrowser = browser.stdio[3];
const fromBrowser = browser.stdio[4];

function finish(status, text) {
  if (text !== undefined) process.stdout.write(text);
  browser.kill();
  browser.once('exit', () => {
    rmSync(profile, { recursive: true, force: true });
    process.exit(status);
  });
}

const timer = setTimeout(() => {
  console.error(`the page did not finish within ${limitSeconds} s`);
  finish(1);
}, limitSeconds * 1000);

// Commands by id, each resolved with its result.
let nextId = 1;
const pending = new Map();
function send(method, params = {}, sessionId) {
  const id = nextId++;
  toBrowser.write(JSON.stringify({ id, method, params, sessionId }) + '\0');
  return new Promise((resolve, reject) => pending.set(id, { resolve, reject }));
}

let buffered = '';
fromBrowser.on('data', (chunk) => {
  buffered += chunk.toString('utf8');
  let end;
  while ((end = buffered.indexOf('\0')) >= 0) {
    const message = JSON.parse(buffered.slice(0, end));
    buffered = buffered.slice(end + 1);
    const waiting = pending.get(message.id);
    if (!waiting) continue;  // an event
    pending.delete(message.id);
    if (message.error) waiting.reject(new Error(`${message.error.message}`));
    else waiting.resolve(message.result);
  }
});
browser.on('exit', (code) => {
  if (pending.size) {
    console.error(`Chromium ended early (status ${code})`);
    process.exit(1);
  }
});

async function evaluate(expression, sessionId) {
  const { result } = await send('Runtime.evaluate', { expression, returnByValue: true }, sessionId);
  return result.value;
}

try {
  const { targetId } = await send('Target.createTarget', { url });
  const { sessionId } = await send('Target.attachToTarget', { targetId, flatten: true });
  // The page's script keeps its thread busy while it runs, so each
  // evaluation is answered between two of its tasks.
  let title;
  do {
    await new Promise((resolve) => setTimeout(resolve, 500));
    title = await evaluate('document.title', sessionId);
  } while (!String(title).startsWith('done'));
  const text = await evaluate("document.getElementById('out').textContent", sessionId);
  clearTimeout(timer);
  const status = Number(String(title).slice('done'.length).trim());
  finish(Number.isInteger(status) ? status : 1, text);
} catch (error) {
  console.error(`page_in_chromium: ${error.message}`);
  clearTimeout(timer);
  finish(1);
}
