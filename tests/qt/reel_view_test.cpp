// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
// The reel cells a form groups are shown by one view. What the player sees must be what a
// full repaint shows, each cell as a label of its own would look, with whatever lies
// between or over the cells still in sight; only the changed cells repaint; clicks and
// screen readers reach each cell. Also run at 150 % and 200 %, and on a real X server.
#include <QAccessible>
#include <QImage>
#include <QPaintEvent>
#include <QScreen>
#include <QTest>
#include <cmath>
#include <string>
#include <vector>

#include "qt_fixture.h"
#include "ui/qt/views.h"

namespace tarnivo::ui::testing {
namespace {

// The regions a widget is asked to paint.
class PaintLog final : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::Paint) region += static_cast<QPaintEvent*>(e)->region();
    return QObject::eventFilter(watched, e);
  }
  QRegion region;
};

class ReelViewTest : public QtTest {
 protected:
  // Two rows of three cells with a line beneath them and a transparent mark over the
  // gap between two cells, an amount in small text, a button that comes over the middle
  // cell of the second row, and beside them a plain label described as a cell is: the
  // look each cell must have.
  ReelViewTest() {
    form = &MakeForm([](Form& f) {
      f.Size(9000, 7200);
      f.Add(Kind::Line, "Line1").From(0, 1600, 4500, 1600).LineColor(0x00FFFF).LineWidth(5);
      std::vector<Control*> cells;
      for (int i = 0; i < 6; ++i) {
        cells.push_back(&f.Add(Kind::Label, "Reel", i)
                             .At(300 + (i % 3) * 1400, 100 + (i / 3) * 1560, 1335, 1455)
                             .WithFont(72)
                             .Back(0xFFFFFF)
                             .Fore(0x000000)
                             .Border()
                             .Centered());
      }
      f.GroupReels(cells);
      f.Add(Kind::Label, "Twin")
          .At(6000, 100, 1335, 1455)
          .WithFont(72)
          .Back(0xFFFFFF)
          .Fore(0x000000)
          .Border()
          .Centered();
      f.Add(Kind::Label, "Mark")
          .At(4300, 300, 400, 400)
          .WithFont(21.75)
          .Fore(0x0000FF)
          .TransparentBack()
          .WithCaption("●");
      f.Add(Kind::Label, "Amount").At(300, 3200, 2400, 330).WithFont(12).Back(0xC0C0C0).WithCaption("$0").Border();
      f.Add(Kind::CommandButton, "Cover").At(1800, 1700, 600, 300).WithCaption("x").Hidden();
    });
    window = Show(*form);
    reels = dynamic_cast<qtview::ReelView*>(W(Reel(0)));
  }

  Control& Reel(int i) { return (*form)("Reel", i); }
  QRect CellInWindow(int i) const { return reels->CellRect(static_cast<std::size_t>(i)).translated(reels->pos()); }
  QImage OnScreen() {
    return window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
  }
  // The part r (logical pixels) of a shot in device pixels; null where r does not fall on
  // whole device pixels.
  static QImage Part(const QImage& shot, const QRect& r, qreal scale) {
    if (scale != std::floor(scale)) return {};
    const QRect device(std::lround(r.x() * scale), std::lround(r.y() * scale), std::lround(r.width() * scale),
                       std::lround(r.height() * scale));
    return shot.rect().contains(device) ? shot.copy(device) : QImage();
  }
  static QImage Alone(QWidget* w) {
    QImage img = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    img.setDevicePixelRatio(1);
    return img;
  }

  // The window on the screen equals a full repaint of it, and each shown cell that
  // nothing covers looks as the twin label shows the same caption.
  void ExpectWhole(const std::string& step) {
    platform.Flush();
    RunFor(30);
    QImage shown = OnScreen();
    QImage full = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal scale = full.devicePixelRatio();
    // Scaled, the offscreen platform grabs only the window's logical size of device
    // pixels, from the top left.
    ASSERT_TRUE(full.rect().contains(shown.rect())) << step;
    full = full.copy(shown.rect());
    shown.setDevicePixelRatio(1);
    full.setDevicePixelRatio(1);
    EXPECT_EQ(shown, full) << "the window after " << step;
    const bool covered = (*form)["Cover"].Visible();
    Control& twin = (*form)["Twin"];
    for (int i = 0; i < 6; ++i) {
      if (!Reel(i).Visible() || (covered && CellInWindow(i).intersects(W((*form)["Cover"])->geometry()))) continue;
      if (CellInWindow(i).intersects(W((*form)["Mark"])->geometry())) continue;
      twin.SetCaption(Reel(i).Caption());
      twin.SetForeColor(Reel(i).ForeColor());
      twin.SetEnabled(Reel(i).Enabled());
      platform.Flush();
      const QImage part = Part(shown, CellInWindow(i), scale);
      if (part.isNull()) continue;
      EXPECT_EQ(part, Alone(W(twin))) << "cell " << i << " after " << step;
    }
  }

