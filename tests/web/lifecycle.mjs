// The page's life around the game, in the system's Chromium as a phone, for each build: content
// still arriving when she walks into a room, the name field and the phone's keyboard, the screen's
// safe area, the page hidden and shown, the back button after a reload, and a new version taking
// over from the offline copy. Ends with "N passed, N failed".
//   node lifecycle.mjs PAGE_DIR OUT_DIR
import fs from 'fs';
import os from 'os';
import path from 'path';
import { busy, check, configure, finish, gone, launch, outFile, phonePage, readData, screenshot, serve, sleep, step, tap,
  toBuilding, waitFor, where } from './browser.mjs';

const [pageDir, outDir] = process.argv.slice(2);
configure(pageDir, outDir);

// The server serves whatever this link points at: the built page (version A), later a copy of it
// under another version (B) on the same address, as a new release replaces the old one.
const site = fs.mkdtempSync(path.join(os.tmpdir(), 'dressup-site-'));
const live = path.join(site, 'live');
fs.symlinkSync(path.resolve(pageDir), live);
function versionB() {
  const dir = path.join(site, 'b');
  if (fs.existsSync(dir)) return JSON.parse(fs.readFileSync(path.join(dir, 'files.json'), 'utf8')).version;
  fs.cpSync(pageDir, dir, { recursive: true });
  const a = JSON.parse(fs.readFileSync(path.join(dir, 'files.json'), 'utf8')).version;
  const b = a.split('').reverse().join('');
  for (const f of ['files.json', 'sw.js']) {
    const file = path.join(dir, f);
    fs.writeFileSync(file, fs.readFileSync(file, 'utf8').replaceAll(a, b));
  }
  return b;
}
function point(target) {
  const next = path.join(site, 'next');
  fs.symlinkSync(target, next);
  fs.renameSync(next, live);
}

// The cover, past the age gate where it asks (it comes a moment after the cover).
async function toCover(page) {
  await waitFor(page, 'Play', 60);
  if (await waitFor(page, 'Cancel', 3).then(() => true, () => false)) {
    await sleep(1000);  // once it has slid in
    await tap(page, 'Cancel');
  }
}
async function intoRoom(page, tour) {
  if (tour) await tap(page, 'Skip', 40);  // the tour runs only the first time
  await toBuilding(page, 3);
  await tap(page, 'Building 3');
  await waitFor(page, 'Hair', 60);
  await sleep(1000);  // the room slides in
}
const log = (page, pattern) => page.log.some((l) => pattern.test(l));

