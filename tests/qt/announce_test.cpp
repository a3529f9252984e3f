// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
// The Qt side of what a listener hears and presses: an announcement is the selected text of
// the control holding the focus (or of a child of it), where it is inserted (the event is
// seen by the end-to-end listener); board cells take the focus, Space and the press action.
#include <QAccessible>
#include <QApplication>
#include <QTest>

#include "game/main/main_form.h"
#include "game/tictactoe/tictactoe_form.h"
#include "game_fixture.h"
#include "ui/qt/accessibility.h"

namespace tarnivo::ui::testing {
namespace {

// The control whose accessible text holds the last announcement made while `focus` had the
// focus: the focus itself, or its child of no size.
QObject* AnnouncedOn(QWidget* focus) {
  for (QObject* kid : focus->children()) {
    auto* w = qobject_cast<QWidget*>(kid);
    if (w != nullptr && w->size().isEmpty()) return w;
  }
  return focus;
}

class AnnounceQtTest : public QtGameTest {
 protected:
  QWidget* Shown(Place form) {
    QWidget* w = Window(form);
    app.Rt().Run([this, form] { app.Form(form).Show(); });
    w->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    return w;
  }
  // The accessible text the event's target holds, and whether all of it is selected.
  static std::pair<QString, bool> TextOf(QObject* target) {
    QAccessibleTextInterface* t = QAccessible::queryAccessibleInterface(target)->textInterface();
    if (t == nullptr) return {QString(), false};
    int start = -1, end = -1;
    t->selection(0, &start, &end);
    return {t->text(0, t->characterCount()), start == 0 && end == t->characterCount()};
  }
};

TEST_F(AnnounceQtTest, TheKeyHolderTakesTheTextItselfAButtonThroughAChild) {
  Shown(Place::Main);
  QWidget* bet = platform.WidgetOf(app.Ui<MainForm>().bet);
  bet->setFocus();
  QTest::mouseClick(bet, Qt::LeftButton);
  ASSERT_EQ(app.State().Money, 79900);
  ASSERT_EQ(QApplication::focusWidget(), bet);
  QObject* notice = AnnouncedOn(bet);
  ASSERT_NE(notice, bet);
  EXPECT_EQ(QAccessible::queryAccessibleInterface(notice)->parent()->object(), bet);
  EXPECT_EQ(TextOf(notice), std::make_pair(QString::fromUtf8("1方向に賭け、100、$79,900"), true));

  QWidget* keys = platform.WidgetOf(app.Ui<MainForm>().keys);
  app.Rt().Run([this] { app.Rt().SetFocus(app.Ui<MainForm>().keys); });
  ASSERT_EQ(QApplication::focusWidget(), keys);
  QTest::keyClick(keys, Qt::Key_M);
  EXPECT_EQ(AnnouncedOn(keys), keys);
  EXPECT_EQ(TextOf(keys), std::make_pair(QString::fromUtf8("8方向に賭け、800、$79,200"), true));
  EXPECT_EQ(QAccessible::queryAccessibleInterface(keys)->role(), QAccessible::Canvas);
}

TEST_F(AnnounceQtTest, ABoardCellIsPressedBySpaceAndByItsAction) {
  Shown(Place::TicTacToe);
  QWidget* first = platform.WidgetOf(app.Ui<TicTacToeForm>().cells[0]);
  EXPECT_EQ(first->focusPolicy(), Qt::StrongFocus);
  first->setFocus();
  QTest::keyClick(first, Qt::Key_Space);
  EXPECT_EQ(app.Ui<TicTacToeForm>().cells[0].Caption(), "○");
  QAccessibleInterface* cell = QAccessible::queryAccessibleInterface(first);
  EXPECT_EQ(cell->role(), QAccessible::Cell);
  EXPECT_EQ(cell->text(QAccessible::Name), QString::fromUtf8("マス（左上）、○"));
  EXPECT_EQ(TextOf(AnnouncedOn(first)).first, QString::fromUtf8("マス（左上）、○、の順番です"));

  QAccessibleInterface* centre =
      QAccessible::queryAccessibleInterface(platform.WidgetOf(app.Ui<TicTacToeForm>().cells[4]));
  ASSERT_TRUE(centre->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
  centre->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(app.Ui<TicTacToeForm>().cells[4].Caption(), "") << "pressed only after the action's reply";
  QApplication::processEvents();
  EXPECT_EQ(app.Ui<TicTacToeForm>().cells[4].Caption(), "×");
}

TEST_F(AnnounceQtTest, AReelCellTellsItsNumberAsItsValue) {
  Shown(Place::Main);
  app.Rt().Run([this] { app.Ui<MainForm>().cells[1][1].SetCaption("5"); });
  platform.Flush();
  // A reel cell has no widget of its own: it is a child of its form's frame.
  QAccessibleInterface* frame =
      QAccessible::queryAccessibleInterface(platform.WidgetOf(app.Ui<MainForm>().cells[1][1])->window());
  QAccessibleInterface* cell = nullptr;
  for (int i = 0; i < frame->childCount(); ++i) {
    if (frame->child(i)->text(QAccessible::Name) == QString::fromUtf8("中段 中")) cell = frame->child(i);
  }
  ASSERT_NE(cell, nullptr);
  ASSERT_NE(cell->valueInterface(), nullptr);
  EXPECT_EQ(cell->valueInterface()->currentValue().toInt(), 5);
}

// The hidden command's markers and the title are pressed as buttons, but the window's first
// focus and its first Tab stop are elsewhere.
TEST_F(AnnounceQtTest, TheTitleAndTheMarkersAreLastInTheFocusChain) {
  Shown(Place::Main);
  QWidget* title = platform.WidgetOf(app.Ui<MainForm>().title);
  EXPECT_EQ(title->focusPolicy(), Qt::StrongFocus);
  ASSERT_NE(QApplication::focusWidget(), nullptr);
  EXPECT_NE(QApplication::focusWidget(), title);
  // The reels' keys work as the screen opens; Tab's ring starts at BET.
  EXPECT_EQ(QApplication::focusWidget(), platform.WidgetOf(app.Ui<MainForm>().keys));
  // Back from the ring's first stop, it ends on the title.
  QWidget* last = platform.WidgetOf(app.Ui<MainForm>().bet)->previousInFocusChain();
  while (!(last->isVisible() && last->focusPolicy() & Qt::TabFocus)) last = last->previousInFocusChain();
  EXPECT_EQ(last, title);
}

// What was announced on a control is not read as part of it when the player comes back:
// a board cell is heard with the turn as it is now.
TEST_F(AnnounceQtTest, AnAnnouncementIsForgottenWhenTheFocusLeaves) {
  Shown(Place::TicTacToe);
  QWidget* first = platform.WidgetOf(app.Ui<TicTacToeForm>().cells[0]);
  QWidget* second = platform.WidgetOf(app.Ui<TicTacToeForm>().cells[1]);
  first->setFocus();
  QTest::keyClick(first, Qt::Key_Space);
  QObject* notice = AnnouncedOn(first);
  ASSERT_NE(notice, first);
  EXPECT_FALSE(TextOf(notice).first.isEmpty());
  second->setFocus();
  QTest::keyClick(second, Qt::Key_Space);
  first->setFocus();
  EXPECT_EQ(TextOf(notice).first, QString());
  EXPECT_EQ(QAccessible::queryAccessibleInterface(notice)->text(QAccessible::Name), QString());
  QAccessibleInterface* cell = QAccessible::queryAccessibleInterface(first);
  EXPECT_EQ(cell->text(QAccessible::Name), QString::fromUtf8("マス（左上）、○"));
  EXPECT_EQ(cell->text(QAccessible::Description), QString::fromUtf8("の順番です"));
}

// The rules are only read: the window is a dialog (its labels are read out as it opens)
// and Escape closes it.
TEST_F(AnnounceQtTest, TheRulesAreADialogThatEscapeCloses) {
  QWidget* rules = Shown(Place::Rules);
  QAccessibleInterface* window = QAccessible::queryAccessibleInterface(rules);
  EXPECT_EQ(window->role(), QAccessible::Dialog);
  EXPECT_TRUE(window->text(QAccessible::Description).contains(QString::fromUtf8("先に３つ揃えた人が勝ちです")));
  QTest::keyClick(rules, Qt::Key_Escape);
  EXPECT_FALSE(app.Form(Place::Rules).Visible());
}

// A message box's text is its label's alone: told again as its description, it is heard twice.
TEST_F(AnnounceQtTest, ABoxTellsItsTextOnce) {
  QtPlatform real;  // one that opens its boxes
  real.Attach(app.Rt());
  WhenBoxOpens([](QWidget* box) {
    EXPECT_EQ(QAccessible::queryAccessibleInterface(box)->text(QAccessible::Description), QString());
    box->close();
  });
  real.ShowMessage("購入を完了しました");
}

}  // namespace
}  // namespace tarnivo::ui::testing
