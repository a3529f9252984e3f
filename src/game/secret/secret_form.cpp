// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#include "game/secret/secret_form.h"

#include <string>

#include "i18n/i18n.h"
#include "ui/form.h"

namespace tarnivo::forms {

namespace {

// The run of ideographic spaces pushes "作者紹介" to the far end of the title bar, so
// only a window widened by the player shows it.
std::string Form4Caption() {
  std::string caption = i18n::Tr("シュイィィィィィィィィィィィィィンwwwwシュポwwwww");
  caption += "  ";
  for (int i = 0; i < 28; ++i) caption += "\u3000";
  caption += " ";
  caption += i18n::Tr("作者紹介");
  return caption;
}

ui::Form& Describe(ui::Form& f) {
  f.WithCaption(Form4Caption())
      .WithBorder(ui::BorderStyle::Sizable)
      .WithCloseBox(false)
      .WithMinMax(false, false)
      .PlaceAt(18585, 14790)
      .Size(4260, 3765);

  using ui::Kind;
  f.Add(Kind::Label, "Label1").WithCaption("裏設定").At(240, 120, 975, 375).WithFont(15.75);
  f.Add(Kind::CommandButton, "Command1").WithCaption("無限Ｆ").At(120, 600, 2535, 615);
  f.Add(Kind::CommandButton, "Command2").WithCaption("おこづかい").At(120, 1320, 2535, 615);
  f.Add(Kind::CommandButton, "Command3").WithCaption("限界突破").At(120, 2040, 2535, 615);
  f.Add(Kind::CommandButton, "Command4").WithCaption("戻る").At(120, 2880, 975, 495);

  // Each row's ＯＦＦ label is larger and lies over its ＯＮ label: with both shown the
  // row reads ＯＦＦ, and hiding ＯＦＦ uncovers ＯＮ.
  constexpr int kRowTop[3] = {720, 1440, 2160};
  for (int k = 0; k < 3; ++k) {
    f.Add(Kind::Label, "Label3", k).WithCaption("ＯＮ").At(2760, kRowTop[k], 1095, 495);
  }
  for (int k = 0; k < 3; ++k) {
    f.Add(Kind::Label, "Label4", k).WithCaption("ＯＦＦ").At(2760, kRowTop[k], 1215, 735);
  }

  // Credits, right of the first visible area: seen only in a widened window.
  f.Add(Kind::Label, "Label2").WithCaption("制作：Tarnivo 開発チーム").At(7800, 480, 2175, 6735).WithFont(48);
  return f;
}

}  // namespace
}  // namespace tarnivo::forms

namespace tarnivo {

SecretForm::SecretForm(ui::Form& f)
    : form(forms::Describe(f)),
      switches(f, {"Command1", "Command2", "Command3"}),
      back(f["Command4"]),
      on_marks(f, "Label3"),
      off_marks(f, "Label4"),
      credits(f["Label2"]) {}

}  // namespace tarnivo
