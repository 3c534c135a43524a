// SPDX-License-Identifier: GPL-3.0-or-later
// The page's side of Flipora in the browser: it sizes the canvas, shows the
// loading indicator while the program's files arrive, hands the canvas and
// the keyboard to emscripten's SDL, and replaces the canvas with a message
// when the browser lacks WebAssembly, when a file fails to load and when
// the program ends. It gives touch screens, which have no Escape key, a way
// back from a game to the title menu: a button, and the system's back
// navigation. It compiles the program's code and decodes its images while
// they arrive, and starts it as soon as they are there. It registers the
// service worker that keeps the files for playing offline; a page of the
// stored build moves to a newer one that the worker stored at an earlier
// visit before the program starts, and looks for the next one in the
// background. The program itself is flipora.js with flipora.wasm and the
// images in flipora.data; in the single-file edition it is the text of the
// page's #program element, with everything inside, and there is no service
// worker.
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

// The program's files are fetched from the page's first moment: the first
// script of index.html preloads flipora.js and asks for the WebAssembly
// and the images' package (flipora.data), which this script takes over. The
// WebAssembly is compiled while it arrives; the package, six PNG files one
// after the other, is cut into its images, which the browser decodes off
// the page's thread, exactly as the files hold them (without colour
// management or premultiplied alpha), while the code compiles. flipora.js
// runs once the package is there, and takes the package, the compiled code
// and the decoded images (Module.preloadedImages) from here. An image that
// fails to decode is left to the program's own decoder. The single-file
// edition carries all of them inside its program.
const programCode = inlineProgram ? null : fetchProgramCode();
const programPackage = inlineProgram ? null : fetchProgramPackage();
// The package as it arrived, and its images being decoded, by where they
// start in it.
let packageBytes = null;
const earlyPictures = new Map();

// The bytes that have arrived of each file the page fetches, and how many
// each has in all, for the loading indicator.
const downloads = new Map();

function showProgress() {
  let arrived = 0;
  let total = 0;
  for (const file of downloads.values()) {
    arrived += file.arrived;
    total += file.total;
  }
  progress.textContent = total > 0 ? ` ${Math.min(100, Math.round((100 * arrived) / total))}%` : '';
}

// `file` from the server (or the stored build), its bytes counted as they
// arrive; fails for anything but a whole answer.
function fetchOk(file) {
  const early = window.fliporaDownloads && window.fliporaDownloads[file];
  return (early || fetch(file)).then((response) => {
    if (!response.ok) throw new Error(`${file}: ${response.status}`);
    const total = Number(response.headers.get('Content-Length'));
    if (!response.body || !(total > 0) || typeof TransformStream !== 'function') return response;
    const count = { arrived: 0, total };
    downloads.set(file, count);
    const counter = new TransformStream({
      transform(chunk, controller) {
        count.arrived += chunk.byteLength;
        showProgress();
        controller.enqueue(chunk);
      },
    });
    return new Response(response.body.pipeThrough(counter), { headers: response.headers });
  });
}

function fetchProgramCode() {
  return fetchOk('flipora.wasm').then((response) => {
    const copy = response.clone();
    const whole = () => copy.arrayBuffer().then((bytes) => WebAssembly.compile(bytes));
    // Compiling while the bytes arrive needs the server to call the file
    // application/wasm; without that, the whole file is compiled at once.
    return WebAssembly.compileStreaming ? WebAssembly.compileStreaming(response).catch(whole) : whole();
  });
}

function fetchProgramPackage() {
  return fetchOk('flipora.data').then((response) => response.arrayBuffer()).then((bytes) => {
    decodeEarly(bytes);
    return bytes;
  });
}

const decode = (bytes) => createImageBitmap(new Blob([bytes], { type: 'image/png' }),
  { premultiplyAlpha: 'none', colorSpaceConversion: 'none' });

// Where each PNG file of the package starts and ends: a file is its
// 8-byte signature and the chunks that follow, each a 4-byte length, a
// 4-byte type, the data and a 4-byte checksum, up to the chunk IEND.
function pngFiles(bytes) {
  const view = new DataView(bytes);
  const files = [];
  let start = 0;
  while (start + 8 <= bytes.byteLength && view.getUint32(start) === 0x89504e47) {
    let at = start + 8;
    let type = 0;
    while (at + 12 <= bytes.byteLength && type !== 0x49454e44) {
      type = view.getUint32(at + 4);
      at += 12 + view.getUint32(at);
    }
    if (type !== 0x49454e44 || at > bytes.byteLength) break;
    files.push({ start, end: at });
    start = at;
  }
  return files;
}

function decodeEarly(bytes) {
  packageBytes = bytes;
  if (typeof createImageBitmap !== 'function') return;
  for (const { start, end } of pngFiles(bytes)) {
    earlyPictures.set(start, decode(new Uint8Array(bytes, start, end - start)));
  }
}

const imagePlugin = {
  canHandle: (name) => /\.png$/i.test(name),
  handle: (bytes, name, onload) => {
    const early = bytes.buffer === packageBytes ? earlyPictures.get(bytes.byteOffset) : undefined;
    Promise.resolve()
      .then(() => early || decode(bytes))
      .then((picture) => {
        window.Module.preloadedImages[name] = picture;
      }, (error) => console.warn(`${name} is decoded by the program: ${error.message}`))
      .then(() => onload(bytes));
  },
};

window.Module = {
  preloadPlugins: typeof createImageBitmap === 'function' ? [imagePlugin] : [],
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
};
if (!inlineProgram) {
  // The code compiled here is instantiated with the imports that flipora.js
  // gives; flipora.js asks for the package once, when it starts, and runs
  // only once the package is here.
  window.Module.instantiateWasm = (imports, receive) => {
    programCode.then((code) => WebAssembly.instantiate(code, imports))
      .then((instance) => receive(instance), () => fail('Flipora could not be loaded.'));
    return {};
  };
  window.Module.getPreloadedPackage = () => packageBytes;
}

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
  playing = scoreCaption.test(document.querySelector('title').textContent);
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
new MutationObserver(followCaption).observe(document.querySelector('title'), { childList: true, characterData: true, subtree: true });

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
  const program = document.createElement('script');
  program.onerror = () => fail('Flipora could not be loaded.');
  if (inlineProgram) {
    program.textContent = inlineProgram.textContent;
    document.body.appendChild(program);
    return;
  }
  program.src = (window.fliporaDownloads && window.fliporaDownloads.program) || 'flipora.js';
  programPackage.then(() => document.body.appendChild(program), () => fail('Flipora could not be loaded.'));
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
