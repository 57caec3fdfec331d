// What the browser checks share: a server of the page, the system Chromium as a phone (540 x 960 at
// twice the density, touch only), the game's controls found by name, touches, screenshots read back
// by regions, and the tally of checks.
import puppeteer from 'puppeteer-core';
import { spawn } from 'child_process';
import fs from 'fs';
import os from 'os';
import path from 'path';
import zlib from 'zlib';

// The built page and where screenshots and logs go.
const dirs = { page: null, out: null };
export function configure(pageDir, outDir) {
  dirs.page = pageDir;
  dirs.out = outDir;
  fs.mkdirSync(outDir, { recursive: true });
}
export const outFile = (name) => path.join(dirs.out, name);

const results = [];
export function check(name, ok, detail = '') {
  results.push(ok);
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}${detail ? ': ' + detail : ''}`);
}
export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// A server of the page (or of dir): with the isolation headers (the thread-capable build runs) or without.
export async function serve(isolated, dir = dirs.page) {
  const args = [new URL('../../tools/web/serve.py', import.meta.url).pathname, '--dir', dir, '--port', '0'];
  if (!isolated) args.push('--plain');
  const child = spawn('python3', args, { stdio: ['ignore', 'pipe', 'inherit'] });
  const url = await new Promise((resolve, reject) => {
    child.stdout.on('data', (d) => {
      const m = /serving (\S+)/.exec(String(d));
      if (m) resolve(m[1]);
    });
    child.on('exit', () => reject(new Error('the server stopped')));
  });
  return { url, stop: () => child.kill() };
}

export async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'dressup-chromium-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--enable-unsafe-swiftshader', `--user-data-dir=${profile}`];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: process.env.DRESSUP_CHROMIUM || '/usr/bin/chromium', headless: true, args,
    ignoreDefaultArgs: ['--headless=new'], protocolTimeout: 120000,
  });
  return { browser, profile };
}

export async function phonePage(browserOrContext) {
  const page = await browserOrContext.newPage();
  await page.emulate({
    viewport: { width: 540, height: 960, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
    userAgent: 'Mozilla/5.0 (Linux; Android 14; Phone) AppleWebKit/537.36 (KHTML, like Gecko) Mobile Safari/537.36',
  });
  page.log = [];
  page.on('console', (m) => page.log.push(m.text()));
  page.on('pageerror', (e) => page.log.push('page error: ' + e.message));
  return page;
}

// The control's middle in page pixels, or null.
// Where a shown control is, in page pixels; only interactable ones unless anyState.
export async function where(page, name, anyState = false) {
  try {
    return await page.evaluate((n, any) => {
      if (!window.Module || !Module.calledRun) return null;
      const a = Module.ccall('dressup_control', 'string', ['string', 'number'], [n, any ? 1 : 0]);
      if (!a) return null;
      const [x, y, w, h] = a.split(' ').map(Number);
      const c = Module.canvas, sx = c.clientWidth / c.width, sy = c.clientHeight / c.height;
      return { x: (x + w / 2) * sx, y: (y + h / 2) * sy };
    }, name, anyState);
  } catch (e) {
    return null;  // the page is going away
  }
}
export async function waitFor(page, name, seconds = 30) {
  for (let t = 0; t < seconds * 10; ++t) {
    const p = await where(page, name);
    if (p) return p;
    await sleep(100);
  }
  throw new Error(`no "${name}" within ${seconds} s`);
}
export async function tap(page, name, seconds = 30) {
  const p = await waitFor(page, name, seconds);
  await page.touchscreen.tap(p.x, p.y);
  await sleep(400);
}
export async function swipe(page, dx) {
  const y = 500, x0 = 270 - dx / 2;
  await page.touchscreen.touchStart(x0, y);
  await sleep(100);
  for (let i = 1; i <= 12; ++i) { await page.touchscreen.touchMove(x0 + (dx * i) / 12, y); await sleep(40); }
  await sleep(100);
  await page.touchscreen.touchEnd();
  await sleep(700);
}
export async function gone(page, name, seconds = 5) {
  for (let t = 0; t < seconds * 10; ++t) {
    if (!(await where(page, name))) return true;
    await sleep(100);
  }
  return false;
}
export async function readData(page, file) {
  return page.evaluate((f) => {
    try { return new TextDecoder().decode(Module.FS.readFile('/data/' + f)); } catch (e) { return null; }
  }, file);
}

// Screenshots: 8-bit RGB(A) PNGs as Chromium writes them.
export function decodePng(buffer) {
  let at = 8, width = 0, height = 0, channels = 0;
  const idat = [];
  while (at < buffer.length) {
    const len = buffer.readUInt32BE(at), type = buffer.toString('ascii', at + 4, at + 8);
    const data = buffer.subarray(at + 8, at + 8 + len);
    if (type === 'IHDR') { width = data.readUInt32BE(0); height = data.readUInt32BE(4); channels = data[9] === 6 ? 4 : 3; }
    if (type === 'IDAT') idat.push(data);
    at += 12 + len;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat)), stride = width * channels;
  const out = Buffer.alloc(height * stride);
  for (let y = 0; y < height; ++y) {
    const f = raw[y * (stride + 1)], line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? out[y * stride + i - channels] : 0, b = y ? out[(y - 1) * stride + i] : 0;
      const c = i >= channels && y ? out[(y - 1) * stride + i - channels] : 0;
      let v = line[i];
      if (f === 1) v += a; else if (f === 2) v += b; else if (f === 3) v += (a + b) >> 1;
      else if (f === 4) { const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c); v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c; }
      out[y * stride + i] = v & 255;
    }
  }
  return { width, height, channels, pixels: out };
}
// Share of a region's pixels (shares of the screen) for which test(r, g, b) holds.
export function share(shot, [left, top, right, bottom], test) {
  let n = 0, hit = 0;
  for (let y = Math.floor(top * shot.height); y < bottom * shot.height; ++y)
    for (let x = Math.floor(left * shot.width); x < right * shot.width; ++x) {
      const i = (y * shot.width + x) * shot.channels;
      ++n;
      if (test(shot.pixels[i], shot.pixels[i + 1], shot.pixels[i + 2])) ++hit;
    }
  return hit / n;
}
export async function screenshot(page, name) {
  const file = path.join(dirs.out, name + '.png');
  await page.screenshot({ path: file });
  return decodePng(fs.readFileSync(file));
}
export const green = (r, g, b) => g > r + 30 && g > b + 20;
export const busy = (shot, region) => share(shot, region, (r, g, b) => Math.abs(r - 0xf4) + Math.abs(g - 0xee) + Math.abs(b - 0xf8) > 40);

export async function step(page, name, body) {
  try {
    await body();
  } catch (e) {
    check(name, false, `${e.message} (at ${page.url()})`);
    await page.screenshot({ path: path.join(dirs.out, name.replace(/[^a-z0-9]+/gi, '-') + '-failed.png') }).catch(() => {});
  }
}
// Steps along the street until the building stands in the middle of the screen.
export async function toBuilding(page, n) {
  for (let i = 0; i < 10; ++i) {
    const p = await waitFor(page, `Building ${n}`);
    if (p.x > 100 && p.x < 440) return;
    await tap(page, p.x < 100 ? 'Page Left' : 'Page Right');
    await sleep(300);
  }
  throw new Error(`Building ${n} never came into view`);
}

// Prints the tally and ends the process: 0 when every check passed.
export function finish() {
  const passed = results.filter((r) => r).length;
  console.log(`${passed} passed, ${results.length - passed} failed`);
  process.exit(passed === results.length ? 0 : 1);
}

// What every thread of a page that stopped answering is doing: the page's main thread and each of
// its workers is paused for a moment through the DevTools protocol and its stack written down. The
// game's own function names show with a build linked with them (DRESSUP_WEB_NAMES=1 scripts/web).
export async function threadStacks(page) {
  const within = (p, ms) => Promise.race([p, sleep(ms).then(() => null)]);
  const one = async (client, label) => {
    try {
      await within(client.send('Debugger.enable'), 5000);
      const paused = new Promise((resolve) => client.once('Debugger.paused', resolve));
      await within(client.send('Debugger.pause'), 5000);
      // An idle thread pauses only when it next runs a script.
      const event = await within(paused, 10000);
      if (!event) return `${label}: ran no script for 10 s\n`;
      await within(client.send('Debugger.resume'), 5000);
      await within(client.send('Debugger.disable'), 5000);
      return `${label}:\n` + event.callFrames.map((f) =>
        `  ${f.functionName || '(anonymous)'}  ${(f.url || '').split('/').pop()}:${f.location.lineNumber}`).join('\n') + '\n';
    } catch (e) {
      return `${label}: ${e.message}\n`;
    }
  };
  // A page that answers is not stuck in a wait: a pause then lands on whatever script runs next
  // there (the sound callback, many times a second), even when no frame runs any more.
  const answers = await within(page.evaluate(() => true).catch(() => false), 5000);
  let text = `the page ${answers ? 'answers' : 'does not answer'} a script within 5 s\n`;
  text += await one(await page.createCDPSession(), 'main thread');
  for (const [i, worker] of page.workers().entries()) text += await one(worker.client, `worker ${i} (${worker.url().split('/').pop()})`);
  return text;
}
