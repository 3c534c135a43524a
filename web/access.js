// SPDX-License-Identifier: GPL-3.0-or-later
// The game for a screen reader and for the keyboard alone. Over the canvas
// lies #access, which takes no pointer events, so the mouse and touch play
// on the canvas as before: a grid of the board's 8 x 8 cells named in
// Reversi notation (columns a to h from the left, rows 1 to 8 from the
// top), the status bar's controls as buttons in a toolbar, and a polite
// log that tells each move, pass and result in words.
//
// The program tells this page what it shows (Module.flipDescribe, called
// from src/platform/browser.cpp): where the board and the bar's controls
// stand on its screen, the position with the side to move and its legal
// cells, the last move, the players, and each move, pass and result in the
// order they happen. The page reads nothing from pixels or captions. It
// keeps the last position, and the log keeps every event as a line of its
// own, so that a move the computer answers at once is not lost under the
// answer. A key that stands for a click (Enter or Space on a cell or a
// button) becomes that click: a move, a press and a release of the mouse
// at the place on the canvas, as emscripten's SDL reads them. Every other
// key pressed here goes on to the canvas, where the program reads its own
// keys (Escape, the quit keys) as before.
'use strict';

{
  const canvas = document.getElementById('canvas');
  const access = document.getElementById('access');
  const board = document.getElementById('board');
  const told = document.getElementById('told');
  const buttons = {
    firstKind: document.getElementById('first-kind'),
    start: document.getElementById('start'),
    secondKind: document.getElementById('second-kind'),
    score: document.getElementById('score'),
    again: document.getElementById('again'),
  };
  // The log keeps this many lines; older ones go.
  const toldLines = 64;
  // The empty lines at its end.
  const emptyLines = 16;

  const sideNames = { 1: 'Dark', '-1': 'Light' };
  const contents = { 0: 'empty', 1: 'dark', '-1': 'light' };
  const columns = 'abcdefgh';

  let places = null;
  let view = null;
  // The focused cell of the grid, which alone of the cells takes Tab.
  let focusX = 3;
  let focusY = 3;
  // Whether the player's focus is in #access (it stays so while the
  // element that has it is hidden).
  let focusInside = false;

  const cellName = (x, y) => `${columns[x]}${y + 1}`;
  const cellAt = (x, y) => board.children[y].children[x];
  const percent = (part, whole) => `${(100 * part) / whole}%`;

  function playerText(looksAhead) {
    if (looksAhead === 0) return 'person';
    return `computer, looks ${looksAhead} ${looksAhead === 1 ? 'move' : 'moves'} ahead`;
  }

  function counts(cells) {
    return {
      1: cells.filter((cell) => cell === 1).length,
      '-1': cells.filter((cell) => cell === -1).length,
    };
  }

  function resultText(first, second) {
    if (first === second) return `A draw, ${first} to ${second}.`;
    const winner = first > second ? 1 : -1;
    return `${sideNames[winner]} wins, ${Math.max(first, second)} to ${Math.min(first, second)}.`;
  }

  function scoreText() {
    const count = counts(view.cells);
    const score = `Dark ${count[1]}, light ${count['-1']}.`;
    if (view.phase === 'turn') return `${score} ${sideNames[view.side]} to move.`;
    if (view.phase === 'result') return resultText(count[1], count['-1']);
    return `${score} The title menu: dark is ${playerText(view.looksAhead[0])}, light is ${playerText(view.looksAhead[1])}.`;
  }

  // Adds a line to the log, which the screen reader tells once. The log
  // ends with empty lines made well ahead, and a new line is written into
  // the first of them, so the screen reader hears of each line as text
  // added to a line of its own. Orca drops an event when a newer one of the
  // same kind comes from the same element before it got to the first, and
  // reads a line when it gets to its event, not as it was: lines added to
  // the log itself all come from the log, so a move and the computer's
  // answer a few milliseconds later would lose the move, or tell the
  // answer twice, before and after the move. Lines are written one a
  // frame: within one frame Firefox tells the changes in an order of its
  // own.
  const waiting = [];
  function tell(text) {
    waiting.push(text);
    if (waiting.length === 1) writeWaiting();
  }

  function writeWaiting() {
    told.querySelector('p:empty').textContent = waiting[0];
    told.appendChild(document.createElement('p'));
    while (told.childElementCount > toldLines + emptyLines) told.firstElementChild.remove();
    requestAnimationFrame(() => setTimeout(() => {
      waiting.shift();
      if (waiting.length > 0) writeWaiting();
    }));
  }

  for (let i = 0; i < emptyLines; ++i) told.appendChild(document.createElement('p'));

  // The grid, built once: 8 rows of 8 cells.
  function buildBoard(cells) {
    board.style.width = percent(cells * places.cellSize, places.width);
    board.style.height = percent(cells * places.cellSize, places.height);
    for (let y = 0; y < cells; ++y) {
      const row = document.createElement('div');
      row.setAttribute('role', 'row');
      row.style.top = percent(y, cells);
      row.style.height = percent(1, cells);
      for (let x = 0; x < cells; ++x) {
        const cell = document.createElement('div');
        cell.setAttribute('role', 'gridcell');
        cell.tabIndex = -1;
        cell.style.left = percent(x, cells);
        cell.style.width = percent(1, cells);
        cell.dataset.x = x;
        cell.dataset.y = y;
        row.appendChild(cell);
      }
      board.appendChild(row);
    }
    cellAt(focusX, focusY).tabIndex = 0;
  }

  function placeButton(button, [begin, end], top, height) {
    button.style.left = percent(begin, places.width);
    button.style.width = percent(end - begin, places.width);
    button.style.top = percent(top, places.height);
    button.style.height = percent(height, places.height);
  }

  // #access over the canvas, wherever the page's layout puts the canvas.
  function followCanvas() {
    access.style.left = `${canvas.offsetLeft}px`;
    access.style.top = `${canvas.offsetTop}px`;
    access.style.width = `${canvas.offsetWidth}px`;
    access.style.height = `${canvas.offsetHeight}px`;
  }

  function showScreen(screen) {
    places = screen;
    if (board.childElementCount === 0) buildBoard(screen.boardCells);
    const { barY, barHeight } = screen;
    placeButton(buttons.firstKind, screen.firstKind, barY, barHeight);
    placeButton(buttons.start, screen.start, barY, barHeight);
    placeButton(buttons.secondKind, screen.secondKind, barY, barHeight);
    placeButton(buttons.score, screen.start, barY, barHeight);
    placeButton(buttons.again, [0, screen.width], barY, barHeight);
    followCanvas();
  }

  // Only a name that changed is written: a screen reader has each change
  // to go through, and Orca drops events when too many wait.
  function nameCell(cell, name) {
    if (cell.getAttribute('aria-label') !== name) cell.setAttribute('aria-label', name);
  }

  function nameCells() {
    const last = view.last;
    for (let y = 0; y < places.boardCells; ++y) {
      for (let x = 0; x < places.boardCells; ++x) {
        const index = x * places.boardCells + y;
        const parts = [cellName(x, y), contents[view.cells[index]]];
        if (view.legal[index]) parts.push('legal move');
        if (last && last.x === x && last.y === y) parts.push('last move');
        nameCell(cellAt(x, y), parts.join(', '));
      }
    }
  }

  function nameButtons() {
    buttons.firstKind.setAttribute('aria-label', `Dark: ${playerText(view.looksAhead[0])}. Change`);
    buttons.secondKind.setAttribute('aria-label', `Light: ${playerText(view.looksAhead[1])}. Change`);
    buttons.score.setAttribute('aria-label', scoreText());
    buttons.again.setAttribute('aria-label', `${scoreText()} Back to the title menu`);
    const menu = view.phase === 'menu';
    buttons.firstKind.hidden = !menu;
    buttons.start.hidden = !menu;
    buttons.secondKind.hidden = !menu;
    buttons.score.hidden = view.phase !== 'turn';
    buttons.again.hidden = view.phase !== 'result';
  }

  // When a game starts the focus goes to the grid, and when the title menu
  // comes back to its start button; focus that the hiding of its element
  // took away goes the same way. Only focus that was here moves.
  function keepFocus(previousPhase) {
    if (!focusInside) return;
    const held = document.activeElement;
    const lost = !held || held === document.body || !access.contains(held) || held.closest('[hidden]') !== null;
    if (!lost && view.phase === previousPhase) return;
    if (view.phase === 'menu') buttons.start.focus();
    else if (view.phase === 'turn' && (lost || previousPhase === 'menu')) cellAt(focusX, focusY).focus();
    else if (lost) buttons.again.focus();
  }

  function showPosition(position) {
    const previousPhase = view && view.phase;
    view = position;
    access.hidden = false;
    nameCells();
    nameButtons();
    keepFocus(previousPhase);
  }

  function showEvent(event) {
    if (event.type === 'move') {
      tell(`${sideNames[event.side]} plays ${cellName(event.x, event.y)} and flips ${event.flipped}.`);
    } else if (event.type === 'pass') {
      tell(`${sideNames[event.side]} passes.`);
    } else if (event.type === 'result') {
      tell(resultText(event.first, event.second));
    }
  }

  // A click at the screen's pixel (x, y), as the mouse makes it.
  function clickAt(x, y) {
    const box = canvas.getBoundingClientRect();
    const at = {
      clientX: box.left + ((x + 0.5) * box.width) / places.width,
      clientY: box.top + ((y + 0.5) * box.height) / places.height,
      bubbles: true,
      cancelable: true,
      view: window,
    };
    canvas.dispatchEvent(new MouseEvent('mousemove', at));
    canvas.dispatchEvent(new MouseEvent('mousedown', { ...at, button: 0, buttons: 1 }));
    canvas.dispatchEvent(new MouseEvent('mouseup', { ...at, button: 0, buttons: 0 }));
  }

  const middle = ([begin, end]) => Math.floor((begin + end) / 2);
  const barMiddle = () => places.barY + Math.floor(places.barHeight / 2);

  // Enter or Space on a cell: on a person's turn the click on it, which
  // places a disc where that is legal; on the result the click that leads
  // back to the title menu.
  function useCell(x, y) {
    if (!view) return;
    if (view.phase === 'result') {
      clickAt(middle([0, places.width]), barMiddle());
    } else if (view.phase === 'turn' && view.personWaits) {
      const index = x * places.boardCells + y;
      if (!view.legal[index]) {
        tell(`${cellName(x, y)} is not a legal move.`);
        return;
      }
      // The program says again when it waits for the next move.
      view.personWaits = false;
      clickAt(x * places.cellSize + places.cellSize / 2, y * places.cellSize + places.cellSize / 2);
    } else if (view.phase === 'turn') {
      tell(`${sideNames[view.side]} is thinking.`);
    }
  }

  function moveFocus(x, y) {
    const last = places.boardCells - 1;
    const nextX = Math.max(0, Math.min(last, x));
    const nextY = Math.max(0, Math.min(last, y));
    cellAt(focusX, focusY).tabIndex = -1;
    focusX = nextX;
    focusY = nextY;
    const cell = cellAt(focusX, focusY);
    cell.tabIndex = 0;
    cell.focus();
  }

  // The grid's keys; false for a key that is not the grid's.
  function gridKey(event) {
    const last = places.boardCells - 1;
    switch (event.key) {
    case 'ArrowLeft': moveFocus(focusX - 1, focusY); return true;
    case 'ArrowRight': moveFocus(focusX + 1, focusY); return true;
    case 'ArrowUp': moveFocus(focusX, focusY - 1); return true;
    case 'ArrowDown': moveFocus(focusX, focusY + 1); return true;
    case 'Home': moveFocus(0, event.ctrlKey ? 0 : focusY); return true;
    case 'End': moveFocus(last, event.ctrlKey ? last : focusY); return true;
    case 'Enter': case ' ': useCell(focusX, focusY); return true;
    case 's': case 'S': tell(scoreText()); return true;
    default: return false;
    }
  }

  const ownKeys = new Set(['Tab', 'Enter', ' ', 'ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown', 'Home', 'End', 's', 'S']);

  // A key pressed here that the page does not use goes on to the canvas,
  // with what emscripten's SDL reads of it.
  function forward(event) {
    const copy = new KeyboardEvent(event.type, {
      key: event.key, code: event.code, location: event.location, bubbles: true, cancelable: true,
      altKey: event.altKey, ctrlKey: event.ctrlKey, shiftKey: event.shiftKey, metaKey: event.metaKey,
    });
    for (const name of ['keyCode', 'which']) Object.defineProperty(copy, name, { value: event[name] });
    canvas.dispatchEvent(copy);
  }

  // Emscripten's SDL keeps Tab from leaving the canvas, which would trap
  // the keyboard there; the game has no use for Tab, so SDL does not get it.
  for (const type of ['keydown', 'keyup']) {
    canvas.addEventListener(type, (event) => {
      if (event.key === 'Tab') event.stopImmediatePropagation();
    });
  }

  board.addEventListener('keydown', (event) => {
    if (!places || event.altKey || event.metaKey) return;
    if (gridKey(event)) event.preventDefault();
  });
  board.addEventListener('focusin', (event) => {
    const cell = event.target.closest('[role="gridcell"]');
    if (cell && (Number(cell.dataset.x) !== focusX || Number(cell.dataset.y) !== focusY)) {
      moveFocus(Number(cell.dataset.x), Number(cell.dataset.y));
    }
  });
  for (const type of ['keydown', 'keyup']) {
    access.addEventListener(type, (event) => {
      const used = ownKeys.has(event.key) && !event.altKey && !event.metaKey;
      if (!used) forward(event);
    });
  }
  access.addEventListener('focusin', () => { focusInside = true; });
  access.addEventListener('focusout', (event) => {
    if (event.relatedTarget && !access.contains(event.relatedTarget)) focusInside = false;
  });

  buttons.firstKind.addEventListener('click', () => clickAt(middle(places.firstKind), barMiddle()));
  buttons.start.addEventListener('click', () => clickAt(middle(places.start), barMiddle()));
  buttons.secondKind.addEventListener('click', () => clickAt(middle(places.secondKind), barMiddle()));
  buttons.again.addEventListener('click', () => clickAt(middle([0, places.width]), barMiddle()));
  buttons.score.addEventListener('click', () => tell(scoreText()));

  new ResizeObserver(followCanvas).observe(canvas);
  window.addEventListener('resize', followCanvas);

  const module = window.Module;
  const plainExit = module.onExit;
  module.onExit = (status) => {
    access.hidden = true;
    if (plainExit) plainExit(status);
  };
  module.flipDescribe = { screen: showScreen, position: showPosition, event: showEvent };
}
