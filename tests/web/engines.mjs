// SPDX-License-Identifier: GPL-3.0-or-later
// The three browser engines that the browser tests play the game in, behind
// one small interface, so that a test runs unchanged in each: Chromium
// (Blink) and Firefox (Gecko) through puppeteer-core, which speaks the
// DevTools protocol to the one and WebDriver BiDi to the other, and
// WebKitGTK's MiniBrowser (the engine of Safari) through WebKitWebDriver
// and selenium-webdriver, in an Xvfb of its own.
//
// launch(engine) resolves to a browser with newPage(), a page in a fresh
// profile of its own, createBrowserContext(), a group of pages that share
// a profile (stored files, service workers) with newPage() and close(),
// and close(). A page offers the part of puppeteer's Page that the tests
// use: goto(url), evaluate(fn, ...args), mouse.move(x, y) / down({ button })
// / up({ button }) / click(x, y) in CSS pixels of the viewport,
// keyboard.down(key) / up(key), close(); `problems`, where the engine
// reports the page's uncaught errors to the driver, holds their messages.
// A WebKit page is a WebDriver session; its uncaught errors are kept by the
// page itself (harness.mjs).
import { spawn } from 'node:child_process';
import { once } from 'node:events';
import { readdirSync, readFileSync, readlinkSync } from 'node:fs';
import puppeteer from 'puppeteer-core';
import { Builder, Button, Key, Origin } from 'selenium-webdriver';

export const engineNames = ['chromium', 'firefox', 'webkit'];

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Debian's Chromium, headless, with nothing that would reach beyond this
// machine. Every window of it would otherwise load two pages of its own,
// the address bar's popups, which compile their scripts just as a test's
// page starts in the window: on two cores, that slows the page's start by
// a third.
export const chromiumPath = process.env.CHROMIUM || '/usr/bin/chromium';
export const chromiumFlags = [
  '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
  '--disable-features=WebUIOmniboxPopup,WebUIOmniboxAimPopup',
];

function launchChromium() {
  return puppeteer.launch({ executablePath: chromiumPath, headless: true, args: chromiumFlags });
}

// Debian's Firefox ESR, headless, without updates, telemetry or other
// traffic of its own.
function launchFirefox() {
  return puppeteer.launch({
    browser: 'firefox',
    executablePath: process.env.FIREFOX || '/usr/bin/firefox-esr',
    headless: true,
    extraPrefsFirefox: {
      'app.update.enabled': false,
      'browser.safebrowsing.malware.enabled': false,
      'browser.safebrowsing.phishing.enabled': false,
      'datareporting.policy.dataSubmissionEnabled': false,
      'network.captive-portal-service.enabled': false,
      'network.connectivity-service.enabled': false,
      'toolkit.telemetry.enabled': false,
    },
  });
}

const miniBrowser = process.env.MINIBROWSER || '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';

// The TCP port of 127.0.0.1 that the process `pid` listens on, from the
// kernel's tables: its open sockets' inodes, and the listening sockets of
// /proc/net/tcp; null while it listens on none.
function listeningPort(pid) {
  const inodes = new Set();
  for (const fd of readdirSync(`/proc/${pid}/fd`)) {
    const match = /^socket:\[(\d+)\]$/.exec(readlinkSafe(`/proc/${pid}/fd/${fd}`));
    if (match) inodes.add(match[1]);
  }
  for (const line of readFileSync('/proc/net/tcp', 'utf8').split('\n').slice(1)) {
    const fields = line.trim().split(/\s+/);
    // local address (hex IP:port), state 0A (listening), inode.
    if (fields.length > 9 && fields[3] === '0A' && fields[1].startsWith('0100007F:') && inodes.has(fields[9])) {
      return parseInt(fields[1].slice(9), 16);
    }
  }
  return null;
}

function readlinkSafe(path) {
  try {
    return readlinkSync(path);
  } catch {
    return '';
  }
}

// Starts `command` and resolves when `ready(process)` (polled) is true;
// the process is handed back.
async function startProcess(command, args, env, ready, what) {
  const child = spawn(command, args, { env, stdio: ['ignore', 'ignore', 'pipe'] });
  let errors = '';
  child.stderr.on('data', (chunk) => { errors += chunk; });
  const until = Date.now() + 30000;
  while (Date.now() < until) {
    if (child.exitCode !== null) throw new Error(`${what} ended: ${errors}`);
    if (await ready(child).catch(() => false)) return child;
    await sleep(50);
  }
  child.kill();
  throw new Error(`${what} did not start: ${errors}`);
}

// An Xvfb on a display number that it picks itself.
async function startXvfb() {
  const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp', '-noreset'], {
    stdio: ['ignore', 'ignore', 'ignore', 'pipe'],
  });
  let display = '';
  xvfb.stdio[3].on('data', (chunk) => { display += chunk; });
  while (!display.includes('\n')) {
    if (xvfb.exitCode !== null) throw new Error('Xvfb did not start');
    await sleep(20);
  }
  return { xvfb, display: `:${display.trim()}` };
}

