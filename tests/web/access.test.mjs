// SPDX-License-Identifier: GPL-3.0-or-later
// The game for a screen reader and the keyboard alone (web/access.js), in
// the browser engine that FLIPORA_ENGINE names (harness.mjs).
//
// In every engine, the roles and names that the engine itself computes for
// the board's cells and the bar's buttons, in the title menu and on a
// person's first turn: in Chromium from its accessibility tree (the
// DevTools protocol), in Firefox by finding each element by role and name
// in its accessibility tree (WebDriver BiDi's accessibility locator,
// through puppeteer's aria selector), in WebKit from WebDriver's "Get
// Computed Role" and "Get Computed Label" (selenium-webdriver).
//
// In Chromium: axe-core finds no WCAG 2.2 A or AA violation in the title
// menu, during a game and at its result; and a whole game against the
// computer is played with the keyboard alone, reading the board from the
// accessibility tree, checked after every move against the rules computed
// here, with every line of the live log checked against them too, one by
// one, so that a line told twice or lost fails.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { By } from 'selenium-webdriver';
import * as h from './harness.mjs';
import { Referee, cellName, countOf, flips } from './reference.mjs';

const site = h.servedSite();
const chromiumOnly = h.engine !== 'chromium' && 'the accessibility tree and axe-core are read in Chromium';

// Chromium's accessibility tree, as a screen reader gets it: the grid's
// rows of cell names, the focused node's name, the names of the buttons,
// and the live log's politeness.
async function axTree(page) {
  const cdp = page.axSession ??= await page.createCDPSession();
  const { nodes } = await cdp.send('Accessibility.getFullAXTree');
  const byId = new Map(nodes.map((node) => [node.nodeId, node]));
  const role = (node) => node.role?.value;
  const name = (node) => node.name?.value;
  // The visible children, through nodes that the tree ignores.
  const children = (node) => (node.childIds || []).map((id) => byId.get(id)).filter(Boolean)
    .flatMap((child) => (child.ignored ? children(child) : [child]));
  const grid = nodes.find((node) => !node.ignored && role(node) === 'grid');
  const rows = grid ? children(grid).filter((node) => role(node) === 'row').map((row) => children(row).map((cell) => `${role(cell)}: ${name(cell)}`)) : [];
  const property = (node, key) => node.properties?.find((p) => p.name === key)?.value.value;
  // The document has the focus too, around the element that has it.
  const focused = nodes.find((node) => !node.ignored && role(node) !== 'RootWebArea' && property(node, 'focused'));
  const buttons = nodes.filter((node) => !node.ignored && role(node) === 'button').map(name);
  const log = nodes.find((node) => !node.ignored && role(node) === 'log');
  return { rows, focused: focused && name(focused), buttons, live: log && property(log, 'live') };
}

const cellRows = (names) => names.map((row) => row.map((name) => `gridcell: ${name}`));

// Keeps every line added to the live log, in order, from now on.
async function listen(page) {
  await page.evaluate(() => {
    window.flipHeard = [];
    new MutationObserver((changes) => {
      // A line is text written into the log's last, empty line.
      for (const change of changes) for (const node of change.addedNodes) if (node.nodeType === Node.TEXT_NODE) window.flipHeard.push(node.textContent);
    }).observe(document.getElementById('told'), { childList: true, subtree: true });
  });
}

// The lines heard since the last call.
async function heard(page) {
  return page.evaluate(() => window.flipHeard.splice(0));
}

async function press(page, key, times = 1) {
  for (let i = 0; i < times; ++i) await page.keyboard.press(key);
}

// Waits until the tree shows what `ready` looks for; resolves to the tree.
async function treeWhen(page, ready, what, timeout = 60000) {
  const until = Date.now() + timeout;
  let tree;
  do {
    tree = await axTree(page);
    if (ready(tree)) return tree;
    await h.sleep(100);
  } while (Date.now() < until);
  throw new Error(`the accessibility tree never showed ${what}: ${JSON.stringify(tree)}`);
}

const personWaits = (tree) => tree.rows.flat().some((cell) => cell.endsWith(', legal move') || cell.includes(', legal move,'));
const resultShown = (tree) => tree.buttons.some((name) => name.endsWith('Back to the title menu'));

const axeTags = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa'];
const axeSource = createRequire(import.meta.url).resolve('axe-core/axe.min.js');

async function axeViolations(page) {
  if (!(await page.evaluate(() => typeof window.axe === 'object'))) await page.addScriptTag({ path: axeSource });
  const violations = await page.evaluate(async (tags) => {
    const report = await window.axe.run(document, { runOnly: { type: 'tag', values: tags } });
    return report.violations.map((v) => `${v.id}: ${v.nodes.map((node) => node.target.join(' ')).join(', ')}`);
  }, axeTags);
  return violations;
}

