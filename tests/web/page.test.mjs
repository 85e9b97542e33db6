// The page in a real browser, as a user meets it: headless Chromium against the
// built page (build/web/page) on a server of our own on 127.0.0.1.
import assert from 'node:assert/strict';
import { existsSync, mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import * as support from './support.mjs';
import { counts, decodePng, PAGE_DIR, sleep, startBrowser, startServer } from './support.mjs';

let server, chromium, page;
const problems = [];  // console errors and uncaught exceptions, on any page loaded

const waitFor = (what, check, ms) => support.waitFor(page, what, check, ms);
const openPage = () => support.openPage(page, server.url);
const canvasBox = () => support.canvasBox(page);

// Clicks the middle of a 0-based text cell on the canvas.
async function clickCell(col, row) {
  const box = await canvasBox();
  await page.mouse.click(box.x + (col + 0.5) * box.width / 80, box.y + (row + 0.5) * box.height / 50);
}

async function type(keys) {
  for (const k of keys) await page.keyboard.press(k);
}

before(async () => {
  server = await startServer(PAGE_DIR);
  chromium = await startBrowser();
  page = await chromium.browser.newPage();
  await page.setViewport({ width: 1500, height: 900, deviceScaleFactor: 1 });
  page.on('console', (m) => {
    if (m.type() === 'error') problems.push(`console: ${m.text()}`);
  });
  page.on('pageerror', (e) => problems.push(`exception: ${e.message}`));
});

after(async () => {
  await chromium?.close();
  server?.close();
});

test('the title screen on the canvas is the painter\'s image of the program\'s cells, scaled whole', async () => {
  await openPage();
  await waitFor('the title', (t) => t.includes('Please press a key'));
  await sleep(300);  // a picture or two
  const box = await canvasBox();
  assert.equal(box.width % 720, 0, 'scaled by a whole factor');
  assert.equal(box.width / 720, box.height / 400, 'the same factor both ways');
  const scale = box.width / 720;
  const shot = decodePng(await page.screenshot({ clip: box }));
  assert.equal(shot.width, 720 * scale);
  // Blinking text may be in either phase: the picture must be one of the two.
  const mismatches = [];
  for (const blink of [1, 0]) {
    const painted = await page.evaluate((b) => Array.from(Module.HEAPU8.subarray(
      Module._takro_test_paint(b), Module._takro_test_paint(b) + 720 * 400 * 4)), blink);
    let wrong = 0;
    for (let y = 0; y < shot.height; y++)
      for (let x = 0; x < shot.width; x++) {
        const s = (y * shot.width + x) * 4, p = (Math.floor(y / scale) * 720 + Math.floor(x / scale)) * 4;
        if (shot.data[s] !== painted[p] || shot.data[s + 1] !== painted[p + 1] || shot.data[s + 2] !== painted[p + 2])
          ++wrong;
      }
    mismatches.push(wrong);
  }
  assert.ok(Math.min(...mismatches) === 0, `pixels unlike the painter's (blink on, off): ${mismatches}`);
});

test('Enter opens the options, Enter starts a game, an illegal click crackles, a legal one plays and the computer answers', async () => {
  await page.keyboard.press('Enter');
  await waitFor('the options screen', (t) => t.includes('Options') && t.includes('Start Game'));
  await page.keyboard.press('Enter');
  await waitFor('the board', (t) => counts(t) === '2:2');
  await sleep(700);  // the turn starts after the board is drawn; clicks before it are not moves
  // An illegal square (a1): the message, and the crackle's 200 ms of sound handed
  // to the audio worklet as it is made, in about that much time.
  await page.evaluate(() => {
    window.sound = [];
    const post = MessagePort.prototype.postMessage;
    MessagePort.prototype.postMessage = function (m, t) {
      if (m instanceof Int16Array && m.some((v) => v !== 0)) window.sound.push([performance.now(), m.length]);
      return post.call(this, m, t);
    };
  });
  await clickCell(6 * 1 - 3, 5 * 1 + 1);
  await waitFor('the illegal move message', (t) => t.includes('Illegal move!'));
  await sleep(800);
  const sound = await page.evaluate(() => window.sound);
  assert.ok(sound.length > 0, 'the crackle reached the worklet');
  const ms = sound.reduce((sum, s) => sum + s[1], 0) / 48;
  const span = sound[sound.length - 1][0] - sound[0][0];
  assert.ok(ms > 150 && ms < 260, `the crackle's sound lasts ${ms} ms`);
  assert.ok(span < 400, `the crackle was made over ${span} ms`);
  // Black's d3: square (4, 3), whose middle is the text cell (6X - 3, 5Y + 1), 0-based.
  await clickCell(6 * 4 - 3, 5 * 3 + 1);
  await waitFor('the computer\'s answer and Black\'s turn again', (t) => counts(t) === '3:3' && t.includes('Your Time'));
  await sleep(300);
});

test('a saved game is still there after a reload of the page, and a refused save leaves it so', async () => {
  await page.keyboard.press('s');
  await waitFor('the file name question', (t) => t.includes('Save Game: File name'));
  await type(['K', 'E', 'E', 'P', 'Enter']);
  await waitFor('the board again', (t) => counts(t) === '3:3' && !t.includes('Save Game: File name'));
  await openPage();
  await waitFor('the title', (t) => t.includes('Please press a key'));
  await page.keyboard.press('Enter');
  await waitFor('the options screen', (t) => t.includes('Start Game'));
  await page.keyboard.press('Enter');
  await waitFor('a new board', (t) => counts(t) === '2:2');
  await sleep(500);
  // Storage full: the new board's save fails, is not shown as a success, and the
  // saved game stays as it was.
  await page.evaluate(() => {
    window.realPut = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = function () { throw new DOMException('storage full', 'QuotaExceededError'); };
  });
  await page.keyboard.press('s');
  await waitFor('the file name question', (t) => t.includes('Save Game: File name'));
  await type(['K', 'E', 'E', 'P', 'Enter']);
  await waitFor('the failure', (t) => t.includes('Could not save KEEP.TKR'));
  await page.evaluate(() => { IDBObjectStore.prototype.put = window.realPut; });
  await waitFor('the board again', (t) => counts(t) === '2:2' && !t.includes('Could not save'));
  await page.keyboard.press('l');
  await waitFor('the file name question', (t) => t.includes('Load Game: File name'));
  await type(['K', 'E', 'E', 'P', 'Enter']);
  await waitFor('the saved game', (t) => counts(t) === '3:3');
});

test('a match printout is offered as a download of the file, in code page 437 with CR LF', async () => {
  const downloads = mkdtempSync(join(tmpdir(), 'takro-downloads-'));
  try {
    const cdp = await chromium.browser.target().createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
    await openPage();
    await waitFor('the title', (t) => t.includes('Please press a key'));
    await page.keyboard.press('Enter');
    await waitFor('the options screen', (t) => t.includes('Start Game'));
    // The computer on both sides, at level 1 (4 wraps round to 1), for a quick match.
    await type(['1', 'q', 'q', 'q', 'q', 'w', 'w', 'w', 'w']);
    await waitFor('both at level 1', (t) => (t.match(/Computer Liv 1/g) || []).length === 2);
    await page.keyboard.press('Enter');
    await waitFor('the end of the match', (t) => t.includes('Do you want to print the match'), 60000);
    await type(['y']);
    await waitFor('the file name question', (t) => t.includes('File name?'));
    await type(['M', 'A', 'T', 'C', 'H', 'Enter']);
    const end = Date.now() + 10000;
    while (!existsSync(join(downloads, 'MATCH')) && Date.now() < end) await sleep(50);
    const got = readFileSync(join(downloads, 'MATCH'));
    const stored = Buffer.from(await page.evaluate(() => Array.from(Module.FS.readFile('/takro/MATCH'))));
    assert.ok(got.equals(stored), 'the download is the file as stored');
    const text = got.toString('latin1');
    assert.ok(text.includes('\r\n') && !/[^\r]\n/.test(text), 'every line ends in CR LF');
    assert.ok(!got.includes(Buffer.from([0xe2, 0x94])), 'box drawing in code page 437, not UTF-8');
  } finally {
    rmSync(downloads, { recursive: true, force: true });
  }
});

test('Tab, the arrows, Home, End and space go to the program, not to the page', async () => {
  await openPage();
  await waitFor('the title', (t) => t.includes('Please press a key'));
  await page.keyboard.press('Enter');
  await waitFor('the options screen', (t) => t.includes('Start Game'));
  await page.evaluate(() => {
    window.keysSeen = [];
    window.addEventListener('keydown', (e) => window.keysSeen.push([e.key, e.defaultPrevented]));
  });
  await page.keyboard.press('Tab');
  await waitFor('the position editor', (t) => !t.includes('Start Game') && t.includes('╔═════╤'));
  await type(['ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight', 'Home', 'End', 'PageDown', ' ']);
  const seen = await page.evaluate(() => ({
    keys: window.keysSeen, focus: document.activeElement.tagName, scroll: [window.scrollX, window.scrollY],
  }));
  assert.equal(seen.keys.length, 9);
  for (const [key, taken] of seen.keys) assert.ok(taken, `${key} was left to the page`);
  assert.equal(seen.focus, 'BODY');
  assert.deepEqual(seen.scroll, [0, 0]);
});

test('the program ends cleanly from the options screen, and the page says so', async () => {
  await openPage();
  await waitFor('the title', (t) => t.includes('Please press a key'));
  await page.keyboard.press('Enter');
  await waitFor('the options screen', (t) => t.includes('Start Game'));
  await page.keyboard.press('Escape');
  await waitFor('the closing screen', (t) => t.includes('Press a key'));
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => document.body.classList.contains('ended'), { timeout: 10000 });
  const ended = await page.evaluate(() => ({
    text: document.getElementById('ended').innerText,
    again: !!document.getElementById('again'),
    stored: Module.FS.readdir('/takro'),
  }));
  assert.match(ended.text, /TAKRO has ended/);
  assert.ok(ended.again, 'a way to start again');
  assert.ok(ended.stored.includes('TAKRO.REC'), `the results file kept: ${ended.stored}`);
  await page.click('#again');
  await waitFor('the title of a new run', (t) => t.includes('Please press a key'));
});

test('the page\'s folder holds its own files and nothing of the build', () => {
  assert.deepEqual(readdirSync(PAGE_DIR).sort(), ['icon-144.png', 'icon-180.png', 'icon-192.png', 'icon-32.png',
    'icon-512.png', 'icon-96.png', 'index.html', 'service-worker.js', 'takro.data', 'takro.js', 'takro.wasm',
    'takro.webmanifest']);
});

test('no console error and no uncaught exception on any page', () => {
  assert.deepEqual(problems, []);
});
