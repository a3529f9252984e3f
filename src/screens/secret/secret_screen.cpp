#include "screens/secret/secret_screen.h"

namespace tarnivo {

SecretScreen::SecretScreen(App& app, ui::Form& form) : app_(app), form_(form) {
  form_["Command1"].onClick = [this] { InfiniteFeverClick(); };
  form_["Command2"].onClick = [this] { PocketMoneyClick(); };
  form_["Command3"].onClick = [this] { LimitBreakClick(); };
  form_["Command4"].onClick = [this] { BackClick(); };
  // No control box: a close request from the window manager is ignored.
  form_.onCloseRequest = [] {};
}

void SecretScreen::Toggle(std::int32_t& flag, int row, const std::function<void(bool on)>& afterFlag) {
  flag = flag != 0 ? 0 : 1;
  const bool on = flag != 0;
  if (afterFlag) afterFlag(on);
  form_("Label3", row).SetVisible(on);
  form_("Label4", row).SetVisible(!on);
}

void SecretScreen::InfiniteFeverClick() { Toggle(app_.State().InfiniteFever, 0); }

void SecretScreen::PocketMoneyClick() {
  // The flag only records the switch; the payments run through Form1's timer chain.
  Toggle(app_.State().PocketMoney, 1, [this](bool on) { app_.Form1()["Timer8"].SetEnabled(on); });
}

void SecretScreen::LimitBreakClick() { Toggle(app_.State().LimitBreak, 2); }

void SecretScreen::BackClick() {
  form_.Hide();
  app_.Form1().Show();
}

}  // namespace tarnivo
