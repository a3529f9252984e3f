// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#include "game/settings/settings_screen.h"

#include <array>
#include <cstdint>

#include "game/main/main_screen.h"
#include "game/shop/shop_items.h"
#include "i18n/i18n.h"
#include "state/money_format.h"
#include "ui/palette.h"

namespace tarnivo {

namespace {

using namespace ui::colors;

// A theme, and the colour that must be owned before it paints (none: always).
struct Scheme {
  // A pointer to member, so one table serves both to read the flag from the current player state
  // and to find a colour's row in OfferTheme.
  std::int32_t PlayerState::*owned;
  Theme theme;
};

// Row order is button order, and the colours in a row follow Theme's fields: the second row paints
// a kRed background with kDarkGrey for the result and money.
constexpr std::array<Scheme, 8> kSchemes = {{
    {nullptr, {kDarkGrey, kRed, kWhite, kDarkGrey, kYellow, kAqua, kRed, kRed, kPink}},
    {&PlayerState::BgRed, {kRed, kDarkGrey, kWhite, kDarkGrey, kYellow, kAqua, kPaleBlue, kDarkGrey, kPink}},
    {&PlayerState::BgBlue, {kBlue, kRed, kWhite, kDarkGrey, kYellow, kAqua, kRed, kRed, kPink}},
    {&PlayerState::BgYellow, {kYellow, kDarkGrey, kDarkGrey, kDarkGrey, kDarkGrey, kAqua, kRed, kDarkGrey, kDarkGreen}},
    {&PlayerState::BgGreen, {kDarkGreen, kWhite, kWhite, kDarkGrey, kYellow, kAqua, kRed, kWhite, kPink}},
    {&PlayerState::BgPurple, {kPurple, kWhite, kWhite, kDarkGrey, kYellow, kAqua, kRed, kWhite, kPink}},
    {&PlayerState::BgAqua, {kAqua, kRed, kWhite, kDarkGrey, kYellow, kBlue, kRed, kRed, kRed}},
    {&PlayerState::BgWhite, {kWhite, kDarkGrey, kDarkGrey, kDarkGrey, kDarkGrey, kAqua, kRed, kDarkGrey, kDarkGreen}},
}};

// Where each group starts in the shared marks array: unit 2 uses marks[2], theme 2 uses marks[7].
constexpr std::size_t kUnitMarks = 0;
constexpr std::size_t kThemeMarks = 5;

}  // namespace

// Each lambda copies its index, since the loop variable is gone by the time a click arrives.
SettingsScreen::SettingsScreen(Services& game, SettingsForm& ui) : Screen(game, ui.form), ui_(ui) {
  for (int t = 0; t < static_cast<int>(kSchemes.size()); ++t) {
    ui_.themes[static_cast<std::size_t>(t)].on_click = [this, t] { ThemeClick(t); };
  }
  for (int u = 0; u < static_cast<int>(shop::kUnits.size()); ++u) {
    ui_.units[static_cast<std::size_t>(u)].on_click = [this, u] { UnitClick(u); };
  }
  ui_.back.on_click = [this] { BackClick(); };
  // The window's close box goes back as the back button does.
  form_.on_close_request = [this] { BackClick(); };
  ui_.shop.on_click = [this] { ShopClick(); };
  ui_.tictactoe.on_click = [this] { TicTacToeClick(); };
  // The SET mark beside the current choice is heard with its button.
  for (std::size_t t = 0; t < kSchemes.size(); ++t) ui_.themes[t].DescribedBy(ui_.marks[kThemeMarks + t]);
  for (std::size_t u = 0; u < shop::kUnits.size(); ++u) ui_.units[u].DescribedBy(ui_.marks[kUnitMarks + u]);
}

// Hides the whole group before showing one mark, so exactly one stays visible. The chosen index
// counts from first: Mark(5, 8, 2) clears 5 to 12, then shows 7.
void SettingsScreen::Mark(int first, int count, int chosen) {
  for (int i = first; i < first + count; ++i) ui_.marks[static_cast<std::size_t>(i)].SetVisible(false);
  ui_.marks[static_cast<std::size_t>(first + chosen)].SetVisible(true);
}

// An unowned colour moves the mark but paints nothing.
void SettingsScreen::ThemeClick(int theme) {
  const Scheme& scheme = kSchemes[static_cast<std::size_t>(theme)];
  // The null test must stay on the left: reading the state through a null member pointer is
  // undefined.
  if (scheme.owned == nullptr || game_.State().*scheme.owned == kBgOwned) {
    game_.Nav().Get<MainScreen>().ApplyTheme(scheme.theme);
  }
  Mark(static_cast<int>(kThemeMarks), static_cast<int>(kSchemes.size()), theme);
  game_.Rt().Announce(i18n::Fill(i18n::Tr("背景色：{}"), {ui_.themes[static_cast<std::size_t>(theme)].Caption()}));
}

// Ownership is not tested here; which units can be picked rests on the buttons OfferUnit has
// revealed.
void SettingsScreen::UnitClick(int unit) {
  const std::int32_t value = shop::kUnits[static_cast<std::size_t>(unit)];
  game_.State().BetUnit = value;
  game_.Nav().Get<MainScreen>().ShowBetUnit(value);
  Mark(static_cast<int>(kUnitMarks), static_cast<int>(shop::kUnits.size()), unit);
  game_.Rt().Announce(i18n::Fill(i18n::Tr("1BETあたり：{}"), {FormatPlain(value)}));
}

void SettingsScreen::BackClick() {
  form_.Hide();
  game_.Nav().Show(Place::Main);
}

void SettingsScreen::ShopClick() {
  form_.Hide();
  game_.Nav().Show(Place::Shop);
  // Comes after the shop is shown, because its form attaches the money label when it is first
  // made, and until then this call would change nothing.
  game_.Money().Show(MoneyDisplay::Where::Shop);
}

void SettingsScreen::TicTacToeClick() {
  game_.Nav().Show(Place::TicTacToe);
  form_.Hide();
}

// Finds the row by comparing member pointers. A null colour would match the first row, which has
// no flag.
void SettingsScreen::OfferTheme(std::int32_t PlayerState::*colour, bool shown) {
  for (std::size_t t = 0; t < kSchemes.size(); ++t) {
    if (kSchemes[t].owned == colour) ui_.themes[t].SetVisible(shown);
  }
}

void SettingsScreen::OfferUnit(int unit) { ui_.units[static_cast<std::size_t>(unit)].SetVisible(true); }

void SettingsScreen::OfferTicTacToe() { ui_.tictactoe.SetVisible(true); }

// Brings the offered buttons in line with the loaded state; the SET marks and the painted theme
// are left alone.
void SettingsScreen::ShowLoaded() {
  const PlayerState& s = game_.State();
  // A code the game never writes leaves its theme as it is.
  for (const Scheme& scheme : kSchemes) {
    if (scheme.owned == nullptr) continue;
    const std::int32_t code = s.*scheme.owned;
    // A ticked colour is not yet owned, so its button is hidden like an unowned one.
    if (code == kBgNotOwned || code == kBgTicked) OfferTheme(scheme.owned, false);
    if (code == kBgOwned) OfferTheme(scheme.owned, true);
  }
  // Units reached earlier in this run stay offered.
  const std::int32_t level = s.BetLimitLevel;
  // The bounds keep a stray level from a save from being used as an index. Level 3 reveals indices
  // 1 to 3, captioned 200, 300 and 500.
  if (level >= 1 && level <= static_cast<std::int32_t>(shop::kBetLimits.size())) {
    for (int k = 1; k <= level; ++k) OfferUnit(k);
  }
  // Any other value leaves the button as it was, so one revealed earlier in this run stays.
  if (s.TicTacToeOwned == 1) OfferTicTacToe();
}

}  // namespace tarnivo
