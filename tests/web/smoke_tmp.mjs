import { startServer, startBrowser } from './support.mjs';
const srv = await startServer('/work/wt/i16/build/web');
const { browser, close } = await startBrowser();
const page = await browser.newPage();
await page.setViewport({ width: 1500, height: 900 });
page.on('console', (m) => console.log('console', m.type(), m.text()));
page.on('pageerror', (e) => console.log('pageerror', e.message));
await page.goto(srv.url + '?seed=5');
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const text = () => page.evaluate(() => Module.UTF8ToString(Module._takro_test_text()));
await sleep(1500);
await page.keyboard.press('Enter'); await sleep(500);
console.log((await text()).split('\n').slice(8,20).join('\n'));
for (const k of ['1']) { await page.keyboard.press(k); await sleep(200); }
console.log((await text()).split('\n').slice(8,20).join('\n'));
await page.keyboard.press('Enter'); await sleep(3000);
let worst = 0, n = 0;
const t0 = Date.now();
while (Date.now() - t0 < 8000) {
  const a = performance.now(); await page.evaluate(() => 1); const d = performance.now() - a;
  worst = Math.max(worst, d); n++;
  await sleep(20);
}
console.log('evaluate round trips', n, 'worst ms', worst.toFixed(1));
await page.screenshot({ path: '/tmp/shot5.png' });
console.log(await text());
await close(); srv.close();
