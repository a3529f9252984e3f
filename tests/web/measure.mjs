// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
// The browser build's goals, measured in headless Chromium on the built site:
//   node tests/web/measure.mjs        (after tools/web.sh; npm ci in tests/web once)
// Prints each measure beside its goal and exits non-zero when one is missed.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';
import { serve, launch, openGame, ctl, closeBox, siteDir } from './harness.mjs';
import { measureIdle } from './idle.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const results = [];
function report(name, value, goal, ok) {
  results.push(ok);
  console.log(`${ok ? 'ok  ' : 'MISS'} ${name}: ${value} (goal ${goal})`);
}
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// --- Bytes: the files the service worker keeps for offline play (its list in sw.js:
// the page, the module and the game's own font slices), compressed as a static host
// serves them (gzip for text and WebAssembly; WOFF2 is compressed already). The fonts'
// other slices are fetched only for the characters a page shows: counted apart.
const sent = (file) => {
  const raw = fs.readFileSync(file);
  return file.endsWith('.woff2') ? raw.length : zlib.gzipSync(raw, { level: 9 }).length;
};
function bytesToPlayOffline() {
  const core = JSON.parse(fs.readFileSync(path.join(siteDir, 'sw.js'), 'utf8').match(/const kCore = (\[.*\]);/)[1]);
  const files = core.concat('sw.js');
  const rows = files.map((f) => `${f} ${sent(path.join(siteDir, f))}`);
  console.log(`     kept offline (bytes sent): ${rows.join(', ')}`);
  return files.reduce((n, f) => n + sent(path.join(siteDir, f)), 0);
}
function fontSlices() {
  const dir = path.join(siteDir, 'fonts');
  const slices = fs.readdirSync(dir).filter((f) => /-\d+\.woff2$/.test(f)).map((f) => sent(path.join(dir, f)));
  return { n: slices.length, total: slices.reduce((a, b) => a + b, 0), max: Math.max(...slices) };
}

