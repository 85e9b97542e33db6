// The page on a phone, as a user meets it: headless Chromium with a phone's
// screen and touch (puppeteer's device emulation) against the built page on a
// server of our own; then installed and without a network.
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { KnownDevices } from 'puppeteer-core';

import * as support from './support.mjs';
import { counts, decodePng, PAGE_DIR, sleep, startBrowser, startServer } from './support.mjs';

const PORTRAIT = KnownDevices['iPhone 12 Pro'];            // 390 x 844, 3 device pixels to one
const LANDSCAPE = KnownDevices['iPhone 12 Pro landscape'];  // 844 x 390

let server, chromium, page;
const problems = [];  // console errors and uncaught exceptions, on any page loaded
function watch(p) {
  p.on('console', (m) => {
    if (m.type() === 'error') problems.push(`console: ${m.text()}`);
  });
  p.on('pageerror', (e) => problems.push(`exception: ${e.message}`));
}

const waitFor = (what, check, ms) => support.waitFor(page, what, check, ms);
const openPage = (url = server.url) => support.openPage(page, url);

// A finger on the middle of a 0-based text cell of the screen.
async function tapCell(col, row) {
  const box = await support.canvasBox(page);
  await page.touchscreen.tap(box.x + (col + 0.5) * box.width / 80, box.y + (row + 0.5) * box.height / 50);
}

// A finger on one of the key buttons, named by the key it sends.
const tapKey = (key) => page.tap(`#keys button[data-key="${key}"]`);

// The letters on the key buttons, as shown; with want, once they are those (the screen
// the test reads is the program's own, which the page shows and offers keys for a
// moment later), or as they are after a while.
const letters = async (want) => {
  if (want) {
    await page.waitForFunction((w) => [...document.querySelectorAll('#letters button')].map((b) => b.textContent).join('') === w,
      { timeout: 5000 }, want).catch(() => {});
  }
  return page.$$eval('#letters button', (bs) => bs.map((b) => b.textContent).join(''));
};

// Where the screen and every control shown are, in CSS pixels, a frame after the last change.
const layout = (p = page) => p.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(() => {
  const box = (el) => {
    const r = el.getBoundingClientRect();
    return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height };
  };
  const shown = [...document.querySelectorAll('#controls button, #controls input')].filter((el) => el.checkVisibility());
  const root = document.documentElement;
  done({
    screen: box(document.getElementById('screen')), stage: box(document.getElementById('stage')),
    controls: shown.map((el) => ({ what: el.dataset.key || el.id, key: !!el.dataset.key, ...box(el) })),
    width: innerWidth, height: innerHeight, scroll: [root.scrollWidth, root.scrollHeight], dpr: devicePixelRatio,
  });
}))));

// The screen inside the window, as large as its room allows, not covered, no scrolling.
function assertFits(at, how) {
  const s = at.screen;
  assert.ok(s.left >= 0 && s.top >= 0 && s.right <= at.width + 0.01 && s.bottom <= at.height + 0.01,
    `${how}: the screen ${JSON.stringify(s)} leaves the ${at.width} x ${at.height} window`);
  assert.deepEqual(at.scroll, [at.width, at.height], `${how}: the page scrolls`);
  assert.ok(Math.abs(s.width * 400 - s.height * 720) <= 720 / at.dpr, `${how}: the screen is ${s.width} x ${s.height}`);
  // On a phone no whole number of device pixels fills most of the room: the screen takes all of it.
  const fill = Math.max(s.width / at.stage.width, s.height / at.stage.height);
  assert.ok(fill > 0.99, `${how}: the screen fills ${fill} of its room`);
  for (const c of at.controls) {
    const apart = c.right <= s.left || c.left >= s.right || c.bottom <= s.top || c.top >= s.bottom;
    assert.ok(apart, `${how}: "${c.what}" covers the screen`);
  }
}

before(async () => {
  server = await startServer(PAGE_DIR);
  chromium = await startBrowser();
  page = await chromium.browser.newPage();
  await page.emulate(PORTRAIT);
  watch(page);
});

after(async () => {
  await chromium?.close();
  server?.close();
});

