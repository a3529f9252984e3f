// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
// The three engines behind one small interface, so each test runs on all of them:
//   const engine = await launchEngine('chromium' | 'firefox' | 'webkit');
//   const page = await engine.newPage({ width, height, touch });
//   page.goto(url), page.evaluate(fn, ...args), page.click(x, y), page.key('Shift+Tab'),
//   page.type(text), page.drag(x, y, dx, dy), page.screenshot(file), page.viewport(w, h),
//   page.close(); page.errors holds the console errors the engine reports itself.
// Chromium: playwright-core (touch by its emulation); Firefox ESR: puppeteer-core over
// WebDriver BiDi; WebKitGTK: WebKitWebDriver driving MiniBrowser under Xvfb, through
// selenium-webdriver. Only installed browsers are used; none is downloaded.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import net from 'node:net';
import { spawn } from 'node:child_process';

// A press, a move in steps and a release: playwright's and puppeteer's mice take the same calls.
async function mouseDrag(mouse, x, y, dx, dy) {
  await mouse.move(x, y);
  await mouse.down();
  await mouse.move(x + dx, y + dy, { steps: 5 });
  await mouse.up();
}

export const kEngines = ['chromium', 'firefox', 'webkit'];

// A function and its arguments as one expression each engine can run.
const asScript = (fn, args) => `(${fn})(...${JSON.stringify(args)})`;

// ------------------------------------------------------------------ Chromium

async function chromium({ env } = {}) {
  const { chromium: pw } = await import('playwright-core');
  const args = ['--disable-gpu', '--disable-dev-shm-usage', '--disable-background-networking',
    '--disable-component-update', '--no-first-run'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await pw.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, args, env: { ...process.env, ...env } });
  return {
    name: 'chromium',
    browser,
    async newPage({ width, height, touch = false }) {
      const context = await browser.newContext({ viewport: { width, height }, hasTouch: touch, isMobile: touch });
      const p = await context.newPage();
      const errors = [];
      p.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
      p.on('pageerror', (e) => errors.push(String(e)));
      return {
        engine: 'chromium', native: p, context, errors, touch,
        goto: (url) => p.goto(url),
        evaluate: (fn, ...args) => p.evaluate(asScript(fn, args)),
        click: (x, y) => (touch ? p.touchscreen.tap(x, y) : p.mouse.click(x, y)),
        key: (key) => p.keyboard.press(key),
        type: (text) => p.keyboard.type(text),
        drag: (x, y, dx, dy) => mouseDrag(p.mouse, x, y, dx, dy),
        screenshot: (file) => p.screenshot({ path: file }),
        viewport: (w, h) => p.setViewportSize({ width: w, height: h }),
        setOffline: (offline) => context.setOffline(offline),
        close: () => context.close(),
      };
    },
    close: () => browser.close(),
  };
}

// ------------------------------------------------------------------ Firefox

// Puppeteer names modified keys one at a time.
function splitKey(key) {
  const parts = key.split('+');
  return { mods: parts.slice(0, -1), key: parts.at(-1) || '+' };
}

