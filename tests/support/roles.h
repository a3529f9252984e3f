// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#pragma once
// The screens' controls by their roles, so that a test reads like the rule it checks
// (`shop.Colour(kBlue).Ticked()`, `main.Stake().Caption()`). Each role is a member of
// its window's description; the tests never spell control names.
#include <string>

#include "game/gems/gems_form.h"
#include "game/main/main_form.h"
#include "game/settings/settings_form.h"
#include "game/shop/shop_form.h"
#include "support/harness.h"

namespace tarnivo::testing {

// A control as the player meets it.
class Seen {
 public:
  Seen(Game& g, ui::Control& c) : g_(&g), c_(&c) {}

  ui::Control& Get() const { return *c_; }
  const std::string& Caption() const { return c_->Caption(); }
  bool Shown() const { return c_->Visible(); }
  bool Ticked() const { return c_->Value() == 1; }
  // A player's click; fails the test when the control could not be clicked.
  void Click() const { g_->Click(*c_); }
  void Type(const std::string& text) const { g_->Type(*c_, text); }

 private:
  Game* g_;
  ui::Control* c_;
};

// The shop's colours, top to bottom (the order of its rows and of a purchase).
enum Colour { kRed, kBlue, kYellow, kGreen, kPurple, kAqua, kWhite };
inline constexpr int kColourCount = static_cast<int>(ShopForm::kColourRows);

// The shop.
class ShopRoles {
 public:
  explicit ShopRoles(Game& g) : g_(g) {}

  ui::Form& Window() const { return g_.F(Place::Shop); }
  Seen Colour(int colour) const { return At(U().ticks[Row(colour)]); }
  Seen ColourPrice(int colour) const { return At(U().prices[Row(colour)]); }
  // The struck-through name and "sold out" that take the price's place once bought.
  Seen SoldName(int colour) const { return At(U().names[Row(colour)]); }
  Seen SoldOut(int colour) const { return At(U().sold_outs[Row(colour)]); }
  Seen BuyColours() const { return At(U().purchase); }
  Seen Leave() const { return At(U().leave); }
  Seen Settings() const { return At(U().settings); }
  Seen Money() const { return At(U().money); }
  Seen BetLimit(int level) const { return At(U().bet_limits[Row(level - 1)]); }  // level 1..4
  Seen ReelPrice() const { return At(U().reel_price); }
  Seen ReelPlus() const { return At(U().reel_plus); }
  Seen ReelRange() const { return At(U().reel_range); }
  Seen ReelReset() const { return At(U().reel_reset); }
  Seen ReelHelp() const { return At(U().reel_help); }
  Seen TicTacToe() const { return At(U().tictactoe); }
  Seen HintBuy(int hint) const { return At(U().hint_buys[Row(hint)]); }  // 0 how to, 1 password
  Seen HintReveal(int hint) const { return At(U().hint_reveals[Row(hint)]); }
  Seen HintText(int hint) const { return At(U().hint_texts[Row(hint)]); }

 private:
  static std::size_t Row(int i) { return static_cast<std::size_t>(i); }
  ShopForm& U() const { return g_.Ui<ShopForm>(); }
  Seen At(ui::Control& c) const { return Seen(g_, c); }
  Game& g_;
};

// The main screen.
class MainRoles {
 public:
  explicit MainRoles(Game& g) : g_(g) {}

  ui::Form& Window() const { return g_.F(Place::Main); }
  Seen Cell(int row, int column) const {  // rows top, middle, bottom
    return At(U().cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]);
  }
  Seen Start() const { return At(U().start); }
  Seen Stop(int column) const { return At(U().stops[static_cast<std::size_t>(column)]); }
  Seen Bet() const { return At(U().bet); }
  Seen Max() const { return At(U().max); }
  Seen Clear() const { return At(U().clear); }
  Seen Stake() const { return At(U().stake); }
  Seen Result() const { return At(U().result); }
  Seen Gain() const { return At(U().gain); }
  Seen Money() const { return At(U().money); }
  Seen Unit() const { return At(U().unit); }
  Seen Marker(int direction) const { return At(U().markers[static_cast<std::size_t>(direction)]); }  // 0..7
  Seen FeverSign() const { return At(U().fever_sign); }
  Seen End() const { return At(U().end); }
  Seen Shop() const { return At(U().shop); }
  Seen Settings() const { return At(U().settings); }
  Seen IntroButton() const { return At(U().intro_button); }
  Seen Intro() const { return At(U().intro); }
  Seen Save() const { return At(U().save); }
  Seen Load() const { return At(U().load); }
  Seen Travel() const { return At(U().travel); }
  Seen Title() const { return At(U().title); }
  Seen CodeBox() const { return At(U().code_box); }
  Seen Decide() const { return At(U().decide); }

 private:
  MainForm& U() const { return g_.Ui<MainForm>(); }
  Seen At(ui::Control& c) const { return Seen(g_, c); }
  Game& g_;
};

// The settings screen.
class SettingsRoles {
 public:
  explicit SettingsRoles(Game& g) : g_(g) {}

  ui::Form& Window() const { return g_.F(Place::Settings); }
  // The theme of a shop colour (the black theme, free, is not sold).
  Seen Theme(int colour) const { return Seen(g_, U().themes[static_cast<std::size_t>(colour + 1)]); }
  // The bet units in the order 100, 200, 300, 500, 1000.
  Seen Unit(int unit) const { return Seen(g_, U().units[static_cast<std::size_t>(unit)]); }
  Seen TicTacToe() const { return Seen(g_, U().tictactoe); }

 private:
  SettingsForm& U() const { return g_.Ui<SettingsForm>(); }
  Game& g_;
};

// The exploration screen, as far as its costs go; gems in column order (ruby first).
class GemsRoles {
 public:
  explicit GemsRoles(Game& g) : g_(g) {}

  Seen Explanation() const { return Seen(g_, U().explanation); }
  Seen Search() const { return Seen(g_, U().search); }
  Seen Polish(int gem) const { return Seen(g_, U().polish[static_cast<std::size_t>(gem)]); }
  Seen Points() const { return Seen(g_, U().points); }

 private:
  GemsForm& U() const { return g_.Ui<GemsForm>(); }
  Game& g_;
};

}  // namespace tarnivo::testing
