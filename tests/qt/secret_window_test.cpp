// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
// The secret settings window on the Qt platform: placed far off most screens, it must
// still open where the player can see it; widening it uncovers the credits.
#include <QGuiApplication>
#include <QImage>
#include <QScreen>

#include "game/secret/secret_form.h"
#include "game/title/title_form.h"
#include "game_fixture.h"
#include "ui/qt/look.h"

namespace tarnivo::ui::testing {
namespace {

using QtSecretWindow = QtGameTest;

TEST_F(QtSecretWindow, OpensInsideTheAvailableAreaAndCanBeWidened) {
  // The title screen's off-window 設定 button.
  ASSERT_TRUE(app.Rt().UserClick(app.Ui<TitleForm>().settings));
  Form& form = app.Form(Place::Secret);
  QWidget* window = platform.WindowOf(form);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  EXPECT_FALSE(platform.WindowOf(app.Form(Place::Title))->isVisible());

  const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
  ASSERT_LT(avail.right(), qtlook::Px(form.Left()));  // the placement lies off this screen
  EXPECT_TRUE(avail.contains(window->frameGeometry()))
      << "frame " << window->frameGeometry().x() << "," << window->frameGeometry().y();
  EXPECT_EQ(window->windowTitle().toStdString(), form.Caption());
  EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowCloseButtonHint));

  // Resizable: the credits to the right of the first visible area come into view.
  QWidget* credits = platform.WidgetOf(app.Ui<SecretForm>().credits);
  ASSERT_NE(credits, nullptr);
  EXPECT_GE(credits->x(), window->width());
  window->resize(credits->geometry().right() + 1, credits->geometry().bottom() + 1);
  EXPECT_GT(window->width(), credits->x());
  EXPECT_TRUE(window->rect().contains(credits->geometry()));

  // And read whole there: each line's ink ends inside the label, none cut at its right
  // edge ("Tarni" of "Tarnivo" when the fit was made for the first visible area).
  platform.Flush();
  const QImage shot = window->grab().toImage();
  const qreal dpr = shot.devicePixelRatio();
  const QRect label(credits->geometry().topLeft() * dpr, credits->size() * dpr);
  int inked = 0, at_edge = 0;
  for (int y = label.top(); y <= label.bottom(); ++y) {
    for (int x = label.left(); x <= label.right(); ++x) {
      const bool ink = qGray(shot.pixel(x, y)) < 128;
      inked += ink ? 1 : 0;
      at_edge += ink && x >= label.right() - 1 ? 1 : 0;
    }
  }
  EXPECT_GT(inked, 1000);
  EXPECT_EQ(at_edge, 0) << "\"" << app.Ui<SecretForm>().credits.Caption() << "\" runs out at the right";
}

}  // namespace
}  // namespace tarnivo::ui::testing
