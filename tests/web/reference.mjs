// SPDX-License-Identifier: GPL-3.0-or-later
// What the game must show, worked out here from the rules and the game's
// images rather than taken from the program: the rules of Reversi and a
// referee that follows a game line by line from the page's live log; the
// pixels that the bitmap font (data/img/font.png) puts on the screen for a
// text; and which status-bar slot is lit, told from the bar's plain and
// lit images (data/img/statusbar.png). A board is board[x][y]: 0 empty,
// 1 dark (the first side), -1 light (the second). Pictures are RGBA
// buffers of the game's 320 x 360 screen, as harness.canvasPixels reads
// them.
import assert from 'node:assert/strict';
import { image } from './harness.mjs';

export const columns = 'abcdefgh';
export const cellName = (x, y) => `${columns[x]}${y + 1}`;
export const sideName = { 1: 'Dark', '-1': 'Light' };
const content = { 0: 'empty', 1: 'dark', '-1': 'light' };

const steps = [[-1, -1], [-1, 0], [-1, 1], [0, -1], [0, 1], [1, -1], [1, 0], [1, 1]];
const onBoard = (x, y) => x >= 0 && x < 8 && y >= 0 && y < 8;

// The discs that `side` turns by placing one on (x, y): none where it may
// not place one.
export function flips(board, x, y, side) {
  if (board[x][y] !== 0) return [];
  const turned = [];
  for (const [dx, dy] of steps) {
    const run = [];
    let cx = x + dx;
    let cy = y + dy;
    while (onBoard(cx, cy) && board[cx][cy] === -side) {
      run.push([cx, cy]);
      cx += dx;
      cy += dy;
    }
    if (run.length > 0 && onBoard(cx, cy) && board[cx][cy] === side) turned.push(...run);
  }
  return turned;
}

// The names of the cells where `side` may place a disc, sorted.
export function legalCells(board, side) {
  const cells = [];
  for (let y = 0; y < 8; ++y) for (let x = 0; x < 8; ++x) if (flips(board, x, y, side).length > 0) cells.push(cellName(x, y));
  return cells.sort();
}

export function initialBoard() {
  const board = Array.from({ length: 8 }, () => new Array(8).fill(0));
  board[3][3] = 1;
  board[4][4] = 1;
  board[3][4] = -1;
  board[4][3] = -1;
  return board;
}

export const countOf = (board, side) => board.flat().filter((cell) => cell === side).length;

// A game followed line by line from the live log: each line must be what
// the rules allow next. `passes` keeps how many moves had been played at
// each pass, with the side that passed.
export class Referee {
  constructor() {
    this.board = initialBoard();
    this.side = 1;
    this.over = false;
    this.last = null;
    this.moves = 0;
    this.passes = [];
  }

  hear(line) {
    assert.ok(!this.over, `"${line}" after the result`);
    const move = /^(Dark|Light) plays ([a-h])([1-8]) and flips (\d+)\.$/.exec(line);
    const pass = /^(Dark|Light) passes\.$/.exec(line);
    const result = /^(?:(Dark|Light) wins|A draw), (\d+) to (\d+)\.$/.exec(line);
    if (move) {
      assert.equal(move[1], sideName[this.side], `"${line}": it is ${sideName[this.side]}'s turn`);
      const x = columns.indexOf(move[2]);
      const y = Number(move[3]) - 1;
      const turned = flips(this.board, x, y, this.side);
      assert.ok(turned.length > 0, `"${line}": not a legal move`);
      assert.equal(Number(move[4]), turned.length, `"${line}": the move flips ${turned.length}`);
      this.board[x][y] = this.side;
      for (const [fx, fy] of turned) this.board[fx][fy] = this.side;
      this.last = cellName(x, y);
      this.side = -this.side;
      ++this.moves;
    } else if (pass) {
      assert.equal(pass[1], sideName[this.side], `"${line}": it is ${sideName[this.side]}'s turn`);
      assert.deepEqual(legalCells(this.board, this.side), [], `"${line}": a legal move was left`);
      assert.notDeepEqual(legalCells(this.board, -this.side), [], `"${line}": neither side can move, the game is over`);
      this.passes.push({ after: this.moves, side: sideName[this.side] });
      this.side = -this.side;
    } else if (result) {
      assert.deepEqual([legalCells(this.board, 1), legalCells(this.board, -1)], [[], []], `"${line}": the game is not over`);
      assert.equal(line, this.resultLine());
      this.over = true;
    } else {
      assert.fail(`the log says "${line}"`);
    }
  }

