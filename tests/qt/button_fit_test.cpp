// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
// A button's caption word too wide to wrap is drawn condensed, wholly inside the button,
// not cut at its edges. Runs again at 150 % and 200 % (see CMakeLists.txt).
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <memory>
#include <string>
#include <utility>

#include "game/main/main_form.h"
#include "qt_fixture.h"
#include "ui/palette.h"
#include "ui/qt/button_view.h"
#include "ui/qt/view_support.h"

namespace tarnivo::ui::testing {
namespace {

class ButtonFit : public QtTest {};

// The first and last columns with dark pixels over the middle half of an image's rows
// (clear of a frame's top and bottom), or {-1, -1}.
std::pair<int, int> InkColumns(const QImage& img) {
  std::pair<int, int> ink{-1, -1};
  for (int x = 0; x < img.width(); ++x) {
    for (int y = img.height() / 4; y < img.height() * 3 / 4; ++y) {
      if (qGray(img.pixel(x, y)) >= 100) continue;
      if (ink.first < 0) ink.first = x;
      ink.second = x;
      break;
    }
  }
  return ink;
}

// How wide the caption's ink runs drawn whole, in device pixels: on a canvas with
// room to spare, in the font and the way the button draws it.
int WholeInkWidth(const qtview::ButtonView& b, qreal dpr) {
  QImage canvas(QSize(4 * b.width(), b.height()) * dpr, QImage::Format_RGB32);
  canvas.setDevicePixelRatio(dpr);
  canvas.fill(Qt::white);
  QPainter p(&canvas);
  p.setPen(Qt::black);
  p.setFont(b.DrawFont());
  qtview::DrawTextCrisp(p, QRect(0, 0, 4 * b.width(), b.height()), Qt::AlignCenter, b.text());
  p.end();
  const auto [first, last] = InkColumns(canvas);
  return last - first + 1;
}

TEST_F(ButtonFit, AWordWiderThanItsButtonIsDrawnCondensedInside) {
  // The settings screen's colour buttons: 65 px at 15.75 pt; "Yellow" runs past one at
  // its own width, the others come near it and scaled fonts may take them past.
  Form& f = MakeForm([](Form& f) {
    f.Add(Kind::CommandButton, "Standard").At(360, 960, 975, 495).WithCaption("Yellow").WithFont(15.75);
    f.Add(Kind::CommandButton, "Graphical")
        .At(360, 1680, 975, 495)
        .WithCaption("Yellow")
        .WithFont(15.75)
        .Back(colors::kWhite)
        .GraphicalStyle();
    f.Add(Kind::CommandButton, "Fits").At(360, 2400, 975, 495).WithCaption("Red").WithFont(15.75);
    f.Add(Kind::CommandButton, "Green").At(1800, 960, 975, 495).WithCaption("Green").WithFont(15.75);
    f.Add(Kind::CommandButton, "White").At(1800, 1680, 975, 495).WithCaption("White").WithFont(15.75);
    f.Add(Kind::CommandButton, "Violet").At(1800, 2400, 975, 495).WithCaption("Violet").WithFont(15.75);
  });
  Show(f);
  platform.Flush();
  for (const char* name : {"Standard", "Graphical"}) {
    auto* b = dynamic_cast<qtview::ButtonView*>(W(f[name]));
    ASSERT_NE(b, nullptr);
    const QRect room = b->rect().adjusted(3, 3, -3, -3);
    ASSERT_GT(QFontMetrics(b->font()).horizontalAdvance(b->text()), room.width()) << "the word must not fit";
    EXPECT_NE(b->DrawFont(), b->font()) << name << " is not condensed";
  }
  for (const char* name : {"Standard", "Graphical", "Green", "White", "Violet"}) {
    auto* b = dynamic_cast<qtview::ButtonView*>(W(f[name]));
    ASSERT_NE(b, nullptr);
    // What is drawn: ink within the caption's room, and as wide as the word drawn whole.
    const QImage img = b->grab().toImage();
    const qreal dpr = img.devicePixelRatio();
    const QRect room = b->rect().adjusted(3, 3, -3, -3);
    const auto [first, last] = InkColumns(img.copy(QRect(room.topLeft() * dpr, room.size() * dpr)));
    ASSERT_GE(first, 0) << name << " shows no caption";
    EXPECT_GE(last - first + 1, WholeInkWidth(*b, dpr) - 1) << name << " is cut at " << dpr << "x";
    const QImage gap_left = img.copy(QRect(QPoint(2, 3) * dpr, QSize(1, room.height()) * dpr));
    const QImage gap_right = img.copy(QRect(QPoint(room.right() + 1, 3) * dpr, QSize(1, room.height()) * dpr));
    EXPECT_LT(InkColumns(gap_left).first, 0) << name << " runs past the left at " << dpr << "x";
    EXPECT_LT(InkColumns(gap_right).first, 0) << name << " runs past the right at " << dpr << "x";
  }
  // A caption that fits keeps the button's own font.
  EXPECT_EQ(dynamic_cast<qtview::ButtonView*>(W(f["Fits"]))->DrawFont(), W(f["Fits"])->font());
}

// The STOP buttons are hit in a hurry: their caption reads large, as BET's does, and
// whole, at every scale.
TEST_F(ButtonFit, TheStopCaptionsReadLargeAndWhole) {
  std::unique_ptr<MainForm> main;
  Form& f = MakeForm([&main](Form& form) { main = std::make_unique<MainForm>(form); });
  Show(f);
  for (Control& stop : main->stops) stop.SetVisible(true);
  platform.Flush();
  for (Control& stop : main->stops) {
    const std::string name = stop.QualifiedName();
    auto* b = dynamic_cast<qtview::ButtonView*>(W(stop));
    ASSERT_NE(b, nullptr);
    const QImage img = b->grab().toImage();
    const qreal dpr = img.devicePixelRatio();
    // The black caption on the red face (whose grey is dark too).
    QRect ink;
    for (int y = 0; y < img.height(); ++y) {
      for (int x = 0; x < img.width(); ++x) {
        if (qGray(img.pixel(x, y)) < 40) ink |= QRect(x, y, 1, 1);
      }
    }
    ASSERT_FALSE(ink.isEmpty()) << name << " shows no caption";
    // Capitals a quarter of the button high (the default 9 pt took a seventh) ...
    EXPECT_GE(ink.height(), img.height() / 4) << name << " at " << dpr << "x";
    // ... and nothing condensed away or cut.
    EXPECT_GE(ink.width(), WholeInkWidth(*b, dpr) - 2) << name << " is cut at " << dpr << "x";
  }
}

}  // namespace
}  // namespace tarnivo::ui::testing
