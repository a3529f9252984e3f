// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
// What window managers show of the game's windows: the icon, and box titles whole.
#include <QInputDialog>
#include <QMessageBox>
#include <QPainter>
#include <cmath>

#include "qt_fixture.h"
#include "ui/qt/look.h"

namespace tarnivo::ui::testing {
namespace {

TEST_F(QtTest, EveryWindowCarriesTheGameIcon) {
  EXPECT_FALSE(qtlook::GameIcon().pixmap(32).isNull()) << "the compiled-in icon does not load";
  Form& f = MakeForm([](Form&) {});
  // The icon comes with the first window's first frame, not before it.
  QWidget* w = Show(f);
  EXPECT_TRUE(QTest::qWaitFor([w] { return !w->windowIcon().pixmap(32).isNull(); }, 2000));
}

// WCAG's contrast ratio of two colours.
double Contrast(QRgb a, QRgb b) {
  auto luminance = [](QRgb c) {
    auto linear = [](int v) {
      const double s = v / 255.0;
      return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(c)) + 0.7152 * linear(qGreen(c)) + 0.0722 * linear(qBlue(c));
  };
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The icon at 16 px on a panel: its square's top and bottom edges stand out all along
// (3:1, what a shape needs), on dark panels as on light ones. The dark square alone
// vanished on a dark panel, leaving three white bars.
class SmallIcon : public QtTest, public ::testing::WithParamInterface<QRgb> {};

TEST_P(SmallIcon, ItsEdgesStandOutOnThePanel) {
  const QRgb panel = GetParam();
  QImage img(16, 16, QImage::Format_RGB32);
  img.fill(panel);
  QPainter p(&img);
  p.drawPixmap(0, 0, qtlook::GameIcon().pixmap(QSize(16, 16)));
  p.end();
  for (const int edge : {0, 15}) {
    const int inner = edge == 0 ? 1 : 14;
    for (int x = 4; x < 12; ++x) {
      const double seen = std::max(Contrast(img.pixel(x, edge), panel), Contrast(img.pixel(x, inner), panel));
      EXPECT_GE(seen, 3.0) << "row " << edge << ", column " << x << " on #" << std::hex << panel;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Panels, SmallIcon, ::testing::Values(0x000000, 0x242424, 0x404040, 0xf6f5f4, 0xffffff));

// Opens a box from a handler, reads what the box shows, then closes it.
struct Seen {
  int width = 0;
  bool icon = false;
};

class BoxChrome : public QtTest, public ::testing::WithParamInterface<bool> {};

TEST_P(BoxChrome, IsWideEnoughForItsTitle) {
  const bool input = GetParam();
  Form& f = MakeForm([](Form&) {});
  Show(f);
  Seen seen;
  WhenBoxOpens([&seen](QWidget* box) {
    ASSERT_NE(box, nullptr);
    seen = {box->width(), !box->windowIcon().pixmap(32).isNull()};
    box->close();
  });
  // A short text, so the text alone would leave the box narrow.
  rt.Run([&] {
    if (input) {
      rt.InputBox("?");
    } else {
      rt.MsgBox("OK");
    }
  });
  EXPECT_GE(seen.width, qtlook::BoxWidthForTitle(QStringLiteral("Tarnivo")));
  EXPECT_TRUE(seen.icon);
}

INSTANTIATE_TEST_SUITE_P(Boxes, BoxChrome, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "InputBox" : "MessageBox"; });

}  // namespace
}  // namespace tarnivo::ui::testing
