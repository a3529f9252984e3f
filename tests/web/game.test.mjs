// The browser platform end to end in headless Chromium: the page shows the model, takes the
// player's input into it, waits in its boxes, keeps the save's bytes, and runs the timers
// in game time. The rules themselves are tested headless; these tests check the platform.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { pages, toMain, it, kLateLine, kShots, ctl, boxText, closeBox, caption, waitIdle } from './harness.mjs';

const kFreshLine = '0,80000,0,0,7,0,0,0,0,0,0,0,0,0,100,0,0,0,0,0,0,0,0\r\n';

const game = pages();

async function expectBox(page, text, button = 'OK') {
  assert.equal(await boxText(page), text);
  await closeBox(page, button);
}

const stored = (page) => page.evaluate(() => localStorage.getItem('tarnivo.SaveDate.txt'));

async function spin(page) {
  await ctl(page, 'Form1', 'Command1').click();
  for (const stop of ['Command2', 'Command3', 'Command4']) await ctl(page, 'Form1', stop).click();
}

it('title, main, BET, START and three STOPs give a judged spin', async (t) => {
  const page = await game(t);
  await page.locator('#Form6').waitFor();
  await page.screenshot({ path: path.join(kShots, 'title.png') });
  await toMain(page);
  assert.equal(await caption(page, 'Form1', 'Label5'), '$80,000');
  await ctl(page, 'Form1', 'Command5').click();  // BET
  assert.equal(await caption(page, 'Form1', 'Label5'), '$79,900');
  await ctl(page, 'Form1', 'Command1').click();  // START
  // The reels turn: their captions change from frame to frame.
  const first = await caption(page, 'Form1', 'Label6');
  await page.waitForFunction((before) => {
    const cell = document.querySelector('#Form1 [data-name="Label6"]');
    return cell.textContent !== '' && cell.textContent !== before;
  }, first);
  assert.equal(await ctl(page, 'Form1', 'Command5').isVisible(), false, 'BET is hidden while spinning');
  for (const stop of ['Command2', 'Command3', 'Command4']) await ctl(page, 'Form1', stop).click();
  const result = await caption(page, 'Form1', 'Label4');
  assert.ok(result.length > 0, 'the spin is judged');
  const money = await caption(page, 'Form1', 'Label5');
  if (result === 'はずれ') assert.equal(money, '$79,900');
  else assert.notEqual(money, '$79,900');
  await ctl(page, 'Form1', 'Command5').waitFor();  // the betting buttons are back
  // The stopped reels keep what they show.
  const shown = await caption(page, 'Form1', 'Label6');
  await page.waitForTimeout(200);
  assert.equal(await caption(page, 'Form1', 'Label6'), shown);
  await page.screenshot({ path: path.join(kShots, 'main-after-spin.png') });
});

it('セーブ stores the exact bytes of SaveDate.txt', async (t) => {
  const page = await game(t);
  await toMain(page);
  assert.equal(await stored(page), null);
  await ctl(page, 'Form1', 'Command12').click();
  await expectBox(page, 'セーブしました');
  assert.equal(await stored(page), kFreshLine);
});

it('a failed save says so and keeps the stored save', async (t) => {
  const page = await game(t, { save: kLateLine });
  await toMain(page);
  await page.evaluate(() => {
    Storage.prototype.setItem = () => { throw new DOMException('full', 'QuotaExceededError'); };
  });
  await ctl(page, 'Form1', 'Command12').click();
  await expectBox(page, 'セーブに失敗しました');
  assert.equal(await stored(page), kLateLine);
});

it('a hand-written save loads with its money, colours and offers', async (t) => {
  const page = await game(t, { save: kLateLine });
  await toMain(page);
  await ctl(page, 'Form1', 'Command18').click();  // ロード
  await expectBox(page, 'ロードしました');
  assert.equal(await caption(page, 'Form1', 'Label5'), '$123,456');
  await ctl(page, 'Form1', 'Command8').click();  // Shop
  await page.locator('#Form2').waitFor();
  // Blue is sold out; red is still on offer.
  assert.equal(await ctl(page, 'Form2', 'Label2').isVisible(), false);
  assert.equal(await ctl(page, 'Form2', 'Check2').isVisible(), false);
  assert.equal(await ctl(page, 'Form2', 'Check1').isVisible(), true);
  await page.screenshot({ path: path.join(kShots, 'shop-loaded.png') });
  await ctl(page, 'Form2', 'Command3').click();  // 設定
  await page.locator('#Form3').waitFor();
  for (const offered of ['Command5', 'Command11', 'Command13', 'Command16']) {
    assert.equal(await ctl(page, 'Form3', offered).isVisible(), true, `${offered} is offered`);
  }
  assert.equal(await ctl(page, 'Form3', 'Command3').isVisible(), false, 'red is not owned');
  // The blue theme recolours the main screen.
  await ctl(page, 'Form3', 'Command5').click();
  const back = await page.locator('#Form1 .client').evaluate((e) => getComputedStyle(e).backgroundColor);
  assert.equal(back, 'rgb(0, 0, 255)');
  await page.screenshot({ path: path.join(kShots, 'settings-loaded.png') });
});

