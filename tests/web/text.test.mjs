// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
// The forms' long texts break where the desktop breaks them, in every engine: their
// ideographic spaces hang at a line's end, and every character shows inside its label.
import assert from 'node:assert/strict';
import { pages, toMain, it, ctl, click, waitShown, waitIdle, until, shot } from './harness.mjs';

const game = pages();

// What the engine drew: the lines a label's characters lie on, and those outside it.
const drawn = (sel) => {
  const label = document.querySelector(sel);
  const box = label.getBoundingClientRect();
  const walker = document.createTreeWalker(label, NodeFilter.SHOW_TEXT);
  const range = document.createRange();
  const tops = new Set();
  const outside = [];
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    for (let i = 0; i < node.data.length; ++i) {
      if (/[\s\u3000]/.test(node.data[i])) continue;
      range.setStart(node, i);
      range.setEnd(node, i + 1);
      // The character's own box (WebKit adds the line's end to one before a break).
      const r = [...range.getClientRects()].find((b) => b.width > 0) || range.getBoundingClientRect();
      tops.add(Math.round(r.top));
      if (r.left < box.left - 1 || r.right > box.right + 1 || r.top < box.top - 1 || r.bottom > box.bottom + 1) outside.push(node.data[i]);
    }
  }
  return { lines: tops.size, outside: outside.join('') };
};

async function fontsIn(page) {
  await until(page, () => document.fonts.status === 'loaded' && !tarnivoPage.busy(), undefined, { what: 'the fonts' });
}

// The intro's 29 lines are the desktop's; the shop's counts are those its labels' texts
// take in the desktop's layout of the same faces.
const kTexts = [
  {
    name: 'the intro', form: 'Form1', label: 'Label25', lines: 29,
    open: async (page) => {
      await toMain(page);
      await click(page, ctl('Form1', 'Command10'));  // ～ゲーム紹介～
    },
  },
  {
    name: "the shop's reel-number text", form: 'Form2', label: 'Label16', lines: 5,
    open: async (page) => {
      await toMain(page);
      await click(page, ctl('Form1', 'Command8'));
    },
  },
];

for (const c of kTexts) {
  it(`${c.name} breaks as on the desktop and shows whole`, async (t) => {
    const page = await game(t);
    await c.open(page);
    await waitShown(page, ctl(c.form, c.label));
    await fontsIn(page);
    await waitIdle(page);
    // As the next frame shows it: a label laid out as its window shows is broken then.
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(() => r()))));
    const got = await page.evaluate(drawn, ctl(c.form, c.label));
    await shot(page, `text-${c.label}`);
    assert.equal(got.outside, '', 'no character outside the label');
    assert.equal(got.lines, c.lines);
  });
}
