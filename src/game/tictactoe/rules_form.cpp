// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#include "game/tictactoe/rules_form.h"

#include "i18n/i18n.h"
#include "ui/form.h"

namespace tarnivo::forms {

namespace {

// Builds the window that explains how to play noughts and crosses and what its rules are. A table
// gives each label its id, text and box, and one loop adds them to the form. The constructor runs
// this on the form it is handed, so the text is in place before RulesScreen takes the form over.
ui::Form& Describe(ui::Form& f) {
  f.WithCaption("遊び方とルール")
      .WithBack(0x00FFFFC0)
      .WithBorder(ui::BorderStyle::FixedToolWindow)
      .WithCloseBox(true)
      .WithMinMax(false, false)
      .InTaskbar(false)
      .PlaceAt(5775, 4875)
      .Size(8310, 5520);

  struct Line {
    const char* name;
    const char* caption;
    int left, top, width, height;
    bool heading;
  };
  // The boxes are sized by hand: Label5 ends at 240 + 8055 = 8295, just within the form's 8310.
  static const Line kLines[] = {
      {"Label1", N_("遊び方"), 3480, 480, 1095, 375, true},
      {"Label2", N_("・対戦するプレイヤー２名の名前を、１０文字以内で入力してください。"), 240, 1320, 7935, 255, false},
      {"Label3",
       N_("・「順番決め」ボタンで、順番を決めます。順番を決めていない状態では、プレイヤー１が先行になります。"), 240,
       1800, 7935, 255, false},
      {"Label4", N_("・画面上部にあるマス目の中で、○×を入れるところをクリックして、ゲームを進行させます。"), 240, 2280,
       7935, 255, false},
      {"Label5", N_("・「終了」ボタンでゲームを終了、「消去」ボタンでゲームの状況をリセットします。"), 240, 2760, 8055,
       255, false},
      {"Label6", N_("ルール"), 3720, 3480, 975, 375, true},
      {"Label7", N_("・交互に○と×を入れていき、先に３つ揃えた人が勝ちです。"), 240, 4200, 8055, 255, false},
      {"Label8", N_("・どちらとも揃わずにマス目がいっぱいになった場合、引き分けになります。"), 240, 4680, 8055, 255,
       false},
  };
  for (const Line& l : kLines) {
    ui::Control& c =
        f.Add(ui::Kind::Label, l.name).At(l.left, l.top, l.width, l.height).WithCaption(l.caption).TransparentBack();
    if (l.heading) c.WithFont(15.75, true);
  }
  return f;
}

}  // namespace
}  // namespace tarnivo::forms

namespace tarnivo {

// Describe returns its argument, so form refers to the caller's object, which has to outlive this
// one.
RulesForm::RulesForm(ui::Form& f) : form(forms::Describe(f)) {}

}  // namespace tarnivo
