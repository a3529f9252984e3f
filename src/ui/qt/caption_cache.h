// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#pragma once
// What captions look like, measured and rendered once and shared by every view: the fit
// of a caption in its box, and the looks of captions whose glyphs Qt draws as outlines.
// Views keep none of it themselves; they ask here when a caption or style changes, or
// as they paint.
#include <QCache>
#include <QFont>
#include <QHash>
#include <QPixmap>
#include <QRawFont>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <memory>

#include "ui/qt/caption.h"

namespace tarnivo::ui::qtview {

class CaptionCache {
 public:
  // The cache every view shares.
  static CaptionCache& Shared();
  // look_kb: how much the kept looks may take; the least recently drawn go first.
  explicit CaptionCache(int look_kb = 32 * 1024);

  // MeasureFit, remembered per font, box size, flags and caption: the reels cycle
  // through a few captions many times a second. A one-line caption whose advances add up
  // to less than the box's width fits as it is, without shaping (amounts, which seldom
  // repeat, are such and are not remembered).
  Fit FitOf(const QFont& font, const QString& caption, const QRect& box, int flags);

  // The look of a caption in a style at a size, in device pixels at dpr (DrawLook
  // places it), rendered on a miss. window: the top-level it is drawn on, whose looks go
  // with ReleaseLooksOf.
  QPixmap LookOf(const CaptionStyle& s, const QSize& size, qreal dpr, const QString& caption, const QWidget* window);
  // A hidden window keeps no looks: those it drew last are dropped.
  void ReleaseLooksOf(const QWidget* window);

  qsizetype LookCount() const { return looks_.count(); }
  std::uint64_t LooksRendered() const { return rendered_; }
  std::uint64_t FitsMeasured() const { return measured_; }

 private:
  struct FitKey {
    QFont font;
    QSize box;
    int flags;
    QString caption;
    bool operator==(const FitKey&) const = default;
  };
  struct LookKey {
    QFont font;
    QRgb pen, back;
    QSize size;
    int flags;
    qreal dpr;
    QString caption;
    bool operator==(const LookKey&) const = default;
  };
  struct Look {
    QPixmap pixmap;
    const QWidget* window;
  };
  // The advances of the Latin-1 characters of one font, looked up once each.
  struct Latin1Advances {
    static constexpr quint32 kUnknown = 0xFFFFFFFF;
    QRawFont raw;
    std::array<quint32, 256> index;  // 0: not in the font
    std::array<float, 256> advance;
  };
  friend size_t qHash(const FitKey& k, size_t seed) { return qHashMulti(seed, k.font, k.box, k.flags, k.caption); }
  friend size_t qHash(const LookKey& k, size_t seed) {
    return qHashMulti(seed, k.font, k.pen, k.back, k.size, k.flags, k.dpr, k.caption);
  }

  bool FitsOnOneLine(const QFont& font, const QString& caption, int width);

  QHash<FitKey, Fit> fits_;
  QHash<QFont, std::shared_ptr<Latin1Advances>> advances_;
  QCache<LookKey, Look> looks_;
  std::uint64_t rendered_ = 0;
  std::uint64_t measured_ = 0;
};

}  // namespace tarnivo::ui::qtview