test('the screen fits a phone held upright and sideways, refitted as the phone turns, crisp and never covered', async () => {
  await openPage();
  await waitFor('the title', (t) => t.includes('Please press a key'));
  for (const [device, how] of [[PORTRAIT, 'upright'], [LANDSCAPE, 'turned sideways'], [PORTRAIT, 'turned back']]) {
    await page.setViewport(device.viewport);
    const at = await layout();
    assertFits(at, how);
    assert.ok(at.controls.filter((c) => c.key).length >= 9, `${how}: the key buttons are shown on a touch screen`);
    for (const c of at.controls) assert.ok(c.width >= 36 && c.height >= 32, `${how}: "${c.what}" is ${c.width} x ${c.height}`);
  }
  // Nearest-neighbour: every pixel shown is one the painter made, none a blend of two.
  const box = await support.canvasBox(page);
  const shot = decodePng(await page.screenshot({ clip: box }));
  const painted = await page.evaluate(() => {
    const p = Module._takro_test_paint(1);
    return Array.from(Module.HEAPU8.subarray(p, p + 720 * 400 * 4));
  });
  const colours = new Set();
  for (let i = 0; i < painted.length; i += 4) colours.add((painted[i] << 16) | (painted[i + 1] << 8) | painted[i + 2]);
  let blended = 0;
  for (let i = 0; i < shot.data.length; i += 4)
    if (!colours.has((shot.data[i] << 16) | (shot.data[i + 1] << 8) | shot.data[i + 2])) ++blended;
  assert.equal(blended, 0, `pixels not of the painter's ${colours.size} colours`);
});

test('taps: past the title, on the options, on d3, and the computer answers', async () => {
  await tapCell(40, 10);
  await waitFor('the options screen', (t) => t.includes('Start Game'));
  assert.equal(await letters('12WSTLNHJMRE'), '12WSTLNHJMRE', 'the bracketed letters of the options');
  // A tap on an option's text is its key, as is its button.
  const showMoves = (t) => /Show Moves\s+(\S+)/.exec(t)?.[1];
  const row = (await support.screenText(page)).split('\n').findIndex((l) => l.includes('Show Moves'));
  await tapCell(40, row);
  await waitFor('Show Moves on', (t) => showMoves(t) === 'On');
  await tapKey('h');
  await waitFor('Show Moves off', (t) => showMoves(t) === 'Off');
  const start = (await support.screenText(page)).split('\n').findIndex((l) => l.includes('Start Game'));
  await tapCell(40, start);
  await waitFor('the board', (t) => counts(t) === '2:2');
  assert.equal(await letters('HBRSLCW'), 'HBRSLCW', 'the board\'s commands');
  await sleep(700);  // the turn starts after the board is drawn; taps before it are not moves
  // Black's d3: square (4, 3), whose middle is the text cell (6X - 3, 5Y + 1), 0-based.
  await tapCell(6 * 4 - 3, 5 * 3 + 1);
  await waitFor('the computer\'s answer and Black\'s turn again', (t) => counts(t) === '3:3' && t.includes('Your Time'));
});

test('the S button, a name typed on the phone\'s keyboard and Enter save the game; after a reload L loads it', async () => {
  const field = async () => page.$eval('#line', (el) => ({
    shown: el.checkVisibility(), focused: document.activeElement === el, value: el.value,
  }));
  assert.equal((await field()).shown, false, 'no text field before the program asks for a line');
  await sleep(300);
  await tapKey('s');
  await waitFor('the file name question', (t) => t.includes('Save Game: File name'));
  assert.deepEqual(await field(), { shown: true, focused: true, value: '' });
  // A name with a dot is asked for again at once: the keyboard stays up, the field
  // empty as the program's new line is.
  await page.keyboard.type('my.game');
  await page.keyboard.press('Enter');
  await waitFor('the question again', (t) => t.split('Save Game: File name').length === 3);
  await sleep(100);
  assert.deepEqual(await field(), { shown: true, focused: true, value: '' });
  // The phone's keyboard types into the field; what it changes, the program's line changes.
  await page.keyboard.type('kepq');
  await page.keyboard.press('Backspace');
  await page.keyboard.press('Backspace');
  await page.keyboard.type('ep');
  await waitFor('the name typed', (t) => t.includes('(.TKR is added)?  keep'));
  await tapKey('Enter');
  await waitFor('the board again', (t) => counts(t) === '3:3' && !t.includes('Save Game: File name'));
  await page.waitForFunction(() => !document.getElementById('line').checkVisibility());
  assert.equal((await field()).focused, false, 'the phone\'s keyboard goes away with the field');

  await openPage();
  await waitFor('the title', (t) => t.includes('Please press a key'));
  await tapCell(40, 10);
  await waitFor('the options screen', (t) => t.includes('Start Game'));
  await tapKey('Enter');
  await waitFor('a new board', (t) => counts(t) === '2:2');
  await sleep(500);
  await tapKey('l');
  await waitFor('the file name question', (t) => t.includes('Load Game: File name'));
  await page.keyboard.type('keep');
  await page.keyboard.press('Enter');  // the Enter of the phone's keyboard
  await waitFor('the saved game', (t) => counts(t) === '3:3');
});

