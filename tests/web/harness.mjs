// What the browser tests share: the built site served on a free local port, the installed
// Chromium driven through playwright-core, and helpers that act as a player does.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import os from 'node:os';
import assert from 'node:assert/strict';
import { test, before, after } from 'node:test';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const here = path.dirname(fileURLToPath(import.meta.url));
export const siteDir = path.resolve(process.env.TARNIVO_SITE || path.join(here, '../../build-web/site'));

const kTypes = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm', '.woff2': 'font/woff2', '.txt': 'text/plain; charset=utf-8', '.svg': 'image/svg+xml',
};

// A static host as a player meets one: gzip where the browser accepts it, as such hosts
// compress, except for the fonts, which WOFF2 has compressed already.
export function serve() {
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://x');
    let file = path.join(siteDir, decodeURIComponent(url.pathname));
    if (!file.startsWith(siteDir)) {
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
    const headers = { 'Content-Type': kTypes[ext] || 'application/octet-stream', 'Cache-Control': 'no-store' };
    if (ext !== '.woff2' && /\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
      body = zlib.gzipSync(body, { level: 9 });
      headers['Content-Encoding'] = 'gzip';
    }
    headers['Content-Length'] = body.length;
    res.writeHead(200, headers).end(body);
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => resolve({ server, url: `http://127.0.0.1:${server.address().port}/` }));
  });
}

export async function launch() {
  const args = ['--disable-gpu', '--disable-dev-shm-usage'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return chromium.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, args });
}

// A page of the game with every console error and page error collected.
export async function openGame(browser, url, { clock = false, save = null, lang = null, viewport } = {}) {
  const context = await browser.newContext({ viewport: viewport || { width: 1280, height: 900 }, acceptDownloads: true });
  const page = await context.newPage();
  const errors = [];
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  page.on('pageerror', (e) => errors.push(String(e)));
  if (clock) await page.clock.install();
  if (save !== null) {
    await page.addInitScript((bytes) => localStorage.setItem('tarnivo.SaveDate.txt', bytes), save);
  }
  await page.goto(url + (lang ? `?lang=${lang}` : ''));
  return { context, page, errors };
}

// The element of a control: form name and qualified control name, "Form1", "Command5".
export const ctl = (page, form, name) => page.locator(`#${form} [data-name="${name}"]`);
export const shown = (page, form) => page.locator(`#${form}`).isVisible();

export async function waitIdle(page) {
  await page.waitForFunction(() => globalThis.tarnivoPage && !globalThis.tarnivoPage.busy());
}

// The open box's text, once one is open.
export async function boxText(page) {
  await page.locator('#modal-layer .box').waitFor();
  return page.locator('#modal-layer .box-text').textContent();
}

export async function closeBox(page, button = 'OK') {
  await page.locator('#modal-layer .box-buttons button', { hasText: button }).click();
  await page.locator('#modal-layer').waitFor({ state: 'hidden' });
}

export async function caption(page, form, name) {
  return ctl(page, form, name).textContent();
}

// Blue owned, the noughts and crosses bought, bet limit level 2, after eleven purchases.
export const kLateLine = '11,123456,0,1,7,0,2,0,0,0,0,0,0,0,100,2,1,0,0,0,0,0,0\r\n';
export const kShots = process.env.TARNIVO_WEB_SHOTS || path.join(os.tmpdir(), 'tarnivo-web-shots');

// A hung page fails its test instead of holding up the run.
export const it = (name, fn) => test(name, { timeout: 90_000 }, fn);

// One server and one browser for a file's tests. The function it returns opens a fresh
// page in Japanese; each test's console errors are checked when it ends.
export function pages() {
  let server;
  let url;
  let browser;
  before(async () => {
    ({ server, url } = await serve());
    browser = await launch();
    fs.mkdirSync(kShots, { recursive: true });
  });
  after(async () => {
    await browser?.close();
    server?.close();
  });
  return async (t, options = {}) => {
    const g = await openGame(browser, url, { lang: 'ja', ...options });
    t.after(async () => {
      await g.context.close();
      assert.deepEqual(g.errors, [], 'no console error');
    });
    return g.page;
  };
}

export async function toMain(page) {
  await ctl(page, 'Form6', 'Command1').click();
  await page.locator('#Form1').waitFor();
  await page.locator('#Form6').waitFor({ state: 'hidden' });
}
