// SPDX-License-Identifier: GPL-3.0-or-later
// The page's side of Flipora in the browser: it sizes the canvas, shows the
// loading indicator while the program's files arrive, hands the canvas and
// the keyboard to emscripten's SDL, and replaces the canvas with a message
// when the browser lacks WebAssembly, when a file fails to load and when
// the program ends. It gives touch screens, which have no Escape key, a way
// back from a game to the title menu: a button, and the system's back
// navigation. It lets the program, which load.js (at the top of the page)
// is loading meanwhile, start. It registers the service worker that keeps
// the files for playing offline; a page of the stored build moves to a
// newer one that the worker stored at an earlier visit before the program
// starts, and looks for the next one in the background. The program itself
// is flipora.js with flipora.wasm and the images in flipora.data; in the
// single-file edition it is the text of the page's #program element, with
// everything inside, and there is neither load.js nor a service worker.
'use strict';

const screenWidth = 320;
const screenHeight = 360;

const canvas = document.getElementById('canvas');
const loading = document.getElementById('loading');
const progress = document.getElementById('progress');
const message = document.getElementById('message');
const messageText = document.getElementById('message-text');
const restart = document.getElementById('restart');
const inlineProgram = document.getElementById('program');
const back = document.getElementById('back');

// The canvas takes the space beside the footer, as far as its width or its
// height allows, and always at least one device pixel per screen pixel.
// --scale is the CSS pixels per screen pixel. Below two device pixels per
// CSS pixel (most desktop screens) it is the largest whole number of
// device pixels per screen pixel that fits, so every screen pixel is a
// square block of device pixels: scaled by 1.6, some pixels would be twice
// as wide as their neighbours. From two on (phones, dense laptop screens)
// the canvas fills the space: nearest-neighbour scaling keeps every edge
// sharp, and the blocks differ by one device pixel in two or more, which
// is hard to see at such densities, while a whole factor would leave up to
// a third of a phone's width empty. On a touch screen the button for the
// way back takes its own room beside the canvas, in the direction that the
// page lays them out.
function fitCanvas() {
  const main = canvas.parentElement;
  const ratio = window.devicePixelRatio || 1;
  let width = main.clientWidth;
  let height = main.clientHeight;
  if (getComputedStyle(back).display !== 'none') {
    const layout = getComputedStyle(main);
    const box = back.getBoundingClientRect();
    const gap = parseFloat(layout.columnGap) || 0;
    if (layout.flexDirection === 'row') width -= box.width + gap;
    else height -= box.height + gap;
  }
  const fill = Math.min(width / screenWidth, height / screenHeight);
  const scale = ratio >= 2 ? Math.max(fill, 1 / ratio) : Math.max(1, Math.floor(fill * ratio)) / ratio;
  document.documentElement.style.setProperty('--scale', String(scale));
}

function showMessage(text, offerRestart) {
  loading.hidden = true;
  messageText.textContent = text;
  restart.hidden = !offerRestart;
  message.hidden = false;
  if (offerRestart) restart.focus();
}

let failed = false;
function fail(text) {
  if (failed) return;
  failed = true;
  showMessage(text + ' Reload the page to try again.', false);
}

// Emscripten's SDL keeps every surface but the screen on a canvas of its
// own and reads them back (getImageData) to key a sprite's colour, under a
// lock and after a blit: such canvases are best kept in memory rather than
// on the graphics processor. The page's canvas is only drawn on.
const plainGetContext = HTMLCanvasElement.prototype.getContext;
HTMLCanvasElement.prototype.getContext = function (type, options) {
  if (type === '2d' && this !== canvas) options = { willReadFrequently: true, ...options };
  return plainGetContext.call(this, type, options);
};

// Emscripten's SDL listens for `unload`, which browsers deprecate and
// which keeps a page out of their back/forward cache; `pagehide` comes at
// the same moments and allows both. (Its handler does nothing for a
// program that sleeps in SDL_Delay rather than running a main loop.)
const plainAddEventListener = window.addEventListener;
window.addEventListener = function (type, ...rest) {
  return plainAddEventListener.call(this, type === 'unload' ? 'pagehide' : type, ...rest);
};