  Form* form = nullptr;
  QWidget* window = nullptr;
  qtview::ReelView* reels = nullptr;
};

TEST_F(ReelViewTest, WhatIsShownIsAFullRepaintAfterEveryKindOfChange) {
  ASSERT_NE(reels, nullptr);
  EXPECT_EQ(reels->CellCount(), 6U);
  ExpectWhole("showing");
  const std::vector<std::vector<const char*>> spins = {
      {"8", "1", "7", "12", "5", "3"}, {"1", "11", "4", "7", "7", "10"}, {"", "3", "9", "1", "", "6"}};
  int amount = 0;
  for (const auto& digits : spins) {
    for (int i = 0; i < 6; ++i) Reel(i).SetCaption(digits[static_cast<std::size_t>(i)]);
    amount += 16667;
    (*form)["Amount"].SetCaption("$" + std::to_string(amount));
    ExpectWhole(std::string("a spin to ") + digits[0] + digits[1] + digits[2]);
  }
  Reel(2).SetForeColor(0x0000FF);
  Reel(2).SetCaption("8");
  ExpectWhole("a new colour");
  Reel(3).SetEnabled(false);
  ExpectWhole("a disabled cell");
  Reel(3).SetEnabled(true);
  Reel(1).SetVisible(false);
  ExpectWhole("a hidden cell");
  (*form)["Cover"].SetVisible(true);
  ExpectWhole("a button shown over a cell");
  Reel(4).SetCaption("2");
  Reel(5).SetCaption("4");
  ExpectWhole("the covered cell changing");
  (*form)["Cover"].SetVisible(false);
  Reel(1).SetVisible(true);
  Reel(1).SetCaption("6");
  ExpectWhole("both back");
  for (int i = 0; i < 6; ++i) Reel(i).SetVisible(false);
  ExpectWhole("every cell hidden");
  for (int i = 0; i < 6; ++i) Reel(i).SetVisible(true);
  ExpectWhole("every cell back");
}

TEST_F(ReelViewTest, OnlyTheChangedCellsRepaint) {
  PaintLog log;
  reels->installEventFilter(&log);
  for (int i = 0; i < 6; ++i) Reel(i).SetCaption("1");
  platform.Flush();
  RunFor(30);
  const struct {
    std::vector<int> changed;
    const char* what;
  } steps[] = {{{0}, "one cell"}, {{2, 4}, "two cells"}, {{}, "a caption set to what it shows"}};
  for (const auto& step : steps) {
    log.region = QRegion();
    for (int i : step.changed) Reel(i).SetCaption("7" + std::to_string(i));
    Reel(5).SetCaption(Reel(5).Caption());
    platform.Flush();
    RunFor(30);
    QRegion expected;
    for (int i : step.changed) expected += reels->CellRect(static_cast<std::size_t>(i));
    EXPECT_EQ(log.region, expected) << step.what;
    EXPECT_EQ(log.region.rectCount(), static_cast<int>(step.changed.size())) << step.what;
  }
}

TEST_F(ReelViewTest, ClicksAndScreenReadersReachEachCell) {
  int clicks = 0;
  Reel(4).on_click = [&clicks] { ++clicks; };
  Reel(4).SetCaption("5");
  platform.Flush();
  QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, CellInWindow(4).center());
  EXPECT_EQ(clicks, 1);
  Reel(4).SetEnabled(false);
  platform.Flush();
  QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, CellInWindow(4).center());
  EXPECT_EQ(clicks, 1) << "a disabled cell takes no clicks";
  Reel(4).SetEnabled(true);
  platform.Flush();

  QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(window);
  ASSERT_NE(frame, nullptr);
  int cells = 0;
  for (int i = 0; i < frame->childCount(); ++i) {
    QAccessibleInterface* kid = frame->child(i);
    EXPECT_NE(kid->object(), reels) << "the view itself is not for screen readers";
    EXPECT_EQ(frame->indexOfChild(kid), i);
    if (kid->object() == nullptr) {
      ++cells;
      EXPECT_EQ(kid->role(), QAccessible::StaticText);
      EXPECT_EQ(kid->parent(), frame);
    }
  }
  EXPECT_EQ(cells, 6);
  const QPoint at = window->mapToGlobal(CellInWindow(4).center());
  QAccessibleInterface* hit = frame->childAt(at.x(), at.y());
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->text(QAccessible::Name), QStringLiteral("5"));
  EXPECT_EQ(hit->rect(), QRect(window->mapToGlobal(CellInWindow(4).topLeft()), CellInWindow(4).size()));
  Reel(4).SetVisible(false);
  platform.Flush();
  EXPECT_TRUE(hit->state().invisible);
}

}  // namespace
}  // namespace tarnivo::ui::testing
