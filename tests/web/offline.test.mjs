// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
// After one visit the game loads and plays with the network gone: the service worker
// keeps the built site in a cache named for its build, and a new build's worker replaces
// that cache. The page is installable: a manifest with its name, icons and orientation.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {
  pages, serve, siteDir, toMain, it, ctl, click, waitShown, waitIdle, until, caption, shot,
} from './harness.mjs';

const game = pages();

const cacheNames = (page) => page.evaluate(() => caches.keys());
const buildOf = (root) => fs.readFileSync(path.join(root, 'sw.js'), 'utf8').match(/const kBuild = '([^']+)'/)[1];

// A copy of the site as a later build: another hash in its worker.
function laterBuild() {
  const root = fs.mkdtempSync(path.join(os.tmpdir(), 'tarnivo-site-'));
  fs.cpSync(siteDir, root, { recursive: true });
  const sw = path.join(root, 'sw.js');
  fs.writeFileSync(sw, fs.readFileSync(sw, 'utf8').replace(/const kBuild = '([^']+)'/, "const kBuild = '$1-later'"));
  return root;
}

it('after one visit the game reloads and plays offline; a new build replaces the cache', async (t) => {
  const host = await serve();
  t.after(() => host.stop());
  const page = await game(t, { base: host.url });
  await waitShown(page, '#Form6');
  await until(page, () => navigator.serviceWorker.ready.then((r) => !!r.active), undefined, { what: 'the worker active' });
  assert.deepEqual(await cacheNames(page), [`tarnivo-${buildOf(siteDir)}`]);

  // The network gone: the same address loads from the worker's cache, and plays.
  const port = Number(new URL(host.url).port);
  await host.stop();
  await page.goto(`${host.url}?lang=ja`);
  await waitShown(page, '#Form6');
  await toMain(page);
  await click(page, ctl('Form1', 'Command5'));  // BET
  await click(page, ctl('Form1', 'Command1'));  // START
  for (const stop of ['Command2', 'Command3', 'Command4']) await click(page, ctl('Form1', stop));
  await waitIdle(page);
  assert.ok((await caption(page, 'Form1', 'Label4')).length > 0, 'the spin is judged offline');
  await shot(page, 'offline');

  // Back online with a new build: its worker takes over and only its cache is left.
  const later = laterBuild();
  const next = await serve(later, port);
  t.after(() => next.stop());
  await page.goto(`${next.url}?lang=ja`);
  const want = `tarnivo-${buildOf(later)}`;
  await until(page, (w) => caches.keys().then((k) => k.length === 1 && k[0] === w), want, { what: `only ${want} cached` });
});

it('the manifest names the game, its icons and a landscape screen', async (t) => {
  const page = await game(t);
  await waitShown(page, '#Form6');
  const manifest = await page.evaluate(() => fetch(document.querySelector('link[rel="manifest"]').href).then((r) => r.json()));
  assert.equal(manifest.name, 'Tarnivo');
  assert.equal(manifest.orientation, 'landscape');
  assert.equal(manifest.start_url, './');
  const icons = await page.evaluate((list) => Promise.all(list.map((i) => new Promise((resolve) => {
    const img = new Image();
    img.onload = () => resolve([i.sizes, img.naturalWidth]);
    img.onerror = () => resolve([i.sizes, 0]);
    img.src = i.src;
  }))), manifest.icons);
  assert.deepEqual(icons.filter(([sizes]) => sizes !== 'any'), [['192x192', 192], ['512x512', 512]]);
  assert.ok(icons.every(([, w]) => w > 0), `every icon loads: ${JSON.stringify(icons)}`);
});