it('a colour bought in the shop', async (t) => {
  const page = await game(t);
  await toMain(page);
  await ctl(page, 'Form1', 'Command8').click();
  await page.locator('#Form2').waitFor();
  const red = ctl(page, 'Form2', 'Check1').locator('input');
  await red.click();
  assert.equal(await red.isChecked(), true, 'the mark follows the model');
  await ctl(page, 'Form2', 'Command1').click();  // 色の購入
  await expectBox(page, '購入を完了しました');
  assert.equal(await ctl(page, 'Form2', 'Check1').isVisible(), false);
  assert.equal(await ctl(page, 'Form2', 'Label9(0)').isVisible(), true);
  assert.equal(await caption(page, 'Form2', 'Label10'), '$75,500');
  await ctl(page, 'Form2', 'Command2').click();  // 出る: the main screen shows the money left
  await page.locator('#Form1').waitFor();
  assert.equal(await caption(page, 'Form1', 'Label5'), '$75,500');
});

it('the hidden command: the sequence, then 星門 typed into the box', async (t) => {
  const page = await game(t);
  await toMain(page);
  for (let i = 0; i < 3; ++i) await ctl(page, 'Form1', 'Command6').click();  // MAX
  await ctl(page, 'Form1', 'Label12').click();
  for (const n of [3, 6, 1, 8, 4, 7, 2]) await ctl(page, 'Form1', `Label15(${n - 1})`).click();
  await ctl(page, 'Form1', 'Label15(4)').click();
  await expectBox(page, '隠しコマンド入力画面解放');
  const box = ctl(page, 'Form1', 'Text1');
  await box.focus();
  await page.keyboard.insertText('星門');  // as an input method commits it
  await ctl(page, 'Form1', 'Command11').click();
  await expectBox(page, 'え？');
});

it('noughts and crosses to a win, names asked in input boxes', async (t) => {
  const page = await game(t, { save: kLateLine });
  await toMain(page);
  await ctl(page, 'Form1', 'Command18').click();
  await closeBox(page);
  await ctl(page, 'Form1', 'Command9').click();  // 設定
  await ctl(page, 'Form3', 'Command16').click();  // ○×ゲーム
  await page.locator('#Form5').waitFor();
  for (const [button, name] of [['Command4', 'あおい'], ['Command5', 'B']]) {
    await ctl(page, 'Form5', button).click();
    assert.equal(await boxText(page), '名前を入力して下さい　※１０文字以内');
    await page.locator('#modal-layer input').fill(name);
    await page.keyboard.press('Enter');
    await page.locator('#modal-layer').waitFor({ state: 'hidden' });
  }
  assert.equal(await caption(page, 'Form5', 'Label10'), 'あおい');
  // The rules open over the game and close by their title bar's close box.
  await ctl(page, 'Form5', 'Command6').click();
  await page.locator('#Form7').waitFor();
  const z = (f) => page.locator(`#${f}`).evaluate((e) => Number(e.style.zIndex));
  assert.ok((await z('Form7')) > (await z('Form5')), 'the rules lie on top');
  await page.locator('#Form7 .titlebar .close').click();
  await page.locator('#Form7').waitFor({ state: 'hidden' });
  for (const cell of [1, 4, 2, 5]) await ctl(page, 'Form5', `Label${cell}`).click();
  await page.screenshot({ path: path.join(kShots, 'tictactoe.png') });
  await ctl(page, 'Form5', 'Label3').click();
  await expectBox(page, '「あおい」の勝ち!!');
  await ctl(page, 'Form5', 'Command2').click();
  await expectBox(page, '「Tarnivo：地獄級」が解放されました！');
  await page.locator('#Form8').waitFor();
});

