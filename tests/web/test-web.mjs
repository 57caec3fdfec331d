// The browser build in the system's Chromium, as a phone: 540 x 960 at twice the density, touch
// only. Plays the journey with real touch events, reloads, goes offline, presses the browser's back
// button, saves a photo; for each build. Ends with "N passed, N failed".
//   node test-web.mjs PAGE_DIR OUT_DIR
import fs from 'fs';
import path from 'path';
import { busy, check, configure, decodePng, finish, gone, launch, phonePage, readData, screenshot, serve, share, sleep, step,
  swipe, tap, threadStacks, toBuilding, waitFor, where } from './browser.mjs';

const [pageDir, outDir] = process.argv.slice(2);
configure(pageDir, outDir);

// Share of a region's pixels that differ clearly between two screenshots of the same size.
function difference(a, b, [left, top, right, bottom]) {
  if (a.width !== b.width || a.height !== b.height) return 1;
  let n = 0, changed = 0;
  for (let y = Math.floor(top * a.height); y < bottom * a.height; ++y)
    for (let x = Math.floor(left * a.width); x < right * a.width; ++x) {
      const i = (y * a.width + x) * a.channels, j = (y * b.width + x) * b.channels;
      ++n;
      if (Math.abs(a.pixels[i] - b.pixels[j]) + Math.abs(a.pixels[i + 1] - b.pixels[j + 1]) +
          Math.abs(a.pixels[i + 2] - b.pixels[j + 2]) > 24) ++changed;
    }
  return changed / n;
}

// The finished girls of a characters.xml, each as "name level layers" for comparing.
function girls(xml) {
  const list = /<Characters>([\s\S]*?)<\/Characters>/.exec(xml || '');
  if (!list) return [];
  return [...list[1].matchAll(/<Character\b([^>]*)>([\s\S]*?)<\/Character>/g)].map(([, attributes, body]) => {
    const attribute = (text, name) => (new RegExp(`\\b${name}="([^"]*)"`).exec(text) || [])[1];
    const layers = [...body.matchAll(/<Layer\b([^>]*)\/?>/g)]
      .map(([, a]) => `${attribute(a, 'ID')}:${attribute(a, 'Index')}:${attribute(a, 'Color')}`).sort();
    return `${attribute(attributes, 'Name') ?? ''} ${attribute(attributes, 'Level')} ${layers.join(',')}`;
  });
}