async function firefox({ env } = {}) {
  const { default: puppeteer } = await import('puppeteer-core');
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tarnivo-firefox-'));
  const browser = await puppeteer.launch({
    browser: 'firefox', protocol: 'webDriverBiDi', headless: true, userDataDir: profile,
    executablePath: process.env.FIREFOX || '/usr/bin/firefox-esr',
    // No update checks, telemetry or other connections the closed network would refuse.
    env: { ...process.env, ...env },
    extraPrefsFirefox: { 'network.dns.disableIPv6': true, 'dom.serviceWorkers.testing.enabled': true },
  });
  return {
    name: 'firefox',
    browser,
    async newPage({ width, height }) {
      const context = await browser.createBrowserContext();
      const p = await context.newPage();
      await p.setViewport({ width, height });
      const errors = [];
      p.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
      p.on('pageerror', (e) => errors.push(String(e)));
      return {
        engine: 'firefox', native: p, context, errors, touch: false,
        goto: (url) => p.goto(url),
        evaluate: (fn, ...args) => p.evaluate(asScript(fn, args)),
        click: (x, y) => p.mouse.click(x, y),
        async key(k) {
          const { mods, key } = splitKey(k);
          for (const m of mods) await p.keyboard.down(m);
          await p.keyboard.press(key === 'Space' ? ' ' : key);
          for (const m of mods.reverse()) await p.keyboard.up(m);
        },
        type: (text) => p.keyboard.type(text),
        drag: (x, y, dx, dy) => mouseDrag(p.mouse, x, y, dx, dy),
        screenshot: (file) => p.screenshot({ path: file }),
        viewport: (w, h) => p.setViewport({ width: w, height: h }),
        setOffline: (offline) => p.setOfflineMode(offline),
        close: () => context.close(),
      };
    },
    async close() {
      await browser.close();
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

// ------------------------------------------------------------------ WebKitGTK

function freePort() {
  return new Promise((resolve, reject) => {
    const s = net.createServer();
    s.on('error', reject);
    s.listen(0, '127.0.0.1', () => {
      const { port } = s.address();
      s.close(() => resolve(port));
    });
  });
}

// An X server of its own on a display it picks itself, so parallel runs never collide.
async function xvfb() {
  const proc = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1920x1080x24', '-nolisten', 'tcp'],
    { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
  const display = await new Promise((resolve, reject) => {
    let s = '';
    proc.on('exit', (code) => reject(new Error(`Xvfb exited ${code}`)));
    proc.stdio[3].on('data', (d) => {
      s += d;
      if (s.includes('\n')) resolve(`:${s.trim()}`);
    });
  });
  return { proc, display };
}

async function waitForPort(port, ms = 10000) {
  const until = Date.now() + ms;
  for (;;) {
    const ok = await new Promise((resolve) => {
      const c = net.connect(port, '127.0.0.1', () => { c.end(); resolve(true); });
      c.on('error', () => resolve(false));
    });
    if (ok) return;
    if (Date.now() > until) throw new Error(`nothing listens on ${port}`);
    await new Promise((r) => setTimeout(r, 50));
  }
}

const kWebKitKeys = {
  Tab: 'TAB', Enter: 'ENTER', Escape: 'ESCAPE', Space: 'SPACE', ' ': 'SPACE', ArrowLeft: 'ARROW_LEFT',
  ArrowRight: 'ARROW_RIGHT', ArrowUp: 'ARROW_UP', ArrowDown: 'ARROW_DOWN', Shift: 'SHIFT', Control: 'CONTROL',
  Backspace: 'BACK_SPACE', Alt: 'ALT',
};

async function webkit({ env: extra } = {}) {
  const { Builder, Key, Origin } = await import('selenium-webdriver');
  const x = await xvfb();
  const port = await freePort();
  const env = { ...process.env, ...extra, DISPLAY: x.display, WEBKIT_DISABLE_COMPOSITING_MODE: '1' };
  const driverProc = spawn(process.env.WEBKIT_WEBDRIVER || 'WebKitWebDriver', [`--port=${port}`], { env, stdio: 'ignore' });
  await waitForPort(port);
  const xdotool = (...args) => new Promise((resolve) => spawn('xdotool', args, { env, stdio: 'ignore' }).on('exit', resolve).on('error', resolve));
  const binary = process.env.MINIBROWSER || '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
  const keyOf = (k) => (kWebKitKeys[k] ? Key[kWebKitKeys[k]] : k);
  let narrowest = 0;
  return {
    name: 'webkit',
    // One session a page: WebKitWebDriver holds one at a time, and each starts clean.
    async newPage({ width, height }) {
      const driver = await new Builder().usingServer(`http://127.0.0.1:${port}`).withCapabilities({
        browserName: 'MiniBrowser',
        pageLoadStrategy: 'none',  // see goto
        'webkitgtk:browserOptions': { binary, args: ['--automation'] },
      }).build();
      // A command WebKit never answers fails its test by name instead of leaving it hanging.
      const answered = (what, promise, ms = 30000) => {
        let timer;
        const late = new Promise((_, reject) => {
          timer = setTimeout(() => reject(new Error(`WebKit did not answer ${what} in ${ms / 1000} s`)), ms);
        });
        return Promise.race([promise, late]).finally(() => clearTimeout(timer));
      };
      const page = {
        engine: 'webkit', native: driver, errors: [], touch: false,
        // WebKitWebDriver's wait for a page's load can outlast the load and stall the
        // session; the page is awaited here instead.
        async goto(url) {
          await answered(`the address ${url}`, driver.get(url));
          const want = new URL(url).href;
          // A script sent while the old page unloads may get no answer: asked again.
          for (const end = Date.now() + 20000; ;) {
            const loaded = await answered('the page loaded', driver.executeScript(
              'return document.readyState === "complete" && location.href === arguments[0]', want), 3000).catch(() => false);
            if (loaded) break;
            if (Date.now() > end) throw new Error(`${url} did not load`);
            await new Promise((r) => setTimeout(r, 50));
          }
        },
        evaluate: (fn, ...args) => answered(`evaluate ${String(fn).slice(0, 60)}`, driver.executeScript(`return ${asScript(fn, args)}`)),
        // The element drawn at the point takes WebDriver's own click (its pointer actions
        // stall now and then once a window has been replaced under the pointer).
        async click(x0, y0) {
          const el = await answered('elementFromPoint', driver.executeScript('return document.elementFromPoint(arguments[0], arguments[1])', x0, y0));
          await answered(`a click at ${x0},${y0}`, el.click());
        },
        async key(k) {
          const { mods, key } = splitKey(k);
          let a = driver.actions();
          for (const m of mods) a = a.keyDown(keyOf(m));
          a = a.keyDown(keyOf(key)).keyUp(keyOf(key));
          for (const m of mods.reverse()) a = a.keyUp(keyOf(m));
          await answered(`the key ${k}`, a.perform());
        },
        type: (text) => answered('typing', driver.actions().sendKeys(text).perform()),
        async drag(x0, y0, dx, dy) {
          const at = (px, py) => ({ x: Math.round(px), y: Math.round(py), origin: Origin.VIEWPORT });
          let a = driver.actions().move(at(x0, y0)).press();
          for (let i = 1; i <= 5; ++i) a = a.move(at(x0 + (dx * i) / 5, y0 + (dy * i) / 5));
          await a.release().perform();
        },
        // The X server's pixels of the page: WebKit's own snapshot waits for a paint that a
        // page at rest may never make, and a session quit while one waits stalls the driver.
        async screenshot(file) {
          const [rect, inner] = await Promise.all([driver.manage().window().getRect(),
            driver.executeScript('return [innerWidth, innerHeight]')]);
          const area = [rect.x + rect.width - inner[0], rect.y + rect.height - inner[1], inner[0], inner[1]].map(Math.round);
          await new Promise((resolve) => spawn('scrot', ['-o', '-a', area.join(','), file], { env, stdio: 'ignore' }).on('exit', resolve));
        },
        // The window holds MiniBrowser's own bar too: sized by what the page gets.
        // At the screen's top left with the pointer over it: on a server with no window
        // manager the window under the pointer has the keyboard's focus, and WebKit matches
        // :focus only in a focused window.
        // The window's size settles a moment after it is set: measured again until the page
        // has its size. MiniBrowser's bar keeps its window from being narrower than about
        // 450 px: a narrower page is as narrow as it gets, and the run says so.
        async viewport(w, h) {
          let [ow, oh] = [w, h];
          let last = 0;
          for (let tries = 0; ; ++tries) {
            await driver.manage().window().setRect({ x: 0, y: 0, width: ow, height: oh });
            await new Promise((r) => setTimeout(r, 100));
            const [iw, ih, fw, fh] = await driver.executeScript('return [innerWidth, innerHeight, outerWidth, outerHeight]');
            if (iw === w && ih === h) break;
            if (ih === h && iw > w && iw === last) {
              if (!narrowest) console.log(`WebKit: MiniBrowser's narrowest page is ${iw} px; ${w}x${h} runs at ${iw}x${h}`);
              narrowest = iw;
              break;
            }
            if (tries === 8) throw new Error(`MiniBrowser gives the page ${iw}x${ih}, not ${w}x${h}`);
            last = iw;
            [ow, oh] = [w + fw - iw, h + fh - ih];
          }
          await xdotool('mousemove', '100', '100');
        },
        setOffline: null,
        close: () => driver.quit(),
      };
      await page.viewport(width, height);
      return page;
    },
    async close() {
      driverProc.kill();
      x.proc.kill();
    },
  };
}

// options.env: more of the browser's environment (a fontconfig file, say).
export function launchEngine(name, options = {}) {
  if (name === 'chromium') return chromium(options);
  if (name === 'firefox') return firefox(options);
  if (name === 'webkit') return webkit(options);
  throw new Error(`no engine ${name}`);
}
