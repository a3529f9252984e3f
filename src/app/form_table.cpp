// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
// Every window of the game, one row each: its place, its description and its screen.
// A new window is its folder under src/game (description and screen), its `Place`, and
// one row here.
#include <array>
#include <memory>

#include "app/app.h"
#include "game/gems/gems_form.h"
#include "game/gems/gems_screen.h"
#include "game/hell/hell_form.h"
#include "game/hell/hell_screen.h"
#include "game/main/main_form.h"
#include "game/main/main_screen.h"
#include "game/secret/secret_form.h"
#include "game/secret/secret_screen.h"
#include "game/settings/settings_form.h"
#include "game/settings/settings_screen.h"
#include "game/shop/shop_form.h"
#include "game/shop/shop_screen.h"
#include "game/tictactoe/rules_form.h"
#include "game/tictactoe/rules_screen.h"
#include "game/tictactoe/tictactoe_form.h"
#include "game/tictactoe/tictactoe_screen.h"
#include "game/title/title_form.h"
#include "game/title/title_screen.h"

namespace tarnivo {

namespace {

template <typename D>
std::shared_ptr<void> Describe(ui::Form& f) {
  return std::make_shared<D>(f);
}

template <typename D, typename S>
std::unique_ptr<Screen> Make(Services& services, void* description) {
  return std::make_unique<S>(services, *static_cast<D*>(description));
}

template <typename D, typename S>
constexpr FormEntry Row() {
  return {S::kPlace, D::kId, &Describe<D>, &Make<D, S>};
}

// In the order of `Place`; the first is the form the program starts with.
constexpr std::array kForms = {
    Row<MainForm, MainScreen>(),     Row<ShopForm, ShopScreen>(),           Row<SettingsForm, SettingsScreen>(),
    Row<SecretForm, SecretScreen>(), Row<TicTacToeForm, TicTacToeScreen>(), Row<TitleForm, TitleScreen>(),
    Row<RulesForm, RulesScreen>(),   Row<HellForm, HellScreen>(),           Row<GemsForm, GemsScreen>(),
};

constexpr bool InPlaceOrder() {
  for (std::size_t i = 0; i < kForms.size(); ++i) {
    if (kForms[i].place != static_cast<Place>(i)) return false;
  }
  return true;
}
static_assert(InPlaceOrder(), "one row per Place, in its order");

}  // namespace

std::span<const FormEntry> FormTable() { return kForms; }

}  // namespace tarnivo
