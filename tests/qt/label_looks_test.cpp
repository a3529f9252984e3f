// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
// Which labels keep their rendered looks: those whose glyphs Qt would draw as outlines
// on every paint. Labels of smaller text draw directly, so captions that never repeat
// (a run's cost, the money, the clock) do not pile up rendered pixmaps.
#include <QAccessible>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <string>

#include "qt_fixture.h"
#include "ui/qt/views.h"

namespace tarnivo::ui::testing {
namespace {

struct LookCase {
  const char* what;
  double points;
  bool keeps;
};

class LabelLooks : public QtTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(LabelLooks, KeptOnlyForOutlineSizedGlyphs) {
  const LookCase& c = GetParam();
  Form& f = MakeForm([&c](Form& f) {
    f.Add(Kind::Label, "Label1").At(0, 0, 4000, 1500).WithFont(c.points).Back(0xFFFFFF).WithCaption("7");
  });
  EXPECT_EQ(static_cast<qtview::LabelView*>(W(f["Label1"]))->KeepsLooks(), c.keeps) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Sizes, LabelLooks,
                         ::testing::Values(LookCase{"reel cell", 72, true}, LookCase{"fever sign", 48, true},
                                           LookCase{"title light", 36, false}, LookCase{"clock", 32.25, false},
                                           LookCase{"run cost", 14.25, false}),
                         [](const auto& info) {
                           std::string name = info.param.what;
                           std::replace(name.begin(), name.end(), ' ', '_');
                           return name;
                         });

// Captions that fit without measuring (their advances, looked up once, add up to less
// than the width) must come out where and as Qt's own text drawing puts them.
struct OneLineCase {
  const char* what;
  Align align;
  const char* caption;
};

class OneLineCaptions : public QtTest, public ::testing::WithParamInterface<OneLineCase> {};

TEST_P(OneLineCaptions, LookAsQtDrawsThem) {
  const OneLineCase& c = GetParam();
  Form& f = MakeForm([&c](Form& f) {
    f.Add(Kind::Label, "Label1").At(0, 0, 3000, 450).WithFont(14.25).Back(0xFFFFFF).Fore(0x0000FF).AlignTo(c.align);
  });
  f["Label1"].SetCaption(c.caption);
  platform.Flush();
  auto* label = static_cast<qtview::LabelView*>(W(f["Label1"]));
  const QImage drawn = label->grab().toImage().convertToFormat(QImage::Format_RGB32);

  QImage expected(drawn.size(), QImage::Format_RGB32);
  expected.setDevicePixelRatio(drawn.devicePixelRatio());
  expected.fill(Qt::white);
  QPainter p(&expected);
  p.setPen(QColor(255, 0, 0));
  p.setFont(label->DrawFont());
  const Qt::Alignment h = c.align == Align::Center  ? Qt::AlignHCenter
                          : c.align == Align::Right ? Qt::AlignRight
                                                    : Qt::AlignLeft;
  p.drawText(label->rect(), static_cast<int>(Qt::AlignTop | h) | Qt::TextWordWrap, QString::fromUtf8(c.caption));
  p.end();

  int inked = 0, differing = 0;
  for (int y = 0; y < drawn.height(); ++y) {
    for (int x = 0; x < drawn.width(); ++x) {
      inked += expected.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
      differing += drawn.pixel(x, y) != expected.pixel(x, y) ? 1 : 0;
    }
  }
  ASSERT_GT(inked, 20) << c.what;
  EXPECT_EQ(differing, 0) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Captions, OneLineCaptions,
                         ::testing::Values(OneLineCase{"left_amount", Align::Left, "$80,000"},
                                           OneLineCase{"centred_cost", Align::Center, "1234567"},
                                           OneLineCase{"right_points", Align::Right, "-150 pt"}),
                         [](const auto& info) { return std::string(info.param.what); });

// After a run of changes the screen must show what a full repaint of the last caption
// draws, however it is aligned, alone on its form or beside another opaque label.
TEST_P(OneLineCaptions, OnScreenMatchAFullRepaintAfterEachChange) {
  const OneLineCase& c = GetParam();
  for (const bool beside : {false, true}) {
    Form& f = MakeForm([&c, beside](Form& f) {
      f.Add(Kind::Label, "Label1").At(300, 300, 3000, 450).WithFont(14.25, false, true).Back(0xFFFFFF).AlignTo(c.align);
      if (beside) f.Add(Kind::Label, "Label2").At(300, 1000, 3000, 450).Back(0xFFFFFF).WithCaption("$0");
    });
    QWidget* window = Show(f);
    auto* label = static_cast<qtview::LabelView*>(W(f["Label1"]));
    // "1250590" keeps the end of "1234590" in place: only the two digits between repaint.
    for (const char* caption : {"1234567", "1234589", "1234590", "1250590", "999", "12,345,678", "12,345,6", "", "7"}) {
      f["Label1"].SetCaption(caption);
      platform.Flush();
      RunFor(30);
      const QImage shown = window->screen()
                               ->grabWindow(window->winId(), label->x(), label->y(), label->width(), label->height())
                               .toImage()
                               .convertToFormat(QImage::Format_RGB32);
      EXPECT_EQ(shown, label->grab().toImage().convertToFormat(QImage::Format_RGB32))
          << c.what << (beside ? " beside another" : " alone") << " after " << caption;
    }
    window->hide();
  }
}

TEST_F(QtTest, ACaptionThatGrowsTooWideIsCondensedAndOneThatFitsAgainIsNot) {
  Form& f = MakeForm([](Form& f) { f.Add(Kind::Label, "Label1").At(0, 0, 1500, 450).WithFont(14.25); });
  auto* label = static_cast<qtview::LabelView*>(W(f["Label1"]));
  const auto stretch_for = [&](const char* caption) {
    f["Label1"].SetCaption(caption);
    platform.Flush();
    const int stretch = label->DrawFont().stretch();
    return stretch == 0 ? 100 : stretch;
  };
  EXPECT_EQ(stretch_for("$8,000"), 100);
  EXPECT_LT(stretch_for("$2,147,483,647"), 100);
  EXPECT_LE(QFontMetrics(label->DrawFont()).horizontalAdvance(QStringLiteral("$2,147,483,647")), label->width());
  EXPECT_EQ(stretch_for("$80,000"), 100);
}

// A label of outline-sized glyphs paints a shared look: what is on the screen after a run
// of changes must be what a full repaint of the last caption draws.
TEST_F(QtTest, ALargeCaptionOnScreenMatchesAFullRepaintAfterEachChange) {
  Form& f = MakeForm([](Form& f) {
    f.Add(Kind::Label, "Label1").At(300, 300, 1335, 1455).WithFont(72).Back(0xFFFFFF).Fore(0x0000FF).Border();
  });
  QWidget* window = Show(f);
  auto* label = static_cast<qtview::LabelView*>(W(f["Label1"]));
  ASSERT_TRUE(label->KeepsLooks());
  const auto on_screen = [&] {
    return window->screen()
        ->grabWindow(window->winId(), label->x(), label->y(), label->width(), label->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
  };
  for (const char* caption : {"8", "1", "7", "1", "", "4", "0", "1"}) {
    f["Label1"].SetCaption(caption);
    platform.Flush();
    RunFor(30);
    const QImage shown = on_screen();
    const QImage full = label->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), full.size()) << caption;
    EXPECT_EQ(shown, full) << "after " << caption;
  }
  // A new colour must not bring back a look kept in the old one, for a digit already seen.
  f["Label1"].SetForeColor(0xFF0000);
  f["Label1"].SetCaption("8");
  platform.Flush();
  RunFor(30);
  const QImage shown = on_screen();
  int red = 0, blue = 0;
  for (int y = 0; y < shown.height(); ++y) {
    for (int x = 0; x < shown.width(); ++x) {
      red += shown.pixel(x, y) == qRgb(255, 0, 0) ? 1 : 0;
      blue += shown.pixel(x, y) == qRgb(0, 0, 255) ? 1 : 0;
    }
  }
  // The model's colours are 0xBBGGRR: the run above drew red, this one blue.
  EXPECT_GT(blue, 20);
  EXPECT_EQ(red, 0);
}

// A label leaves QLabel's own text empty: screen readers still hear the digit shown,
// as the name of a plain label and as the description of a named one.
TEST_F(QtTest, ScreenReadersHearTheCaptionLastApplied) {
  Form& f = MakeForm([](Form& f) {
    f.Add(Kind::Label, "Label1").At(0, 0, 1335, 1455).WithFont(72).WithCaption("3");
    f.Add(Kind::Label, "Label2").At(1500, 0, 1335, 1455).WithFont(72).WithCaption("3").WithAccessibleName("cell");
  });
  QAccessibleInterface* plain = QAccessible::queryAccessibleInterface(W(f["Label1"]));
  QAccessibleInterface* named = QAccessible::queryAccessibleInterface(W(f["Label2"]));
  for (const char* caption : {"7", ""}) {
    f["Label1"].SetCaption(caption);
    f["Label2"].SetCaption(caption);
    platform.Flush();
    EXPECT_EQ(plain->text(QAccessible::Name), QString::fromUtf8(caption));
    EXPECT_EQ(named->text(QAccessible::Name), QStringLiteral("cell"));
    EXPECT_EQ(named->text(QAccessible::Description), QString::fromUtf8(caption));
  }
}

}  // namespace
}  // namespace tarnivo::ui::testing
