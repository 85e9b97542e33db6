import { startBrowser, startServer } from './support.mjs';
const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));
const server = await startServer('/work/wt/phone/build/web');
const c = await startBrowser();
const page = await c.browser.newPage();
await page.setViewport({ width: 1500, height: 900 });
await page.goto(server.url);
await page.waitForFunction(() => typeof Module == 'object' && Module.calledRun);
const text = () => page.evaluate(() => Module.UTF8ToString(Module._takro_test_text()));
await sleep(1500);
for (const k of process.argv.slice(2)) { await page.keyboard.press(k); await sleep(700); }
console.log(await text());
await c.close(); server.close();
