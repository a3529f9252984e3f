// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
// The page's own parts around the game: the stored save read only as the bytes a file can
// hold, import that asks before it replaces a save, a new game after END, the clock's two
// labels, and a long title that does not widen its window.
import assert from 'node:assert/strict';
import {
  pages, toMain, it, kLateLine, ctl, boxText, closeBox, click, caption, waitShown, until, stored, sleep,
  commitText, text,
} from './harness.mjs';

const game = pages();

it('a stored save holding a character no byte can be is corrupt, not read by its low byte', async (t) => {
  // U+0131 ends in 0x31, the "1" it stands in for: read by its low byte, this loads.
  const page = await game(t, { save: `\u0131${kLateLine.slice(1)}` });
  await toMain(page);
  await click(page, ctl('Form1', 'Command18'));  // ロード
  assert.equal(await boxText(page), 'セーブデータが壊れています');
  await closeBox(page);
  assert.equal(await caption(page, 'Form1', 'Label5'), '$80,000');
});

it('import asks before it replaces a stored save, and いいえ keeps it', async (t) => {
  const fresh = '0,80000,0,0,7,0,0,0,0,0,0,0,0,0,100,0,0,0,0,0,0,0,0\r\n';
  const page = await game(t, { save: kLateLine });
  await waitShown(page, '#Form6');
  // The file as the file chooser hands it to the page.
  const choose = async () => {
    await page.evaluate((b) => {
      const input = document.getElementById('file');
      const files = new DataTransfer();
      files.items.add(new File([Uint8Array.from(b, (c) => c.charCodeAt(0))], 'SaveDate.txt', { type: 'text/plain' }));
      input.files = files.files;
      input.dispatchEvent(new Event('change'));
    }, fresh);
    assert.equal(await boxText(page), '保存されているセーブを、このファイルで置き換えますか？');
  };
  await choose();
  await closeBox(page, 'いいえ');
  assert.equal(await stored(page), kLateLine);
  await choose();
  await closeBox(page, 'はい');
  await until(page, () => document.getElementById('status').textContent.includes('セーブを読み込みました'));
  assert.equal(await stored(page), fresh);
});

it('after END a button starts a new game', async (t) => {
  const page = await game(t);
  await click(page, ctl('Form6', 'Command2'));  // END
  await waitShown(page, '.ended button');
  assert.equal(await text(page, '.ended button'), 'もう一度遊ぶ');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'play-again');
  await click(page, '.ended button');
  await waitShown(page, '#Form6');
  await toMain(page);
});

for (const lang of ['ja', 'en']) {
  it(`the date stops short of the time (${lang})`, async (t) => {
    const page = await game(t, { lang });
    await toMain(page);
    assert.equal(await page.evaluate(() => document.documentElement.lang), lang);
    // What is drawn: the caption's box as condensed, not the label's.
    const [date, time] = await page.evaluate(() => ['Label35', 'Label36'].map(
      (n) => document.querySelector(`#Form1 [data-name="${n}"] > span`).getBoundingClientRect().toJSON()));
    assert.ok(date.right < time.left, `date ends at ${date.right}, time starts at ${time.left}`);
  });
}

it("the secret settings' long title is cut, not widening the window past its controls", async (t) => {
  const page = await game(t);
  await toMain(page);
  for (let i = 0; i < 20; ++i) await click(page, ctl('Form1', 'Command10'));
  await closeBox(page);
  await commitText(page, ctl('Form1', 'Text1'), '下右上左下右上左QZ');
  await click(page, ctl('Form1', 'Command11'));
  await waitShown(page, '#Form4');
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
    await sleep(ms);
    return (await page.evaluate(() => tarnivoPage.frames)) - f0;
  };
  await waitShown(page, ctl('Form6', 'Command1'));
  // The title's lights change twice a second and its logo once.
  assert.ok((await framesOver(2000)) <= 8, 'the title');
  await toMain(page);
  assert.ok((await framesOver(2000)) <= 4, 'the main screen: its clock once a second');
  await click(page, ctl('Form1', 'Command5'));
  await click(page, ctl('Form1', 'Command1'));
  assert.ok((await framesOver(2000)) >= 90, 'spinning');
});
