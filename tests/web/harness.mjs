// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
// What the browser tests share: the built site served on a free local port, the engine the
// run names (TARNIVO_ENGINE: chromium, firefox or webkit, through drivers.mjs) at the
// viewport it names (TARNIVO_VIEWPORT, 1366x657 unless set), and helpers that act as a
// player does: they click where a control is drawn, so a control off the page fails.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import os from 'node:os';
import assert from 'node:assert/strict';
import { test, before, after } from 'node:test';
import { fileURLToPath } from 'node:url';
import { launchEngine } from './drivers.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
export const siteDir = path.resolve(process.env.TARNIVO_SITE || path.join(here, '../../build-web/site'));
export const engineName = process.env.TARNIVO_ENGINE || 'chromium';
const [vw, vh] = (process.env.TARNIVO_VIEWPORT || '1366x657').split('x').map(Number);
export const kViewport = { width: vw, height: vh };
// A phone's screen: in Chromium its input is touch.
export const kPhone = vw < 1000;

const kTypes = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm', '.woff2': 'font/woff2', '.txt': 'text/plain; charset=utf-8', '.svg': 'image/svg+xml',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.json': 'application/json',
};

// Errors the page meets, recorded in the page itself for the engines whose driver reports
// none (WebKitGTK over classic WebDriver).
const kErrorRecorder = `<script>(() => {
  const e = globalThis.__pageErrors = [];
  const ce = console.error.bind(console);
  console.error = (...a) => { e.push(a.map(String).join(' ')); ce(...a); };
  addEventListener('error', (ev) => e.push(String(ev.message || ev.error)));
  addEventListener('unhandledrejection', (ev) => e.push(String(ev.reason)));
})();</script>`;

// A static host as a player meets one: gzip where the browser accepts it, as such hosts
// compress, except for the fonts, which WOFF2 has compressed already. /blank is an empty
// page of the same origin, where a test stores a save before the game starts.
export function serve(root = siteDir, port = 0) {
  const sockets = new Set();
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://x');
    if (url.pathname === '/blank') {
      res.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8', 'Cache-Control': 'no-store' }).end('<!doctype html><title>blank</title><link rel="icon" href="data:,">');
      return;
    }
    let file = path.join(root, decodeURIComponent(url.pathname));
    if (!file.startsWith(root)) {
      res.writeHead(403).end();
      return;
    }
    if (fs.existsSync(file) && fs.statSync(file).isDirectory()) file = path.join(file, 'index.html');
    if (!fs.existsSync(file)) {
      res.writeHead(404).end();
      return;
    }
    const ext = path.extname(file);
    let body = fs.readFileSync(file);
    if (path.basename(file) === 'index.html') body = Buffer.from(body.toString('utf8').replace('<head>', `<head>${kErrorRecorder}`));
    const headers = { 'Content-Type': kTypes[ext] || 'application/octet-stream', 'Cache-Control': 'no-store' };
    if (ext !== '.woff2' && /\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
      body = zlib.gzipSync(body, { level: 9 });
      headers['Content-Encoding'] = 'gzip';
    }
    headers['Content-Length'] = body.length;
    res.writeHead(200, headers).end(body);
  });
  server.on('connection', (s) => {
    sockets.add(s);
    s.on('close', () => sockets.delete(s));
  });
  // The network gone: the host stops and every open connection with it.
  const stop = () => new Promise((resolve) => {
    server.close(() => resolve());
    for (const s of sockets) s.destroy();
  });
  return new Promise((resolve) => {
    server.listen(port, '127.0.0.1', () => resolve({ server, stop, url: `http://127.0.0.1:${server.address().port}/` }));
  });
}

// ------------------------------------------------------------------ acting as a player

// Polls a function in the page until it returns something truthy, which it returns.
export async function until(page, fn, arg, { timeout = 15000, what = String(fn) } = {}) {
  const end = Date.now() + timeout;
  for (;;) {
    let v;
    try {
      v = await page.evaluate(fn, arg);
    } catch (e) {
      if (Date.now() > end) throw e;
    }
    if (v) return v;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await new Promise((r) => setTimeout(r, 30));
  }
}