// Emscripten's SDL asks the canvas for pointer-lock functions that only its
// full-screen support sets up; the game never locks the pointer.
canvas.requestPointerLock = canvas.requestPointerLock || function () {};
canvas.exitPointerLock = function () {};

// The program's loading (load.js, window.fliporaLoad): how far its files
// have come, its failure, and the start that this page allows. Without it
// (the single-file edition, or a browser without fetch) this page runs the
// program itself once it may start.
const load = inlineProgram ? null : window.fliporaLoad;

function showProgress() {
  progress.textContent = load.total > 0 ? ` ${Math.min(100, Math.round((100 * load.arrived) / load.total))}%` : '';
}
if (load) {
  load.onprogress = showProgress;
  showProgress();
  load.failure.catch(() => fail('Flipora could not be loaded.'));
}

window.Module = Object.assign(window.Module || {}, {
  canvas: canvas,
  keyboardListeningElement: canvas,
  print: (text) => console.log(text),
  printErr: (text) => console.warn(text),
  onRuntimeInitialized: () => {
    loading.hidden = true;
    canvas.focus();
    started();
  },
  onAbort: () => fail('Flipora could not be loaded.'),
  onExit: (status) => {
    if (status === 0) {
      document.title = 'Flipora';
      showMessage('The game has ended.', true);
    } else {
      fail('Flipora stopped with an error.');
    }
  },
});
restart.addEventListener('click', () => window.location.reload());
back.addEventListener('click', () => {
  sendEscape();
  canvas.focus();
});
canvas.addEventListener('contextmenu', (event) => event.preventDefault());
canvas.addEventListener('pointerdown', () => canvas.focus());
window.addEventListener('resize', fitCanvas);
// A file that does not arrive (the images, the program) ends in an error
// that nobody catches; so does anything else going wrong while it loads.
window.addEventListener('error', () => fail('Flipora could not be loaded.'));
window.addEventListener('unhandledrejection', () => fail('Flipora could not be loaded.'));
fitCanvas();

// The game's way back from a game to the title menu, and out of the menu,
// is the Escape key: a press and a release, as emscripten's SDL reads them
// from the canvas.
function sendEscape() {
  for (const type of ['keydown', 'keyup']) {
    const event = new KeyboardEvent(type, { key: 'Escape', code: 'Escape', bubbles: true, cancelable: true });
    Object.defineProperty(event, 'keyCode', { value: 27 });
    canvas.dispatchEvent(event);
  }
}

// The window's name says what the page is: the program's caption (the
// score during a game) follows the game's name, unless it starts with it.
// Screen readers read this name on arrival and when the window is named.
const titleElement = document.querySelector('title');
const titlePrefix = 'Flipora — ';
Object.defineProperty(document, 'title', {
  configurable: true,
  get: () => titleElement.textContent,
  set: (caption) => {
    titleElement.textContent = caption.startsWith('Flipora') ? caption : titlePrefix + caption;
  },
});
const caption = () => titleElement.textContent.replace(titlePrefix, '');

// Whether a game is on, from the window caption: the title menu's name in
// the menu, the score during a game and on its result.
const scoreCaption = /^(\[\d\d\] x {2}\d\d |\s\d\d {2}x \[\d\d\])$/;
let playing = false;

// The system's back navigation (Android's back gesture, the browser's back
// button) leads from a game to the title menu and keeps the page: a game
// adds an entry to the session history, and going back from it gives the
// game Escape. When the game ends otherwise, the page takes its entry out
// again, so that back in the title menu leaves the page as usual. `ownEntry`
// tells whether that entry is the current one; `leaving` that the page
// itself is going back from it.
let ownEntry = false;
let leaving = false;

function leaveOwnEntry() {
  ownEntry = false;
  leaving = true;
  history.back();
}

function followCaption() {
  playing = scoreCaption.test(caption());
  canvas.parentElement.classList.toggle('playing', playing);
  if (playing && !ownEntry && !leaving) {
    history.pushState({ game: true }, '');
    ownEntry = true;
  } else if (!playing && ownEntry) {
    leaveOwnEntry();
  }
}

