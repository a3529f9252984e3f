#include "games/hell/hell_screen.h"

#include <algorithm>
#include <string>

#include "state/money_format.h"
#include "state/numbers.h"

namespace tarnivo {

HellScreen::HellScreen(App& app, ui::Form& form) : app_(app), form_(form) {
  timer_ = &form_["Timer1"];
  spend_label_ = &form_["Label2"];
  for (int i = 0; i < kReels; ++i) reels_[i] = &form_("Label1", i);
  form_["Command1"].onClick = [this] { BackClick(); };
  form_["Command2"].onClick = [this] { StartClick(); };
  form_["Command3"].onClick = [this] { StopClick(); };
  form_["Timer1"].onTimer = [this] { Tick(); };
  // The tool window's close box leaves the screen as 戻る does.
  form_.onCloseRequest = [this] { BackClick(); };
}

void HellScreen::BackClick() {
  // A running spin goes on ticking (and charging) in the background.
  form_.Hide();
  app_.Form1().Show();
}

void HellScreen::StartClick() {
  RunSpend = 0;
  form_["Timer1"].SetEnabled(true);
}

void HellScreen::Tick() {
  if (!timer_->Enabled()) return;
  SatAdd(app_.State().Money, -kTickCost);
  SatAdd(RunSpend, kTickCost);
  spend_label_->SetCaption(FormatPlain(RunSpend));
  ui::Runtime& rt = app_.Rt();
  rt.Reseed();
  for (int i = 0; i < kReels; ++i) {
    const int digit = std::clamp(static_cast<int>(rt.Rnd() * 9) + 1, 1, 9);
    reels_[i]->SetCaption(std::string(1, static_cast<char>('0' + digit)));
  }
  rt.Yield();
}

void HellScreen::StopClick() {
  form_["Label2"].SetCaption("");
  form_["Timer1"].SetEnabled(false);
  const std::string& first = form_("Label1", 0).Caption();
  for (int i = 0; i + 1 < kReels; ++i) {
    if (form_("Label1", i).Caption() != form_("Label1", i + 1).Caption()) return;
  }
  // Before the first tick every reel is empty: nothing to pay.
  if (first.size() != 1 || first[0] < '1' || first[0] > '9') return;
  const int number = first[0] - '0';
  app_.Rt().MsgBox("おめでとう！！！！！");
  SatAdd(app_.State().Money, kPayPerPoint * number);
}

}  // namespace tarnivo
