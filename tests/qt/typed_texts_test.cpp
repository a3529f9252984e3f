// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
// What the player typed is shown as typed in every language: a name that happens to be
// one of the game's own words is not looked up.
#include <QInputDialog>
#include <string>

#include "app/app.h"
#include "game/tictactoe/tictactoe_form.h"
#include "i18n/i18n.h"
#include "qt_fixture.h"
#include "state/save_slot.h"
#include "ui/qt/language.h"
#include "ui/qt/views.h"

namespace tarnivo::ui::testing {
namespace {

class TypedTexts : public ::testing::Test {
 protected:
  TypedTexts() {
    EXPECT_TRUE(UseLanguage("en"));
    platform.Attach(app.Rt());
    app.Start();
  }
  ~TypedTexts() override {
    for (const FormEntry& e : FormTable()) {
      if (app.Exists(e.place)) platform.WindowOf(app.Form(e.place))->hide();
    }
    UseLanguage("ja");
  }
  // Clicks the button and types the text into the input box it opens; returns the prompt.
  QString TypeInto(Control& button, const char* typed) {
    QString prompt;
    WhenBoxOpens([&](QWidget* opened) {
      auto* dialog = qobject_cast<QInputDialog*>(opened);
      ASSERT_NE(dialog, nullptr);
      prompt = dialog->labelText();
      dialog->setTextValue(QString::fromUtf8(typed));  // as an input method commits it
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    QTest::mouseClick(platform.WidgetOf(button), Qt::LeftButton);
    return prompt;
  }
  QString Drawn(const Control& c) {
    platform.Flush();
    auto* view = dynamic_cast<qtview::LabelView*>(platform.WidgetOf(c));
    return view != nullptr ? view->Caption() : QString();
  }

  QtPlatform platform;
  MemorySaveSlot slot;
  App app{platform, slot};
};

TEST_F(TypedTexts, ANameThatIsACatalogueWordShowsAsTyped) {
  ASSERT_STREQ(i18n::Tr("黒"), "Black");  // the word is in the catalogue
  TicTacToeForm& board = app.Ui<TicTacToeForm>();
  app.Rt().Run([&board] { board.form.Show(); });
  ASSERT_TRUE(QTest::qWaitForWindowExposed(platform.WindowOf(board.form)));

  const QString prompt = TypeInto(board.name_one_button, "黒");
  // The game's own prompt is translated, once.
  EXPECT_EQ(prompt.toStdString(), i18n::Tr("名前を入力して下さい　※１０文字以内"));
  EXPECT_EQ(board.name_one.Caption(), "黒");
  EXPECT_EQ(Drawn(board.name_one), QString::fromUtf8("黒"));
  TypeInto(board.name_two_button, "白");
  EXPECT_EQ(Drawn(board.name_two), QString::fromUtf8("白"));

  // A text composed with the name keeps the name as typed.
  QTest::mouseClick(platform.WidgetOf(board.cells[0]), Qt::LeftButton);  // ○ on the first cell
  const std::string turn = board.turn.Caption();
  EXPECT_EQ(turn, i18n::Fill(i18n::Tr("{}の順番です"), {"白", "白"}));
}

}  // namespace
}  // namespace tarnivo::ui::testing
