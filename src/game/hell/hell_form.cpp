// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#include "game/hell/hell_form.h"

#include <utility>
#include <vector>

#include "ui/form.h"

namespace tarnivo::forms {

namespace {

// Lays out the hell level's window, twelve reels beside three buttons, and then hands its controls
// to HellScreen by role. The constructor relies on the form member being declared first: Describe
// must add the controls before they are looked up.
ui::Form& Describe(ui::Form& f) {
  f.WithCaption("スロット　地獄編")
      .WithBack(0x00000000)
      .WithBorder(ui::BorderStyle::FixedToolWindow)
      .WithCloseBox(true)
      .WithMinMax(false, false)
      .InTaskbar(false)
      .PlaceAt(3075, 6900)
      .Size(13605, 3330);

  std::vector<ui::Control*> reels;
  // The count must match HellForm::kReels. The last reel starts at 120 + 10560 = 10680 and ends at
  // 11415, left of the buttons at 11880.
  for (int i = 0; i < 12; ++i) {
    reels.push_back(&f.Add(ui::Kind::Label, "Label1", i)
                         .At(120 + 960 * i, 240, 735, 1455)
                         .Back(0x00FFFFFF)
                         .Fore(0x000000FF)
                         .Border()
                         .WithFont(72, true));
  }
  f.GroupReels(std::move(reels));
  f.Add(ui::Kind::Label, "Label2").At(5880, 2040, 2295, 855).WithFont(14.25, true);

  f.Add(ui::Kind::CommandButton, "Command1").At(11880, 120, 1575, 495).WithCaption("戻る");
  f.Add(ui::Kind::CommandButton, "Command2").At(11880, 720, 1575, 495).WithCaption("START");
  f.Add(ui::Kind::CommandButton, "Command3").At(11880, 1320, 1575, 495).WithCaption("STOP");
  // Starts disabled; StartClick enables it and StopClick disables it.
  f.Add(ui::Kind::Timer, "Timer1").WithInterval(1, false);
  return f;
}

}  // namespace
}  // namespace tarnivo::forms

namespace tarnivo {

HellForm::HellForm(ui::Form& f)
    : form(forms::Describe(f)),
      back(f["Command1"]),
      start(f["Command2"]),
      stop(f["Command3"]),
      timer(f["Timer1"]),
      spend(f["Label2"]),
      reels(f, "Label1") {}

}  // namespace tarnivo