it('the hell level charges a thousand a tick at 1 ms ticks in game time', async (t) => {
  const page = await game(t, { save: kLateLine });
  await toMain(page);
  await ctl(page, 'Form1', 'Command18').click();
  await closeBox(page);
  await ctl(page, 'Form1', 'Command9').click();
  await ctl(page, 'Form3', 'Command16').click();
  await ctl(page, 'Form5', 'Command2').click();
  await page.locator('#Form8').waitFor();
  await ctl(page, 'Form8', 'Command2').click();  // START
  const t0 = await page.evaluate(() => [performance.now(), tarnivoPage.ticksOf('Form8', 'Timer1')]);
  // Ticks arrive a display frame at a time, so a window's ends may miss up to a frame's
  // ticks: over 3 s that is half a per cent, not the one and a half of a single second.
  await page.waitForTimeout(3000);
  const t1 = await page.evaluate(() => [performance.now(), tarnivoPage.ticksOf('Form8', 'Timer1')]);
  const rate = ((t1[1] - t0[1]) * 1000) / (t1[0] - t0[0]);
  assert.ok(rate >= 990, `hell ticks/s ${rate}`);
  // What the label shows is what the ticks so far have charged.
  const [charged, ticks] = await page.evaluate(() => [
    document.querySelector('#Form8 [data-name="Label2"]').textContent, tarnivoPage.ticksOf('Form8', 'Timer1')]);
  assert.equal(Number(charged), ticks * 1000);
  await page.screenshot({ path: path.join(kShots, 'hell.png') });
  await ctl(page, 'Form8', 'Command3').click();  // STOP
});

it('a box open across the reel timers holds their ticks and input; they run again as it closes', async (t) => {
  const page = await game(t);
  await toMain(page);
  await ctl(page, 'Form1', 'Command5').click();
  await ctl(page, 'Form1', 'Command1').click();  // the reels run
  await page.waitForFunction(() => tarnivoPage.ticksOf('Form1', 'Timer1') > 0);
  await ctl(page, 'Form1', 'Command12').click();  // セーブ opens a box
  await boxText(page);
  const held = await page.evaluate(() => tarnivoPage.ticksOf('Form1', 'Timer1'));
  const cell = await caption(page, 'Form1', 'Label6');
  await page.waitForTimeout(300);
  assert.equal(await page.evaluate(() => tarnivoPage.ticksOf('Form1', 'Timer1')), held, 'no tick under the box');
  assert.equal(await caption(page, 'Form1', 'Label6'), cell);
  // The page's other controls take no input meanwhile.
  await ctl(page, 'Form1', 'Command2').click({ force: true });
  await closeBox(page);
  await page.waitForFunction((n) => tarnivoPage.ticksOf('Form1', 'Timer1') > n, held);
  assert.equal(await ctl(page, 'Form1', 'Command2').isVisible(), true, 'the STOP under the box was not taken');
});

it('export and import move SaveDate.txt through a file', async (t) => {
  const page = await game(t, { save: kLateLine });
  const [download] = await Promise.all([page.waitForEvent('download'), page.locator('#export').click()]);
  assert.equal(download.suggestedFilename(), 'SaveDate.txt');
  const file = path.join(kShots, 'SaveDate.txt');
  await download.saveAs(file);
  assert.equal(fs.readFileSync(file, 'latin1'), kLateLine);

  // Into a fresh browser: the file replaces the stored save, and ロード reads it.
  const other = await game(t);
  const chooser = other.waitForEvent('filechooser');
  await other.locator('#import').click();
  await (await chooser).setFiles(file);
  await other.waitForFunction(() => localStorage.getItem('tarnivo.SaveDate.txt') !== null);
  assert.equal(await stored(other), kLateLine);
  await toMain(other);
  await ctl(other, 'Form1', 'Command18').click();
  await expectBox(other, 'ロードしました');
  assert.equal(await caption(other, 'Form1', 'Label5'), '$123,456');

  // A file that is not a save changes nothing.
  const bad = path.join(kShots, 'not-a-save.txt');
  fs.writeFileSync(bad, 'hello\r\n');
  const chooser2 = other.waitForEvent('filechooser');
  await other.locator('#import').click();
  await (await chooser2).setFiles(bad);
  await other.locator('#status', { hasText: 'このファイルはセーブデータではありません' }).waitFor();
  assert.equal(await stored(other), kLateLine);
});

it('the fever lasts 30 s on the page clock, driven fast; its end due under a box comes as it closes', async (t) => {
  const page = await game(t, { clock: true });
  const run = (ms) => page.clock.runFor(ms);
  await run(500);
  await toMain(page);
  // The secret settings through the intro button and the password, then 無限Ｆ: the
  // reels show 5 to 7 only, so a line of sevens comes soon.
  for (let i = 0; i < 20; ++i) await ctl(page, 'Form1', 'Command10').click();
  await expectBox(page, 'Shooting Star');
  await ctl(page, 'Form1', 'Text1').fill('下右上左下右上左QZ');
  await ctl(page, 'Form1', 'Command11').click();
  await page.locator('#Form4').waitFor();
  await ctl(page, 'Form4', 'Command1').click();
  await ctl(page, 'Form4', 'Command4').click();
  await page.locator('#Form1').waitFor();
  let fever = false;
  for (let n = 0; n < 40 && !fever; ++n) {
    await ctl(page, 'Form1', 'Command6').click();
    await ctl(page, 'Form1', 'Command1').click();
    await run(50);
    for (const stop of ['Command2', 'Command3', 'Command4']) await ctl(page, 'Form1', stop).click();
    if (await page.locator('#modal-layer .box').isVisible()) await closeBox(page);
    await run(20);
    fever = await ctl(page, 'Form1', 'Label23').isVisible();
  }
  assert.ok(fever, 'a line of sevens started the fever');
  await page.screenshot({ path: path.join(kShots, 'fever.png') });
  await run(29000);
  assert.equal(await page.locator('#modal-layer .box').isVisible(), false, 'the fever still runs at 29 s');
  // Its end falls due under a box: it waits, and comes as the box closes, not 30 s later.
  await ctl(page, 'Form1', 'Command12').click();
  assert.equal(await boxText(page), 'セーブしました');
  await run(3000);
  assert.equal(await page.locator('#modal-layer .box-text').textContent(), 'セーブしました');
  await closeBox(page);
  await run(50);
  await expectBox(page, 'Fever 終了');
  assert.equal(await ctl(page, 'Form1', 'Label23').isVisible(), false);
});

