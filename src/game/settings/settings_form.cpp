// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#include "game/settings/settings_form.h"

#include "i18n/i18n.h"
#include "ui/form.h"

namespace tarnivo::forms {

namespace {

// Creates the settings window's controls on the given form, then binds them to the roles the
// settings screen works with. Themes and bet units are laid out from tables, and a row's index
// ties together its button, its SET mark and its entry in the screen's own tables. Only the first
// row of each column starts visible.
ui::Form& Describe(ui::Form& f) {
  using ui::Kind;
  f.WithCaption("設定")
      .WithBorder(ui::BorderStyle::FixedToolWindow)
      .WithCloseBox(false)
      .WithMinMax(false, false)
      .InTaskbar(false)
      .PlaceAt(9135, 2850)
      .Size(5970, 8115);

  f.Add(Kind::Label, "Label1").WithCaption("背景色の設定").At(240, 240, 2055, 375).WithFont(15.75, true);
  f.Add(Kind::Label, "Label2").WithCaption("賭けBET１回の上限").At(2760, 240, 3015, 375).WithFont(15.75, true);
  f.Add(Kind::Line, "Line1").From(2400, 0, 2400, 6840);

  // Themes, one row each 720 apart; only 黒 is free. The stored face colours are kept
  // although a push button does not show them.
  struct Theme {
    const char* name;
    const char* caption;
    ui::Color face;
  };
  constexpr Theme kThemes[] = {
      {"Command4", N_("黒"), 0x00FF0000},        {"Command3", N_("赤"), 0x0000FF00},
      {"Command5", N_("青"), 0x00FF0000},        {"Command6", N_("黄"), 0x0000FFFF},
      {"Command7", N_("緑"), ui::kDefaultColor}, {"Command8", N_("紫"), ui::kDefaultColor},
      {"Command9", N_("水"), ui::kDefaultColor}, {"Command10", N_("白"), 0x00FFFFFF},
  };
  // Row k sits at 960 + 720 * k, so the last one, k = 7, starts at 6000 and ends at 6495, above
  // the two buttons at 6960.
  for (int k = 0; k < 8; ++k) {
    ui::Control& b = f.Add(Kind::CommandButton, kThemes[k].name)
                         .WithCaption(kThemes[k].caption)
                         .At(360, 960 + 720 * k, 975, 495)
                         .WithFont(15.75)
                         .Back(kThemes[k].face);
    // Stays hidden until OfferTheme shows it.
    if (k > 0) b.Hidden();
  }
  for (int k = 0; k < 8; ++k) {
    // Label3 is one indexed set shared with the bet units: the themes take 5 to 12, so the third
    // row's mark is index 7.
    ui::Control& mark = f.Add(Kind::Label, "Label3", 5 + k)
                            .WithCaption("SET")
                            .At(1440, 960 + 720 * k, 1215, 495)
                            .TransparentBack()
                            .WithFont(15.75);
    if (k > 0) mark.Hidden();
  }

  // Bet units: 100 always, the others once their bet-limit level is bought.
  constexpr const char* kUnitButtons[] = {"Command12", "Command11", "Command13", "Command14", "Command15"};
  // Text only: a click takes its amount from shop::kUnits at the same index, so the two lists must
  // keep one order.
  constexpr const char* kUnitCaptions[] = {"100", "200", "300", "500", "1000"};
  for (int k = 0; k < 5; ++k) {
    ui::Control& b = f.Add(Kind::CommandButton, kUnitButtons[k])
                         .WithCaption(kUnitCaptions[k])
                         .At(2880, 960 + 720 * k, 975, 495)
                         .WithFont(15.75, true);
    if (k > 0) b.Hidden();
  }
  for (int k = 0; k < 5; ++k) {
    ui::Control& mark = f.Add(Kind::Label, "Label3", k)
                            .WithCaption("SET")
                            .At(3960, 960 + 720 * k, 1215, 495)
                            .TransparentBack()
                            .WithFont(15.75);
    if (k > 0) mark.Hidden();
  }

  f.Add(Kind::CommandButton, "Command16")
      .WithCaption("○×ゲーム")
      .At(2760, 4680, 1695, 1095)
      .WithFont(14.25, true)
      .Hidden();
  f.Add(Kind::CommandButton, "Command1").WithCaption("ゲームに戻る").At(120, 6960, 1335, 855);
  f.Add(Kind::CommandButton, "Command2").WithCaption("Ｓｈｏｐ").At(1680, 6960, 1215, 855);
  return f;
}

}  // namespace
}  // namespace tarnivo::forms

namespace tarnivo {

// The form member has to come first in the struct, because members are initialized in declaration
// order and the others look up controls that Describe adds. The theme names follow the rows of
// kThemes, so Command4 precedes Command3.
SettingsForm::SettingsForm(ui::Form& f)
    : form(forms::Describe(f)),
      themes(f, {"Command4", "Command3", "Command5", "Command6", "Command7", "Command8", "Command9", "Command10"}),
      units(f, {"Command12", "Command11", "Command13", "Command14", "Command15"}),
      marks(f, "Label3"),
      back(f["Command1"]),
      shop(f["Command2"]),
      tictactoe(f["Command16"]) {}

}  // namespace tarnivo
