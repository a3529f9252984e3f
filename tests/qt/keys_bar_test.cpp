// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
// The bar under the reels that shows their keys work: shown when the main screen opens,
// and never over the guide lines' ends below the grid.
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include "game/main/main_form.h"
#include "game/title/title_form.h"
#include "game_fixture.h"
#include "ui/qt/look.h"

namespace tarnivo::ui::testing {
namespace {

struct Ink {
  int lines = 0;  // the orange column guides' and the aqua diagonals' pixels
  int bar = 0;    // the highlight colour's
};

class KeysBar : public QtGameTest {
 protected:
  // The band between the bottom row of reels and the STOP buttons, as the screen shows it.
  Ink Band(const QColor& highlight) {
    platform.Flush();
    QTest::qWait(50);
    QWidget* w = platform.WindowOf(app.Form(Place::Main));
    const QRect band(qtlook::Px(1080), qtlook::Px(6540), qtlook::Px(4920), qtlook::Px(6960 - 6540));
    const QImage img = w->screen()->grabWindow(w->winId(), band.x(), band.y(), band.width(), band.height()).toImage();
    Ink ink;
    for (int y = 0; y < img.height(); ++y) {
      for (int x = 0; x < img.width(); ++x) {
        const QColor c = img.pixelColor(x, y);
        const bool orange = c.red() > 200 && c.green() > 90 && c.green() < 170 && c.blue() < 80;
        const bool aqua = c.red() < 80 && c.green() > 200 && c.blue() > 200;
        ink.lines += orange || aqua ? 1 : 0;
        ink.bar += c == highlight ? 1 : 0;
      }
    }
    return ink;
  }
};

TEST_F(KeysBar, HasTheFocusWhenTheMainScreenOpensAndLeavesTheGuidesWhole) {
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window(Place::Title)));
  app.Rt().UserClick(app.Ui<TitleForm>().start);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window(Place::Main)));
  MainForm& m = app.Ui<MainForm>();
  QWidget* bar = platform.WidgetOf(m.keys);
  ASSERT_TRUE(QTest::qWaitFor([bar] { return bar->hasFocus(); }, 2000)) << "the keys wait for a Tab";
  const QColor highlight = bar->palette().color(QPalette::Highlight);
  const Ink focused = Band(highlight);
  // BET takes the focus: the bar goes, and every guide pixel it covered would come back.
  app.Rt().Run([this, &m] { app.Rt().SetFocus(m.bet); });
  const Ink unfocused = Band(highlight);
  EXPECT_GT(focused.bar, qtlook::Px(4215) * 2) << "the bar is not shown";
  EXPECT_EQ(unfocused.bar, 0);
  EXPECT_GT(unfocused.lines, 0);
  EXPECT_EQ(focused.lines, unfocused.lines) << "the bar covers the guides' ends";
}

}  // namespace
}  // namespace tarnivo::ui::testing
