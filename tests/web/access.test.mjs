// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
// What a player without a mouse or without sight meets in the page: the outcomes in the
// live region, the board played by Tab, Space and Return, and the names the browser's
// accessibility tree gives the reel cells and the bar that holds the reels' keys.
import assert from 'node:assert/strict';
import {
  pages, toMain, it, kLateLine, ctl, boxText, caption, waitIdle, click, until, waitShown, waitHidden, text, shot, engineName,
} from './harness.mjs';

const kReels = [['Label1', 'Label2', 'Label3'], ['Label6', 'Label7', 'Label8'], ['Label9', 'Label10', 'Label11']];

const game = pages();

const focused = (page) => page.evaluate(() => document.activeElement?.dataset.name ?? null);
const live = (page) => text(page, '#live');
const attr = (page, sel, name) => page.evaluate((s, n) => document.querySelector(s).getAttribute(n), sel, name);
const halfWidth = (s) => s.replace(/[０-９]/g, (ch) => String.fromCharCode(ch.charCodeAt(0) - 0xfee0));

// The nodes of the browser's own accessibility tree, as a screen reader gets them
// (Chromium's, through its DevTools protocol; null in the other engines).
async function axNodes(page) {
  if (engineName !== 'chromium') return null;
  const cdp = await page.context.newCDPSession(page.native);
  const { nodes } = await cdp.send('Accessibility.getFullAXTree');
  await cdp.detach();
  return nodes.filter((n) => !n.ignored);
}

for (const [lang, separator] of [['ja', '／'], ['en', ' / ']]) {
  it(`a spin's outcome reaches the live region (${lang})`, async (t) => {
    const page = await game(t, { lang });
    await toMain(page);
    await click(page, ctl('Form1', 'Command5'));  // BET
    const money = await caption(page, 'Form1', 'Label5');
    await until(page, (m) => document.getElementById('live').textContent.includes(m), money);
    await click(page, ctl('Form1', 'Command1'));  // START
    for (const stop of ['Command2', 'Command3', 'Command4']) await click(page, ctl('Form1', stop));
    await waitIdle(page);
    const rows = [];
    for (const row of kReels) {
      const cells = [];
      for (const name of row) cells.push(await caption(page, 'Form1', name));
      rows.push(cells.join(' '));  // each number its own word
    }
    const result = await caption(page, 'Form1', 'Label4');
    const after = await caption(page, 'Form1', 'Label5');
    const comma = lang === 'ja' ? '、' : ', ';
    const head = `${rows.join(separator)}${comma}${result}${comma}`;
    await until(page, (h) => document.getElementById('live').textContent.length >= h.length, head);
    const heard = halfWidth(await live(page));
    assert.ok(heard.startsWith(head), `heard "${heard}", expected it to start "${head}"`);
    assert.ok(heard.includes(after), `heard "${heard}" names the money ${after}`);
    if (result === 'はずれ' || result === 'Miss') assert.equal(heard, `${head}${after}`);
    assert.equal(await attr(page, '#live', 'aria-live'), 'polite');
    // The reel cells' names are in the same language.
    const topLeft = `[role="group"][aria-label="${lang === 'ja' ? '上段 左' : 'Top row, left'}"]`;
    assert.equal(await text(page, topLeft), await caption(page, 'Form1', 'Label1'));
  });
}

it('noughts and crosses to a win by Tab, Space and Return alone', async (t) => {
  const page = await game(t, { save: kLateLine });
  await toMain(page);
  await click(page, ctl('Form1', 'Command18'));  // ロード
  await waitShown(page, '#modal-layer .box');
  await page.key('Enter');
  await waitHidden(page, '#modal-layer');
  await click(page, ctl('Form1', 'Command9'));  // 設定
  await click(page, ctl('Form3', 'Command16'));  // ○×ゲーム
  await waitShown(page, '#Form5');
  await waitIdle(page);  // the window open and its focus placed, before the first key
  const tab = async (n = 1, key = 'Tab') => {
    for (let i = 0; i < n; ++i) await page.key(key);
    await waitIdle(page);
  };
  // The window opens with the focus on its first control in the model's order: the board
  // row by row, then the buttons as the form lists them.
  const order = [await focused(page)];
  for (let i = 0; i < 14; ++i) {
    await tab();
    order.push(await focused(page));
  }
  assert.deepEqual(order, [
    'Label1', 'Label2', 'Label3', 'Label4', 'Label5', 'Label6', 'Label7', 'Label8', 'Label9',
    'Command1', 'Command2', 'Command3', 'Command4', 'Command5', 'Command6',
  ]);
  // Past the last control Tab goes on to the page's own buttons, then back into the window;
  // Shift+Tab the other way round.
  const route = [];
  for (const key of ['Tab', 'Tab', 'Tab', 'Shift+Tab', 'Shift+Tab', 'Shift+Tab']) {
    await tab(1, key);
    route.push(await page.evaluate(() => document.activeElement.dataset.name ?? document.activeElement.id));
  }
  assert.deepEqual(route, ['export', 'import', 'Label1', 'import', 'export', 'Command6']);
  await tab(1, 'Shift+Tab');
  assert.equal(await focused(page), 'Command5');
  // Player two's name by Return on its button, typed into the box.
  await page.key('Enter');
  assert.equal(await boxText(page), '名前を入力して下さい　※１０文字以内');
  await page.type('B');
  await page.key('Enter');
  await waitHidden(page, '#modal-layer');
  assert.equal(await focused(page), 'Command5', 'the focus comes back from the box');
  await tab(1, 'Shift+Tab');
  assert.equal(await focused(page), 'Command4');
  await page.key('Space');
  await waitShown(page, '#modal-layer input');
  await page.type('A');
  await page.key('Enter');
  await waitHidden(page, '#modal-layer');
  assert.equal(await caption(page, 'Form5', 'Label10'), 'A');

  const cell = (k, name) => attr(page, ctl('Form5', `Label${k}`), name);
  assert.equal(await cell(5, 'role'), 'button');
  assert.equal(await cell(5, 'aria-label'), 'マス（中央）、空き');
  // ○ at 1 by Space, × at 4 by Return, ○ at 2, × at 5, ○ at 3.
  await tab(5);  // Command5, Command6, the page's two buttons, then Label1
  assert.equal(await focused(page), 'Label1');
  await page.key('Space');
  await waitIdle(page);
  assert.equal(await cell(1, 'aria-label'), 'マス（左上）、○');
  await tab(3);
  assert.equal(await focused(page), 'Label4');
  await page.key('Enter');
  await waitIdle(page);
  assert.equal(await cell(4, 'aria-label'), 'マス（左）、×');
  await until(page, () => document.getElementById('live').textContent.includes('マス（左）、×'));  // each move is heard
  await tab(2, 'Shift+Tab');
  await page.key('Space');
  await tab(3);
  assert.equal(await focused(page), 'Label5');
  await page.key('Enter');
  await waitIdle(page);
  await shot(page, 'tictactoe-keys');
  await tab(2, 'Shift+Tab');
  assert.equal(await focused(page), 'Label3');
  // What the browser's tree gives the focused cell: a button named for the cell and its mark.
  const nodes = await axNodes(page);
  if (nodes) {
    const named = nodes.find((n) => n.name?.value === 'マス（中央）、×');
    assert.equal(named?.role?.value, 'button');
    assert.ok(named.properties.some((p) => p.name === 'focusable' && p.value.value), 'the cell is focusable');
  }
  await page.key('Space');
  assert.equal(await boxText(page), '「A」の勝ち!!');
});

