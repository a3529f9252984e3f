// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
// The browser platform end to end, in the engine and at the viewport the run names: the
// page shows the model, takes the player's input into it, waits in its boxes, keeps the
// save's bytes, and runs the timers in game time. The rules themselves are tested
// headless; these tests check the platform.
import assert from 'node:assert/strict';
import {
  pages, toMain, it, kLateLine, ctl, boxText, closeBox, caption, waitIdle, click, visible, waitShown,
  waitHidden, until, stored, shot, sleep, commitText, text,
} from './harness.mjs';

const kFreshLine = '0,80000,0,0,7,0,0,0,0,0,0,0,0,0,100,0,0,0,0,0,0,0,0\r\n';

const game = pages();

async function expectBox(page, want, button = 'OK') {
  assert.equal(await boxText(page), want);
  await closeBox(page, button);
}

const ticks = (page, form, timer) => page.evaluate((f, n) => [performance.now(), tarnivoPage.ticksOf(f, n)], form, timer);

it('title, main, BET, START and three STOPs give a judged spin', async (t) => {
  const page = await game(t);
  await waitShown(page, '#Form6');
  await shot(page, 'title');
  await toMain(page);
  assert.equal(await caption(page, 'Form1', 'Label5'), '$80,000');
  await click(page, ctl('Form1', 'Command5'));  // BET
  assert.equal(await caption(page, 'Form1', 'Label5'), '$79,900');
  await click(page, ctl('Form1', 'Command1'));  // START
  // The reels turn: their captions change from frame to frame.
  const first = await caption(page, 'Form1', 'Label6');
  await until(page, (before) => {
    const cell = document.querySelector('#Form1 [data-name="Label6"]');
    return cell.textContent !== '' && cell.textContent !== before;
  }, first, { what: 'the reels turning' });
  assert.equal(await visible(page, ctl('Form1', 'Command5')), false, 'BET is hidden while spinning');
  for (const stop of ['Command2', 'Command3', 'Command4']) await click(page, ctl('Form1', stop));
  await waitIdle(page);
  const result = await caption(page, 'Form1', 'Label4');
  assert.ok(result.length > 0, 'the spin is judged');
  const money = await caption(page, 'Form1', 'Label5');
  if (result === 'はずれ') assert.equal(money, '$79,900');
  else assert.notEqual(money, '$79,900');
  await waitShown(page, ctl('Form1', 'Command5'));  // the betting buttons are back
  // The stopped reels keep what they show.
  const cells = await caption(page, 'Form1', 'Label6');
  await sleep(200);
  assert.equal(await caption(page, 'Form1', 'Label6'), cells);
  await shot(page, 'main-after-spin');
});

it('セーブ stores the exact bytes of SaveDate.txt', async (t) => {
  const page = await game(t);
  await toMain(page);
  assert.equal(await stored(page), null);
  await click(page, ctl('Form1', 'Command12'));
  await expectBox(page, 'セーブしました');
  assert.equal(await stored(page), kFreshLine);
});

it('a failed save says so and keeps the stored save', async (t) => {
  const full = await game(t, { save: kLateLine });
  await toMain(full);
  await full.evaluate(() => {
    Storage.prototype.setItem = () => { throw new DOMException('full', 'QuotaExceededError'); };
  });
  await click(full, ctl('Form1', 'Command12'));
  await expectBox(full, 'セーブに失敗しました');
  assert.equal(await stored(full), kLateLine);
});

it('a hand-written save loads with its money, colours and offers', async (t) => {
  const page = await game(t, { save: kLateLine });
  await toMain(page);
  await click(page, ctl('Form1', 'Command18'));  // ロード
  await expectBox(page, 'ロードしました');
  assert.equal(await caption(page, 'Form1', 'Label5'), '$123,456');
  await click(page, ctl('Form1', 'Command8'));  // Shop
  await waitShown(page, '#Form2');
  // Blue is sold out; red is still on offer.
  assert.equal(await visible(page, ctl('Form2', 'Label2')), false);
  assert.equal(await visible(page, ctl('Form2', 'Check2')), false);
  assert.equal(await visible(page, ctl('Form2', 'Check1')), true);
  await shot(page, 'shop-loaded');
  await click(page, ctl('Form2', 'Command3'));  // 設定
  await waitShown(page, '#Form3');
  for (const offered of ['Command5', 'Command11', 'Command13', 'Command16']) {
    assert.equal(await visible(page, ctl('Form3', offered)), true, `${offered} is offered`);
  }
  assert.equal(await visible(page, ctl('Form3', 'Command3')), false, 'red is not owned');
  // The blue theme recolours the main screen.
  await click(page, ctl('Form3', 'Command5'));
  await waitIdle(page);
  const back = await page.evaluate(() => getComputedStyle(document.querySelector('#Form1 .client')).backgroundColor);
  assert.equal(back, 'rgb(0, 0, 255)');
  await shot(page, 'settings-loaded');
});

