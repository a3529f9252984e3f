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

}  // namespace
}  // namespace tarnivo::ui::testing
