#pragma once
// The screens' controls by their roles, so that a test reads like the rule it checks
// (`shop.Colour(kBlue).Ticked()`, `main.Stake().Caption()`). Each role names the form's
// own control once, here; the tests never spell control names.
#include <string>

#include "harness.h"

namespace tarnivo::testing {

// A control as the player meets it.
class Seen {
 public:
  Seen(Game& g, int form, std::string name, int index = -1)
      : g_(g), form_(form), name_(std::move(name)), index_(index) {}

  ui::Control& Get() const { return g_.C(form_, name_, index_); }
  const std::string& Caption() const { return Get().Caption(); }
  bool Shown() const { return Get().Visible(); }
  bool Ticked() const { return Get().Value() == 1; }
  // A player's click; fails the test when the control could not be clicked.
  void Click() const { g_.Click(form_, name_, index_); }
  void Type(const std::string& text) const { g_.Type(form_, name_, text); }

 private:
  Game& g_;
  int form_;
  std::string name_;
  int index_;
};

// The shop's colours, top to bottom (the order of its rows and of a purchase).
enum Colour { kRed, kBlue, kYellow, kGreen, kPurple, kAqua, kWhite };
inline constexpr int kColourCount = 7;

// The shop (Form2).
class ShopRoles {
 public:
  explicit ShopRoles(Game& g) : g_(g) {}

  ui::Form& Window() const { return g_.F(2); }
  Seen Colour(int colour) const { return At("Check" + std::to_string(colour + 1)); }
  Seen ColourPrice(int colour) const { return At("Label" + std::to_string(colour + 1)); }
  // The struck-through name and "sold out" that take the price's place once bought.
  Seen SoldName(int colour) const { return At("Label8", kSoldOutIndex[colour]); }
  Seen SoldOut(int colour) const { return At("Label9", kSoldOutIndex[colour]); }
  Seen BuyColours() const { return At("Command1"); }
  Seen Leave() const { return At("Command2"); }
  Seen Settings() const { return At("Command3"); }
  Seen Money() const { return At("Label10"); }
  Seen BetLimit(int level) const { return At("Command" + std::to_string(7 + level)); }  // level 1..4
  Seen ReelPrice() const { return At("Label15"); }
  Seen ReelPlus() const { return At("Command13"); }
  Seen ReelRange() const { return At("Label14"); }
  Seen ReelReset() const { return At("Command14"); }
  Seen ReelHelp() const { return At("Label16"); }
  Seen TicTacToe() const { return At("Command12"); }
  Seen HintBuy(int hint) const { return At(hint == 0 ? "Command4" : "Command5"); }  // 0 how to, 1 password
  Seen HintReveal(int hint) const { return At(hint == 0 ? "Command6" : "Command7"); }
  Seen HintText(int hint) const { return At(hint == 0 ? "Label11" : "Label12"); }

 private:
  static constexpr int kSoldOutIndex[kColourCount] = {0, 6, 4, 3, 2, 1, 5};
  Seen At(const std::string& name, int index = -1) const { return Seen(g_, 2, name, index); }
  Game& g_;
};

// The main screen (Form1).
class MainRoles {
 public:
  explicit MainRoles(Game& g) : g_(g) {}

  ui::Form& Window() const { return g_.F(1); }
  Seen Cell(int row, int column) const {  // rows top, middle, bottom
    static const char* const kCells[3][3] = {
        {"Label1", "Label2", "Label3"}, {"Label6", "Label7", "Label8"}, {"Label9", "Label10", "Label11"}};
    return At(kCells[row][column]);
  }
  Seen Start() const { return At("Command1"); }
  Seen Stop(int column) const { return At("Command" + std::to_string(2 + column)); }
  Seen Bet() const { return At("Command5"); }
  Seen Max() const { return At("Command6"); }
  Seen Clear() const { return At("Command14"); }
  Seen Stake() const { return At("Label13"); }
  Seen Result() const { return At("Label4"); }
  Seen Gain() const { return At("Label37"); }
  Seen Money() const { return At("Label5"); }
  Seen Unit() const { return At("Label34"); }
  Seen Marker(int direction) const { return At("Label15", direction); }  // beside directions 0..7
  Seen FeverSign() const { return At("Label23"); }
  Seen End() const { return At("Command7"); }
  Seen Shop() const { return At("Command8"); }
  Seen Settings() const { return At("Command9"); }
  Seen IntroButton() const { return At("Command10"); }
  Seen Intro() const { return At("Label25"); }
  Seen Save() const { return At("Command12"); }
  Seen Load() const { return At("Command18"); }
  Seen Travel() const { return At("Command13"); }
  Seen Title() const { return At("Label12"); }
  Seen CodeBox() const { return At("Text1"); }
  Seen Decide() const { return At("Command11"); }

 private:
  Seen At(const std::string& name, int index = -1) const { return Seen(g_, 1, name, index); }
  Game& g_;
};

// The exploration screen (Form9), as far as its costs go; gems in column order (ruby first).
class GemsRoles {
 public:
  explicit GemsRoles(Game& g) : g_(g) {}

  Seen Explanation() const { return Seen(g_, 9, "Text1"); }
  Seen Search() const { return Seen(g_, 9, "Command9"); }
  Seen Polish(int gem) const {
    return gem == 0 ? Seen(g_, 9, "Command7", 0) : Seen(g_, 9, "Command" + std::to_string(1 + gem));
  }
  Seen Points() const { return Seen(g_, 9, "Label14"); }

 private:
  Game& g_;
};

}  // namespace tarnivo::testing
