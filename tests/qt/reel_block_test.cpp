// The reels of a form are painted together by one widget laid over them. What the
// player sees must be what each label would paint itself, with whatever lies between or
// over the reels still in sight, and clicks and screen readers must still reach the
// labels. Also run at 150 % and 200 % (the direct copy into the window's pixels only
// takes whole-number scales).
#include <QAccessible>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "qt_fixture.h"
#include "ui/qt/views.h"

namespace tarnivo::ui::testing {
namespace {

class ReelBlock : public QtTest {
 protected:
  // Two rows of three reels with a line beneath them, an amount in small text, and a
  // button over the middle reel of the second row, which that reel must leave to paint
  // itself.
  ReelBlock() {
    form = &MakeForm([](Form& f) {
      f.Size(9000, 7200);
      f.Add(Kind::Line, "Line1").From(0, 1600, 4500, 1600).LineColor(0x00FFFF).LineWidth(5);
      for (int i = 0; i < 6; ++i) {
        f.Add(Kind::Label, "Reel", i)
            .At(300 + (i % 3) * 1400, 100 + (i / 3) * 1560, 1335, 1455)
            .WithFont(72)
            .Back(0xFFFFFF)
            .Fore(0x000000)
            .Border()
            .Centered();
      }
      f.Add(Kind::Label, "Amount").At(300, 3200, 2400, 330).WithFont(12).Back(0xC0C0C0).WithCaption("$0").Border();
      f.Add(Kind::CommandButton, "Cover").At(1800, 1700, 600, 300).WithCaption("x").Hidden();
    });
    window = Show(*form);
  }

  Control& Reel(int i) { return (*form)("Reel", i); }
  qtview::LabelView* View(const Control& c) { return static_cast<qtview::LabelView*>(W(c)); }

  QImage OnScreen() {
    return window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
  }
  // The part r (logical pixels) of a shot in device pixels; null where the shot lacks it,
  // or where r does not fall on whole device pixels (a label grabbed alone then rounds
  // its edges otherwise than the window does).
  static QImage Part(const QImage& shot, const QRect& r, qreal scale) {
    if (scale != std::floor(scale)) return {};
    const QRect device(std::lround(r.x() * scale), std::lround(r.y() * scale), std::lround(r.width() * scale),
                       std::lround(r.height() * scale));
    return shot.rect().contains(device) ? shot.copy(device) : QImage();
  }
  static QImage Alone(QWidget* w) { return w->grab().toImage().convertToFormat(QImage::Format_RGB32); }

  // The window on the screen equals a full repaint of it, and each reel shown where
  // nothing lies over it equals the reel painted alone.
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
    QWidget* cover = W((*form)["Cover"]);
    const bool covered = (*form)["Cover"].Visible();
    for (int i = 0; i < 6; ++i) {
      QWidget* reel = View(Reel(i));
      if (!Reel(i).Visible() || (covered && reel->geometry().intersects(cover->geometry()))) continue;
      const QImage part = Part(shown, reel->geometry(), scale);
      if (part.isNull()) continue;
      QImage alone = Alone(reel);
      alone.setDevicePixelRatio(1);
      EXPECT_EQ(part, alone) << "reel " << i << " after " << step;
    }
    QWidget* amount = W((*form)["Amount"]);
    const QImage part = Part(shown, amount->geometry(), scale);
    QImage alone = Alone(amount);
    alone.setDevicePixelRatio(1);
    if (!part.isNull()) {
      EXPECT_EQ(part, alone) << "the amount after " << step;
    }
  }

  Form* form = nullptr;
  QWidget* window = nullptr;
};

TEST_F(ReelBlock, WhatIsShownIsWhatEachLabelPaintsAfterEveryKindOfChange) {
  ASSERT_TRUE(View(Reel(0))->KeepsLooks());
  ASSERT_TRUE(View(Reel(0))->InBlock());
  ASSERT_TRUE(View((*form)["Amount"])->InBlock());
  ExpectWhole("showing");
  const std::vector<std::vector<const char*>> spins = {
      {"8", "1", "7", "12", "5", "3"}, {"1", "11", "4", "7", "7", "10"}, {"", "3", "9", "1", "", "6"}};
  int amount = 0;
  for (const auto& digits : spins) {
    const std::uint64_t shown = qtview::LookBlock::PaintedNow();
    for (int i = 0; i < 6; ++i) Reel(i).SetCaption(digits[static_cast<std::size_t>(i)]);
    amount += 16667;
    (*form)["Amount"].SetCaption("$" + std::to_string(amount));
    ExpectWhole(std::string("a spin to ") + digits[0] + digits[1] + digits[2]);
    // At whole-number scales the block shows the frame itself, outside Qt's passes.
    const qreal scale = window->devicePixelRatioF();
    if (scale == std::floor(scale)) {
      EXPECT_EQ(qtview::LookBlock::PaintedNow(), shown + 1) << "a spin to " << digits[0];
    }
  }
  Reel(2).SetForeColor(0x0000FF);
  Reel(2).SetCaption("8");
  ExpectWhole("a new colour");
  const QImage enabled = Alone(View(Reel(3)));
  Reel(3).SetEnabled(false);
  platform.Flush();
  ASSERT_NE(Alone(View(Reel(3))), enabled) << "a disabled reel looks otherwise";
  ExpectWhole("a disabled reel");
  Reel(3).SetEnabled(true);
  Reel(1).SetVisible(false);
  ExpectWhole("a hidden reel");
  EXPECT_FALSE(View(Reel(1))->InBlock());
  (*form)["Cover"].SetVisible(true);
  ExpectWhole("a button shown over a reel");
  EXPECT_FALSE(View(Reel(4))->InBlock());
  Reel(4).SetCaption("2");
  Reel(5).SetCaption("4");
  ExpectWhole("the covered reel changing");
  (*form)["Cover"].SetVisible(false);
  Reel(1).SetVisible(true);
  Reel(1).SetCaption("6");
  ExpectWhole("both back");
  EXPECT_TRUE(View(Reel(1))->InBlock());
  EXPECT_TRUE(View(Reel(4))->InBlock());
}

TEST_F(ReelBlock, ClicksAndScreenReadersReachTheReels) {
  int clicks = 0;
  Reel(4).on_click = [&clicks] { ++clicks; };
  QWidget* reel = W(Reel(4));
  ASSERT_TRUE(View(Reel(4))->InBlock());
  QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, reel->geometry().center());
  EXPECT_EQ(clicks, 1);

  QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(window);
  ASSERT_NE(frame, nullptr);
  int reels = 0;
  for (int i = 0; i < frame->childCount(); ++i) {
    QObject* o = frame->child(i)->object();
    EXPECT_EQ(dynamic_cast<qtview::LookBlock*>(o), nullptr) << "the block is not for screen readers";
    reels += dynamic_cast<qtview::LabelView*>(o) != nullptr ? 1 : 0;
  }
  EXPECT_EQ(reels, 7);  // and the amount
  const QPoint at = window->mapToGlobal(reel->geometry().center());
  QAccessibleInterface* hit = frame->childAt(at.x(), at.y());
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->object(), reel);
}

}  // namespace
}  // namespace tarnivo::ui::testing
