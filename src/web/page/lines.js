// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
// A label's lines broken as the desktop breaks them: spaces, ideographic ones included,
// hang at a line's end, where the forms' texts pad a sentence out to the label's width
// with them. Engines differ there (WebKit wraps a run of ideographic spaces onto the next
// line), so the page breaks the lines itself and shows them as they are
// (white-space: pre): measured once the label is laid out, and again once a font is in.
'use strict';

(() => {
  const isSpace = (c) => c === ' ' || c === '\u3000';
  // Not at a line's start, not at its end (the rules for Japanese text, in short).
  const kNoStart = new Set('、。，．・：；？！ー～」』）】〕｝〉》’”ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ々ゝゞヽヾ!),.:;?]}%');
  const kNoEnd = new Set('「『（【〔｛〈《‘“([{$');
  // Ideographs, kana and full-width forms break between any two of them.
  const isWide = (c) => /[\u2E80-\u9FFF\uF900-\uFAFF\uFF00-\uFFEF]/.test(c);

  function breakable(prev, c) {
    if (isSpace(c)) return false;
    if (isSpace(prev)) return true;
    if (kNoStart.has(c) || kNoEnd.has(prev)) return false;
    return isWide(prev) || isWide(c);
  }

  // The label's text node laid out on one line per paragraph: each character's edges.
  function edges(node) {
    const range = document.createRange();
    const text = node.data;
    const left = new Float64Array(text.length);
    const right = new Float64Array(text.length);
    for (let i = 0; i < text.length; ++i) {
      const end = i + 1 < text.length && /[\uD800-\uDBFF]/.test(text[i]) ? i + 2 : i + 1;
      range.setStart(node, i);
      range.setEnd(node, end);
      // The character's own box (WebKit adds the line's end to one before a break).
      const r = [...range.getClientRects()].find((b) => b.width > 0) || range.getBoundingClientRect();
      left[i] = r.left;
      right[i] = r.right;
      if (end === i + 2) {
        left[i + 1] = r.right;
        right[i + 1] = r.right;
        ++i;
      }
    }
    return { left, right };
  }

  // The text with a line break where each line would overflow the room, after the last
  // break opportunity before it, or before the character that overflows where there is
  // none; the spaces a line ends in are dropped with it.
  function breakText(text, { left, right }, room) {
    const out = [];
    for (let para = 0; ;) {
      let end = text.indexOf('\n', para);
      if (end < 0) end = text.length;
      for (let from = para; ;) {
        let lastBreak = -1;
        let i = from;
        for (; i < end; ++i) {
          if (i > from && breakable(text[i - 1], text[i])) lastBreak = i;
          if (!isSpace(text[i]) && right[i] - left[from] > room + 0.5) break;
        }
        if (i >= end) {
          out.push(text.slice(from, end));
          break;
        }
        const cut = lastBreak > from ? lastBreak : Math.max(i, from + 1);
        out.push(text.slice(from, cut).replace(/[ \u3000]+$/, ''));
        from = cut;
      }
      if (end >= text.length) break;
      para = end + 1;
    }
    return out.join('\n');
  }

  const shown = new Map();  // label -> [text element, caption]

  function lay(label) {
    const [span, caption] = shown.get(label);
    if (!label.getClientRects().length) return;  // hidden: laid out once it shows
    span.textContent = caption;
    const node = span.firstChild;
    if (!node) return;
    const scale = label.getBoundingClientRect().width / label.offsetWidth || 1;
    const broken = breakText(caption, edges(node), label.clientWidth * scale);
    if (broken !== caption) span.textContent = broken;
  }

  const observer = new ResizeObserver((entries) => {
    for (const e of entries) if (shown.has(e.target)) lay(e.target);
  });
  document.fonts.addEventListener('loadingdone', () => { for (const label of shown.keys()) lay(label); });

  // The caption of a label of several lines, shown in span within it.
  function wrap(label, span, caption) {
    label.classList.add('broken');
    const known = shown.has(label);
    shown.set(label, [span, caption]);
    if (!known) observer.observe(label);
    lay(label);
  }

  globalThis.tarnivoLines = { wrap, breakText };
})();
