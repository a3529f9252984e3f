// Every window opens wholly on the page, whatever the page's size (a laptop's browser, a
// phone either way round), and stays on it when the page changes size or the phone turns.
import assert from 'node:assert/strict';
import path from 'node:path';
import { pages, toMain, it, kLateLine, kShots, ctl, closeBox, boxText } from './harness.mjs';

const game = pages();

const click = (page, form, name) => ctl(page, form, name).click();

// How a player reaches each window, from a fresh page holding a save that owns the
// noughts and crosses.
const kRoutes = {
  Form6: async () => {},
  Form1: async (page) => toMain(page),
  Form2: async (page) => { await toMain(page); await click(page, 'Form1', 'Command8'); },
  Form9: async (page) => { await toMain(page); await click(page, 'Form1', 'Command13'); },
  Form3: async (page) => {
    await toMain(page);
    await click(page, 'Form1', 'Command18');  // ロード
    await closeBox(page);
    await click(page, 'Form1', 'Command9');
  },
  Form5: async (page) => { await kRoutes.Form3(page); await click(page, 'Form3', 'Command16'); },
  Form7: async (page) => { await kRoutes.Form5(page); await click(page, 'Form5', 'Command6'); },
  Form8: async (page) => { await kRoutes.Form5(page); await click(page, 'Form5', 'Command2'); },
  Form4: async (page) => {
    await toMain(page);
    for (let i = 0; i < 20; ++i) await click(page, 'Form1', 'Command10');
    assert.equal(await boxText(page), 'Shooting Star');
    await closeBox(page);
    await ctl(page, 'Form1', 'Text1').fill('下右上左下右上左QZ');
    await click(page, 'Form1', 'Command11');
  },
};

// The shown windows that reach past the page's edges, with their boxes; read in the next
// frame, after the page's resize event.
async function offPage(page) {
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve())));
  return page.evaluate(() => {
    const desk = document.getElementById('desk').getBoundingClientRect();
    return [...document.querySelectorAll('.window:not([hidden])')]
      .map((w) => ({ id: w.id, r: w.getBoundingClientRect() }))
      .filter(({ r }) => r.left < desk.left - 0.5 || r.top < desk.top - 0.5
        || r.right > desk.right + 0.5 || r.bottom > desk.bottom + 0.5)
      .map(({ id, r }) => `${id} ${Math.round(r.left)},${Math.round(r.top)}-${Math.round(r.right)},${Math.round(r.bottom)}`);
  });
}

for (const [width, height] of [[1366, 657], [844, 390], [390, 844], [640, 360]]) {
  it(`at ${width}x${height} every window opens wholly on the page`, async (t) => {
    for (const [form, reach] of Object.entries(kRoutes)) {
      const page = await game(t, { save: kLateLine, viewport: { width, height } });
      await reach(page);
      await page.locator(`#${form}`).waitFor();
      assert.deepEqual(await offPage(page), [], `${form} at ${width}x${height}`);
      if (form === 'Form2' || form === 'Form4') {
        await page.screenshot({ path: path.join(kShots, `${form}-${width}x${height}.png`) });
      }
      await page.context().close();
    }
  });
}

it('a phone turned either way keeps the main screen on the page, at the size each way allows', async (t) => {
  const page = await game(t, { viewport: { width: 390, height: 844 } });
  await toMain(page);
  const width = async () => (await page.locator('#Form1').boundingBox()).width;
  const upright = await width();
  await page.setViewportSize({ width: 844, height: 390 });
  await page.waitForFunction(() => innerWidth === 844);
  assert.deepEqual(await offPage(page), []);
  await page.screenshot({ path: path.join(kShots, 'main-turned.png') });
  // Its buttons are on the page and take clicks.
  await click(page, 'Form1', 'Command5');  // BET
  assert.equal(await ctl(page, 'Form1', 'Label5').textContent(), '$79,900');
  await page.setViewportSize({ width: 390, height: 844 });
  await page.waitForFunction(() => innerWidth === 390);
  assert.deepEqual(await offPage(page), []);
  assert.ok(Math.abs((await width()) - upright) <= 1, 'turned back, it is as large as before');
});

it('a window dragged away keeps its place until the page is too small for it', async (t) => {
  const page = await game(t, { viewport: { width: 1366, height: 900 } });
  await toMain(page);
  const bar = page.locator('#Form1 .titlebar');
  const from = await bar.boundingBox();
  await page.mouse.move(from.x + 40, from.y + 8);
  await page.mouse.down();
  await page.mouse.move(from.x + 40 + 300, from.y + 8, { steps: 4 });
  await page.mouse.up();
  const dragged = await page.locator('#Form1').boundingBox();
  await page.setViewportSize({ width: 1000, height: 900 });
  await page.waitForFunction(() => innerWidth === 1000);
  assert.deepEqual(await offPage(page), []);
  await page.setViewportSize({ width: 1366, height: 900 });
  await page.waitForFunction(() => innerWidth === 1366);
  const back = await page.locator('#Form1').boundingBox();
  assert.ok(Math.abs(back.x - dragged.x) <= 1 && Math.abs(back.y - dragged.y) <= 1, 'back where it was dragged');
});
