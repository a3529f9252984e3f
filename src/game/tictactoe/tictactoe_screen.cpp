// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#include "game/tictactoe/tictactoe_screen.h"

#include <algorithm>

#include "i18n/i18n.h"

namespace tarnivo {

namespace {
// The eight lines in the order they are tested.
constexpr std::array<std::array<int, 3>, 8> kLines = {{
    {1, 2, 3},
    {1, 4, 7},
    {4, 5, 6},
    {7, 8, 9},
    {2, 5, 8},
    {3, 6, 9},
    {1, 5, 9},
    {3, 5, 7},
}};
constexpr const char* kNamePrompt = N_("名前を入力して下さい　※１０文字以内");

// A player's name as a text's first piece, and as its second the name or, when none was
// given, the player's mark: the Japanese texts show an empty name as nothing, a
// translation may say "○'s turn" instead of "'s turn".
std::string OrMark(const std::string& name, const char* mark) { return name.empty() ? mark : name; }
}  // namespace

TicTacToeScreen::TicTacToeScreen(Services& game, TicTacToeForm& ui) : Screen(game, ui.form), ui_(ui) {
  for (int k = 1; k <= 9; ++k) {
    Cell(k).on_click = [this, k] { CellClick(k); };
    // Whose turn it is, as the status below the board says, is heard on every cell.
    Cell(k).DescribedBy(ui_.turn);
  }
  ui_.clear.on_click = [this] { ClearClick(); };
  ui_.end.on_click = [this] { EndClick(); };
  // The window's close box leaves as 終了 does.
  form_.on_close_request = [this] { EndClick(); };
  ui_.lots.on_click = [this] { LotsClick(); };
  ui_.name_one_button.on_click = [this] { NameOneClick(); };
  ui_.name_two_button.on_click = [this] { NameTwoClick(); };
  ui_.rules.on_click = [this] { RulesClick(); };
  form_.on_load = [this] { Load(); };
}

void TicTacToeScreen::Load() { Turn = 1; }

void TicTacToeScreen::CellClick(int k) {
  std::int32_t& cell = BoardCell[static_cast<std::size_t>(k)];
  if (Turn == 1 && cell == 0) {
    cell = kCircle;
    Cell(k).SetCaption("○");
    Turn = 2;
    // TRANSLATORS: {2} is the name, or the player's mark (○, ×) when none was given.
    ui_.turn.SetCaption(i18n::Fill(i18n::Tr("{}の順番です"), {PlayerTwoName, OrMark(PlayerTwoName, "×")}));
  } else if (Turn == 2 && cell == 0) {
    cell = kCross;
    Cell(k).SetCaption("×");
    Turn = 1;
    ui_.turn.SetCaption(i18n::Fill(i18n::Tr("{}の順番です"), {PlayerOneName, OrMark(PlayerOneName, "○")}));
  }
  // A listener hears the cell and what it holds, and whose turn it is after a move.
  game_.Rt().Announce(ui_.turn.Caption().empty()
                          ? Cell(k).SpokenName()
                          : i18n::Fill(i18n::Tr("{}、{}"), {Cell(k).SpokenName(), ui_.turn.Caption()}));
  // There is no game over: every click, also on a taken cell, checks again.
  CheckResult(k);
}

// Adds up each line, where a blank is 0. This needs mark values whose mixed sums cannot equal
// three of a kind: with 1 and 2, a circle, a cross and a blank would sum to 3 and pass for three
// circles.
bool TicTacToeScreen::AnyLineSums(std::int32_t sum) const {
  return std::any_of(kLines.begin(), kLines.end(), [&](const std::array<int, 3>& line) {
    std::int32_t s = 0;
    for (int k : line) s += BoardCell[static_cast<std::size_t>(k)];
    return s == sum;
  });
}

void TicTacToeScreen::CheckResult(int k) {
  ui::Runtime& rt = game_.Rt();
  if (AnyLineSums(3 * kCircle)) {
    rt.MsgBox(i18n::Fill(i18n::Tr("「{}」の勝ち!!"), {PlayerOneName, OrMark(PlayerOneName, "○")}));
    CircleWon = 1;
  } else if (AnyLineSums(3 * kCross)) {
    // Cell 3's handler has always said it this way.
    rt.MsgBox(i18n::Fill(k == 3 ? i18n::Tr("「{}」×の勝ち!!") : i18n::Tr("「{}」の勝ち!!"),
                         {PlayerTwoName, OrMark(PlayerTwoName, "×")}));
    CrossWon = 1;
  } else {
    bool full = true;
    for (int c = 1; c <= 9; ++c) full = full && !Cell(c).Caption().empty();
    if (full) {
      rt.MsgBox("引き分け");
      Drawn = 1;
    }
  }
}

void TicTacToeScreen::ClearClick() {
  for (int k = 1; k <= 9; ++k) Cell(k).SetCaption("");
  ui_.turn.SetCaption("");
  BoardCell.fill(0);
  CircleWon = 0;
  CrossWon = 0;
  Drawn = 0;
  Turn = 1;
}

void TicTacToeScreen::EndClick() {
  if (CircleWon == 1) game_.Rt().MsgBox("「Tarnivo：地獄級」が解放されました！");
  form_.Hide();
  game_.Nav().Show(Place::Hell);
}

void TicTacToeScreen::LotsClick() {
  ui::Runtime& rt = game_.Rt();
  rt.Reseed();
  const int n = std::clamp(static_cast<int>(2 * rt.Rnd() + 1), 1, 2);
  if (n == 1) {
    ui_.turn.SetCaption(i18n::Fill(i18n::Tr("{}からです"), {PlayerOneName, OrMark(PlayerOneName, "○")}));
    Turn = 1;
  } else {
    ui_.turn.SetCaption(i18n::Fill(i18n::Tr("{}からです"), {PlayerTwoName, OrMark(PlayerTwoName, "×")}));
    Turn = 2;
  }
}

void TicTacToeScreen::NameOneClick() {
  // The prompt asks for ten characters; whatever comes back is the name.
  PlayerOneName = game_.Rt().InputBox(kNamePrompt);
  ui_.name_one.SetCaption(PlayerOneName);
}

void TicTacToeScreen::NameTwoClick() {
  PlayerTwoName = game_.Rt().InputBox(kNamePrompt);
  ui_.name_two.SetCaption(PlayerTwoName);
}

// This form is not hidden, so the board stays open as it was.
void TicTacToeScreen::RulesClick() { game_.Nav().Show(Place::Rules); }

}  // namespace tarnivo
