// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#pragma once
// How a label's caption is laid out and drawn, for the label view and the reel view
// alike. What is measured or rendered once is kept by CaptionCache.
#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include "ui/control.h"

namespace tarnivo::ui::qtview {

// Like a classic label: top-aligned, wrapping at the label's width.
int LabelFlags(const Control& c);

// A caption that does not fit its box is condensed, or drawn smaller where condensing
// cannot take it (the substitute fonts run a little wider than the originals).
struct Fit {
  int stretch = 100;
  int pixels = 0;  // a smaller pixel size, or 0 for the font's own
  bool operator==(const Fit&) const = default;
};
Fit MeasureFit(const QFont& font, const QString& caption, const QRect& box, int flags);
QFont FittedFont(const QFont& font, const Fit& fit);
// Only the condensing that keeps every line within the box's width, for a box whose
// wrapped text may run as low as it likes (a command button): a word too wide to wrap.
Fit FitAcross(const QFont& font, const QString& caption, const QRect& box, int flags);

// What a label looks like, but for its caption.
struct CaptionStyle {
  QFont font;  // fitted to the caption
  QColor pen;  // the text's colour, the disabled one for a disabled label
  QColor back;
  bool transparent = false;
  bool border = false;
  int flags = 0;           // LabelFlags
  bool bold_face = false;  // a bold cut whose substitute has none
};

// Paints a label of size `size` at the painter's origin: background, frame, caption.
void PaintCaption(QPainter& p, const QSize& size, const CaptionStyle& s, const QString& caption);

// Draws a look (device pixels at the painter's scale) with its top left at `at`.
void DrawLook(QPainter& p, const QPoint& at, const QPixmap& look);

// Whether Qt draws the font's glyphs as outlines at this pixel ratio (from 64 device
// pixels on, past its glyph cache): such captions are worth rendering once and keeping
// (CaptionCache::LookOf).
bool OutlineSized(const QFont& font, qreal dpr);

}  // namespace tarnivo::ui::qtview