it('the keys bar: named, reached by Tab, shows its focus, and its keys spin; reel cells named by row and column', async (t) => {
  const page = await game(t);
  await toMain(page);
  const bar = ctl('Form1', 'Picture1');
  const keysName = 'リール：Space スタート、← ↓ → ストップ、B ベット、M マックス、Ctrl クリア';
  const tree = await axNodes(page);
  if (tree) assert.equal(tree.find((n) => n.name?.value === keysName)?.role?.value, 'application');
  else assert.equal(await attr(page, bar, 'role'), 'application');
  assert.equal(await attr(page, bar, 'aria-label'), keysName);
  const back = () => page.evaluate((s) => getComputedStyle(document.querySelector(s)).backgroundColor, bar);
  // The bar has the focus as the main screen opens; Tab takes it on, and round again.
  assert.equal(await focused(page), 'Picture1', 'the bar has the focus as the main screen opens');
  await page.key('Tab');
  await waitIdle(page);
  const unfocused = await back();
  let steps = 0;
  while ((await focused(page)) !== 'Picture1' && steps < 40) {
    await page.key('Tab');
    await waitIdle(page);
    ++steps;
  }
  assert.equal(await focused(page), 'Picture1', 'Tab reaches the bar');
  assert.notEqual(await back(), unfocused, `the bar shows in another colour while it has the focus (not ${unfocused})`);
  // Its size in the form's own pixels, whatever the form's scale on a small page.
  const box = await page.evaluate((s) => {
    const e = document.querySelector(s);
    return { width: e.offsetWidth, height: e.offsetHeight, shown: e.checkVisibility() };
  }, bar);
  assert.ok(box.shown && box.width >= 200 && box.height >= 5, `the bar is visible: ${JSON.stringify(box)}`);
  await shot(page, 'main-keys-bar');
  // Its keys: B bets, Space starts, the arrows stop.
  await page.key('b');
  await waitIdle(page);
  assert.equal(await caption(page, 'Form1', 'Label5'), '$79,900', 'B bets while the bar has the focus');
  await page.key('Space');
  for (const key of ['ArrowLeft', 'ArrowDown', 'ArrowRight']) await page.key(key);
  await waitIdle(page);
  assert.ok((await caption(page, 'Form1', 'Label4')).length > 0, 'the spin is judged');
  // Each reel cell, in the browser's tree: a group named by its row and column, holding its number.
  const nodes = (await axNodes(page)) || [];
  const byId = new Map(nodes.map((n) => [n.nodeId, n]));
  const text = (n) => (n.childIds || []).map((id) => byId.get(id)).filter(Boolean)
    .map((c) => (c.role?.value === 'StaticText' ? c.name?.value : text(c))).join('');
  const names = ['上段 左', '上段 中', '上段 右', '中段 左', '中段 中', '中段 右', '下段 左', '下段 中', '下段 右'];
  const cells = kReels.flat();
  for (let i = 0; i < 9; ++i) {
    const number = await caption(page, 'Form1', cells[i]);
    assert.match(number, /^\d+$/);
    if (engineName === 'chromium') {
      const node = nodes.find((n) => n.name?.value === names[i]);
      assert.equal(node?.role?.value, 'group', `a group named ${names[i]}`);
      assert.equal(text(node), number, `${names[i]} holds its number`);
    } else {
      const sel = `[role="group"][aria-label="${names[i]}"]`;
      assert.equal(await page.evaluate((s) => document.querySelector(s)?.textContent, sel), number, `${names[i]} holds its number`);
    }
  }
  await page.key('Tab');
  await waitIdle(page);
  assert.notEqual(await focused(page), 'Picture1');
  assert.equal(await back(), unfocused, 'the bar goes back once the focus leaves');
});
