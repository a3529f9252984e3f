// Every form of the game. A new screen is one entry here plus its folder under
// src/game, and its description in src/game/forms.
#include <array>
#include <memory>

#include "app/app.h"
#include "game/forms/forms.h"
#include "game/gems/gems_screen.h"
#include "game/hell/hell_screen.h"
#include "game/main/main_screen.h"
#include "game/secret/secret_screen.h"
#include "game/settings/settings_screen.h"
#include "game/shop/shop_screen.h"
#include "game/tictactoe/rules_screen.h"
#include "game/tictactoe/tictactoe_screen.h"
#include "game/title/title_screen.h"

namespace tarnivo {

namespace {

template <typename T>
std::unique_ptr<Screen> Make(Services& services, ui::Form& f) {
  return std::make_unique<T>(services, f);
}

template <typename T>
constexpr FormEntry Entry(int number, void (*describe)(ui::Form&)) {
  return {number, describe, T::kPlace, &Make<T>};
}

// The first entry is the form the program starts with.
constexpr std::array kForms = {
    Entry<MainScreen>(1, forms::DescribeForm1),      Entry<ShopScreen>(2, forms::DescribeForm2),
    Entry<SettingsScreen>(3, forms::DescribeForm3),  Entry<SecretScreen>(4, forms::DescribeForm4),
    Entry<TicTacToeScreen>(5, forms::DescribeForm5), Entry<TitleScreen>(6, forms::DescribeForm6),
    Entry<RulesScreen>(7, forms::DescribeForm7),     Entry<HellScreen>(8, forms::DescribeForm8),
    Entry<GemsScreen>(9, forms::DescribeForm9),
};

}  // namespace

std::span<const FormEntry> FormTable() { return kForms; }

}  // namespace tarnivo