it('a colour bought in the shop', async (t) => {
  const page = await game(t);
  await toMain(page);
  await click(page, ctl('Form1', 'Command8'));
  await waitShown(page, '#Form2');
  const red = `${ctl('Form2', 'Check1')} input`;
  await click(page, red);
  await waitIdle(page);
  assert.equal(await page.evaluate((s) => document.querySelector(s).checked, red), true, 'the mark follows the model');
  await click(page, ctl('Form2', 'Command1'));  // 色の購入
  await expectBox(page, '購入を完了しました');
  assert.equal(await visible(page, ctl('Form2', 'Check1')), false);
  assert.equal(await visible(page, ctl('Form2', 'Label9(0)')), true);
  assert.equal(await caption(page, 'Form2', 'Label10'), '$75,500');
  await click(page, ctl('Form2', 'Command2'));  // 出る: the main screen shows the money left
  await waitShown(page, '#Form1');
  assert.equal(await caption(page, 'Form1', 'Label5'), '$75,500');
});

it('the hidden command: the sequence, then 星門 typed into the box', async (t) => {
  const page = await game(t);
  await toMain(page);
  for (let i = 0; i < 3; ++i) await click(page, ctl('Form1', 'Command6'));  // MAX
  await click(page, ctl('Form1', 'Label12'));
  for (const n of [3, 6, 1, 8, 4, 7, 2]) await click(page, ctl('Form1', `Label15(${n - 1})`));
  await click(page, ctl('Form1', 'Label15(4)'));
  await expectBox(page, '隠しコマンド入力画面解放');
  await commitText(page, ctl('Form1', 'Text1'), '星門');  // as an input method commits it
  await click(page, ctl('Form1', 'Command11'));
  await expectBox(page, 'え？');
});

// Names typed into the input box: ASCII by the engine's own keys, kana and kanji as an
// input method commits them.
async function nameByBox(page, button, name) {
  await click(page, ctl('Form5', button));
  assert.equal(await boxText(page), '名前を入力して下さい　※１０文字以内');
  if (/^[ -~]*$/.test(name)) await page.type(name);
  else await commitText(page, '#modal-layer input', name);
  await page.key('Enter');
  await waitHidden(page, '#modal-layer');
}

async function toTicTacToe(page) {
  await toMain(page);
  await click(page, ctl('Form1', 'Command18'));
  await closeBox(page);
  await click(page, ctl('Form1', 'Command9'));  // 設定
  await click(page, ctl('Form3', 'Command16'));  // ○×ゲーム
  await waitShown(page, '#Form5');
}

it('noughts and crosses to a win, names asked in input boxes', async (t) => {
  const page = await game(t, { save: kLateLine });
  await toTicTacToe(page);
  await nameByBox(page, 'Command4', 'あおい');
  await nameByBox(page, 'Command5', 'B');
  assert.equal(await caption(page, 'Form5', 'Label10'), 'あおい');
  assert.equal(await caption(page, 'Form5', 'Label11'), 'B');
  // The rules open over the game and close by their title bar's close box.
  await click(page, ctl('Form5', 'Command6'));
  await waitShown(page, '#Form7');
  const z = (f) => page.evaluate((id) => Number(document.getElementById(id).style.zIndex), f);
  assert.ok((await z('Form7')) > (await z('Form5')), 'the rules lie on top');
  await click(page, '#Form7 .titlebar .close');
  await waitHidden(page, '#Form7');
  for (const cell of [1, 4, 2, 5]) await click(page, ctl('Form5', `Label${cell}`));
  await shot(page, 'tictactoe');
  await click(page, ctl('Form5', 'Label3'));
  await expectBox(page, '「あおい」の勝ち!!');
  await click(page, ctl('Form5', 'Command2'));
  await expectBox(page, '「Tarnivo：地獄級」が解放されました！');
  await waitShown(page, '#Form8');
});

it('the hell level charges a thousand a tick at 1 ms ticks in game time', async (t) => {
  const page = await game(t, { save: kLateLine });
  await toTicTacToe(page);
  await click(page, ctl('Form5', 'Command2'));
  await waitShown(page, '#Form8');
  await click(page, ctl('Form8', 'Command2'));  // START
  const t0 = await ticks(page, 'Form8', 'Timer1');
  // Ticks arrive a display frame at a time, so a window's ends may miss up to a frame's
  // ticks: over 3 s that is half a per cent, not the one and a half of a single second.
  await sleep(3000);
  const t1 = await ticks(page, 'Form8', 'Timer1');
  const rate = ((t1[1] - t0[1]) * 1000) / (t1[0] - t0[0]);
  assert.ok(rate >= 990, `hell ticks/s ${rate}`);
  // What the label shows is what the ticks so far have charged.
  const [charged, count] = await page.evaluate(() => [
    document.querySelector('#Form8 [data-name="Label2"]').textContent, tarnivoPage.ticksOf('Form8', 'Timer1')]);
  assert.equal(Number(charged), count * 1000);
  await shot(page, 'hell');
  await click(page, ctl('Form8', 'Command3'));  // STOP
});

