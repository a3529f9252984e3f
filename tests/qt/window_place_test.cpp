// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
// Each form's window, frame included, lies on the available area of the screen at hand:
// at its own place where that fits, else moved onto the area as far as needed and no
// further. The suite runs on the default offscreen screen, on 800x600, on 1920x1080 and
// on 1920x1080 at 200 % (see CMakeLists.txt); a window manager's frames, which come after
// the window is mapped, are checked end to end.
#include <QGuiApplication>
#include <QScreen>

#include "game_fixture.h"
#include "ui/qt/form_window.h"
#include "ui/qt/look.h"

namespace tarnivo::ui::testing {
namespace {

class WindowPlace : public QtGameTest, public ::testing::WithParamInterface<Place> {};

TEST_P(WindowPlace, TheFrameLiesOnTheAvailableAreaAtItsPlaceWhereItFits) {
  const Place n = GetParam();
  QWidget* w = Window(n);
  Form& f = app.Form(n);
  app.Rt().Run([&f] { f.Show(); });  // as the game shows it: placed, then shown
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
  const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
  // The offscreen platform frames its windows too, with a thin border.
  const QRect frame = w->frameGeometry();
  ASSERT_NE(frame, w->geometry());
  EXPECT_TRUE(avail.contains(frame)) << FormOf(n).id << " at " << frame.x() << "," << frame.y() << " " << frame.width()
                                     << "x" << frame.height() << " runs off " << avail.width() << "x" << avail.height();
  if (f.Centred()) return;
  auto* window = dynamic_cast<qtview::FormWindow*>(w);
  ASSERT_NE(window, nullptr);
  const double scale = window->Scale();
  const QPoint place(qtlook::Px(f.Left(), scale), qtlook::Px(f.Top(), scale));
  // Each edge that would run off lies on the area's edge; otherwise the place stands.
  const QPoint expected(std::max(std::min(place.x(), avail.right() + 1 - frame.width()), avail.left()),
                        std::max(std::min(place.y(), avail.bottom() + 1 - frame.height()), avail.top()));
  EXPECT_EQ(frame.topLeft(), expected) << FormOf(n).id << " placed at " << place.x() << "," << place.y();
}

INSTANTIATE_TEST_SUITE_P(Forms, WindowPlace, ::testing::ValuesIn(tarnivo::testing::Places()));

}  // namespace
}  // namespace tarnivo::ui::testing
