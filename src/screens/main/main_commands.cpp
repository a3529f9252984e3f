#include "screens/main/main_screen.h"

namespace tarnivo {

void MainScreen::WireCommands() {}
void MainScreen::SaveGame() {}
void MainScreen::SaveClick() {}
void MainScreen::LoadClick() {}
void MainScreen::EndClick() {}
void MainScreen::ShopClick() {}
void MainScreen::SettingsClick() {}
void MainScreen::IntroClick() {}
void MainScreen::TravelClick() {}

}  // namespace tarnivo
