// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
// What the browser costs while the game waits and while it spins, as a share of one core:
// the CPU time of every process the browser runs (read from /proc), over a window of
// wall time, beside three reference pages (one that asks for nothing, one that asks for
// every animation frame and does nothing in it, one that shows a clock).
//   node tests/web/idle.mjs [seconds]     (after tools/web.sh; npm ci in tests/web once)
// Chromium is driven by playwright-core; Firefox ESR by the harness's driver where there is
// one, else it runs headless on its own showing the title.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { spawn, execFileSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import { serve, launch, openGame, ctl, kLateLine } from './harness.mjs';

const kTicksPerSecond = Number(execFileSync('getconf', ['CLK_TCK']).toString()) || 100;

// Every process below this one, with its CPU time in seconds so far.
function descendantsCpu() {
  const parent = new Map();
  const cpu = new Map();
  for (const d of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(d)) continue;
    try {
      const s = fs.readFileSync(`/proc/${d}/stat`, 'utf8');
      const f = s.slice(s.lastIndexOf(')') + 2).split(' ');
      parent.set(Number(d), Number(f[1]));
      cpu.set(Number(d), (Number(f[11]) + Number(f[12])) / kTicksPerSecond);
    } catch { /* gone meanwhile */ }
  }
  let total = 0;
  for (const [pid, seconds] of cpu) {
    for (let p = parent.get(pid); p; p = parent.get(p)) {
      if (p === process.pid) {
        total += seconds;
        break;
      }
    }
  }
  return total;
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Per cent of one core over the next `seconds`, after a settling second.
async function share(seconds) {
  await sleep(1000);
  const c0 = descendantsCpu();
  const t0 = performance.now();
  await sleep(seconds * 1000);
  return (100 * (descendantsCpu() - c0)) / ((performance.now() - t0) / 1000);
}

export const kBlankPage = '<!doctype html><title>blank</title><p>nothing asked</p>';
// A clock as the main screen shows one: a 43 px time that changes once a second.
export const kClockPage = '<!doctype html><title>clock</title><p id="c" style="font: 43px sans-serif; color: red"></p>'
  + '<script>setInterval(() => { c.textContent = new Date().toLocaleTimeString(); }, 1000);</script>';
export const kFramesPage = '<!doctype html><title>frames</title><p>frames</p>'
  + '<script>const f = () => requestAnimationFrame(f); f();</script>';

// The game's states to measure, each from a fresh page: a function of the page that gets
// it there and returns what to read while it runs.
const kStates = {
  title: async (page) => { await ctl(page, 'Form6', 'Command1').waitFor(); },
  main: async (page) => {
    await ctl(page, 'Form6', 'Command1').click();
    await ctl(page, 'Form1', 'Command5').waitFor();
  },
  spinning: async (page) => {
    await ctl(page, 'Form6', 'Command1').click();
    await ctl(page, 'Form1', 'Command5').click();
    await ctl(page, 'Form1', 'Command1').click();
  },
};

async function chromiumRows(url, seconds, rows) {
  const reference = async (name, html) => {
    const browser = await launch();
    const page = await browser.newPage();
    await page.setContent(html);
    rows.push({ engine: 'chromium', state: name, cpu: await share(seconds) });
    await browser.close();
  };
  await reference('blank page', kBlankPage);
  await reference('rAF page', kFramesPage);
  await reference('clock page', kClockPage);
  for (const [state, reach] of Object.entries(kStates)) {
    const browser = await launch();
    const { page } = await openGame(browser, url, { lang: 'ja', save: kLateLine });
    await reach(page);
    const f0 = await page.evaluate(() => [performance.now(), tarnivoPage.frames]);
    const cpu = await share(seconds);
    const f1 = await page.evaluate(() => [performance.now(), tarnivoPage.frames]);
    rows.push({ engine: 'chromium', state, cpu, fps: ((f1[1] - f0[1]) * 1000) / (f1[0] - f0[0]) });
    await browser.close();
  }
}