  // The line that tells the result of the board as it is.
  resultLine() {
    const dark = countOf(this.board, 1);
    const light = countOf(this.board, -1);
    if (dark === light) return `A draw, ${dark} to ${light}.`;
    return `${dark > light ? 'Dark' : 'Light'} wins, ${Math.max(dark, light)} to ${Math.min(dark, light)}.`;
  }

  // The names that the cells must have now; `legal` on a person's turn.
  names(legal) {
    const allowed = new Set(legal ? legalCells(this.board, this.side) : []);
    const rows = [];
    for (let y = 0; y < 8; ++y) {
      const row = [];
      for (let x = 0; x < 8; ++x) {
        const parts = [cellName(x, y), content[this.board[x][y]]];
        if (allowed.has(cellName(x, y))) parts.push('legal move');
        if (this.last === cellName(x, y)) parts.push('last move');
        row.push(parts.join(', '));
      }
      rows.push(row);
    }
    return rows;
  }
}

// The font: its image's top row marks the glyphs' bounds with runs of
// magenta; glyph k (character 33 + k) lies between run k and run k + 1,
// its body starting at the end of run k, and is drawn from the middle of
// run k to the middle of run k + 1, without the pixels of the colour of
// the image's bottom-left pixel. A blank moves the pen by half the image's
// height.
let fontCache;
function font() {
  if (fontCache) return fontCache;
  const { width, height, pixels } = image('font.png');
  const at = (x, y) => pixels.readUIntBE(3 * (y * width + x), 3);
  const runs = [];
  for (let x = 0; x < width; ++x) {
    if (at(x, 0) !== 0xff00ff) continue;
    const start = x;
    while (x < width && at(x, 0) === 0xff00ff) ++x;
    runs.push([start, x]);
  }
  fontCache = { width, height, at, runs, key: at(0, height - 1) };
  return fontCache;
}

// The pixels that `text` puts on the screen, centred on column centreX
// with its middle row on row centreY: a Map from y * 320 + x to the
// colour 0xRRGGBB.
export function textPixels(text, centreX, centreY) {
  const { height, at, runs, key } = font();
  const glyphs = [...text].map((character) => character.charCodeAt(0) - 33);
  const advance = (k) => (k < 0 ? Math.floor(height / 2) : runs[k + 1][0] - runs[k][1]);
  const width = glyphs.reduce((sum, k) => sum + advance(k), 0);
  let pen = centreX - Math.trunc(width / 2);
  const top = centreY - Math.trunc(height / 2);
  const drawn = new Map();
  for (const k of glyphs) {
    if (k >= 0) {
      const [[a, b], [c, d]] = [runs[k], runs[k + 1]];
      const from = Math.floor((a + b) / 2);
      const left = Math.floor((2 * pen - (b - a)) / 2);
      for (let sx = from; sx < Math.floor((c + d) / 2); ++sx) {
        for (let sy = 1; sy < height; ++sy) {
          if (at(sx, sy) !== key) drawn.set((top + sy - 1) * 320 + left + sx - from, at(sx, sy));
        }
      }
    }
    pen += advance(k);
  }
  return drawn;
}

// How many of the pixels that `text` draws the picture does not show
// (each channel within `tolerance`), and how many it draws.
export function textMisses(picture, text, centreX, centreY, tolerance = 8) {
  let misses = 0;
  const drawn = textPixels(text, centreX, centreY);
  for (const [at, colour] of drawn) {
    const rgb = [colour >> 16, (colour >> 8) & 0xff, colour & 0xff];
    if (rgb.some((value, c) => Math.abs(value - picture[4 * at + c]) > tolerance)) ++misses;
  }
  return { misses, of: drawn.size };
}

