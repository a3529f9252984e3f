// What the player typed is shown as typed in every language: a name that happens to be
// one of the game's own words is not looked up.
#include <QInputDialog>
#include <string>

#include "app/app.h"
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
    for (int n = 1; n <= 9; ++n) {
      if (app.Exists(n)) platform.WindowOf(app.Form(n))->hide();
    }
    UseLanguage("ja");
  }
  // Clicks the button and types the text into the input box it opens; returns the prompt.
  QString TypeInto(Control& button, const char* typed) {
    QString prompt;
    QTimer::singleShot(50, [&] {
      auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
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
  Form& board = app.Form(5);
  app.Rt().Run([&board] { board.Show(); });
  ASSERT_TRUE(QTest::qWaitForWindowExposed(platform.WindowOf(board)));

  const QString prompt = TypeInto(board["Command4"], "黒");
  // The game's own prompt is translated, once.
  EXPECT_EQ(prompt.toStdString(), i18n::Tr("名前を入力して下さい　※１０文字以内"));
  EXPECT_EQ(board["Label10"].Caption(), "黒");
  EXPECT_EQ(Drawn(board["Label10"]), QString::fromUtf8("黒"));
  TypeInto(board["Command5"], "白");
  EXPECT_EQ(Drawn(board["Label11"]), QString::fromUtf8("白"));

  // A text composed with the name keeps the name as typed.
  QTest::mouseClick(platform.WidgetOf(board["Label1"]), Qt::LeftButton);  // ○ on the first cell
  const std::string turn = board["Label13"].Caption();
  EXPECT_EQ(turn, i18n::Fill(i18n::Tr("{}の順番です"), {"白", "白"}));
}

}  // namespace
}  // namespace tarnivo::ui::testing