async function runBuild(isolated) {
  const build = isolated ? 'mt' : 'st';
  const tag = (n) => `${build}: ${n}`;
  point(path.resolve(pageDir));
  const server = await serve(isolated, live);
  const { browser } = await launch();
  let page = await phonePage(browser);
  const pages = [page];
  try {
    await step(page, tag('content still arriving'), async () => {
      // Two holds: the last bundle of the clothes rooms' own libraries (far content the first room
      // never reads) for the whole visit, and the bundles with the rooms' backdrops (but the street's)
      // until she stands in front of the room. She goes as far as the game lets her meanwhile.
      const rest = JSON.parse(fs.readFileSync(path.join(pageDir, 'files.json'), 'utf8')).rest;
      const far = rest.filter((b) => b.files.every((f) => f[0].startsWith('assets/Libraries/Dressup/'))).pop().url;
      const has = (b, start) => b.files.some((f) => f[0].startsWith(start));
      const room = rest.filter((b) => b.url !== far && has(b, 'assets/Backgrounds/') && !has(b, 'assets/Level Select/'))
        .map((b) => b.url);
      const gates = {};
      const hold = (url) => { let release; const gate = new Promise((r) => { release = r; }); gates[url] = { gate, release, asked: false }; };
      [far, ...room].forEach(hold);
      await page.setBypassServiceWorker(true);
      await page.setRequestInterception(true);
      page.on('request', (r) => {
        const held = Object.keys(gates).find((u) => r.url().endsWith('/' + u));
        if (held) { gates[held].asked = true; gates[held].gate.then(() => r.continue()); } else r.continue();
      });
      await page.goto(server.url, { waitUntil: 'load' });
      await toCover(page);
      await tap(page, 'Play');
      await tap(page, 'Skip', 40).catch(async (e) => {
        throw new Error(`${e.message}; the game waited for ${(await page.evaluate(() => dressupState.waitedFor)).join(', ')}`);
      });
      await toBuilding(page, 3);
      await tap(page, 'Building 3');
      await sleep(4000);
      const waiting = await screenshot(page, `${build}-arriving`);
      check(tag('the room\'s bundles were asked for and held back'), room.every((u) => gates[u].asked) &&
        !(await page.evaluate(() => dressupState.loaded)), room.join(' '));
      check(tag('a room whose bundle is held waits on the loading screen'),
        (await where(page, 'Hair')) === null && busy(waiting, [0.2, 0.3, 0.8, 0.7]) > 0.05);
      room.forEach((u) => gates[u].release());
      await waitFor(page, 'Hair', 60).catch(async (e) => {
        throw new Error(`${e.message}; the game waited for ${(await page.evaluate(() => dressupState.waitedFor)).join(', ')}`);
      });
      // The room's set-up runs under the loading screen; on a slow machine that takes a while.
      let shows = 0;
      for (let t = 0; t < 30 && shows <= 0.2; ++t) {
        await sleep(1000);
        shows = busy(await screenshot(page, `${build}-arrived-room`), [0.3, 0.12, 0.7, 0.45]);
      }
      check(tag('once its own bundles are in the room opens and shows her, the far bundle still held'),
        shows > 0.2 && !(await page.evaluate(() => dressupState.loaded)), `${shows.toFixed(2)} of her place drawn`);
      gates[far].release();
      await page.waitForFunction(() => dressupState.loaded, { timeout: 60000 });
      check(tag('no scene was built from files still on their way'),
        !log(page, /Exception while building|No sprite library|read before its files arrived/));
    });

    await page.close();

    // A visit as usual from here on, with the offline copy.
    page = await phonePage(browser);
    pages.push(page);
    await page.goto('about:blank');
    await page.goto(server.url, { waitUntil: 'load' });
    await step(page, tag('safe area'), async () => {
      await toCover(page);
      await tap(page, 'Play');
      await waitFor(page, 'Page Right', 40);
      await sleep(1500);
      const before = await where(page, 'Settings');
      const cdp = await page.createCDPSession();
      await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: { top: 48, bottom: 30 } });
      await sleep(800);
      const inset = await where(page, 'Settings');
      await screenshot(page, `${build}-safe-area`);
      await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: {} });
      await sleep(800);
      const after = await where(page, 'Settings');
      check(tag('a notch at the top moves the top bar down by its height'),
        before && inset && Math.abs(inset.y - before.y - 48) < 3, `${before?.y} -> ${inset?.y}`);
      check(tag('and back up when it goes'), after && Math.abs(after.y - before.y) < 1, `${after?.y}`);
    });
    await step(page, tag('the name field and the keyboard'), async () => {
      await intoRoom(page, false);
      await tap(page, 'Name Plate');
      await waitFor(page, 'Name Input', 10);
      await sleep(300);
      const focused = await page.evaluate(() => document.activeElement && document.activeElement.id);
      check(tag('the name field opens the keyboard (the page\'s text input has the focus)'), focused === 'keyboard', focused);
      await page.keyboard.type('Miaa', { delay: 60 });
      await page.keyboard.press('Backspace');
      await sleep(400);
      await screenshot(page, `${build}-name`);
      await tap(page, 'OK');
      await tap(page, 'Save');
      await sleep(500);
      const saved = await readData(page, 'characters.xml');
      check(tag('what she typed is her name in the save'), saved !== null && /Name="Mia"/.test(saved),
        saved ? (/Name="[^"]*"/.exec(saved) || ['no name'])[0] : 'no save');
      const blurred = await page.evaluate(() => document.activeElement && document.activeElement.id);
      check(tag('the keyboard goes once the menu is closed'), blurred !== 'keyboard', blurred);
    });
    await step(page, tag('hidden and shown'), async () => {
      // An edit she has not saved, then the page goes out of sight (another app, the screen off).
      await tap(page, 'Hair');
      await tap(page, 'Item 4');
      await sleep(500);
      const saves = await page.evaluate(() => dressupState.saves);
      // Another tab in front hides the page, as another app or the screen off does on a phone.
      const other = await browser.newPage();
      await other.bringToFront();
      await sleep(1000);
      check(tag('the page is hidden behind the other tab'), await page.evaluate(() => document.hidden));
      check(tag('hidden: the sounds pause'), log(page, /In the background: sounds paused/));
      const kept = await readData(page, 'progress.xml');
      const saved = await readData(page, 'characters.xml');
      check(tag('hidden: her unsaved edit is kept'), kept !== null && /Name="Mia"/.test(kept) && kept !== saved);
      check(tag('hidden: and written to the browser storage'), (await page.evaluate(() => dressupState.saves)) > saves);
      await page.bringToFront();
      await other.close();
      await sleep(1000);
      check(tag('shown: the music goes on and she is still in the room'),
        log(page, /Back in the foreground/) && (await where(page, 'Hair')) !== null);
    });
    await step(page, tag('back after a reload'), async () => {
      await page.waitForFunction(() => navigator.serviceWorker.controller, { timeout: 60000 });
      const entries = await page.evaluate(() => history.length);
      await page.reload({ waitUntil: 'load' });
      await toCover(page);
      await sleep(500);
      check(tag('a reload adds no history entries'), (await page.evaluate(() => history.length)) === entries);
      // Hidden, then gone (a tab the phone closed in the background): the cover offers her work.
      check(tag('after a reload the cover offers to go on with her kept work'), (await where(page, 'Continue')) !== null);
      await page.evaluate(() => { window.sameDocument = true; });
      await page.goBack({ timeout: 3000 }).catch(() => {});
      check(tag('the first back after a reload is the game\'s back key (it closes the offer)'),
        (await gone(page, 'Continue')) && (await page.evaluate(() => window.sameDocument === true).catch(() => false)));
      await page.goBack({ timeout: 3000 }).catch(() => {});
      await waitFor(page, 'Quit', 10);
      await tap(page, 'Quit');
      await sleep(1500);
      check(tag('and Quit from the cover then leaves the page'), page.url() === 'about:blank', page.url());
    });
    await step(page, tag('a new version'), async () => {
      const a = JSON.parse(fs.readFileSync(path.join(pageDir, 'files.json'), 'utf8')).version;
      const b = versionB();
      point(path.join(site, 'b'));
      await page.goto(server.url, { waitUntil: 'load' });
      // The new version is fetched whole beside the running one, then takes over at the next start.
      await page.waitForFunction(() => navigator.serviceWorker.getRegistration().then((r) => r && !!r.waiting),
        { timeout: 60000 }).catch(() => {});
      await page.reload({ waitUntil: 'load' });
      await waitFor(page, 'Play', 60);
      const now = await page.evaluate(async () => ({ version: dressupState.version, caches: await caches.keys() }));
      check(tag('after a reload the new version runs'), now.version === b, `${now.version}, expected ${b}`);
      check(tag('and the old copy is gone'), !now.caches.includes('dressup-' + a) && now.caches.includes('dressup-' + b),
        now.caches.join(' '));
    });
  } finally {
    pages.forEach((p, i) => fs.writeFileSync(outFile(`${build}-lifecycle-${i}-console.log`), p.log.join('\n')));
    await browser.close();
    server.stop();
  }
}

await runBuild(true);
await runBuild(false);
fs.rmSync(site, { recursive: true, force: true });
finish();