const { server, url } = await serve();
const browser = await launch();
try {
  const bytes = bytesToPlayOffline();
  report('bytes to play offline', `${(bytes / 1e6).toFixed(3)} MB`, '<= 1.5 MB', bytes <= 1.5e6);
  const slices = fontSlices();
  console.log(`     the fonts' other slices: ${slices.n}, ${(slices.total / 1e6).toFixed(2)} MB in all, the largest ${(slices.max / 1e3).toFixed(0)} kB`);

  // --- Load to the title shown, its fonts in place: from the navigation's start.
  const loads = [];
  let titleBytes = 0;
  for (let i = 0; i < 5; ++i) {
    const { context, page } = await openGame(browser, url, { lang: 'ja' });
    await page.locator('#Form6').waitFor();
    await page.waitForFunction(() => tarnivoPage.titleShownAt > 0);
    const ms = await page.evaluate(async () => {
      await document.fonts.ready;
      return tarnivoPage.titleShownAt;
    });
    const fontsAt = await page.evaluate(() => {
      const e = performance.getEntriesByType('resource').filter((r) => r.name.endsWith('.woff2'));
      return Math.max(0, ...e.map((r) => r.responseEnd));
    });
    loads.push(Math.max(ms, fontsAt));
    // What the title made the browser fetch, as sent (compressed), its fonts' slices included.
    titleBytes = await page.evaluate(() => performance.getEntriesByType('navigation').concat(performance.getEntriesByType('resource'))
      .reduce((n, r) => n + (r.encodedBodySize || 0), 0));
    await context.close();
  }
  const load = median(loads);
  report('bytes fetched for the title', `${(titleBytes / 1e6).toFixed(3)} MB`, '<= 0.25 MB', titleBytes <= 0.25e6);
  report('local load to the title', `${load.toFixed(0)} ms (median of 5)`, '<= 1000 ms', load <= 1000);

  // --- The display's frame rate, from an empty page's requestAnimationFrame.
  const blank = await browser.newPage();
  await blank.setContent('<p>frames</p>');
  const displayHz = await blank.evaluate(
    () => new Promise((resolve) => {
      let n = 0;
      const t0 = performance.now();
      const step = () => (++n < 120 ? requestAnimationFrame(step) : resolve((n * 1000) / (performance.now() - t0)));
      requestAnimationFrame(step);
    }),
  );
  await blank.close();

  // --- Reel ticks and frames while spinning, then the hell level's ticks.
  const line = '11,123456,0,1,7,0,2,0,0,0,0,0,0,0,100,2,1,0,0,0,0,0,0\r\n';
  const { context, page } = await openGame(browser, url, { lang: 'ja', save: line });
  await ctl(page, 'Form6', 'Command1').click();
  await ctl(page, 'Form1', 'Command5').click();
  await ctl(page, 'Form1', 'Command1').click();
  const sample = () => page.evaluate(() => ({
    t: performance.now(),
    frames: tarnivoPage.frames,
    reels: ['Timer1', 'Timer2', 'Timer3'].map((n) => tarnivoPage.ticksOf('Form1', n)),
  }));
  await page.waitForTimeout(300);
  const a = await sample();
  await page.waitForTimeout(3000);
  const b = await sample();
  const seconds = (b.t - a.t) / 1000;
  const reelRates = b.reels.map((n, i) => (n - a.reels[i]) / seconds);
  const minReel = Math.min(...reelRates);
  report('reel ticks/s in game time', reelRates.map((r) => r.toFixed(0)).join(', '), '>= 990 each', minReel >= 990);
  const fps = (b.frames - a.frames) / seconds;
  report('frames/s while spinning', `${fps.toFixed(1)} at a display of ${displayHz.toFixed(1)} Hz`, 'display ± 10 %',
    Math.abs(fps - displayHz) <= displayHz * 0.1);
  for (const stop of ['Command2', 'Command3', 'Command4']) await ctl(page, 'Form1', stop).click();

  await ctl(page, 'Form1', 'Command18').click();
  await closeBox(page);
  await ctl(page, 'Form1', 'Command9').click();
  await ctl(page, 'Form3', 'Command16').click();
  await ctl(page, 'Form5', 'Command2').click();
  await ctl(page, 'Form8', 'Command2').click();
  const hell = () => page.evaluate(() => [performance.now(), tarnivoPage.ticksOf('Form8', 'Timer1')]);
  await page.waitForTimeout(300);
  const h0 = await hell();
  await page.waitForTimeout(3000);
  const h1 = await hell();
  const hellRate = ((h1[1] - h0[1]) * 1000) / (h1[0] - h0[0]);
  report('hell ticks/s in game time', hellRate.toFixed(0), '>= 990', hellRate >= 990);
  await ctl(page, 'Form8', 'Command3').click();
  await context.close();

  // --- The save line: a fresh game's and a loaded game's, against the desktop's. The
  // desktop's fresh line is the one its end-to-end test reads from the real binary's file.
  const e2e = fs.readFileSync(path.join(here, '../e2e/run_e2e.py'), 'utf8');
  const desktopFresh = JSON.parse(`"${e2e.match(/FRESH_LINE = b"([^"]*)"/)[1]}"`);
  const saved = [];
  for (const save of [null, line]) {
    const g = await openGame(browser, url, { lang: 'ja', save });
    await ctl(g.page, 'Form6', 'Command1').click();
    if (save) {
      await ctl(g.page, 'Form1', 'Command18').click();
      await closeBox(g.page);
    }
    await ctl(g.page, 'Form1', 'Command12').click();
    await closeBox(g.page);
    saved.push(await g.page.evaluate(() => localStorage.getItem('tarnivo.SaveDate.txt')));
    await g.context.close();
  }
  const same = saved[0] === desktopFresh && saved[1] === line;
  report('save line as the desktop writes it', same ? 'byte for byte' : JSON.stringify(saved), 'byte for byte', same);
} finally {
  await browser.close();
  server.close();
}
// --- The page idle and spinning, as a share of one core: every process of the browser,
// beside a page that asks for nothing and one that asks for every frame.
for (const r of await measureIdle(Number(process.env.IDLE_SECONDS) || 5)) {
  const name = `${r.engine} ${r.state}`;
  const value = `${r.cpu.toFixed(2)} % of a core${r.fps !== undefined ? `, ${r.fps.toFixed(1)} frames/s` : ''}`;
  if (r.state === 'title' || r.state === 'main') report(`idle CPU, ${name}`, value, '<= 1 %', r.cpu <= 1);
  else console.log(`     ${name}: ${value}`);
}
process.exit(results.every(Boolean) ? 0 : 1);