const isShown = (sel) => {
  const e = document.querySelector(sel);
  return !!e && (e.checkVisibility ? e.checkVisibility({ visibilityProperty: true }) : e.getClientRects().length > 0);
};
export const visible = (page, sel) => page.evaluate(isShown, sel);
export const waitShown = (page, sel) => until(page, isShown, sel, { what: `${sel} shown` });
export const waitHidden = (page, sel) => until(page, (s) => {
  const e = document.querySelector(s);
  return !e || !(e.checkVisibility ? e.checkVisibility({ visibilityProperty: true }) : e.getClientRects().length > 0);
}, sel, { what: `${sel} hidden` });
export const text = (page, sel) => page.evaluate((s) => document.querySelector(s)?.textContent ?? null, sel);
export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The measurements (measure.mjs, idle.mjs) drive Chromium through playwright itself, for
// its clock and its processes: launch, openGame, and ctl and closeBox given its page.
const isPlaywright = (p) => typeof p === 'object' && typeof p.locator === 'function' && !p.engine;

export async function launch() {
  const { chromium } = await import('playwright-core');
  const args = ['--disable-gpu', '--disable-dev-shm-usage'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return chromium.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, args });
}

export async function openGame(browser, url, { save = null, lang = null, viewport = kViewport } = {}) {
  const context = await browser.newContext({ viewport });
  const page = await context.newPage();
  if (save !== null) await page.addInitScript((bytes) => localStorage.setItem('tarnivo.SaveDate.txt', bytes), save);
  await page.goto(url + (lang ? `?lang=${lang}` : ''));
  return { context, page };
}

// The selector of a control: form name and qualified control name, "Form1", "Command5"
// (a locator, given a playwright page first).
export const ctl = (...a) => (isPlaywright(a[0])
  ? a[0].locator(`#${a[1]} [data-name="${a[2]}"]`) : `#${a[0]} [data-name="${a[1]}"]`);
export const caption = (page, form, name) => text(page, ctl(form, name));

// A click where the control is drawn, once it shows; its middle must lie on the page.
export async function click(page, sel) {
  await waitShown(page, sel);
  const at = await page.evaluate((s) => {
    const r = document.querySelector(s).getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2, w: innerWidth, h: innerHeight };
  }, sel);
  assert.ok(at.x >= 0 && at.y >= 0 && at.x < at.w && at.y < at.h, `${sel} lies on the page: ${JSON.stringify(at)}`);
  await page.click(at.x, at.y);
}

export async function waitIdle(page) {
  await until(page, () => globalThis.tarnivoPage && !globalThis.tarnivoPage.busy(), undefined, { what: 'the page idle' });
}

// The focused element, as the keys reach it.
export async function focus(page, sel) {
  await page.evaluate((s) => document.querySelector(s).focus(), sel);
}

// A text an input method commits (kana, kanji) arrives in the box at once, as from the
// method, once the box has the focus.
export async function commitText(page, sel, value) {
  await focus(page, sel);
  // A window's box takes the text once the page has passed its focus on to the game.
  if (!(await page.evaluate((s) => !!document.querySelector(s).closest('#modal-layer'), sel))) await waitIdle(page);
  await page.evaluate((s, v) => {
    const e = document.querySelector(s);
    e.value = v;
    e.dispatchEvent(new InputEvent('input', { bubbles: true, data: v, inputType: 'insertText' }));
  }, sel, value);
}

// The open box's text, once one is open.
export async function boxText(page) {
  await waitShown(page, '#modal-layer .box');
  return text(page, '#modal-layer .box-text');
}

export async function closeBox(page, button = 'OK') {
  if (isPlaywright(page)) {
    await page.locator('#modal-layer .box-buttons button', { hasText: button }).click();
    await page.locator('#modal-layer').waitFor({ state: 'hidden' });
    return;
  }
  await waitShown(page, '#modal-layer .box');
  const n = await page.evaluate((b) => [...document.querySelectorAll('#modal-layer .box-buttons button')]
    .findIndex((e) => e.textContent === b), button);
  assert.ok(n >= 0, `the box has a ${button} button`);
  await click(page, `#modal-layer .box-buttons button:nth-child(${n + 1})`);
  await waitHidden(page, '#modal-layer');
}

