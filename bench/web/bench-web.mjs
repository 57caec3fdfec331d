// The browser build's numbers in the system's Chromium (software WebGL, a 540 x 960 phone at 2x):
// the first interactive frame after the page starts loading, cold and from the offline copy; the
// bytes downloaded before the cover shows; the main thread's time per frame on the street and in the
// face editor; the same for the smallest SDL program built beside it.
//   node bench-web.mjs PAGE_DIR [st|mt]
import { createRequire } from 'module';
import { spawn } from 'child_process';
import fs from 'fs';
import os from 'os';
import path from 'path';

// The tests' driver (tests/web) drives the benchmarks too.
const puppeteer = createRequire(new URL('../../tests/web/package.json', import.meta.url))('puppeteer-core');
const [pageDir, variant = 'st'] = process.argv.slice(2);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const server = spawn('python3', [new URL('../../tools/web/serve.py', import.meta.url).pathname, '--dir', pageDir, '--port', '0'],
  { stdio: ['ignore', 'pipe', 'inherit'] });
// A run that fails part way must not leave the server holding the port and the caller's pipe.
process.on('exit', () => server.kill());
const base = await new Promise((resolve) => server.stdout.on('data', (d) => { const m = /serving (\S+)/.exec(String(d)); if (m) resolve(m[1]); }));

const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'dressup-bench-'));
const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--enable-unsafe-swiftshader', `--user-data-dir=${profile}`];
if (process.getuid?.() === 0) args.push('--no-sandbox');
const browser = await puppeteer.launch({ executablePath: process.env.DRESSUP_CHROMIUM || '/usr/bin/chromium', headless: true, args, ignoreDefaultArgs: ['--headless=new'] });
const page = await browser.newPage();
await page.emulate({ viewport: { width: 540, height: 960, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
  userAgent: 'Mozilla/5.0 (Linux; Android 14; Phone) Mobile' });

// Bytes over the network, counted in the page and in its service worker: on a first visit the worker
// may fetch files the page then takes from the HTTP cache, which the page's own timings count as ~0.
let networkBytes = 0;
async function countNetwork(session) {
  session.on('Network.loadingFinished', (e) => { networkBytes += e.encodedDataLength; });
  await session.send('Network.enable');
}
browser.on('targetcreated', async (t) => {
  if (t.type() === 'service_worker') await countNetwork(await t.createCDPSession()).catch(() => {});
});
await countNetwork(await page.createCDPSession());

async function control(name) {
  return page.evaluate((n) => {
    if (!window.Module || !Module.calledRun) return null;
    const a = Module.ccall('dressup_control', 'string', ['string', 'number'], [n, 0]);
    if (!a) return null;
    const [x, y, w, h] = a.split(' ').map(Number), c = Module.canvas;
    return { x: (x + w / 2) * c.clientWidth / c.width, y: (y + h / 2) * c.clientHeight / c.height, t: performance.now() };
  }, name).catch(() => null);
}
async function waitFor(name, seconds = 60) {
  for (let i = 0; i < seconds * 50; ++i) { const p = await control(name); if (p) return p; await sleep(20); }
  throw new Error(`no ${name}`);
}
async function tap(name) { const p = await waitFor(name); await page.touchscreen.tap(p.x, p.y); await sleep(500); }
// Main-thread time per animation frame over a few seconds.
async function frameCost(seconds = 4) {
  const frames = () => page.evaluate(() => new Promise((r) => requestAnimationFrame(() => r(window.benchFrames || 0))));
  await page.evaluate(() => {
    if (window.benchCounting) return;  // one counter a page
    window.benchCounting = true;
    window.benchFrames = 0;
    const f = () => { window.benchFrames++; requestAnimationFrame(f); };
    requestAnimationFrame(f);
  });
  const m0 = await page.metrics(), f0 = await frames();
  await sleep(seconds * 1000);
  const m1 = await page.metrics(), f1 = await frames();
  const n = f1 - f0;
  return { fps: n / seconds, msPerFrame: (1000 * (m1.TaskDuration - m0.TaskDuration)) / n };
}
async function load(url, first) {
  const before = networkBytes;
  await page.goto(url, { waitUntil: 'load' });
  const p = await waitFor(first);
  const bytes = await page.evaluate(() => performance.getEntriesByType('resource').concat(performance.getEntriesByType('navigation'))
    .reduce((s, e) => s + (e.transferSize || 0), 0));
  return { ms: Math.round(p.t), bytesFetchedByThen: bytes, networkBytesByThen: networkBytes - before };
}
const out = {};
const q = `?build=${variant}`;
out.cold = await load(base + q, 'Cancel');
await tap('Cancel');
await page.evaluate(async () => { await navigator.serviceWorker.ready; while (!navigator.serviceWorker.controller) await new Promise((r) => setTimeout(r, 100)); });
out.fromOfflineCopy = await load(base + q, 'Play');
out.cover = await frameCost();
await tap('Play');
await tap('Skip');
await sleep(1500);
out.street = await frameCost();
for (let i = 0; i < 8; ++i) { const p = await control('Building 3'); if (p && p.x > 100 && p.x < 440) break; await tap(p && p.x > 440 ? 'Page Right' : 'Page Left'); }
await tap('Building 3');
await waitFor('Hair');
await sleep(1500);
out.faceEditor = await frameCost();
if (fs.existsSync(path.join(pageDir, 'bench/minimal.html'))) {
  await page.goto(base + 'bench/minimal.html', { waitUntil: 'load' });
  await page.waitForFunction(() => window.Module && Module.minimalReady, { timeout: 60000 });
  out.minimal = { firstFrameMs: Math.round(await page.evaluate(() => Module.minimalReady)), ...(await frameCost()) };
}
console.log(JSON.stringify({ variant, ...out }, null, 1));
await browser.close();
server.kill();