test('the manifest is valid and names icons that exist at their sizes', async () => {
  const cdp = await page.createCDPSession();
  const got = await cdp.send('Page.getAppManifest');
  assert.deepEqual(got.errors, []);
  assert.deepEqual((await cdp.send('Page.getInstallabilityErrors')).installabilityErrors, []);
  const manifest = JSON.parse(got.data);
  assert.equal(manifest.name, 'TAKRO');
  assert.equal(manifest.display, 'standalone');
  assert.equal(manifest.background_color, '#000000');
  const sizes = [];
  for (const icon of manifest.icons) {
    const res = await page.evaluate(async (url) => {
      const r = await fetch(url, { cache: 'no-store' });
      return { status: r.status, bytes: Array.from(new Uint8Array(await r.arrayBuffer())) };
    }, new URL(icon.src, got.url).href);
    assert.equal(res.status, 200, icon.src);
    const png = decodePng(Buffer.from(res.bytes));
    assert.equal(`${png.width}x${png.height}`, icon.sizes, icon.src);
    sizes.push(icon.sizes);
  }
  for (const size of ['192x192', '512x512']) assert.ok(sizes.includes(size), `an icon of ${size}`);
});

test('without a network, a reload still starts the game', async () => {
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 20000 });
  server.down = true;
  try {
    await openPage();
    await waitFor('the title', (t) => t.includes('Please press a key'));
    await tapCell(40, 10);
    await waitFor('the options screen', (t) => t.includes('Start Game'));
  } finally {
    server.down = false;
  }
});

test('a new build on the host replaces the kept files at the next visit', async () => {
  const dir = mkdtempSync(join(tmpdir(), 'takro-host-'));
  const host = await startServer(dir);
  try {
    cpSync(PAGE_DIR, dir, { recursive: true });
    await openPage(host.url);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 20000 });
    // The next build: a new version written into the page and its worker.
    const old = /const VERSION = '(\w+)'/.exec(readFileSync(join(dir, 'service-worker.js'), 'utf8'))[1];
    const next = 'a'.repeat(old.length);
    for (const f of ['index.html', 'service-worker.js']) {
      const text = readFileSync(join(dir, f), 'utf8').replaceAll(old, next);
      writeFileSync(join(dir, f), f === 'index.html' ? text.replace('<title>TAKRO</title>', '<title>TAKRO next</title>') : text);
    }
    // This visit still starts the kept build and fetches the new one meanwhile ...
    // (done once a worker other than the one that served this visit is active: the
    // new build's cache can be seen before its worker is, and says nothing alone).
    const serving = await page.evaluateOnNewDocument(() => {
      window.servingWorker = navigator.serviceWorker.controller;
    });
    await openPage(host.url);
    await page.removeScriptToEvaluateOnNewDocument(serving.identifier);
    assert.equal(await page.title(), 'TAKRO');
    await page.waitForFunction(async (v) => {
      const r = await navigator.serviceWorker.getRegistration();
      return window.servingWorker && r.active !== window.servingWorker && r.active?.state === 'activated' &&
        (await caches.keys()).includes(`takro-${v}`);
    }, { timeout: 20000 }, next);
    // ... which the next visit starts, its program from the new set of files.
    await openPage(host.url);
    assert.equal(await page.title(), 'TAKRO next');
    await waitFor('the title', (t) => t.includes('Please press a key'));
    assert.deepEqual(await page.evaluate(() => caches.keys()), [`takro-${old}`, `takro-${next}`]);
  } finally {
    host.close();
    rmSync(dir, { recursive: true, force: true });
  }
});

