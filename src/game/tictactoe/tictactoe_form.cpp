// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#include "game/tictactoe/tictactoe_form.h"

#include <string>

#include "i18n/i18n.h"
#include "ui/form.h"

namespace tarnivo::forms {

namespace {

// Lays out the noughts-and-crosses window: a title, the board of nine clickable labels, a line
// below it, the game's buttons, and a name field with its entry button for each player. The
// constructor runs this description first and then looks the controls up by id, binding each to a
// member named for its role. Code outside can so use the members and leave the ids to this file.
ui::Form& Describe(ui::Form& f) {
  f.WithCaption("○×ゲーム")
      .WithBack(0x0000C000)
      .WithBorder(ui::BorderStyle::FixedToolWindow)
      .WithCloseBox(false)
      .WithMinMax(false, false)
      .InTaskbar(false)
      .PlaceAt(7125, 4365)
      .Size(5250, 6825);

  f.Add(ui::Kind::Label, "Label14")
      .At(480, 240, 4095, 615)
      // The game's name in a title's large letters, where another language may need a shorter one.
      .WithCaption(i18n::TrC("title", "○×ゲーム"))
      .WithFont(24)
      .Centered()
      .TransparentBack()
      .Fore(ui::kSysHighlightText);
  // The board, cell k = Label<k>, numbered row by row from the top left.
  static constexpr const char* kCellNames[9] = {N_("マス（左上）"), N_("マス（上）"),   N_("マス（右上）"),
                                                N_("マス（左）"),   N_("マス（中央）"), N_("マス（右）"),
                                                N_("マス（左下）"), N_("マス（下）"),   N_("マス（右下）")};
  for (int k = 1; k <= 9; ++k) {
    // Cell 6 gives column 2 and row 1, both counted from 0, and so lies at 960 + 1920 = 2880 and
    // 840 + 480 = 1320. Cells are 975 by 495 on steps of 960 by 480, so neighbours overlap by 15
    // and their borders meet without a gap.
    const int column = (k - 1) % 3;
    const int row = (k - 1) / 3;
    f.Add(ui::Kind::Label, "Label" + std::to_string(k))
        .At(960 + 960 * column, 840 + 480 * row, 975, 495)
        .Back(ui::kSysHighlightText)
        .Border()
        .Centered()
        .WithFont(21.75)
        .WithAccessibleName(kCellNames[k - 1])
        .TakesClicks()
        .WithRole(ui::Role::Cell);
  }
  f.Add(ui::Kind::Label, "Label13")
      .At(120, 2520, 4575, 495)
      .Fore(0x00FFFFFF)
      .WithFont(14.25, true)
      .Centered()
      .TransparentBack();
  f.Add(ui::Kind::CommandButton, "Command1").At(240, 3240, 1095, 615).WithCaption("消去");
  f.Add(ui::Kind::CommandButton, "Command2").At(1920, 3240, 1095, 615).WithCaption("終了");
  f.Add(ui::Kind::CommandButton, "Command3").At(3600, 3240, 975, 615).WithCaption("順番決め");
  // Label12 is used twice, with index 0 and 1, for the two players' headings. TicTacToeForm binds
  // no member to them.
  f.Add(ui::Kind::Label, "Label12", 0).At(240, 4080, 1695, 255).WithCaption("プレイヤー１(○)").TransparentBack();
  f.Add(ui::Kind::Label, "Label10").At(240, 4320, 2895, 495).Border().WithFont(14.25);
  // Both players' buttons have the same caption, so the accessible name adds which player it is
  // for.
  f.Add(ui::Kind::CommandButton, "Command4")
      .At(3360, 4320, 735, 495)
      .WithCaption("名前の入力")
      .WithAccessibleName("プレイヤー１の名前の入力");
  f.Add(ui::Kind::Label, "Label12", 1).At(240, 5040, 1695, 255).WithCaption("プレイヤー２(×)").TransparentBack();
  f.Add(ui::Kind::Label, "Label11").At(240, 5280, 2895, 495).Border().WithFont(14.25);
  f.Add(ui::Kind::CommandButton, "Command5")
      .At(3360, 5280, 735, 495)
      .WithCaption("名前の入力")
      .WithAccessibleName("プレイヤー２の名前の入力");
  f.Add(ui::Kind::CommandButton, "Command6").At(2040, 6120, 1455, 375).WithCaption("遊び方とルール");
  return f;
}

}  // namespace
}  // namespace tarnivo::forms

namespace tarnivo {

// Describe has to run before the lookups, so form must be declared ahead of the other members.
// cells counts from 0 while the ids count from 1: cells[4] is Label5, the centre.
TicTacToeForm::TicTacToeForm(ui::Form& f)
    : form(forms::Describe(f)),
      cells(f, {"Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "Label7", "Label8", "Label9"}),
      turn(f["Label13"]),
      clear(f["Command1"]),
      end(f["Command2"]),
      lots(f["Command3"]),
      name_one_button(f["Command4"]),
      name_two_button(f["Command5"]),
      rules(f["Command6"]),
      name_one(f["Label10"]),
      name_two(f["Label11"]) {}

}  // namespace tarnivo