it('a box open across the reel timers holds their ticks and input; they run again as it closes', async (t) => {
  const page = await game(t);
  await toMain(page);
  await click(page, ctl('Form1', 'Command5'));
  await click(page, ctl('Form1', 'Command1'));  // the reels run
  await until(page, () => tarnivoPage.ticksOf('Form1', 'Timer1') > 0);
  await click(page, ctl('Form1', 'Command12'));  // セーブ opens a box
  await boxText(page);
  const held = (await ticks(page, 'Form1', 'Timer1'))[1];
  const cell = await caption(page, 'Form1', 'Label6');
  await sleep(300);
  assert.equal((await ticks(page, 'Form1', 'Timer1'))[1], held, 'no tick under the box');
  assert.equal(await caption(page, 'Form1', 'Label6'), cell);
  // A click on the page's other controls meanwhile lands on the box's layer.
  const stop = await page.evaluate((s) => {
    const r = document.querySelector(s).getBoundingClientRect();
    return [r.left + r.width / 2, r.top + r.height / 2];
  }, ctl('Form1', 'Command2'));
  await page.click(...stop);
  await closeBox(page);
  await until(page, (n) => tarnivoPage.ticksOf('Form1', 'Timer1') > n, held);
  assert.equal(await visible(page, ctl('Form1', 'Command2')), true, 'the STOP under the box was not taken');
});

it('export and import move SaveDate.txt through a file', async (t) => {
  const page = await game(t, { save: kLateLine });
  await waitShown(page, '#Form6');
  // What the export button hands the browser to download: its name and bytes.
  await page.evaluate(() => {
    HTMLAnchorElement.prototype.click = function keep() {
      globalThis.exported = fetch(this.href).then((r) => r.arrayBuffer())
        .then((b) => ({ name: this.download, bytes: String.fromCharCode(...new Uint8Array(b)) }));
    };
  });
  await click(page, '#export');
  const file = await until(page, () => globalThis.exported, undefined, { what: 'the download' });
  assert.deepEqual(file, { name: 'SaveDate.txt', bytes: kLateLine });

  // Into a fresh browser: the file replaces the stored save, and ロード reads it.
  const other = await game(t);
  await waitShown(other, '#Form6');
  const choose = (p, name, bytes) => p.evaluate((n, b) => {
    const input = document.getElementById('file');
    const files = new DataTransfer();
    files.items.add(new File([Uint8Array.from(b, (c) => c.charCodeAt(0))], n, { type: 'text/plain' }));
    input.files = files.files;
    input.dispatchEvent(new Event('change'));
  }, name, bytes);
  await choose(other, file.name, file.bytes);
  await until(other, () => localStorage.getItem('tarnivo.SaveDate.txt') !== null);
  assert.equal(await stored(other), kLateLine);
  await toMain(other);
  await click(other, ctl('Form1', 'Command18'));
  await expectBox(other, 'ロードしました');
  assert.equal(await caption(other, 'Form1', 'Label5'), '$123,456');

  // A file that is not a save changes nothing.
  await choose(other, 'not-a-save.txt', 'hello\r\n');
  await until(other, () => document.getElementById('status').textContent === 'このファイルはセーブデータではありません');
  assert.equal(await stored(other), kLateLine);
});

it('the fever lasts 30 s on the page clock, driven fast; its end due under a box comes as it closes', async (t) => {
  const page = await game(t, { clock: true });
  const run = (ms) => page.native.clock.runFor(ms);
  await run(500);
  await toMain(page);
  // The secret settings through the intro button and the password, then 無限Ｆ: the
  // reels show 5 to 7 only, so a line of sevens comes soon.
  for (let i = 0; i < 20; ++i) await click(page, ctl('Form1', 'Command10'));
  await expectBox(page, 'Shooting Star');
  await commitText(page, ctl('Form1', 'Text1'), '下右上左下右上左QZ');
  await click(page, ctl('Form1', 'Command11'));
  await waitShown(page, '#Form4');
  await click(page, ctl('Form4', 'Command1'));
  await click(page, ctl('Form4', 'Command4'));
  await waitShown(page, '#Form1');
  let fever = false;
  for (let n = 0; n < 40 && !fever; ++n) {
    await click(page, ctl('Form1', 'Command6'));
    await click(page, ctl('Form1', 'Command1'));
    await run(50);
    for (const stop of ['Command2', 'Command3', 'Command4']) await click(page, ctl('Form1', stop));
    if (await visible(page, '#modal-layer .box')) await closeBox(page);
    await run(20);
    fever = await visible(page, ctl('Form1', 'Label23'));
  }
  assert.ok(fever, 'a line of sevens started the fever');
  await shot(page, 'fever');
  await run(29000);
  assert.equal(await visible(page, '#modal-layer .box'), false, 'the fever still runs at 29 s');
  // Its end falls due under a box: it waits, and comes as the box closes, not 30 s later.
  await click(page, ctl('Form1', 'Command12'));
  assert.equal(await boxText(page), 'セーブしました');
  await run(3000);
  assert.equal(await text(page, '#modal-layer .box-text'), 'セーブしました');
  await closeBox(page);
  await run(50);
  await expectBox(page, 'Fever 終了');
  assert.equal(await visible(page, ctl('Form1', 'Label23')), false);
}, { engines: ['chromium'] });

