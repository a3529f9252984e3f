// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
// On a system with no Japanese font the page's own fonts show every character: the
// game's texts, the page's own buttons and any name a player types, each character from
// the slice of the IPA faces that holds it, fetched only when the page shows it.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {
  pages, toMain, it, kLateLine, ctl, click, closeBox, boxText, waitShown, waitHidden, commitText, until, shot,
  noJapaneseFonts, caption, siteDir,
} from './harness.mjs';

const game = pages({ env: noJapaneseFonts() });

// For each character: the face's slice that claims it, whether it is loaded, and whether
// the engine draws it from that face (its pixels differ from a character no face has).
const glyphs = async (page, family, chars) => {
  await until(page, (f) => document.fonts.status === 'loaded', family, { what: 'the fonts loaded' });
  return page.evaluate((f, cs) => {
    const faces = [...document.fonts].filter((face) => face.family.replace(/"/g, '') === f);
    const inRange = (face, code) => face.unicodeRange.split(',').some((r) => {
      const [a, b] = r.trim().replace(/^U\+/i, '').split('-').map((h) => parseInt(h, 16));
      return code >= a && code <= (b ?? a);
    });
    const canvas = document.createElement('canvas');
    canvas.width = 40;
    canvas.height = 40;
    const g = canvas.getContext('2d', { willReadFrequently: true });
    const ink = (ch) => {
      g.clearRect(0, 0, 40, 40);
      g.font = `28px "${f}"`;
      g.fillText(ch, 4, 32);
      return g.getImageData(0, 0, 40, 40).data.join(',');
    };
    const none = ink('\u{10FFFD}');
    return [...cs].map((ch) => {
      const face = faces.find((x) => inRange(x, ch.codePointAt(0)));
      return { ch, slice: face ? face.status : 'none', drawn: ink(ch) !== none };
    });
  }, family, chars);
};

const allDrawn = (list) => list.filter((g) => g.slice !== 'loaded' || !g.drawn).map((g) => `${g.ch}:${g.slice}${g.drawn ? '' : ',undrawn'}`).join(' ');

const fetchedFonts = (page) => page.evaluate(() => performance.getEntriesByType('resource')
  .map((r) => r.name.split('/').pop()).filter((n) => n.endsWith('.woff2')).sort());

it('names typed in kana and kanji show in the game\'s faces; the title fetches only the game\'s slices', async (t) => {
  const page = await game(t, { save: kLateLine });
  await waitShown(page, '#Form6');
  await until(page, () => document.fonts.status === 'loaded');
  const atTitle = await fetchedFonts(page);
  assert.ok(atTitle.includes('ipagp.woff2') && atTitle.every((n) => ['ipagp.woff2', 'ipamp.woff2'].includes(n)),
    `the title fetches the game's own slices only: ${atTitle}`);
  await toMain(page);
  await click(page, ctl('Form1', 'Command18'));
  await closeBox(page);
  await click(page, ctl('Form1', 'Command9'));
  await click(page, ctl('Form3', 'Command16'));
  await waitShown(page, '#Form5');
  for (const [button, name] of [['Command4', 'カノン'], ['Command5', '太郎']]) {
    await click(page, ctl('Form5', button));
    assert.equal(await boxText(page), '名前を入力して下さい　※１０文字以内');
    await commitText(page, '#modal-layer input', name);
    await page.key('Enter');
    await waitHidden(page, '#modal-layer');
  }
  assert.equal(await caption(page, 'Form5', 'Label10'), 'カノン');
  assert.equal(await caption(page, 'Form5', 'Label11'), '太郎');
  assert.equal(allDrawn(await glyphs(page, 'IPAPGothic', 'カノン太郎')), '', 'every character drawn from a loaded slice');
  const fetched = await fetchedFonts(page);
  assert.ok(fetched.length >= 3 && fetched.length <= 6, `a slice or two more for the names: ${fetched}`);
  await shot(page, 'names-no-system-font');
});

it("the page's own buttons and the game's texts show with no system font", async (t) => {
  const page = await game(t);
  await waitShown(page, '#Form6');
  const bar = await page.evaluate(() => [...document.querySelectorAll('#bar button')].map((b) => [b.textContent, getComputedStyle(b).fontFamily]));
  for (const [label, family] of bar) assert.match(family, /^"?IPAPGothic/, `${label} in the game's face`);
  const texts = bar.map(([label]) => label).join('') + await page.evaluate(() => document.getElementById('Form6').textContent);
  assert.equal(allDrawn(await glyphs(page, 'IPAPGothic', [...new Set(texts.replace(/\s/g, ''))].join(''))), '');
  await shot(page, 'title-no-system-font');
});

// Each character is claimed by one slice of a face, so a page fetches it once, from the
// slice that has it. (The faces' rules themselves: the same in every engine.)
it('each character of a face lies in one slice only', async () => {
  const css = fs.readFileSync(path.join(siteDir, 'fonts', 'faces.css'), 'utf8');
  const owner = new Map();
  const twice = [];
  for (const [, family, file, ranges] of css.matchAll(/font-family: "(\w+)"; src: url\("([^"]+)"\)[^}]*unicode-range: ([^;]+);/g)) {
    for (const r of ranges.split(',')) {
      const [a, b] = r.trim().slice(2).split('-').map((h) => parseInt(h, 16));
      for (let c = a; c <= (b ?? a); ++c) {
        const key = `${family} ${c}`;
        if (owner.has(key)) twice.push(`U+${c.toString(16)} in ${owner.get(key)} and ${file}`);
        owner.set(key, file);
      }
    }
  }
  assert.ok(owner.size > 20000, `the faces' rules were read: ${owner.size}`);
  assert.deepEqual(twice.slice(0, 5), []);
}, { engines: ['chromium'] });