async function runBuild(isolated) {
  let photoFile = null, girlsBefore = [];
  const expected = isolated ? 'mt' : 'st';
  const server = await serve(isolated);
  const { browser } = await launch();
  let page = await phonePage(browser);
  const tag = (n) => `${expected}: ${n}`;
  try {
    const t0 = Date.now();
    await page.goto(server.url, { waitUntil: 'load' });
    await step(page, tag('the page picks its build and shows the cover'), async () => {
      await waitFor(page, 'Cancel', 60);
      const variant = await page.evaluate(() => window.dressupState.variant);
      check(tag(`the page picks the ${expected} build`), variant === expected, variant);
      console.log(`     first control after ${Date.now() - t0} ms`);
      const shot = await screenshot(page, `${expected}-age-gate`);
      const dark = (r, g, b) => r < 120 && g < 120 && b < 140;
      check(tag('the age gate shows its question over the cover'), share(shot, [0.15, 0.3, 0.85, 0.35], dark) > 0.03);
    });
    await step(page, tag('journey'), async () => {
      await tap(page, 'Cancel');
      await tap(page, 'Play');
      await screenshot(page, `${expected}-leaving-cover`);
      await tap(page, 'Skip', 40);
      check(tag('Skip ends the tour'), await gone(page, 'Skip'));
      // The studio stands greyed for a new player, so buildings count whether or not they take taps.
      const inView = async () => {
        for (let n = 0; n < 8; ++n) { const p = await where(page, `Building ${n}`, true); if (p && p.x > 0 && p.x < 540) return n; }
        return -1;
      };
      // The street slides to the studio after the tour; on a slow machine that takes a while,
      // so wait until the same building stands in view on two looks a second apart.
      const settled = async () => {
        let last = -2;
        for (let t = 0; t < 60; ++t) {
          const n = await inView();
          if (n >= 0 && n === last) return n;
          last = n;
          await sleep(1000);
        }
        return -1;
      };
      // A second try where the first swipe went unseen (seen now and then under load).
      const before = await settled();
      let after = before, tries = 0;
      while (after === before && tries < 2) { ++tries; await swipe(page, 300); after = await settled(); }
      check(tag('a swipe turns the street'), before >= 0 && after === before - 1, `building ${before} -> ${after}, ${tries} swipe(s)`);
      await toBuilding(page, 3);
      const street = await screenshot(page, `${expected}-street`);
      check(tag('the street shows its buildings'), busy(street, [0.25, 0.55, 0.75, 0.8]) > 0.2);
      await tap(page, 'Building 3');
      await waitFor(page, 'Hair', 60);
      await sleep(1000);  // the room slides in
      await tap(page, 'Hair');
      await tap(page, 'Item 4');
      await sleep(1500);
      const features = await screenshot(page, `${expected}-features`);
      check(tag('Features shows her'), busy(features, [0.3, 0.12, 0.7, 0.45]) > 0.2);
      // The back button: the settings menu closes first, and the page stays.
      await tap(page, 'Settings');
      await waitFor(page, 'Music Slider', 5);
      const url = page.url();
      await page.goBack({ timeout: 5000 }).catch(() => {});
      check(tag('back closes the open menu'), await gone(page, 'Music Slider'));
      check(tag('back never leaves the page from an editing scene'), page.url() === url && (await where(page, 'Hair')) !== null);
      await tap(page, 'Save');
      await tap(page, 'Next');
      await waitFor(page, 'Eyeshadow', 60);
      await sleep(1000);
      await tap(page, 'Next');
      await waitFor(page, 'Bluza', 60);
      await sleep(1500);
      await tap(page, 'Rochie');
      await tap(page, 'Item 1');
      await tap(page, 'Save');
      await tap(page, 'Done');
      await waitFor(page, 'Page Right', 60);
      const saved = await readData(page, 'characters.xml');
      check(tag('Save writes her into the browser storage'), saved !== null && /<Character[\s>]/.test(saved));
      // Written back to the browser storage before the reload.
      await page.waitForFunction(() => window.dressupState.saves > 1, { timeout: 10000 });
      // The photo studio: Save hands the photo to the player as a PNG.
      await toBuilding(page, 7);
      await tap(page, 'Building 7');
      await waitFor(page, 'Snapshot', 60);
      await sleep(1000);
      await tap(page, 'Snapshot');
      await waitFor(page, 'Save Photo', 10);
      await sleep(500);
      await tap(page, 'Save Photo');
      await sleep(1500);
      const photo = await page.evaluate(async () => {
        const f = window.dressupState.photos[0];
        if (!f) return null;
        const b = new Uint8Array(await f.arrayBuffer());
        let binary = '';
        for (let i = 0; i < b.length; i += 8192) binary += String.fromCharCode.apply(null, b.subarray(i, i + 8192));
        return { name: f.name, type: f.type, size: b.length, head: Array.from(b.subarray(0, 8)),
                 text: new TextDecoder('latin1').decode(b), base64: btoa(binary) };
      });
      if (photo) {
        photoFile = path.join(outDir, `${expected}-photo.png`);
        fs.writeFileSync(photoFile, Buffer.from(photo.base64, 'base64'));
        girlsBefore = girls(await readData(page, 'characters.xml'));
      }
      check(tag('a saved photo reaches the page as a PNG'), photo !== null && photo.type === 'image/png' &&
            photo.head.join() === '137,80,78,71,13,10,26,10', photo ? `${photo.name}, ${photo.size} bytes` : 'none');
      check(tag('the photo carries her record'), photo !== null && /Character/.test(photo.text));
      // Her save is written back to the browser storage before the reload.
    });
    await step(page, tag('import through the file picker'), async () => {
      // A fresh player (storage of its own) brings her back from the photo, picked with the browser's
      // file picker; a damaged copy of it is refused first, with the game's message.
      if (!photoFile) throw new Error('no photo was saved');
      const context = await browser.createBrowserContext();
      const fresh = await phonePage(context);
      try {
        await fresh.goto(server.url, { waitUntil: 'load' });
        await tap(fresh, 'Cancel', 60);
        await tap(fresh, 'Play');
        await tap(fresh, 'Skip', 40);
        await tap(fresh, 'Import');
        const pick = async (file) => {
          const chooser = fresh.waitForFileChooser({ timeout: 10000 });
          await tap(fresh, 'Pick File', 10);
          await (await chooser).accept([file]);
        };
        const bytes = fs.readFileSync(photoFile);
        const damaged = path.join(outDir, `${expected}-photo-damaged.png`);
        fs.writeFileSync(damaged, bytes.subarray(0, Math.floor(bytes.length * 0.6)));
        await pick(damaged);
        await fresh.waitForFunction(() => window.dressupLog.some((l) => /<<< Import >>> .*refused/.test(l)), { timeout: 20000 });
        await sleep(500);
        const refused = await screenshot(fresh, `${expected}-import-refused`);
        check(tag('a damaged photo is refused with a message, the panel stays'),
              (await where(fresh, 'Pick File')) !== null && busy(refused, [0.15, 0.78, 0.85, 0.86]) > 0.02,
              fresh.log.filter((l) => /Import/.test(l)).join(' | '));
        await pick(photoFile);
        await waitFor(fresh, 'Snapshot', 60);
        await sleep(1000);
        await screenshot(fresh, `${expected}-imported`);
        const back = girls(await readData(fresh, 'characters.xml'));
        check(tag('the picked photo brings her back'), back.length === 1 && girlsBefore.includes(back[0]),
              `${back.join(' ; ')} from ${girlsBefore.join(' ; ')}`);
      } finally {
        fs.appendFileSync(path.join(outDir, `${expected}-import-console.log`), fresh.log.join('\n'));
        await context.close();
      }
    });
    await step(page, tag('a play script in the page'), async () => {
      // The journey's play script, as the native end-to-end test plays it: a grown-up answered the
      // age gate before, and the data starts empty (a storage of its own).
      const context = await browser.createBrowserContext();
      const played = await phonePage(context);
      try {
        await played.goto(`${server.url}?script=journey.play&age=30`, { waitUntil: 'load' });
        await played.waitForFunction(() => window.dressupState.ended, { timeout: 240000, polling: 1000 }).catch(async (e) => {
          // Where it stood, for the next one to read.
          fs.writeFileSync(path.join(outDir, `${expected}-journey-stacks.txt`), await threadStacks(played));
          throw e;
        });
        const status = await played.evaluate(() => window.dressupState.status);
        check(tag('journey.play passes in the page'), status === 0,
              `status ${status}: ${played.log.filter((l) => /Script|script|FAIL|fail/.test(l)).slice(-3).join(' | ')}`);
        // Its screenshots, from the page's /out.
        const shots = await played.evaluate(() => Module.FS.readdir('/out').filter((n) => n.endsWith('.png')).map((n) => {
          const b = Module.FS.readFile('/out/' + n);
          let binary = '';
          for (let i = 0; i < b.length; i += 8192) binary += String.fromCharCode.apply(null, b.subarray(i, i + 8192));
          return [n, btoa(binary)];
        }));
        const dir = path.join(outDir, `${expected}-journey`);
        fs.mkdirSync(dir, { recursive: true });
        const shot = {};
        for (const [n, b64] of shots) {
          fs.writeFileSync(path.join(dir, n), Buffer.from(b64, 'base64'));
          shot[n.replace('.png', '')] = decodePng(Buffer.from(b64, 'base64'));
        }
        const street = [0.25, 0.55, 0.75, 0.8];
        const differs = (a, b) => !a || !b || difference(a, b, street) > 0.02;
        check(tag('the script\'s screenshots arrive and show the strip turning'),
              shots.length === 9 && differs(shot.page0, shot.page3) && !differs(shot.page3, shot['back-at-3']),
              shots.map(([n]) => n).join(' '));
        const base = /<BaseCharacters>([\s\S]*?)<\/BaseCharacters>/.exec((await readData(played, 'characters.xml')) || '');
        const finished = girls(await readData(played, 'characters.xml'));
        check(tag('the script\'s girl is kept: one base, one finished at level 3'),
              base && (base[1].match(/<BaseCharacter\b/g) || []).length === 1 && finished.length === 1 &&
              / 3 /.test(finished[0]), finished.join(' ; '));
      } finally {
        fs.writeFileSync(path.join(outDir, `${expected}-journey-console.log`), played.log.join('\n'));
        await played.screenshot({ path: path.join(outDir, `${expected}-journey-end.png`) }).catch(() => {});
        await context.close();
      }
    });
    await step(page, tag('reload keeps her'), async () => {
      await page.reload({ waitUntil: 'load' });
      await tap(page, 'Play', 60);
      await tap(page, 'Building 7', 40).catch(() => {});
      const saved = await readData(page, 'characters.xml');
      check(tag('after a reload she is still there'), saved !== null && /<Character[\s>]/.test(saved));
    });
    await step(page, tag('offline'), async () => {
      // The offline copy is complete once the worker that cached it controls the page.
      await page.waitForFunction(() => navigator.serviceWorker && navigator.serviceWorker.controller, { timeout: 60000 });
      await page.setOfflineMode(true);
      await page.reload({ waitUntil: 'load' });
      await tap(page, 'Play', 60);
      await waitFor(page, 'Page Right', 40);
      check(tag('with the network cut the game starts and plays'), true);
      await sleep(1000);
      const loaded = await page.evaluate(() => window.dressupState.loaded);
      check(tag('offline, all the content arrives from the offline copy'), loaded === true);
      // A phone runs one of the two builds: the copy holds that one's code, not the other's.
      const kept = await page.evaluate(async (own, other) => {
        const name = (await caches.keys()).find((k) => k.startsWith('dressup-'));
        const cache = await caches.open(name);
        return { own: !!(await cache.match(`dressup-${own}.wasm`)), other: !!(await cache.match(`dressup-${other}.wasm`)) };
      }, expected, expected === 'mt' ? 'st' : 'mt');
      check(tag("the offline copy holds this build's code and not the other's"), kept.own && !kept.other,
          JSON.stringify(kept));
      await page.setOfflineMode(false);
    });
    await step(page, tag('installable'), async () => {
      // What the browser itself says before it offers "Add to Home screen" / "Install".
      const cdp = await page.createCDPSession();
      const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
      check(tag('the browser finds the page installable'), installabilityErrors.length === 0,
          installabilityErrors.map((e) => e.errorId).join(', '));
      const { url, errors, data } = await cdp.send('Page.getAppManifest');
      let manifest = {};
      try { manifest = JSON.parse(data || '{}'); } catch (e) { /* reported below */ }
      const sizes = (manifest.icons || []).map((i) => i.sizes).join(' ');
      check(tag('its manifest reads without errors and asks for a portrait full screen'),
          url !== '' && errors.length === 0 && manifest.display === 'fullscreen' &&
          /^portrait/.test(manifest.orientation || '') && /192x192/.test(sizes) && /512x512/.test(sizes),
          `${manifest.name}, ${manifest.display}, ${manifest.orientation}, icons ${sizes}` +
          (errors.length ? `; ${errors.map((e) => e.message).join('; ')}` : ''));
      await cdp.detach();
    });
    await step(page, tag('back at the cover quits'), async () => {
      // A fresh visit: back at the cover asks, and Quit leaves the page.
      await page.close();
      page = await phonePage(browser);
      await page.goto('about:blank');
      await page.goto(server.url, { waitUntil: 'load' });
      await waitFor(page, 'Play', 60);
      await sleep(500);
      await page.goBack({ timeout: 3000 }).catch(() => {});
      await tap(page, 'Quit', 10);
      await sleep(1500);
      check(tag('Quit from the cover leaves the page'), page.url() === 'about:blank', page.url());
    });
  } finally {
    const logFile = path.join(outDir, `${expected}-console.log`);
    fs.writeFileSync(logFile, page.log.join('\n'));
    await browser.close();
    server.stop();
  }
}

// DRESSUP_WEB_BUILDS=st (or mt) runs one build only, while working on it.
const builds = (process.env.DRESSUP_WEB_BUILDS || 'mt st').split(' ');
if (builds.includes('mt')) await runBuild(true);
if (builds.includes('st')) await runBuild(false);
finish();
