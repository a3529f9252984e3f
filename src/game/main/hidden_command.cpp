// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "game/main/main_screen.h"
#include "state/numbers.h"

namespace tarnivo {

namespace {

// The words are game content: the shop's hints print them for the player.
const std::string kSecretSettingsCode = "下右上左下右上左QZ";
const std::string kCodeWord = "星門";
const std::string kPassword = "517326";

std::string Reversed(std::string s) {
  std::reverse(s.begin(), s.end());
  return s;
}

// Steps 0..2 count MAX presses, step 3 waits for the title, steps 4..11 wait for the
// markers beside 3, 6, 1, 8, 4, 7, 2, 5 (marker i is beside the number i + 1).
constexpr std::int32_t kMaxPresses = 3;
constexpr std::int32_t kTitleStep = 3;
constexpr std::int32_t kFirstMarkerStep = 4;
constexpr std::array<int, 8> kMarkerOrder = {2, 5, 0, 7, 3, 6, 1, 4};
constexpr std::int32_t kSequenceDone = kFirstMarkerStep + static_cast<std::int32_t>(kMarkerOrder.size());

}  // namespace

void MainScreen::WireHiddenCommand() {
  ui_.title.on_click = [this] { TitleClick(); };
  for (int i = 0; i < 8; ++i) ui_.markers[static_cast<std::size_t>(i)].on_click = [this, i] { MarkerClick(i); };
  ui_.decide.on_click = [this] { DecideClick(); };
}

void MainScreen::ShowCodeBox() {
  ui_.code_box.SetVisible(true);
  ui_.decide.SetVisible(true);
}

void MainScreen::AdvanceSequenceOnMax() {
  if (SequenceStep < kMaxPresses) SatAdd(SequenceStep, 1);
}

void MainScreen::TitleClick() {
  if (SequenceStep == kTitleStep) SequenceStep = kFirstMarkerStep;
}

// A click that does not match the awaited marker changes nothing.
void MainScreen::MarkerClick(int index) {
  if (SequenceStep < kFirstMarkerStep || SequenceStep >= kSequenceDone) return;
  if (index != kMarkerOrder[static_cast<std::size_t>(SequenceStep - kFirstMarkerStep)]) return;
  SatAdd(SequenceStep, 1);
  if (SequenceStep != kSequenceDone) return;

  game_.Rt().MsgBox("隠しコマンド入力画面解放");
  ShowCodeBox();
  game_.State().SecretStage = 1;
}

// Three tests in turn, each on the text as it is by then: an accepted word clears the
// box, so a later test sees it empty.
void MainScreen::DecideClick() {
  ui::Control& text = ui_.code_box;
  PlayerState& s = game_.State();

  if (IntroClicks >= 20 && text.Text() == kSecretSettingsCode) {
    game_.Nav().Show(Place::Secret);
    text.SetText("");
  }

  if (s.SecretStage == 1) {
    if (text.Text() == kCodeWord) {
      game_.Rt().MsgBox("え？");
      PasswordStage = 1;
      s.SecretStage = 10;
      text.SetText("");
    } else {
      game_.Rt().MsgBox("違います");
    }
  }

  if (PasswordStage == 1) {
    if (text.Text() == kPassword) {
      game_.Rt().MsgBox("おめでとう！！");
      s.Money = ClampTo<std::int32_t>(SatMul(static_cast<std::int64_t>(s.Money) - 100, 80));
      ShowMoney();
      ui_.fever_timer.SetEnabled(true);
      PasswordStage = 5;
      text.SetText("");
    } else if (text.Text() == Reversed(kPassword)) {
      // The stage stays armed: this reward can be taken again and again.
      game_.Rt().MsgBox("あなたはあまのじゃくですね(笑)");
      s.Money = ClampTo<std::int32_t>(SatMul(s.Money, 160));
      ShowMoney();
      ui_.fever_timer.SetEnabled(true);
      text.SetText("");
    }
  }
}

}  // namespace tarnivo