it('a form larger than the page is scaled to fit, and windows drag by their title bar', async (t) => {
  const page = await game(t, { viewport: { width: 640, height: 360 } });
  await toMain(page);
  const box = await page.locator('#Form1').boundingBox();
  assert.ok(box.width <= 640 && box.height <= 360 - 30, `Form1 fits: ${JSON.stringify(box)}`);
  await page.screenshot({ path: path.join(kShots, 'small-page.png') });
  await ctl(page, 'Form1', 'Command5').click();  // clicks land on scaled controls
  assert.equal(await caption(page, 'Form1', 'Label5'), '$79,900');

  const wide = await game(t);
  await toMain(wide);
  const bar = wide.locator('#Form1 .titlebar');
  const from = await bar.boundingBox();
  await wide.mouse.move(from.x + 40, from.y + 8);
  await wide.mouse.down();
  await wide.mouse.move(from.x + 40 - 100, from.y + 8 + 50, { steps: 5 });
  await wide.mouse.up();
  const to = await bar.boundingBox();
  assert.ok(Math.abs(to.x - (from.x - 100)) <= 1 && Math.abs(to.y - (from.y + 50)) <= 1, `dragged from ${JSON.stringify(from)} to ${JSON.stringify(to)}`);
});

it('boxes are modal ARIA dialogs and outcomes reach the live region', async (t) => {
  const page = await game(t);
  await toMain(page);
  assert.equal(await ctl(page, 'Form1', 'Command5').evaluate((e) => e.tagName), 'BUTTON');
  assert.equal(await ctl(page, 'Form1', 'Text1').getAttribute('aria-label'), 'コマンド入力');
  await ctl(page, 'Form1', 'Command12').click();
  const box = page.locator('#modal-layer');
  await box.locator('.box').waitFor();
  // The browser's own modal dialog: the rest of the page is inert while it is open.
  assert.deepEqual(await box.evaluate((e) => [e.tagName, e.matches(':modal')]), ['DIALOG', true]);
  assert.equal(await page.evaluate(() => document.activeElement.closest('#modal-layer') !== null), true);
  assert.equal(await page.evaluate(() => document.activeElement.textContent), 'OK');
  await page.keyboard.press('Escape');
  await page.locator('#modal-layer').waitFor({ state: 'hidden' });
  await page.evaluate(() => tarnivoPage.announce('テスト'));
  await page.locator('#live', { hasText: 'テスト' }).waitFor();
  assert.equal(await page.locator('#live').getAttribute('aria-live'), 'polite');
});

it('the keys: arrows stop the columns, as on the desktop', async (t) => {
  const page = await game(t);
  await toMain(page);
  await ctl(page, 'Form1', 'Command5').click();
  await ctl(page, 'Form1', 'Command1').click();
  for (const key of ['ArrowLeft', 'ArrowDown', 'ArrowRight']) await page.keyboard.press(key);
  await waitIdle(page);
  assert.ok((await caption(page, 'Form1', 'Label4')).length > 0, 'the spin is judged');
});

it('END on the title ends the run: the windows go and the page says so', async (t) => {
  const page = await game(t);
  await ctl(page, 'Form6', 'Command2').click();
  await page.locator('.ended').waitFor();
  assert.equal(await page.locator('.window:not([hidden])').count(), 0);
  assert.equal(await stored(page), null, 'nothing saved');
});

it('English by ?lang=en', async (t) => {
  const page = await game(t, { lang: 'en' });
  await toMain(page);
  assert.equal(await page.evaluate(() => document.documentElement.lang), 'en');
  assert.equal(await caption(page, 'Form1', 'Command12'), 'Save');
  await page.screenshot({ path: path.join(kShots, 'main-en.png') });
});