const menuButtons = ['Dark: person. Change', 'Start the game', 'Light: computer, looks 4 moves ahead. Change'];

test('keyboard alone: a whole game against the computer, read from the accessibility tree and the live log', { skip: chromiumOnly }, async (t) => {
  const page = await h.openMenu(site.browser, site.server.url);
  await listen(page);
  let tree = await treeWhen(page, (t) => t.buttons.includes('Start the game'), 'the title menu');
  const referee = new Referee();
  assert.deepEqual(tree.rows, cellRows(referee.names(false)));
  assert.deepEqual(tree.buttons.slice(0, 3), menuButtons);
  assert.equal(tree.live, 'polite');
  // The canvas has the keyboard; the grid takes one Tab stop, then the
  // three buttons.
  assert.equal(tree.focused, 'The Flipora board and status bar');
  await press(page, 'Tab');
  assert.equal((await axTree(page)).focused, 'd4, dark');
  await press(page, 'Tab', 3);
  tree = await axTree(page);
  assert.equal(tree.focused, menuButtons[2]);
  // The light side: computer 6, person, computer 1.
  for (const next of ['computer, looks 6 moves ahead', 'person', 'computer, looks 1 move ahead']) {
    await press(page, 'Enter');
    await treeWhen(page, (t) => t.focused === `Light: ${next}. Change`, `light as ${next}`, 10000);
  }
  await page.keyboard.down('Shift');
  await press(page, 'Tab');
  await page.keyboard.up('Shift');
  await press(page, 'Enter');
  tree = await treeWhen(page, personWaits, 'the first turn');
  assert.equal(tree.focused, 'd4, dark', 'the focus goes from the start button to the grid');
  await press(page, 's');
  await h.waitFor(page, () => window.flipHeard.length > 0, 'the score');
  assert.deepEqual(await heard(page), ['Dark 2, light 2. Dark to move.']);
  // Enter where a disc may not go places none, and says so.
  await press(page, 'Enter');
  await h.waitFor(page, () => window.flipHeard.length > 0, 'the refusal');
  assert.deepEqual(await heard(page), ['d4 is not a legal move.']);
  // Home and End go to the ends of the row, and the arrows stop at the
  // board's edge.
  const visits = [];
  for (const key of ['End', 'ArrowRight', 'Home', 'ArrowLeft', 'ArrowUp', 'ArrowUp', 'ArrowUp', 'ArrowUp']) {
    await press(page, key);
    visits.push((await axTree(page)).focused);
  }
  assert.deepEqual(visits, ['h4, empty', 'h4, empty', 'a4, empty', 'a4, empty', 'a3, empty', 'a2, empty', 'a1, empty', 'a1, empty']);
  assert.deepEqual((await axTree(page)).rows, cellRows(referee.names(true)), 'the keys moved no disc');

  let focus = [0, 0];
  let moves = 0;
  for (;;) {
    tree = await treeWhen(page, (t) => personWaits(t) || resultShown(t), 'a person\'s turn or the result', 120000);
    for (const line of await heard(page)) referee.hear(line);
    if (referee.over) break;
    assert.equal(referee.side, 1, 'the person plays dark');
    assert.deepEqual(tree.rows, cellRows(referee.names(true)), `after ${moves} moves of dark`);
    // The legal cell that flips the most, reached with the arrow keys.
    const choices = [];
    for (let y = 0; y < 8; ++y) for (let x = 0; x < 8; ++x) choices.push([flips(referee.board, x, y, 1).length, x, y]);
    const [, x, y] = choices.sort((a, b) => b[0] - a[0])[0];
    await press(page, x < focus[0] ? 'ArrowLeft' : 'ArrowRight', Math.abs(x - focus[0]));
    await press(page, y < focus[1] ? 'ArrowUp' : 'ArrowDown', Math.abs(y - focus[1]));
    focus = [x, y];
    assert.match((await axTree(page)).focused, new RegExp(`^${cellName(x, y)}, empty, legal move`));
    await press(page, 'Enter');
    await h.waitFor(page, () => window.flipHeard.length > 0, 'the move told');
    const [told] = await page.evaluate(() => window.flipHeard.slice(0, 1));
    assert.match(told, new RegExp(`^Dark plays ${cellName(x, y)} and flips ${flips(referee.board, x, y, 1).length}\\.$`));
    ++moves;
  }
  tree = await axTree(page);
  assert.deepEqual(tree.rows, cellRows(referee.names(false)), 'the board at the result');
  const dark = countOf(referee.board, 1);
  const light = countOf(referee.board, -1);
  assert.ok(tree.buttons.some((name) => name.endsWith('Back to the title menu')), `the result's button: ${tree.buttons}`);
  // The end's key on the grid is the click that leads back to the menu.
  await press(page, 'Enter');
  tree = await treeWhen(page, (t) => t.buttons.includes('Start the game'), 'the title menu again', 20000);
  assert.equal(tree.focused, 'Start the game');
  assert.deepEqual(await heard(page), []);
  assert.deepEqual(await h.problems(page), []);
  t.diagnostic(`${moves} moves of dark; dark ${dark}, light ${light}`);
  await page.close();
});