window.addEventListener('popstate', (event) => {
  ownEntry = Boolean(event.state && event.state.game);
  if (leaving) {
    // A game may have started meanwhile.
    leaving = false;
    followCaption();
  } else if (ownEntry) {
    // Forward onto a game's entry: without a game there is nothing to go
    // back from.
    if (!playing) leaveOwnEntry();
  } else if (playing) {
    sendEscape();
  }
});
// A page reloaded during a game starts on that game's entry.
if (history.state && history.state.game) leaveOwnEntry();
new MutationObserver(followCaption).observe(titleElement, { childList: true, characterData: true, subtree: true });

// Resolves once the program runs and the page's thread is first idle (its
// start sleeps between the frames of the title's fade), for the work that
// the first board need not wait for.
let started;
const whenStarted = new Promise((resolve) => {
  started = resolve;
}).then(() => new Promise((resolve) => (window.requestIdleCallback || setTimeout)(resolve)));

// Takes the page to the newer build that a service worker (service-worker.js)
// downloaded, verified and stored at an earlier visit, and that waits to
// take over: before this page has run any of the program, the worker takes
// over and the page reloads from the new build's files, so no page runs
// files of two builds, and no game is cut short. Resolves to false when
// the page reloads, true when the program of this page may start.
async function takeWaitingBuild(workers) {
  const registration = await workers.getRegistration();
  const fresh = registration && registration.waiting;
  if (!fresh) return true;
  // Another page of the site may have let it take over already.
  if (workers.controller !== fresh) {
    const tookOver = new Promise((resolve) => {
      workers.addEventListener('controllerchange', () => resolve(true), { once: true });
      fresh.addEventListener('statechange', () => fresh.state === 'redundant' && resolve(false));
    });
    fresh.postMessage('take-over');
    if (!(await tookOver)) return true;
  }
  window.location.reload();
  return false;
}

// Asks the server, in the background, for a newer build: the browser
// compares the server's service-worker.js with the installed one and, when
// it differs, installs the new worker, which downloads and verifies the new
// build beside the stored one; it takes over at the next start. The script
// is fetched once first bypassing the browser's HTTP cache, which keeps
// the copy that the browser's own comparison may be answered with when the
// server says "not modified" of a changed file with old dates. Nothing
// waits for any of it.
function lookForNewerBuild(workers) {
  fetch('service-worker.js', { cache: 'reload' })
    .catch(() => {})
    .then(() => workers.register('service-worker.js'))
    .then((registration) => registration.update())
    .catch((error) => console.info(`No newer build of Flipora now: ${error.message}`));
}

// Registers the service worker that keeps the site for playing offline.
// A first visit does it once the program runs and the page is first idle,
// so that the worker's download of the whole site does not slow the start;
// a page that the worker serves already starts its stored build at once,
// whatever the network does, and looks for a newer one meanwhile. Resolves
// to whether the program of this page may start.
async function startWithStoredBuild() {
  if (inlineProgram || !('serviceWorker' in navigator)) return true;
  const workers = navigator.serviceWorker;
  if (!workers.controller) {
    whenStarted.then(() => workers.register('service-worker.js'))
      .catch((error) => console.warn(`Flipora will not play offline: ${error.message}`));
    return true;
  }
  if (!(await takeWaitingBuild(workers))) return false;
  whenStarted.then(() => lookForNewerBuild(workers));
  return true;
}

function startProgram() {
  if (load) {
    load.start();
    return;
  }
  const program = document.createElement('script');
  program.onerror = () => fail('Flipora could not be loaded.');
  if (inlineProgram) program.textContent = inlineProgram.textContent;
  else program.src = 'flipora.js';
  document.body.appendChild(program);
}

if (typeof WebAssembly !== 'object') {
  fail('This browser cannot run Flipora: it has no WebAssembly.');
} else {
  // Without a worker the game still plays, only not offline.
  startWithStoredBuild()
    .catch((error) => {
      console.warn(`Flipora will not play offline: ${error.message}`);
      return true;
    })
    .then((start) => start && startProgram());
}
