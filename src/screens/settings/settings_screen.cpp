/*
 * Applies the choices made on Form3 to the game. A theme repaints the controls of Form1 directly,
 * while a bet unit goes into the shared PlayerState, where betting and payout read it. Themes and
 * units are table rows: the index captured by a button's handler picks the row and also the Label3
 * mark that shows the choice.
 */
#include "screens/settings/settings_screen.h"

#include <array>
#include <cstdint>

#include "screens/shop/shop_items.h"
#include "state/money_format.h"
#include "ui/palette.h"

namespace tarnivo {

namespace {

using namespace ui::colors;

// What one theme paints on Form1.
struct Scheme {
  const char* button;
  std::int32_t PlayerState::*owned;  // nullptr: always available
  ui::Color background;
  ui::Color resultAndMoney;  // Label4, Label5
  ui::Color titleAndHeading;  // Label12, Label14
  ui::Color markers;          // Label15(0..7)
  // Yellow in most themes but dark grey on the yellow and white ones; yellow guides would vanish
  // on a yellow background.
  ui::Color rowGuides;
  ui::Color diagonalGuides;
  ui::Color stopButtons;
  ui::Color clock;            // Label35, Label36
  ui::Color fever;            // Label23
};

// The row number is the theme number, so a row's place fixes its Label3 mark: row 0 has mark 5,
// row 7 has mark 12. The buttons follow another order, as row 0 is Command4 and row 1 is Command3.
constexpr std::array<Scheme, 8> kSchemes = {{
    {"Command4", nullptr, kDarkGrey, kRed, kWhite, kDarkGrey, kYellow, kAqua, kRed, kRed, kPink},
    {"Command3", &PlayerState::BgRed, kRed, kDarkGrey, kWhite, kDarkGrey, kYellow, kAqua, kPaleBlue, kDarkGrey, kPink},
    {"Command5", &PlayerState::BgBlue, kBlue, kRed, kWhite, kDarkGrey, kYellow, kAqua, kRed, kRed, kPink},
    {"Command6", &PlayerState::BgYellow, kYellow, kDarkGrey, kDarkGrey, kDarkGrey, kDarkGrey, kAqua, kRed, kDarkGrey,
     kDarkGreen},
    {"Command7", &PlayerState::BgGreen, kDarkGreen, kWhite, kWhite, kDarkGrey, kYellow, kAqua, kRed, kWhite, kPink},
    {"Command8", &PlayerState::BgPurple, kPurple, kWhite, kWhite, kDarkGrey, kYellow, kAqua, kRed, kWhite, kPink},
    {"Command9", &PlayerState::BgAqua, kAqua, kRed, kWhite, kDarkGrey, kYellow, kBlue, kRed, kRed, kRed},
    {"Command10", &PlayerState::BgWhite, kWhite, kDarkGrey, kDarkGrey, kDarkGrey, kDarkGrey, kAqua, kRed, kDarkGrey,
     kDarkGreen},
}};

constexpr const char* kRowGuides[] = {"Line1", "Line2", "Line3", "Line4", "Line5", "Line6",
                                      "Line7", "Line8", "Line10", "Line11", "Line12", "Line13"};
constexpr const char* kDiagonalGuides[] = {"line26", "Line27", "Line28", "Line29",
                                           "Line30", "Line31", "Line32", "Line33"};
// Label3 indices: 0..4 mark the bet unit, 5..12 the theme.
constexpr int kUnitMarks = 0;
// Starts right after the five marks for kUnits, so adding a unit would have to move it.
constexpr int kThemeMarks = 5;

void Paint(ui::Form& main, const Scheme& c) {
  main.SetBackColor(c.background);
  for (const char* n : {"Label4", "Label5"}) main[n].SetForeColor(c.resultAndMoney);
  for (const char* n : {"Label12", "Label14"}) main[n].SetForeColor(c.titleAndHeading);
  for (int i = 0; i < 8; ++i) main("Label15", i).SetForeColor(c.markers);
  for (const char* n : kRowGuides) main[n].SetBorderColor(c.rowGuides);
  for (const char* n : kDiagonalGuides) main[n].SetBorderColor(c.diagonalGuides);
  for (const char* n : {"Command2", "Command3", "Command4"}) main[n].SetBackColor(c.stopButtons);
  for (const char* n : {"Label35", "Label36"}) main[n].SetForeColor(c.clock);
  main["Label23"].SetForeColor(c.fever);
}

void Mark(ui::Form& f, int first, int count, int chosen) {
  // The whole group is hidden before one is shown, so a single mark stays lit. Theme 2 lights 5 +
  // 2 = 7 and leaves the unit marks 0..4 alone.
  for (int i = first; i < first + count; ++i) f("Label3", i).SetVisible(false);
  f("Label3", first + chosen).SetVisible(true);
}

}  // namespace

SettingsScreen::SettingsScreen(App& app, ui::Form& form) : app_(app), form_(form) {
  for (int t = 0; t < static_cast<int>(kSchemes.size()); ++t) {
    form_[kSchemes[static_cast<std::size_t>(t)].button].onClick = [this, t] { ThemeClick(t); };
  }
  for (int u = 0; u < static_cast<int>(shop::kUnits.size()); ++u) {
    form_[shop::kUnits[static_cast<std::size_t>(u)].button].onClick = [this, u] { UnitClick(u); };
  }
  form_["Command1"].onClick = [this] { BackClick(); };
  form_["Command2"].onClick = [this] { ShopClick(); };
  form_["Command16"].onClick = [this] { TicTacToeClick(); };
}

// An unowned colour moves the mark but paints nothing.
void SettingsScreen::ThemeClick(int theme) {
  const Scheme& scheme = kSchemes[static_cast<std::size_t>(theme)];
  // A colour ticked in the shop but not yet paid for does not count as owned. The chosen theme is
  // not written to PlayerState; it lives in the colours of Form1's controls.
  if (scheme.owned == nullptr || app_.State().*scheme.owned == kBgOwned) Paint(app_.Form1(), scheme);
  Mark(form_, kThemeMarks, static_cast<int>(kSchemes.size()), theme);
}

// Does not check BetLimitLevel: the button of a unit above 100 is made visible by buying its level
// or by loading a save that has it.
void SettingsScreen::UnitClick(int unit) {
  const shop::Unit& u = shop::kUnits[static_cast<std::size_t>(unit)];
  app_.State().BetUnit = u.value;
  app_.Form1()["Label34"].SetCaption(FormatPlain(u.value));
  Mark(form_, kUnitMarks, static_cast<int>(shop::kUnits.size()), unit);
}

void SettingsScreen::BackClick() {
  form_.Hide();
  app_.Form1().Show();
}

void SettingsScreen::ShopClick() {
  form_.Hide();
  app_.Form2().Show();
  // Form1 changes Money without touching this label, so it is set on each visit.
  app_.Form2()["Label10"].SetCaption(Dollars(app_.State().Money));
}

void SettingsScreen::TicTacToeClick() {
  app_.Form5().Show();
  form_.Hide();
}

}  // namespace tarnivo
