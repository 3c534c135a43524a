// SPDX-License-Identifier: GPL-3.0-or-later
// The loading of Flipora's program, from the page's first moment: the
// build puts this script inline at the top of the page, so that nothing
// (a style sheet, the page's other scripts, their round trips) holds it up.
// It asks for the program's three files at once and works on each as it
// arrives: the WebAssembly (flipora.wasm) is compiled while it downloads,
// the images' package (flipora.data, six PNG files one after the other) is
// cut into its images, which the browser decodes off the page's thread,
// and the program's script (flipora.js) runs as soon as it is there. The
// program then waits until the page (page.js) lets it start, and until
// its code and package are in; each image only when the program loads it.
// The program finds the package in Module.imagePackage, its bytes, and the
// pictures decoded from it in Module.imagePictures
// (src/gfx/image_file_browser.cpp).
//
// It hands over to page.js through window.fliporaLoad: the bytes that
// have arrived of the files and how many they have in all, with the
// function to call as more arrive; the promise that fails when anything
// fails to load; and start(), which lets the program start. Emscripten's
// runtime reads window.Module, which this script creates and page.js
// completes. The single-file edition, which carries everything inside its
// program, goes without this script, and so does a browser without fetch.
'use strict';

if (window.fetch && typeof WebAssembly === 'object') {
  const load = window.fliporaLoad = { arrived: 0, total: 0, onprogress: null, start: null, failure: null };
  let failWith;
  load.failure = new Promise((resolve, reject) => {
    failWith = reject;
  });
  // page.js reports a failure; until it runs, the failure waits for it.
  load.failure.catch(() => {});
  const allowed = new Promise((resolve) => {
    load.start = resolve;
  });

  // The program's script first, and as urgently as the rest: it is the
  // longest to make ready (the browser parses it as it arrives), and a
  // script added by a script would otherwise come last. A page of the
  // stored build asks for it under an address of its own, which the
  // service worker answers as flipora.js: WebKit keeps the last pages'
  // scripts in memory, and would give the page an older build's program,
  // without asking the worker, after a newer one took over.
  const stored = navigator.serviceWorker && navigator.serviceWorker.controller;
  const program = document.createElement('script');
  program.src = stored ? `flipora.js?start=${Date.now()}` : 'flipora.js';
  program.fetchPriority = 'high';
  program.onerror = () => failWith(new Error('flipora.js'));
  document.head.appendChild(program);

  // `file` from the server (or the stored build), its bytes counted as they
  // arrive; fails for anything but a whole answer.
  const counted = (file) => fetch(file).then((response) => {
    if (!response.ok) throw new Error(`${file}: ${response.status}`);
    const size = Number(response.headers.get('Content-Length'));
    if (!response.body || !(size > 0) || typeof TransformStream !== 'function') return response;
    load.total += size;
    const counter = new TransformStream({
      transform(chunk, controller) {
        load.arrived += chunk.byteLength;
        if (load.onprogress) load.onprogress();
        controller.enqueue(chunk);
      },
    });
    return new Response(response.body.pipeThrough(counter), { headers: response.headers });
  });

  // Compiling while the bytes arrive needs the server to call the file
  // application/wasm; without that, the whole file is compiled at once.
  const code = counted('flipora.wasm').then((response) =>
    WebAssembly.compileStreaming && /^application\/wasm\b/.test(response.headers.get('Content-Type'))
      ? WebAssembly.compileStreaming(response)
      : response.arrayBuffer().then((bytes) => WebAssembly.compile(bytes)));

  // A PNG file decoded by the browser exactly as the file holds it
  // (without colour management or premultiplied alpha): a video frame from
  // an ImageDecoder, several times quicker, or else a bitmap.
  const decodeOptions = { premultiplyAlpha: 'none', colorSpaceConversion: 'none' };
  const canDecode = typeof ImageDecoder === 'function' || typeof createImageBitmap === 'function';
  const decode = typeof ImageDecoder === 'function'
    ? (bytes) => {
      const decoder = new ImageDecoder({ data: bytes, type: 'image/png', ...decodeOptions });
      // A file that fails to decode fails these too, and only decode()'s
      // failure is anyone's to handle.
      decoder.completed.catch(() => {});
      decoder.tracks.ready.catch(() => {});
      return decoder.decode().then((result) => result.image).finally(() => decoder.close());
    }
    : (bytes) => createImageBitmap(new Blob([bytes], { type: 'image/png' }), decodeOptions);

  // Where each PNG file of the package starts and ends: its 8-byte
  // signature and the chunks that follow, each a 4-byte length, a 4-byte
  // type, the data and a 4-byte checksum, up to the chunk IEND.
  const pngFiles = (bytes) => {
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
  };

  // The package's pictures, by where their files start in it: the promise
  // of each while the browser decodes it, the picture once decoded. The
  // smallest first, so that most pictures are ready soonest: the board's,
  // which the program shows first, are the smallest files. A file that
  // fails to decode is left out, for the program's own decoder.
  const pictures = new Map();
  const decodePictures = (bytes) => {
    const files = pngFiles(bytes.buffer).sort((a, b) => (a.end - a.start) - (b.end - b.start));
    for (const { start, end } of files) {
      pictures.set(start, decode(bytes.subarray(start, end)).then((picture) => {
        pictures.set(start, picture);
      }, (error) => {
        pictures.delete(start);
        console.warn(`the image at ${start} in flipora.data is decoded by the program: ${error.message}`);
      }));
    }
  };
  const programPackage = counted('flipora.data').then((response) => response.arrayBuffer()).then((buffer) => {
    const bytes = new Uint8Array(buffer);
    if (canDecode) decodePictures(bytes);
    return bytes;
  });

  // The program's index of the package, in flipora.js, says how long the
  // package must be.
  const packageFor = (bytes, files) => {
    const size = files.reduce((sum, [, fileSize]) => sum + fileSize, 0);
    if (bytes.byteLength !== size) throw new Error('flipora.data is not the package of this flipora.js');
    return bytes;
  };

  // The code is instantiated with the imports that flipora.js gives as soon
  // as both are there; the runtime goes on once the page allows it and the
  // package is in.
  window.Module = {
    imagePictures: pictures,
    instantiateWasm: (imports, receive) => {
      code.then((compiled) => WebAssembly.instantiate(compiled, imports))
        .then((instance) => Promise.all([programPackage, allowed]).then(([bytes]) => {
          window.Module.imagePackage = packageFor(bytes, window.Module.imageFiles);
          receive(instance);
        }))
        .catch(failWith);
      return {};
    },
  };
  code.catch(failWith);
  programPackage.catch(failWith);
}
