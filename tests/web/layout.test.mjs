// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
// Every window opens wholly on the page, whatever the page's size (a laptop's browser, a
// phone either way round), and stays on it when the page changes size or the phone turns.
import assert from 'node:assert/strict';
import {
  pages, toMain, it, kLateLine, kViewport, ctl, closeBox, boxText, click, waitShown, until, shot, commitText,
} from './harness.mjs';

const game = pages();

const press = (page, form, name) => click(page, ctl(form, name));
const rect = (page, sel) => page.evaluate((s) => {
  const r = document.querySelector(s).getBoundingClientRect();
  return { x: r.x, y: r.y, width: r.width, height: r.height };
}, sel);

// How a player reaches each window, from a fresh page holding a save that owns the
// noughts and crosses.
const kRoutes = {
  Form6: async () => {},
  Form1: async (page) => toMain(page),
  Form2: async (page) => { await toMain(page); await press(page, 'Form1', 'Command8'); },
  Form9: async (page) => { await toMain(page); await press(page, 'Form1', 'Command13'); },
  Form3: async (page) => {
    await toMain(page);
    await press(page, 'Form1', 'Command18');  // ロード
    await closeBox(page);
    await press(page, 'Form1', 'Command9');
  },
  Form5: async (page) => { await kRoutes.Form3(page); await press(page, 'Form3', 'Command16'); },
  Form7: async (page) => { await kRoutes.Form5(page); await press(page, 'Form5', 'Command6'); },
  Form8: async (page) => { await kRoutes.Form5(page); await press(page, 'Form5', 'Command2'); },
  Form4: async (page) => {
    await toMain(page);
    for (let i = 0; i < 20; ++i) await press(page, 'Form1', 'Command10');
    assert.equal(await boxText(page), 'Shooting Star');
    await closeBox(page);
    await commitText(page, ctl('Form1', 'Text1'), '下右上左下右上左QZ');
    await press(page, 'Form1', 'Command11');
  },
};

const nextFrame = (page) => page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve())));

// The shown windows that reach past the page's edges, with their boxes; read in the next
// frame, after the page's resize event.
async function offPage(page) {
  await nextFrame(page);
  return page.evaluate(() => {
    const desk = document.getElementById('desk').getBoundingClientRect();
    return [...document.querySelectorAll('.window:not([hidden])')]
      .map((w) => ({ id: w.id, r: w.getBoundingClientRect() }))
      .filter(({ r }) => r.left < desk.left - 0.5 || r.top < desk.top - 0.5
        || r.right > desk.right + 0.5 || r.bottom > desk.bottom + 0.5)
      .map(({ id, r }) => `${id} ${Math.round(r.left)},${Math.round(r.top)}-${Math.round(r.right)},${Math.round(r.bottom)}`);
  });
}

// The run's viewport, and the smallest page a phone's browser leaves in landscape.
const sizes = [[kViewport.width, kViewport.height]];
if (kViewport.width === 1366) sizes.push([640, 360]);
for (const [width, height] of sizes) {
  it(`at ${width}x${height} every window opens wholly on the page`, async (t) => {
    for (const [form, reach] of Object.entries(kRoutes)) {
      const page = await game(t, { save: kLateLine, viewport: { width, height } });
      await reach(page);
      await waitShown(page, `#${form}`);
      assert.deepEqual(await offPage(page), [], `${form} at ${width}x${height}`);
      if (form === 'Form2' || form === 'Form4') await shot(page, `${form}-${width}x${height}`);
      await game.close(page);
    }
  });
}

it('a phone turned either way keeps the main screen on the page, at the size each way allows', async (t) => {
  const page = await game(t, { viewport: { width: 390, height: 844 } });
  await toMain(page);
  const width = async () => (await rect(page, '#Form1')).width;
  const upright = await width();
  const [w0] = await page.evaluate(() => [innerWidth]);
  await page.viewport(844, 390);
  await until(page, () => innerWidth === 844);
  assert.deepEqual(await offPage(page), []);
  await shot(page, 'main-turned');
  // Its buttons are on the page and take clicks.
  await press(page, 'Form1', 'Command5');  // BET
  await until(page, () => document.querySelector('#Form1 [data-name="Label5"]').textContent === '$79,900');
  await page.viewport(390, 844);
  await until(page, (w) => innerWidth === w, w0);
  assert.deepEqual(await offPage(page), []);
  await nextFrame(page);
  assert.ok(Math.abs((await width()) - upright) <= 1, 'turned back, it is as large as before');
});

it('a window dragged away keeps its place until the page is too small for it', async (t) => {
  const page = await game(t, { viewport: { width: 1366, height: 900 } });
  await toMain(page);
  const from = await rect(page, '#Form1 .titlebar');
  await page.drag(from.x + 40, from.y + 8, 300, 0);
  const dragged = await rect(page, '#Form1');
  await page.viewport(1000, 900);
  await until(page, () => innerWidth === 1000);
  assert.deepEqual(await offPage(page), []);
  await page.viewport(1366, 900);
  await until(page, () => innerWidth === 1366);
  await nextFrame(page);  // after the page's resize event
  const back = await rect(page, '#Form1');
  assert.ok(Math.abs(back.x - dragged.x) <= 1 && Math.abs(back.y - dragged.y) <= 1, `back where it was dragged: ${JSON.stringify([from, dragged, back])}`);
});
