#include "game/hell/hell_screen.h"

#include <algorithm>
#include <string>

#include "state/money_format.h"
#include "state/numbers.h"

namespace tarnivo {

HellScreen::HellScreen(Services& game, ui::Form& form)
    : Screen(game, form),
      back_(form["Command1"]),
      start_(form["Command2"]),
      stop_(form["Command3"]),
      timer_(form["Timer1"]),
      spend_(form["Label2"]),
      reels_(form, "Label1") {
  back_.on_click = [this] { BackClick(); };
  start_.on_click = [this] { StartClick(); };
  stop_.on_click = [this] { StopClick(); };
  timer_.on_timer = [this] { Tick(); };
  // The tool window's close box leaves the screen as 戻る does.
  form_.on_close_request = [this] { BackClick(); };
}

void HellScreen::BackClick() {
  // A running spin goes on ticking (and charging) in the background.
  form_.Hide();
  game_.Nav().Show(Place::Main);
}

void HellScreen::StartClick() {
  RunSpend = 0;
  timer_.SetEnabled(true);
}

void HellScreen::Tick() {
  if (!timer_.Enabled()) return;
  SatAdd(game_.State().Money, -kTickCost);
  SatAdd(RunSpend, kTickCost);
  spend_.SetCaption(FormatPlain(RunSpend));
  ui::Runtime& rt = game_.Rt();
  rt.Reseed();
  for (int i = 0; i < kReels; ++i) {
    const int digit = std::clamp(static_cast<int>(rt.Rnd() * 9) + 1, 1, 9);
    reels_[static_cast<std::size_t>(i)].SetCaption(std::string(1, static_cast<char>('0' + digit)));
  }
  rt.Yield();
}

void HellScreen::StopClick() {
  spend_.SetCaption("");
  timer_.SetEnabled(false);
  const std::string& first = reels_[0].Caption();
  for (std::size_t i = 0; i + 1 < reels_.size(); ++i) {
    if (reels_[i].Caption() != reels_[i + 1].Caption()) return;
  }
  // Before the first tick every reel is empty: nothing to pay.
  if (first.size() != 1 || first[0] < '1' || first[0] > '9') return;
  const int number = first[0] - '0';
  game_.Rt().MsgBox("おめでとう！！！！！");
  SatAdd(game_.State().Money, kPayPerPoint * number);
}

}  // namespace tarnivo