it('a form larger than the page is scaled to fit, and windows drag by their title bar', async (t) => {
  const page = await game(t, { viewport: { width: 640, height: 360 } });
  await toMain(page);
  const rect = (p, sel) => p.evaluate((s) => {
    const r = document.querySelector(s).getBoundingClientRect();
    return { x: r.x, y: r.y, width: r.width, height: r.height };
  }, sel);
  const box = await rect(page, '#Form1');
  assert.ok(box.x >= 0 && box.y >= 0 && box.x + box.width <= 640 && box.y + box.height <= 360, `Form1 fits: ${JSON.stringify(box)}`);
  await shot(page, 'small-page');
  await click(page, ctl('Form1', 'Command5'));  // clicks land on scaled controls
  assert.equal(await caption(page, 'Form1', 'Label5'), '$79,900');

  const wide = await game(t, { viewport: { width: 1280, height: 900 } });
  await toMain(wide);
  const from = await rect(wide, '#Form1 .titlebar');
  await wide.drag(from.x + 40, from.y + 8, -100, 50);
  await waitIdle(wide);
  const to = await rect(wide, '#Form1 .titlebar');
  assert.ok(Math.abs(to.x - (from.x - 100)) <= 1 && Math.abs(to.y - (from.y + 50)) <= 1, `dragged from ${JSON.stringify(from)} to ${JSON.stringify(to)}`);
});

it('boxes are modal ARIA dialogs and outcomes reach the live region', async (t) => {
  const page = await game(t);
  await toMain(page);
  assert.equal(await page.evaluate((s) => document.querySelector(s).tagName, ctl('Form1', 'Command5')), 'BUTTON');
  assert.equal(await page.evaluate((s) => document.querySelector(s).getAttribute('aria-label'), ctl('Form1', 'Text1')), 'コマンド入力');
  await click(page, ctl('Form1', 'Command12'));
  await waitShown(page, '#modal-layer .box');
  // The browser's own modal dialog: the rest of the page is inert while it is open.
  assert.deepEqual(await page.evaluate(() => {
    const e = document.getElementById('modal-layer');
    return [e.tagName, e.matches(':modal')];
  }), ['DIALOG', true]);
  assert.equal(await page.evaluate(() => document.activeElement.closest('#modal-layer') !== null), true);
  assert.equal(await page.evaluate(() => document.activeElement.textContent), 'OK');
  await page.key('Escape');
  await waitHidden(page, '#modal-layer');
  await page.evaluate(() => tarnivoPage.announce('テスト'));
  await until(page, () => document.getElementById('live').textContent === 'テスト');
  assert.equal(await page.evaluate(() => document.getElementById('live').getAttribute('aria-live')), 'polite');
});

it('the keys: arrows stop the columns, as on the desktop', async (t) => {
  const page = await game(t);
  await toMain(page);
  await click(page, ctl('Form1', 'Command5'));
  await click(page, ctl('Form1', 'Command1'));
  for (const key of ['ArrowLeft', 'ArrowDown', 'ArrowRight']) await page.key(key);
  await waitIdle(page);
  await until(page, () => document.querySelector('#Form1 [data-name="Label4"]').textContent.length > 0, undefined, { what: 'the spin judged' });
});

it('END on the title ends the run: the windows go and the page says so', async (t) => {
  const page = await game(t);
  await click(page, ctl('Form6', 'Command2'));
  await waitShown(page, '.ended');
  assert.equal(await page.evaluate(() => [...document.querySelectorAll('.window')].filter((e) => !e.hidden).length), 0);
  assert.equal(await stored(page), null, 'nothing saved');
});

it('English by ?lang=en', async (t) => {
  const page = await game(t, { lang: 'en' });
  await toMain(page);
  assert.equal(await page.evaluate(() => document.documentElement.lang), 'en');
  assert.equal(await caption(page, 'Form1', 'Command12'), 'Save');
  await shot(page, 'main-en');
});
