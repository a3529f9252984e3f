// The page's own parts around the game: the stored save read only as the bytes a file can
// hold, import that asks before it replaces a save, a new game after END, the clock's two
// labels, and a long title that does not widen its window.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { pages, toMain, it, kLateLine, kShots, ctl, boxText, closeBox } from './harness.mjs';

const game = pages();
const stored = (page) => page.evaluate(() => localStorage.getItem('tarnivo.SaveDate.txt'));

it('a stored save holding a character no byte can be is corrupt, not read by its low byte', async (t) => {
  // U+0131 ends in 0x31, the "1" it stands in for: read by its low byte, this loads.
  const page = await game(t, { save: `\u0131${kLateLine.slice(1)}` });
  await toMain(page);
  await ctl(page, 'Form1', 'Command18').click();  // ロード
  assert.equal(await boxText(page), 'セーブデータが壊れています');
  await closeBox(page);
  assert.equal(await ctl(page, 'Form1', 'Label5').textContent(), '$80,000');
});

it('import asks before it replaces a stored save, and いいえ keeps it', async (t) => {
  const file = path.join(kShots, 'import-fresh.txt');
  fs.mkdirSync(kShots, { recursive: true });
  const fresh = '0,80000,0,0,7,0,0,0,0,0,0,0,0,0,100,0,0,0,0,0,0,0,0\r\n';
  fs.writeFileSync(file, fresh, 'latin1');
  const page = await game(t, { save: kLateLine });
  const choose = async () => {
    const chooser = page.waitForEvent('filechooser');
    await page.locator('#import').click();
    await (await chooser).setFiles(file);
    assert.equal(await boxText(page), '保存されているセーブを、このファイルで置き換えますか？');
  };
  await choose();
  await closeBox(page, 'いいえ');
  assert.equal(await stored(page), kLateLine);
  await choose();
  await closeBox(page, 'はい');
  await page.locator('#status', { hasText: 'セーブを読み込みました' }).waitFor();
  assert.equal(await stored(page), fresh);
});

it('after END a button starts a new game', async (t) => {
  const page = await game(t);
  await ctl(page, 'Form6', 'Command2').click();  // END
  const again = page.locator('.ended button');
  assert.equal(await again.textContent(), 'もう一度遊ぶ');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'play-again');
  await again.click();
  await page.locator('#Form6').waitFor();
  await toMain(page);
});

for (const lang of ['ja', 'en']) {
  it(`the date stops short of the time (${lang})`, async (t) => {
    const page = await game(t, { lang });
    await toMain(page);
    assert.equal(await page.evaluate(() => document.documentElement.lang), lang);
    // What is drawn: the caption's box as condensed, not the label's.
    const [date, time] = await page.evaluate(() => ['Label35', 'Label36'].map(
      (n) => document.querySelector(`#Form1 [data-name="${n}"] > span`).getBoundingClientRect()));
    assert.ok(date.right < time.left, `date ends at ${date.right}, time starts at ${time.left}`);
  });
}

it("the secret settings' long title is cut, not widening the window past its controls", async (t) => {
  const page = await game(t);
  await toMain(page);
  for (let i = 0; i < 20; ++i) await ctl(page, 'Form1', 'Command10').click();
  await closeBox(page);
  await ctl(page, 'Form1', 'Text1').fill('下右上左下右上左QZ');
  await ctl(page, 'Form1', 'Command11').click();
  await page.locator('#Form4').waitFor();
  const [win, client, title] = await page.evaluate(() => {
    const w = document.getElementById('Form4');
    const t = w.querySelector('.title');
    return [w.offsetWidth, w.querySelector('.client').offsetWidth, [t.scrollWidth, t.clientWidth]];
  });
  assert.ok(win - client <= 4, `window ${win} px around a client of ${client} px`);
  assert.ok(title[0] > title[1], 'the title is cut');
});

it('the page sleeps between the timers\' wakes: a few frames a second idle, every frame while the reels turn', async (t) => {
  const page = await game(t);
  const framesOver = async (ms) => {
    const f0 = await page.evaluate(() => tarnivoPage.frames);
    await page.waitForTimeout(ms);
    return (await page.evaluate(() => tarnivoPage.frames)) - f0;
  };
  await ctl(page, 'Form6', 'Command1').waitFor();
  // The title's lights change twice a second and its logo once.
  assert.ok((await framesOver(2000)) <= 8, 'the title');
  await toMain(page);
  assert.ok((await framesOver(2000)) <= 4, 'the main screen: its clock once a second');
  await ctl(page, 'Form1', 'Command5').click();
  await ctl(page, 'Form1', 'Command1').click();
  assert.ok((await framesOver(2000)) >= 90, 'spinning');
});
