// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
// Forms on the screen at hand: one larger than the available area is shown scaled down
// as a whole and stays usable; one that fits stays as described. The suite runs on the
// default offscreen screen and again on 800x600 and on 1920x1080 at 200 % (see
// CMakeLists.txt), where the main screen and the title do not fit.
#include <QFontInfo>
#include <QGuiApplication>
#include <QScreen>

#include "game/main/main_form.h"
#include "game/title/title_form.h"
#include "game_fixture.h"
#include "ui/qt/look.h"
#include "ui/qt/reel_view.h"

namespace tarnivo::ui::testing {
namespace {

class FitScreen : public QtGameTest, public ::testing::WithParamInterface<Place> {
 protected:
  static QRect Avail() { return QGuiApplication::primaryScreen()->availableGeometry(); }
  // Whether the described client area with a frame around it fits the screen.
  bool FitsAsDescribed(const Form& f) const {
    const QSize frame = qtlook::FrameAllowance();
    return qtlook::Px(f.Width()) + frame.width() <= Avail().width() &&
           qtlook::Px(f.Height()) + frame.height() <= Avail().height();
  }
};

TEST_P(FitScreen, FormsShowWholeAtOneFactor) {
  QWidget* w = Window(GetParam());
  const Form& f = app.Form(GetParam());
  w->show();
  const QSize described(qtlook::Px(f.Width()), qtlook::Px(f.Height()));
  if (FitsAsDescribed(f)) {
    EXPECT_EQ(w->size(), described);
    return;
  }
  const QSize frame = qtlook::FrameAllowance();
  EXPECT_LE(w->width() + frame.width(), Avail().width());
  EXPECT_LE(w->height() + frame.height(), Avail().height());
  const double s = static_cast<double>(w->width()) / described.width();
  EXPECT_NEAR(w->height(), described.height() * s, 1.5) << "scaled unevenly";
  // Every control by the same factor: places, sizes and fonts.
  for (const Control& c : f.Controls()) {
    if (c.GetKind() == Kind::Timer || c.GetKind() == Kind::Line) continue;
    const QWidget* cw = platform.WidgetOf(c);
    ASSERT_NE(cw, nullptr);
    if (const auto* reels = dynamic_cast<const qtview::ReelView*>(cw)) {
      const int i = reels->IndexOf(c);
      ASSERT_GE(i, 0) << c.QualifiedName();
      const QRect cell = reels->CellRect(static_cast<std::size_t>(i)).translated(reels->pos());
      EXPECT_NEAR(cell.x(), qtlook::Px(c.Left()) * s, 1.5) << c.QualifiedName();
      EXPECT_NEAR(cell.width(), qtlook::Px(c.Width()) * s, 1.5) << c.QualifiedName();
      EXPECT_NEAR(reels->CellFont(static_cast<std::size_t>(i)).pixelSize(), c.GetFont().points * 96 / 72 * s, 1.0)
          << c.QualifiedName();
      continue;
    }
    EXPECT_NEAR(cw->x(), qtlook::Px(c.Left()) * s, 1.5) << c.QualifiedName();
    // An auto-sized label's width is its scaled caption's, not the description's.
    if (!c.AutoSized()) {
      EXPECT_NEAR(cw->width(), qtlook::Px(c.Width()) * s, 1.5) << c.QualifiedName();
    }
    EXPECT_NEAR(cw->font().pixelSize(), c.GetFont().points * 96 / 72 * s, 1.0) << c.QualifiedName();
  }
}

INSTANTIATE_TEST_SUITE_P(Forms, FitScreen, ::testing::ValuesIn(tarnivo::testing::Places()));

// On a screen too small for them, the title's START and the main screen's END are
// inside their windows and answer a real click.
TEST_F(QtGameTest, TheWayInAndOutWorksOnAnyScreen) {
  QWidget* title = Window(Place::Title);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(title));
  QWidget* start = platform.WidgetOf(app.Ui<TitleForm>().start);
  EXPECT_TRUE(title->rect().contains(start->geometry()));
  QTest::mouseClick(start, Qt::LeftButton);
  QWidget* main = platform.WindowOf(app.Form(Place::Main));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
  const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_TRUE(avail.contains(main->frameGeometry()))
      << main->frameGeometry().width() << "x" << main->frameGeometry().height();
  // END itself would end the run, and with it Qt's event loops for the tests after
  // this one: the click only has to reach it.
  Control& end_button = app.Ui<MainForm>().end;
  bool ended = false;
  end_button.on_click = [&ended] { ended = true; };
  QWidget* end = platform.WidgetOf(end_button);
  EXPECT_TRUE(main->rect().contains(end->geometry()));
  QTest::mouseClick(end, Qt::LeftButton);
  EXPECT_TRUE(ended);
}

}  // namespace
}  // namespace tarnivo::ui::testing