const webDriverKeys = {
  Escape: Key.ESCAPE, Enter: Key.ENTER, Tab: Key.TAB, Alt: Key.ALT, Shift: Key.SHIFT, F4: Key.F4, Home: Key.HOME, End: Key.END,
  ArrowLeft: Key.ARROW_LEFT, ArrowRight: Key.ARROW_RIGHT, ArrowUp: Key.ARROW_UP, ArrowDown: Key.ARROW_DOWN,
};
const webDriverButtons = { left: Button.LEFT, right: Button.RIGHT };

// A page of MiniBrowser: one WebDriver session, whose window shows one
// document at a time. `release` ends it or hands it back to its context.
class WebDriverPage {
  constructor(driver, release) {
    this.driver = driver;
    this.release = release;
    this.problems = [];
    const act = (build) => build(driver.actions({ async: true })).perform();
    this.mouse = {
      move: (x, y) => act((a) => a.move({ origin: Origin.VIEWPORT, x: Math.round(x), y: Math.round(y) })),
      down: ({ button = 'left' } = {}) => act((a) => a.press(webDriverButtons[button])),
      up: ({ button = 'left' } = {}) => act((a) => a.release(webDriverButtons[button])),
      click: (x, y) => act((a) => a.move({ origin: Origin.VIEWPORT, x: Math.round(x), y: Math.round(y) }).press().release()),
    };
    this.keyboard = {
      down: (key) => act((a) => a.keyDown(webDriverKeys[key] ?? key)),
      up: (key) => act((a) => a.keyUp(webDriverKeys[key] ?? key)),
    };
  }

  // Resolves once the page has loaded, before the program has started
  // (WebKitWebDriver hangs on the next command after an "eager" load).
  goto(url) {
    return this.driver.get(url);
  }

  // WebKitWebDriver now and then answers a script with an error that says
  // nothing (a plain WebDriverError, no message) while the game is busy
  // drawing; the same script asked again answers.
  async evaluate(fn, ...args) {
    for (let attempt = 1; ; ++attempt) {
      try {
        return await this.driver.executeScript(`return (${fn}).apply(null, arguments);`, ...args);
      } catch (error) {
        if (error.name !== 'WebDriverError' || error.message !== '' || attempt === 3) throw error;
        await sleep(100);
      }
    }
  }

  async setViewport({ width, height }) {
    const inner = await this.evaluate(() => [window.outerWidth - window.innerWidth, window.outerHeight - window.innerHeight]);
    await this.driver.manage().window().setRect({ width: width + inner[0], height: height + inner[1] });
  }

  close() {
    return this.release(this);
  }
}

// A WebDriver session of MiniBrowser on `display`, with a WebKitWebDriver
// of its own (it serves one session at a time) on a port that it picks
// itself, which is read back from the kernel; its quit() ends both.
async function webKitSession(display) {
  let server = null;
  const driverProcess = await startProcess('WebKitWebDriver', ['--port=0'], { ...process.env, DISPLAY: display },
    async (child) => {
      const port = listeningPort(child.pid);
      if (port === null) return false;
      server = `http://127.0.0.1:${port}`;
      return (await fetch(`${server}/status`)).ok;
    }, 'WebKitWebDriver');
  try {
    const driver = await new Builder().usingServer(server).withCapabilities({
      browserName: 'MiniBrowser',
      'webkitgtk:browserOptions': { binary: miniBrowser, args: ['--automation'] },
    }).build();
    const quit = driver.quit.bind(driver);
    driver.quit = async () => {
      await quit().catch(() => {});
      await stopProcess(driverProcess);
    };
    return driver;
  } catch (error) {
    await stopProcess(driverProcess);
    throw error;
  }
}

async function stopProcess(child) {
  if (child.exitCode === null && child.signalCode === null) {
    child.kill();
    await once(child, 'exit');
  }
}

// MiniBrowser in an Xvfb of its own; every session has a fresh profile.
async function launchWebKit() {
  const { xvfb, display } = await startXvfb();
  return {
    async newPage() {
      return new WebDriverPage(await webKitSession(display), (page) => page.driver.quit());
    },
    // One session for the group: its pages follow one another in its
    // window, each closed before the next opens.
    async createBrowserContext() {
      let shared;
      return {
        async newPage() {
          shared ??= await webKitSession(display);
          return new WebDriverPage(shared, (page) => page.driver.get('about:blank'));
        },
        close: () => shared?.quit(),
      };
    },
    close: () => stopProcess(xvfb),
  };
}

// Starts the browser of `engine` (one of engineNames).
export function launch(engine) {
  switch (engine) {
  case 'chromium': return launchChromium();
  case 'firefox': return launchFirefox();
  case 'webkit': return launchWebKit();
  default: throw new Error(`no browser engine '${engine}' (${engineNames.join(', ')})`);
  }
}