test('with a keyboard and a mouse and no touch, the keys keep out of the way until asked for', async () => {
  const desk = await chromium.browser.newPage();
  watch(desk);
  try {
    await desk.setViewport({ width: 1366, height: 768 });
    await support.openPage(desk, server.url);
    await support.waitFor(desk, 'the title', (t) => t.includes('Please press a key'));
    const shown = (at) => at.controls.map((c) => c.what).sort().join(' ');
    let at = await layout(desk);
    assertFits(at, 'no touch');
    assert.equal(shown(at), 'full keys-toggle', 'only the full-screen and keys buttons');
    await desk.click('#keys-toggle');
    at = await layout(desk);
    assertFits(at, 'keys asked for');
    assert.ok(at.controls.some((c) => c.what === 'Escape'), 'the keys shown');
    await desk.click('#keys-toggle');
    assert.equal(shown(await layout(desk)), 'full keys-toggle', 'the keys put away again');
    // The keys went to the program all along, not to the buttons.
    await desk.keyboard.press('Enter');
    await support.waitFor(desk, 'the options screen', (t) => t.includes('Start Game'));
  } finally {
    await desk.close();
  }
});

// A small phone (320 x 568, as the first wide-screen phones were), upright and sideways:
// every key's label inside its button, on the title, the options and the board.
test('on a 320-pixel-wide phone no button\'s label overflows it', async () => {
  const small = await chromium.browser.newPage();
  watch(small);
  const overflowing = () => small.evaluate(() => [...document.querySelectorAll('#controls button')]
    .filter((b) => b.checkVisibility() && (b.scrollWidth > b.clientWidth || b.scrollHeight > b.clientHeight))
    .map((b) => `"${b.textContent.trim() || b.id}" needs ${b.scrollWidth} x ${b.scrollHeight}, has ${b.clientWidth} x ${b.clientHeight}`));
  try {
    await small.emulate({ userAgent: PORTRAIT.userAgent,
      viewport: { width: 320, height: 568, deviceScaleFactor: 2, isMobile: true, hasTouch: true } });
    await support.openPage(small, server.url);
    const screens = [['the title', 'Please press a key'], ['the options', 'Start Game'], ['the board', 'B l a c k :']];
    for (const [what, text] of screens) {
      await support.waitFor(small, what, (t) => t.includes(text));
      for (const [width, height, how] of [[320, 568, 'upright'], [568, 320, 'sideways']]) {
        await small.setViewport({ width, height, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
        const at = await layout(small);
        assert.ok(at.controls.filter((c) => c.key).length >= 9, `${what}, ${how}: the key buttons are shown`);
        assert.deepEqual(await overflowing(), [], `${what}, ${how}`);
      }
      await small.setViewport({ width: 320, height: 568, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
      await small.tap('#keys button[data-key="Enter"]');
    }
  } finally {
    await small.close();
  }
});

// The text field takes no more than the program's line: what the line would not take
// would stay in the field, and the field's edits would then change other characters.
test('the phone\'s text field holds no more than the program\'s line takes', async () => {
  const phone = await chromium.browser.newPage();
  watch(phone);
  try {
    await phone.emulate(PORTRAIT);
    await support.openPage(phone, server.url);
    await support.waitFor(phone, 'the title', (t) => t.includes('Please press a key'));
    await phone.tap('#keys button[data-key="Enter"]');
    await support.waitFor(phone, 'the options screen', (t) => t.includes('Start Game'));
    await phone.tap('#keys button[data-key="Enter"]');
    await support.waitFor(phone, 'the board', (t) => counts(t) === '2:2');
    await sleep(500);
    await phone.tap('#keys button[data-key="s"]');
    await support.waitFor(phone, 'the file name question', (t) => t.includes('Save Game: File name'));
    assert.equal(await phone.$eval('#line', (el) => el.maxLength), 255, 'the save name\'s 255 characters');
    // The program's line as its screen shows it: after the question, on as many rows
    // of 80 characters as it takes.
    const typed = (t) => /\(\.TKR is added\)\? *([qc]*)/.exec(t.split('\n').join(''))?.[1];
    await phone.keyboard.type('q'.repeat(260));
    for (let i = 0; i < 6; i++) await phone.keyboard.press('Backspace');
    // The letter buttons type into the field too, and no more than the line takes.
    for (let i = 0; i < 10; i++) await phone.tap('#keys button[data-key="c"]');
    const field = await phone.$eval('#line', (el) => el.value);
    assert.equal(field, 'q'.repeat(249) + 'c'.repeat(6));
    await support.waitFor(phone, 'the name typed', (t) => typed(t) === field);
    await phone.keyboard.press('Escape');
  } finally {
    await phone.close();
  }
});

test('no console error and no uncaught exception on any page', () => {
  assert.deepEqual(problems, []);
});
