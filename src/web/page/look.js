// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
// Twips to pixels, and a control's face as the model resolved it (its IPA face, bold for
// a bold cut): the page keeps no table of faces or colours of its own.
export const kTwipsPerPx = 15;

export const px = (twips) => `${twips / kTwipsPerPx}px`;

// The IPA faces under the names a system that has them installed knows them by too.
const kLocalNames = { IPAPGothic: 'IPA Pゴシック', IPAPMincho: 'IPA P明朝' };

export function applyFont(el, d) {
  el.style.fontFamily = `"${d.family}", "${kLocalNames[d.family] || d.family}", ${d.serif ? 'serif' : 'sans-serif'}`;
  el.style.fontSize = `${(d.points * 96) / 72}px`;
  if (d.bold) el.style.fontWeight = 'bold';
  if (d.italic) el.style.fontStyle = 'italic';
  if (d.strike) el.style.textDecoration = 'line-through';
}
