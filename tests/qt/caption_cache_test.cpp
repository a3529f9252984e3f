// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
// The cache of what captions look like: a fit or look comes back only for the same
// font, box, style and caption it was made for, and the kept looks stay bounded.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QWidget>
#include <functional>
#include <string>

#include "ui/qt/caption_cache.h"
#include "ui/qt/look.h"

namespace tarnivo::ui::testing {
namespace {

using qtview::CaptionCache;
using qtview::CaptionStyle;
using qtview::Fit;

QFont GothicAt(double points) {
  qtlook::InstallFontSubstitutions();
  return qtlook::ToQFont(Font{"ＭＳ Ｐゴシック", points, false, false, false});
}

constexpr int kFlags = Qt::AlignTop | Qt::AlignLeft | Qt::TextWordWrap;

TEST(CaptionCacheFits, AreWhatMeasuringGivesAndAreMeasuredOncePerCaption) {
  CaptionCache cache;
  const QFont font = GothicAt(14.25);
  const QRect box(0, 0, 60, 19);
  for (const char* caption : {"$2,147,483,647", "1234567890123", "$8,000", "長い長い長い説明の文"}) {
    const QString text = QString::fromUtf8(caption);
    EXPECT_EQ(cache.FitOf(font, text, box, kFlags), qtview::MeasureFit(font, text, box, kFlags)) << caption;
  }
  // A caption measured once is not measured again; one that plainly fits is not measured.
  const auto measured = cache.FitsMeasured();
  cache.FitOf(font, QStringLiteral("$2,147,483,647"), box, kFlags);
  cache.FitOf(font, QStringLiteral("$8"), box, kFlags);
  EXPECT_EQ(cache.FitsMeasured(), measured);
}

// The fit of one caption in one font and box must not answer for another font or box.
TEST(CaptionCacheFits, DependOnTheFontAndTheBox) {
  CaptionCache cache;
  const QString caption = QStringLiteral("12,345,678");
  const QRect box(0, 0, 80, 19);
  const Fit small = cache.FitOf(GothicAt(9), caption, box, kFlags);
  const Fit large = cache.FitOf(GothicAt(14.25), caption, box, kFlags);
  const Fit wide = cache.FitOf(GothicAt(14.25), caption, QRect(0, 0, 400, 19), kFlags);
  EXPECT_EQ(small, Fit{});
  EXPECT_LT(large.stretch, 100);
  EXPECT_EQ(wide, Fit{});
}

class CaptionCacheLooks : public ::testing::Test {
 protected:
  static CaptionStyle Style() {
    CaptionStyle s;
    s.font = GothicAt(72);
    s.pen = QColor(0, 0, 255);
    s.back = QColor(255, 255, 255);
    s.flags = kFlags;
    return s;
  }
  QWidget window;
  const QSize cell{89, 97};
};

TEST_F(CaptionCacheLooks, AreRenderedOnceAndDrawnAsPaintCaptionDraws) {
  CaptionCache cache;
  const QPixmap first = cache.LookOf(Style(), cell, 1, QStringLiteral("7"), &window);
  const QPixmap again = cache.LookOf(Style(), cell, 1, QStringLiteral("7"), &window);
  EXPECT_EQ(cache.LooksRendered(), 1U);
  EXPECT_EQ(first.cacheKey(), again.cacheKey());

  QImage expected(cell, QImage::Format_RGB32);
  expected.fill(Qt::white);
  QPainter p(&expected);
  qtview::PaintCaption(p, cell, Style(), QStringLiteral("7"));
  p.end();
  EXPECT_EQ(first.toImage().convertToFormat(QImage::Format_RGB32), expected);
}

// Each way a look can differ must give a look of its own.
struct LookChange {
  const char* what;
  std::function<void(CaptionStyle&, QSize&, qreal&, QString&)> change;
};

class CaptionCacheLookKeys : public CaptionCacheLooks, public ::testing::WithParamInterface<LookChange> {};

TEST_P(CaptionCacheLookKeys, GiveALookOfTheirOwn) {
  CaptionCache cache;
  CaptionStyle s = Style();
  QSize size = cell;
  qreal dpr = 1;
  QString caption = QStringLiteral("7");
  const QPixmap before = cache.LookOf(s, size, dpr, caption, &window);
  GetParam().change(s, size, dpr, caption);
  const QPixmap after = cache.LookOf(s, size, dpr, caption, &window);
  EXPECT_EQ(cache.LooksRendered(), 2U);
  EXPECT_NE(before.toImage(), after.toImage());
}

INSTANTIATE_TEST_SUITE_P(
    Keys, CaptionCacheLookKeys,
    ::testing::Values(LookChange{"caption", [](auto&, auto&, auto&, QString& c) { c = QStringLiteral("1"); }},
                      LookChange{"pen", [](CaptionStyle& s, auto&, auto&, auto&) { s.pen = QColor(255, 0, 0); }},
                      LookChange{"back", [](CaptionStyle& s, auto&, auto&, auto&) { s.back = QColor(0, 255, 0); }},
                      LookChange{"font", [](CaptionStyle& s, auto&, auto&, auto&) { s.font.setStretch(70); }},
                      LookChange{"border", [](CaptionStyle& s, auto&, auto&, auto&) { s.border = true; }},
                      LookChange{"size", [](auto&, QSize& size, auto&, auto&) { size = QSize(120, 97); }},
                      LookChange{"pixel_ratio", [](auto&, auto&, qreal& dpr, auto&) { dpr = 2; }}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(CaptionCacheLooks, StayWithinTheirBoundLeastRecentlyDrawnFirst) {
  // Room for about three looks of 89x97 (34 KB each).
  CaptionCache cache(110);
  for (const char* caption : {"1", "2", "3", "4", "5", "6"}) cache.LookOf(Style(), cell, 1, caption, &window);
  EXPECT_LE(cache.LookCount(), 3);
  const auto rendered = cache.LooksRendered();
  cache.LookOf(Style(), cell, 1, QStringLiteral("6"), &window);
  EXPECT_EQ(cache.LooksRendered(), rendered);
  cache.LookOf(Style(), cell, 1, QStringLiteral("1"), &window);
  EXPECT_EQ(cache.LooksRendered(), rendered + 1);
}

TEST_F(CaptionCacheLooks, AHiddenWindowsLooksGoAndTheOthersStay) {
  CaptionCache cache;
  QWidget other;
  cache.LookOf(Style(), cell, 1, QStringLiteral("1"), &window);
  cache.LookOf(Style(), cell, 1, QStringLiteral("2"), &window);
  cache.LookOf(Style(), cell, 1, QStringLiteral("3"), &other);
  // A look last drawn on the other window is that window's now.
  cache.LookOf(Style(), cell, 1, QStringLiteral("2"), &other);
  cache.ReleaseLooksOf(&window);
  EXPECT_EQ(cache.LookCount(), 2);
  const auto rendered = cache.LooksRendered();
  cache.LookOf(Style(), cell, 1, QStringLiteral("2"), &other);
  cache.LookOf(Style(), cell, 1, QStringLiteral("3"), &other);
  EXPECT_EQ(cache.LooksRendered(), rendered);
}

}  // namespace
}  // namespace tarnivo::ui::testing
