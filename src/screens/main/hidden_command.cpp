/*
 * Gives these main screen methods empty bodies, so calling them changes nothing.
 */
#include "screens/main/main_screen.h"

namespace tarnivo {

void MainScreen::WireHiddenCommand() {}
void MainScreen::TitleClick() {}
void MainScreen::MarkerClick(int) {}
void MainScreen::DecideClick() {}
void MainScreen::AdvanceSequenceOnMax() {}

}  // namespace tarnivo