// Which of the status bar's two slots (0 the first side's, left; 1 the
// second's, right) shows the lit bar behind its icon: of the slot's pixels
// where the plain and the lit bar differ, more show the lit one. Resolves
// to [first lit, second lit].
export function litSlots(picture) {
  const { pixels } = image('statusbar.png');
  const bar = (y, x) => pixels.readUIntBE(3 * (y * 320 + x), 3);
  const near = (a, b) => [16, 8, 0].every((shift) => Math.abs(((a >> shift) & 0xff) - ((b >> shift) & 0xff)) <= 8);
  return [0, 240].map((x0) => {
    let lit = 0;
    let plain = 0;
    for (let y = 0; y < 40; ++y) {
      for (let x = x0; x < x0 + 80; ++x) {
        const at = 4 * ((320 + y) * 320 + x);
        const shown = (picture[at] << 16) | (picture[at + 1] << 8) | picture[at + 2];
        const [p, l] = [bar(y, x), bar(40 + y, x)];
        if (near(p, l)) continue;
        if (near(shown, l)) ++lit;
        else if (near(shown, p)) ++plain;
      }
    }
    return lit > plain;
  });
}

const channelsNear = (picture, at, colour, tolerance = 8) =>
  [colour >> 16, (colour >> 8) & 0xff, colour & 0xff].every((value, c) => Math.abs(value - picture[at + c]) <= tolerance);

// Whether the slot (0 left, 1 right) of the status bar shows the 80 x 40
// sprite of data/img/players.png at column `column`, row `row`: every
// pixel of it but the magenta ones.
export function spriteShown(picture, slot, column, row) {
  const { width, pixels } = image('players.png');
  for (let y = 0; y < 40; ++y) {
    for (let x = 0; x < 80; ++x) {
      const colour = pixels.readUIntBE(3 * ((40 * row + y) * width + 80 * column + x), 3);
      if (colour !== 0xff00ff && !channelsNear(picture, 4 * ((320 + y) * 320 + 240 * slot + x), colour)) return false;
    }
  }
  return true;
}

// Whether the sprites of players.png at column `column`, rows a and b are
// the same picture.
export function sameSprites(column, a, b) {
  const { width, pixels } = image('players.png');
  for (let y = 0; y < 40; ++y) {
    const row = (r) => pixels.subarray(3 * ((40 * r + y) * width + 80 * column), 3 * ((40 * r + y) * width + 80 * column + 80));
    if (!row(a).equals(row(b))) return false;
  }
  return true;
}

// The only one of `candidates` for which `shown` is true, or -1.
function onlyOne(candidates, shown) {
  const found = candidates.filter(shown);
  return found.length === 1 ? found[0] : -1;
}

// The kind whose icon the slot shows: the column of players.png (0 a
// person, then the computer looking 1, 4 and 6 moves ahead) whose top
// sprite it shows; -1 for none, or more than one.
export const iconKind = (picture, slot) => onlyOne([0, 1, 2, 3], (kind) => spriteShown(picture, slot, kind, 0));

// The board that the picture shows, by the middle pixel of each cell: 1
// where it has the colour of the dark disc's middle (data/img/tiles.png),
// -1 of the light disc's, 0 of the board's background
// (data/img/background.png), and null for none of them.
export function boardShown(picture) {
  const tiles = image('tiles.png');
  const background = image('background.png');
  const dark = tiles.pixels.readUIntBE(3 * (20 * tiles.width + 20), 3);
  const light = tiles.pixels.readUIntBE(3 * (20 * tiles.width + 60), 3);
  return Array.from({ length: 8 }, (_, x) => Array.from({ length: 8 }, (_, y) => {
    const at = (40 * y + 20) * 320 + 40 * x + 20;
    if (channelsNear(picture, 4 * at, dark)) return 1;
    if (channelsNear(picture, 4 * at, light)) return -1;
    return channelsNear(picture, 4 * at, background.pixels.readUIntBE(3 * at, 3)) ? 0 : null;
  }));
}
