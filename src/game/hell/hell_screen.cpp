#include "game/hell/hell_screen.h"

#include <algorithm>
#include <string>

#include "i18n/i18n.h"
#include "state/money_format.h"
#include "state/numbers.h"

namespace tarnivo {

namespace {
constexpr std::int32_t kSpokenEveryTicks = 5000;  // 5 s of 1 ms ticks
}  // namespace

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
  game_.Rt().Announce(i18n::Fill(i18n::Tr("{}、{}"), {i18n::Tr("回転"), Dollars(game_.State().Money)}));
}

void HellScreen::Tick() {
  if (!timer_.Enabled()) return;
  SatAdd(game_.State().Money, -kTickCost);
  SatAdd(RunSpend, kTickCost);
  spend_.SetCaption(FormatPlain(RunSpend));
  ui::Runtime& rt = game_.Rt();
  // The money drains every tick; a listener hears it every few seconds, not every tick.
  if (RunSpend % (kTickCost * kSpokenEveryTicks) == 0) {
    rt.Announce(i18n::Fill(i18n::Tr("使用額 {}、{}"), {FormatPlain(RunSpend), Dollars(game_.State().Money)}));
  }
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
  bool all_equal = true;
  for (std::size_t i = 0; i + 1 < reels_.size(); ++i)
    all_equal = all_equal && reels_[i].Caption() == reels_[i + 1].Caption();
  // Before the first tick every reel is empty: nothing to pay.
  const bool pays = all_equal && first.size() == 1 && first[0] >= '1' && first[0] <= '9';
  if (pays) {
    game_.Rt().MsgBox("おめでとう！！！！！");
    SatAdd(game_.State().Money, kPayPerPoint * (first[0] - '0'));
  }
  // The reels one by one, then the money.
  std::string digits;
  for (const ui::Control& reel : reels_) {
    if (reel.Caption().empty()) continue;
    if (!digits.empty()) digits += ' ';
    digits += reel.Caption();
  }
  if (!digits.empty()) game_.Rt().Announce(i18n::Fill(i18n::Tr("{}、{}"), {digits, Dollars(game_.State().Money)}));
}

}  // namespace tarnivo