// Firefox through the test harness's driver (tests/web/drivers.mjs, puppeteer-core over
// WebDriver BiDi) where it is there: the title and the main screen. Without it, Firefox
// runs headless on its own and shows the title only.
async function firefoxRows(url, seconds, rows) {
  const firefox = process.env.FIREFOX || '/usr/bin/firefox-esr';
  if (!fs.existsSync(firefox)) return;
  const dataUrl = (html) => `data:text/html,${encodeURIComponent(html)}`;
  const drivers = await import('./drivers.mjs').catch(() => null);
  if (drivers?.launchEngine) {
    const run = async (state, address, reach) => {
      const engine = await drivers.launchEngine('firefox');
      try {
        const page = await engine.newPage({ width: 1280, height: 900 });
        await page.goto(address);
        if (reach) await reach(page);
        const f0 = reach ? await page.evaluate(() => [performance.now(), tarnivoPage.frames]) : null;
        const cpu = await share(seconds);
        const f1 = reach ? await page.evaluate(() => [performance.now(), tarnivoPage.frames]) : null;
        rows.push({ engine: 'firefox', state, cpu, ...(f0 && { fps: ((f1[1] - f0[1]) * 1000) / (f1[0] - f0[0]) }) });
      } finally {
        await engine.close();
      }
    };
    const clickOn = async (page, form, name) => {
      const r = await page.evaluate((f, n) => {
        const b = document.querySelector(`#${f} [data-name="${n}"]`)?.getBoundingClientRect();
        return b && b.width ? [b.x + b.width / 2, b.y + b.height / 2] : null;
      }, form, name);
      if (!r) throw new Error(`${form} ${name} is not shown`);
      await page.click(r[0], r[1]);
    };
    const waitFor = async (page, fn, ...args) => {
      for (let i = 0; i < 100 && !(await page.evaluate(fn, ...args)); ++i) await sleep(100);
    };
    const shown = (f, n) => !!document.querySelector(`#${f} [data-name="${n}"]`)?.getClientRects().length;
    const game = `${url}?lang=ja`;
    await run('blank page', dataUrl(kBlankPage));
    await run('rAF page', dataUrl(kFramesPage));
    await run('clock page', dataUrl(kClockPage));
    await run('title', game, (page) => waitFor(page, shown, 'Form6', 'Command1'));
    await run('main', game, async (page) => {
      await waitFor(page, shown, 'Form6', 'Command1');
      await clickOn(page, 'Form6', 'Command1');
      await waitFor(page, shown, 'Form1', 'Command5');
    });
    await run('spinning', game, async (page) => {
      await waitFor(page, shown, 'Form6', 'Command1');
      await clickOn(page, 'Form6', 'Command1');
      await waitFor(page, shown, 'Form1', 'Command5');
      await clickOn(page, 'Form1', 'Command5');
      await clickOn(page, 'Form1', 'Command1');
    });
    return;
  }
  // A page of ours, in a fresh profile, the browser's own background work turned off.
  const run = async (state, address) => {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tarnivo-ff-'));
    fs.writeFileSync(path.join(profile, 'user.js'), [
      'user_pref("browser.shell.checkDefaultBrowser", false);',
      'user_pref("datareporting.policy.dataSubmissionEnabled", false);',
      'user_pref("toolkit.telemetry.reportingpolicy.firstRun", false);',
      'user_pref("app.update.enabled", false);',
      'user_pref("browser.aboutwelcome.enabled", false);',
      'user_pref("network.captive-portal-service.enabled", false);',
      'user_pref("network.connectivity-service.enabled", false);',
      'user_pref("browser.safebrowsing.update.enabled", false);',
    ].join('\n'));
    const child = spawn(firefox, ['--headless', '--no-remote', '--profile', profile, address], { stdio: 'ignore' });
    await sleep(8000);  // started, its first-run work done, the page loaded and shown
    rows.push({ engine: 'firefox', state, cpu: await share(seconds) });
    child.kill('SIGTERM');
    await new Promise((resolve) => child.once('exit', resolve));
    fs.rmSync(profile, { recursive: true, force: true });
  };
  await run('blank page', dataUrl(kBlankPage));
  await run('rAF page', dataUrl(kFramesPage));
  await run('clock page', dataUrl(kClockPage));
  await run('title', `${url}?lang=ja`);
}

// Every row, measured in turn; `seconds` per row.
export async function measureIdle(seconds = 10) {
  const { server, url } = await serve();
  const rows = [];
  try {
    // IDLE_ENGINES=firefox (say) measures one engine only.
    const engines = (process.env.IDLE_ENGINES || 'chromium,firefox').split(',');
    if (engines.includes('chromium')) await chromiumRows(url, seconds, rows);
    if (engines.includes('firefox')) await firefoxRows(url, seconds, rows);
  } finally {
    server.close();
  }
  return rows;
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const rows = await measureIdle(Number(process.argv[2]) || 10);
  for (const r of rows) {
    console.log(`${r.engine.padEnd(9)} ${r.state.padEnd(11)} ${r.cpu.toFixed(2).padStart(6)} % of a core`
      + (r.fps !== undefined ? `  ${r.fps.toFixed(1)} frames/s` : ''));
  }
}
