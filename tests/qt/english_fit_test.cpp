// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
// English captions fit their controls at the layout's sizes: wherever the Japanese text
// shows whole, so does the English one, and none runs further out of sight than it.
#include <QFontMetrics>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <map>
#include <string>

#include "app/app.h"
#include "game/main/main_form.h"
#include "game/shop/shop_form.h"
#include "game/tictactoe/tictactoe_form.h"
#include "i18n/i18n.h"
#include "qt_fixture.h"
#include "state/save_slot.h"
#include "ui/qt/button_view.h"
#include "ui/qt/language.h"

namespace tarnivo::ui::testing {
namespace {

// How far a text runs past the room its control gives it, across and down: 1 or less
// when it shows whole. A text box counts the lines it lays its text out on.
struct Fit {
  double across = 0, down = 0;
  std::string text;
};

Fit Measure(const Control& c, QWidget* w) {
  Fit fit;
  fit.text = c.Caption();
  QString text = QString::fromStdString(c.Caption());
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  if (text.isEmpty()) return fit;
  // A button draws a word too wide to wrap condensed: measured in the font it draws in.
  const auto* button = dynamic_cast<const qtview::ButtonView*>(w);
  const QFontMetrics fm(button != nullptr ? button->DrawFont() : w->font());
  QRect room = w->rect();
  int flags = Qt::TextWordWrap;
  switch (c.GetKind()) {
    case Kind::Label:
      if (c.HasBorder()) room.adjust(1, 1, -1, -1);
      flags |= Qt::AlignTop;
      break;
    case Kind::CommandButton:
      room.adjust(3, 3, -3, -3);
      flags |= Qt::AlignCenter;
      break;
    case Kind::TextBox:
      if (auto* area = qobject_cast<QPlainTextEdit*>(w)) {
        int lines = 0;
        for (QTextBlock b = area->document()->begin(); b.isValid(); b = b.next()) lines += b.layout()->lineCount();
        const double margins = 2 * area->document()->documentMargin();
        fit.down = lines * fm.lineSpacing() / std::max(1.0, area->viewport()->height() - margins);
      }
      return fit;
    default: return fit;  // a check box shows only its box at these sizes
  }
  const QRect used = fm.boundingRect(QRect(0, 0, room.width(), 1 << 20), flags, text);
  fit.across = double(used.width()) / std::max(1, room.width());
  fit.down = double(used.height()) / std::max(1, room.height());
  return fit;
}

// Captions that code sets while playing, on both languages' games alike.
struct Shown {
  Control& (*control)(App&);
  const char* pattern;  // a msgid, with "{}" for the piece
  const char* piece;
};
Control& MainResult(App& app) { return app.Ui<MainForm>().result; }
Control& ShopReelRange(App& app) { return app.Ui<ShopForm>().reel_range; }
Control& BoardTurn(App& app) { return app.Ui<TicTacToeForm>().turn; }
constexpr Shown kPlayed[] = {
    {MainResult, "大当たり!!", ""},
    {MainResult, "当たり!!", ""},
    {MainResult, "はずれ", ""},
    {ShopReelRange, "1～{}", "99"},
    {BoardTurn, "{}の順番です", "ABCDEFGHIJ"},
    {BoardTurn, "{}からです", "ABCDEFGHIJ"},
};

// Every control's fit, by form and name, in one language.
std::map<std::string, Fit> MeasureGame(const char* lang) {
  EXPECT_TRUE(UseLanguage(lang));
  QtPlatform platform{QtOptions{.answer_modals_at_once = true}};
  MemorySaveSlot slot;
  App app{platform, slot};
  platform.Attach(app.Rt());
  app.Start();
  // The clock shows the time of whenever its first tick came, in one language's game and
  // not yet in the other's: it is stopped and blank in both. ClockFit measures it at every
  // time of day in the font it is drawn with.
  app.Rt().Run([&app] {
    MainForm& main = app.Ui<MainForm>();
    main.clock_timer.SetEnabled(false);
    main.date.SetCaption("");
    main.time.SetCaption("");
  });
  std::map<std::string, Fit> out;
  for (const FormEntry& e : FormTable()) {
    const Place n = e.place;
    // Shown, so that the text boxes lay their lines out.
    app.Rt().Run([&app, n] {
      for (Control& c : app.Form(n).Controls()) {
        if (c.GetKind() == Kind::TextBox) c.SetVisible(true);
      }
    });
    QWidget* window = platform.WindowOf(app.Form(n));
    window->show();
    platform.Flush();
    QApplication::processEvents();
    for (const Control& c : app.Form(n).Controls()) {
      if (QWidget* w = platform.WidgetOf(c)) {
        out[std::string(e.id) + "." + c.QualifiedName()] = Measure(c, w);
      }
    }
  }
  for (const Shown& s : kPlayed) {
    Control& c = s.control(app);
    c.SetCaption(i18n::Fill(i18n::Tr(s.pattern), {s.piece, s.piece}));
    platform.Flush();
    out[c.QualifiedName() + " " + s.pattern] = Measure(c, platform.WidgetOf(c));
  }
  for (const FormEntry& e : FormTable()) platform.WindowOf(app.Form(e.place))->hide();
  return out;
}

class EnglishFit : public ::testing::Test {
 protected:
  ~EnglishFit() override { UseLanguage("ja"); }
};

TEST_F(EnglishFit, NoCaptionIsCutOrWrappedOutOfSight) {
  const auto ja = MeasureGame("ja");
  const auto en = MeasureGame("en");
  ASSERT_EQ(ja.size(), en.size());
  int compared = 0;
  // Within the room, or no further past it than the Japanese text.
  auto fits = [](double e, double j) { return e <= std::max(1.0, j) + 1e-9; };
  for (const auto& [name, j] : ja) {
    const Fit& e = en.at(name);
    if (e.text.empty()) continue;
    ++compared;
    const std::string both = name + ": \"" + e.text + "\" (Japanese \"" + j.text + "\")";
    EXPECT_TRUE(fits(e.across, j.across)) << both << " runs " << e.across << " across";
    EXPECT_TRUE(fits(e.down, j.down)) << both << " runs " << e.down << " down";
  }
  EXPECT_GT(compared, 100);
}

// Qt's own buttons follow the game's language.
TEST_F(EnglishFit, BoxButtonsSpeakTheChosenLanguage) {
  for (const auto& [lang, cancel] : {std::pair{"en", "Cancel"}, std::pair{"ja", "キャンセル"}}) {
    ASSERT_TRUE(UseLanguage(lang));
    QMessageBox box(QMessageBox::NoIcon, QString(), QString(), QMessageBox::Cancel);
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), QString::fromUtf8(cancel)) << lang;
  }
}

}  // namespace
}  // namespace tarnivo::ui::testing