test('axe-core: no WCAG 2.2 A or AA violation in the title menu, in a game and at the result; a fast game told whole', { skip: chromiumOnly }, async () => {
  const page = await h.openMenu(site.browser, site.server.url);
  await listen(page);
  await treeWhen(page, (t) => t.buttons.includes('Start the game'), 'the title menu');
  assert.deepEqual(await axeViolations(page), [], 'the title menu');
  await h.startPlaying(page);
  await treeWhen(page, personWaits, 'the first turn');
  assert.deepEqual(await axeViolations(page), [], 'a person\'s turn');
  // Escape from the board leads back to the title menu, as on the canvas.
  await press(page, 'Tab');
  assert.match((await axTree(page)).focused, /^d4, dark/);
  // Two computers at depth 1 answer each other at once: every move is
  // told, in order, once.
  await press(page, 'Escape');
  await h.waitCaption(page, h.menuCaption);
  await heard(page);
  await h.chooseDepthOneComputers(page);
  await h.startPlaying(page, h.clickAt, false);
  const tree = await treeWhen(page, resultShown, 'the result', 120000);
  const referee = new Referee();
  for (const line of await heard(page)) referee.hear(line);
  assert.ok(referee.over, 'the result was told');
  assert.deepEqual(tree.rows, cellRows(referee.names(false)));
  assert.deepEqual(await axeViolations(page), [], 'the result');
  assert.deepEqual(await h.problems(page), []);
  await page.close();
});

// The role and name that the engine computes for the element `selector`
// finds: Chromium's accessibility tree, Firefox's accessibility locator,
// WebKit's WebDriver commands. Firefox answers only whether the element
// has the role and name expected.
async function computed(page, selector, expected) {
  if (h.engine === 'chromium') {
    const element = await page.$(selector);
    const node = await page.accessibility.snapshot({ root: element, interestingOnly: false });
    return { role: node?.role, name: node?.name };
  }
  if (h.engine === 'firefox') {
    const found = await page.$$(`::-p-aria([name="${expected.name}"][role="${expected.role}"])`);
    const same = await Promise.all(found.map((handle) => handle.evaluate((element, selector) => element.matches(selector), selector)));
    return same.filter(Boolean).length === 1 && found.length === 1 ? expected : { role: '?', name: `${found.length} found` };
  }
  const element = await page.driver.findElement(By.css(selector));
  return { role: await element.getAriaRole(), name: await element.getAccessibleName() };
}

async function expectComputed(page, expectations) {
  const wrong = [];
  for (const [selector, expected] of expectations) {
    const seen = await computed(page, selector, expected);
    if (seen.role !== expected.role || seen.name !== expected.name) wrong.push(`${selector}: ${JSON.stringify(seen)}`);
  }
  assert.deepEqual(wrong, []);
}

function cellExpectations(names) {
  return names.flatMap((row, y) => row.map((name, x) => [`#board [data-x="${x}"][data-y="${y}"]`, { role: 'gridcell', name }]));
}

test('the engine\'s own roles and names of the cells and buttons, in the menu and on a person\'s turn', async () => {
  const page = await h.openMenu(site.browser, site.server.url);
  await h.waitFor(page, () => document.getElementById('start').checkVisibility(), 'the title menu\'s buttons');
  const referee = new Referee();
  await expectComputed(page, [
    ...cellExpectations(referee.names(false)),
    ['#first-kind', { role: 'button', name: menuButtons[0] }],
    ['#start', { role: 'button', name: menuButtons[1] }],
    ['#second-kind', { role: 'button', name: menuButtons[2] }],
  ]);
  // The start button, used with the keyboard.
  await page.evaluate(() => document.getElementById('start').focus());
  await h.pressKey(page, 'Enter');
  await h.waitFor(page, () => document.querySelector('[aria-label$="legal move"]') !== null, 'the first turn', 20000);
  const legal = referee.names(true).map((row) => row.map((name) => (name.endsWith('legal move') ? name : null)));
  await expectComputed(page, [
    ...cellExpectations(legal).filter(([, { name }]) => name !== null),
    ['#score', { role: 'button', name: 'Dark 2, light 2. Dark to move.' }],
  ]);
  await page.close();
});
