#include "screens/main/main_screen.h"

#include "state/money_format.h"

namespace tarnivo {

MainScreen::MainScreen(App& app, ui::Form& form) : app_(app), form_(form) {
  form_.onLoad = [this] { Load(); };
  WireReels();
  WireCommands();
  WireHiddenCommand();
}

void MainScreen::WireReels() {}

void MainScreen::Load() {
  PlayerState& s = app_.State();
  s.ReelMax = 7;
  s.BetDirections = 0;
  s.Money = 80000;
  s.BetUnit = 100;
}

void MainScreen::StartClick() {}
void MainScreen::ReelTick(int) {}
void MainScreen::StopClick(int) {}
void MainScreen::KeyDown(int) {}
void MainScreen::BetClick() {}
void MainScreen::MaxClick() {}
void MainScreen::ClearClick() {}
void MainScreen::JudgeSpin() {}
void MainScreen::PayWin() {}
void MainScreen::PayJackpot() {}
void MainScreen::SettleMiss() {}
void MainScreen::FeverTick() {}
void MainScreen::FeverEndTick() {}
void MainScreen::PocketPayTick() {}
void MainScreen::PocketChainTick() {}
void MainScreen::PocketStartTick() {}
void MainScreen::ClockTick() {}
void MainScreen::ShowMoney() {}

}  // namespace tarnivo