// The stored save.
export const stored = (page) => page.evaluate(() => localStorage.getItem('tarnivo.SaveDate.txt'));

// Blue owned, the noughts and crosses bought, bet limit level 2, after eleven purchases.
export const kLateLine = '11,123456,0,1,7,0,2,0,0,0,0,0,0,0,100,2,1,0,0,0,0,0,0\r\n';
export const kShots = process.env.TARNIVO_WEB_SHOTS || path.join(os.tmpdir(), 'tarnivo-web-shots');
export const shot = (page, name) => page.screenshot(path.join(kShots, `${engineName}-${vw}x${vh}-${name}.png`));

// A hung page fails its test instead of holding up the run; a test a driver cannot run
// (Chromium's own clock or accessibility tree) names the engines it runs in.
export const it = (name, fn, { engines } = {}) => test(name, {
  timeout: 120_000,
  skip: engines && !engines.includes(engineName) ? `needs ${engines.join(' or ')}` : false,
}, fn);

// One server and one engine for a file's tests (options.env: more of the browser's
// environment). The function it returns opens a fresh page of the game (Japanese unless
// asked), a save stored first where one is given; each test's errors are checked when it ends.
export function pages(options = {}) {
  let host;
  let engine;
  before(async () => {
    host = await serve();
    engine = await launchEngine(engineName, options);
    fs.mkdirSync(kShots, { recursive: true });
  });
  after(async () => {
    await engine?.close();
    await host?.stop();
  });
  let current = [];  // the pages open, and what each test's errors are checked against
  const finish = async (page) => {
    if (page.finished) return [];
    page.finished = true;
    const errors = [...page.errors];
    if (page.engine === 'webkit') errors.push(...await page.evaluate(() => globalThis.__pageErrors || []).catch(() => []));
    await page.close();
    return errors;
  };
  const open = async (t, { save = null, lang = 'ja', viewport = kViewport, clock = false, query = '', base = null } = {}) => {
    // WebKitWebDriver holds one session at a time: a test's second page takes the first's place.
    if (engineName === 'webkit') for (const p of current) p.errorsAtClose = await finish(p);
    const page = await engine.newPage({ ...viewport, touch: kPhone && viewport === kViewport });
    current.push(page);
    if (current.length === 1) {
      t.after(async () => {
        const errors = [];
        for (const p of current) errors.push(...(p.errorsAtClose || []), ...await finish(p));
        current = [];
        assert.deepEqual(errors, [], 'no console error');
      });
    }
    if (clock) await page.native.clock.install();
    const url = base || host.url;
    if (save !== null) {
      await page.goto(`${url}blank`);
      await page.evaluate((bytes) => localStorage.setItem('tarnivo.SaveDate.txt', bytes), save);
    }
    await page.goto(url + (lang ? `?lang=${lang}${query}` : ''));
    page.url = url;
    return page;
  };
  // A page closed before its test ends (its errors are still checked then).
  open.close = async (page) => { page.errorsAtClose = await finish(page); };
  open.host = () => host;
  open.engine = () => engine;
  return open;
}

// A fontconfig of the system's fonts less every one that has Japanese: a browser on a
// system with no Japanese font.
export function noJapaneseFonts() {
  const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'tarnivo-fonts-')), 'fonts.conf');
  fs.writeFileSync(file, `<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
  <selectfont><rejectfont><pattern><patelt name="lang"><string>ja</string></patelt></pattern></rejectfont></selectfont>
</fontconfig>
`);
  return { FONTCONFIG_FILE: file };
}

export async function toMain(page) {
  await click(page, ctl('Form6', 'Command1'));
  await waitShown(page, '#Form1');
  await waitHidden(page, '#Form6');
}
