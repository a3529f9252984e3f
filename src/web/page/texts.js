// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
// The page's own texts in the game's language, by key (main.cpp's kPageTexts).
let texts = {};

export function setTexts(t) {
  texts = t;
}

export const text = (key) => texts[key] ?? key;
