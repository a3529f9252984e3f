#include "game/secret/secret_screen.h"

#include "game/main/main_screen.h"

namespace tarnivo {

SecretScreen::SecretScreen(Services& game, ui::Form& form)
    : Screen(game, form),
      switches_(form, {"Command1", "Command2", "Command3"}),
      back_(form["Command4"]),
      on_marks_(form, "Label3"),
      off_marks_(form, "Label4") {
  switches_[0].on_click = [this] { InfiniteFeverClick(); };
  switches_[1].on_click = [this] { PocketMoneyClick(); };
  switches_[2].on_click = [this] { LimitBreakClick(); };
  back_.on_click = [this] { BackClick(); };
  // No control box: a close request from the window manager is ignored.
  form_.on_close_request = [] {};
}

void SecretScreen::ShowSwitch(int row, bool on) {
  on_marks_[static_cast<std::size_t>(row)].SetVisible(on);
  off_marks_[static_cast<std::size_t>(row)].SetVisible(!on);
}

void SecretScreen::Toggle(std::int32_t& flag, int row) {
  flag = flag != 0 ? 0 : 1;
  ShowSwitch(row, flag != 0);
}

void SecretScreen::InfiniteFeverClick() { Toggle(game_.State().InfiniteFever, 0); }

void SecretScreen::PocketMoneyClick() {
  // The flag only records the switch; the payments run through the main screen's timers.
  const bool on = game_.State().PocketMoney == 0;
  game_.Nav().Get<MainScreen>().SwitchPocketMoney(on);
  ShowSwitch(1, on);
}

void SecretScreen::LimitBreakClick() { Toggle(game_.State().LimitBreak, 2); }

void SecretScreen::BackClick() {
  form_.Hide();
  game_.Nav().Show(Place::Main);
}

}  // namespace tarnivo
