// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#include "game/main/main_form.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "i18n/i18n.h"
#include "ui/form.h"
#include "ui/palette.h"

namespace tarnivo::forms {

namespace {

using ui::Kind;

// One sentence of the intro text and the padding after it. The label wraps at its
// width; the runs of ideographic spaces push each sentence onto a line of its own.
struct IntroPiece {
  std::string_view text;
  int ideographic_spaces;
  int ascii_spaces;
};

constexpr IntroPiece kIntroPieces[] = {
    {N_("「ＢＥＴ」を押すと、"), 4, 0},
    {N_("最大８方向へ賭けることができます。"), 6, 3},
    {N_("「ＭＡＸ」を押すと、一気に８方向へ賭けれます。"), 17, 0},
    {N_("その状態で、「ＳＴＡＲＴ」を押すと、スロットが動き出します。"), 24, 0},
    {N_("「ＳＴＯＰ」を押し、数字が揃うと、\"賭けた方向数×揃った数字×100\"の金額がもらえます。"), 5, 0},
    {N_("｛７｝が揃うと、１分間のフィーバータイムに突入し、当たりやすくなります。"), 16, 0},
    {N_("スロットゲーム中のみ、一定金額マイナスになっても大丈夫です。"), 19, 0},
    {N_("「ＳＨＯＰ」を押すと、持っているお金で便利アイテムや装飾アイテムなどを買うことができます。"), 2, 0},
    {N_("設定によってアイテムを使うことができます。"), 18, 0},
    {N_("「ＥＮＤ」を押すと、ゲームをセーブし、終了します。"), 15, 0},
    {N_("「ＣＬＡＲ」を押すと、BET"), 1, 0},
    {N_("状況をリセットすることができます。"), 0, 0},
};

// Label25's caption: the intro shown by ～ゲーム紹介～. A translated sentence ends in a
// line break instead: the padding fits only the Japanese text.
std::string IntroCaption() {
  std::string s;
  for (const IntroPiece& p : kIntroPieces) {
    const std::string text(p.text);
    const std::string shown = i18n::Tr(text);
    s += shown;
    if (shown != text) {
      s += "\n";
      continue;
    }
    for (int i = 0; i < p.ideographic_spaces; ++i) s += "\u3000";
    s.append(static_cast<std::size_t>(p.ascii_spaces), ' ');
  }
  return s;
}

using namespace ui::colors;

void Guide(ui::Form& f, const char* name, ui::Color colour, int x1, int y1, int x2, int y2) {
  f.Add(Kind::Line, name).From(x1, y1, x2, y2).LineColor(colour).LineWidth(5);
}

void AddGuideLines(ui::Form& f) {
  // Rows: short segments on each row's centre line.
  Guide(f, "Line5", kYellow, 1080, 2760, 1440, 2760);
  Guide(f, "Line6", kYellow, 2760, 2760, 2880, 2760);
  Guide(f, "Line7", kYellow, 4200, 2760, 4320, 2760);
  Guide(f, "Line8", kYellow, 5640, 2760, 5880, 2760);
  Guide(f, "Line1", kYellow, 1080, 4320, 1440, 4320);
  Guide(f, "Line2", kYellow, 2760, 4320, 2880, 4320);
  Guide(f, "Line3", kYellow, 4200, 4320, 4320, 4320);
  Guide(f, "Line4", kYellow, 5640, 4320, 5880, 4320);
  Guide(f, "Line10", kYellow, 1440, 5880, 1080, 5880);
  Guide(f, "Line11", kYellow, 2760, 5880, 2880, 5880);
  Guide(f, "Line12", kYellow, 4200, 5880, 4320, 5880);
  Guide(f, "Line13", kYellow, 5880, 5880, 5640, 5880);
  // Columns: above the grid, in the gaps between rows, below the grid.
  const char* columns[3][4] = {{"Line14", "Line15", "Line16", "Line17"},
                               {"Line18", "Line19", "Line20", "Line21"},
                               {"Line22", "Line23", "Line24", "Line25"}};
  const int column_x[3] = {2160, 3600, 5040};
  const int spans[4][2] = {{1680, 2040}, {3480, 3600}, {5040, 5160}, {6600, 6840}};
  for (int c = 0; c < 3; ++c) {
    for (int s = 0; s < 4; ++s) {
      Guide(f, columns[c][s], kOrange, column_x[c], spans[s][0], column_x[c], spans[s][1]);
    }
  }
  // Diagonals.
  Guide(f, "Line30", kAqua, 1200, 1800, 1440, 2040);
  Guide(f, "Line31", kAqua, 2760, 3480, 2880, 3600);
  Guide(f, "Line32", kAqua, 4200, 5040, 4320, 5160);
  Guide(f, "Line33", kAqua, 5640, 6600, 5880, 6840);
  Guide(f, "line26", kAqua, 5640, 2040, 5880, 1800);
  Guide(f, "Line27", kAqua, 4320, 3480, 4200, 3600);
  Guide(f, "Line28", kAqua, 2880, 5040, 2760, 5160);
  Guide(f, "Line29", kAqua, 1440, 6600, 1200, 6840);
}

void AddReelCells(ui::Form& f) {
  const char* names[3][3] = {
      {"Label1", "Label2", "Label3"}, {"Label6", "Label7", "Label8"}, {"Label9", "Label10", "Label11"}};
  // A listener places a cell by its row and column; its number is its value.
  static constexpr const char* kSpoken[3][3] = {{N_("上段 左"), N_("上段 中"), N_("上段 右")},
                                                {N_("中段 左"), N_("中段 中"), N_("中段 右")},
                                                {N_("下段 左"), N_("下段 中"), N_("下段 右")}};
  const int tops[3] = {2040, 3600, 5160};
  const int lefts[3] = {1440, 2880, 4320};
  std::vector<ui::Control*> reels;
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) {
      reels.push_back(&f.Add(Kind::Label, names[r][c])
                           .At(lefts[c], tops[r], 1335, 1455)
                           .WithFont(72)
                           .Back(kWhite)
                           .Border()
                           .Centered()
                           .WithAccessibleName(kSpoken[r][c])
                           .WithRole(ui::Role::ReelCell));
    }
  }
  f.GroupReels(std::move(reels));
}

void AddDirectionMarks(ui::Form& f) {
  struct Direction {
    int marker_left, marker_top;
    const char* number;
    const char* caption;
    int number_left, number_top;
    const char* spoken;  // the marker's name for screen readers
  };
  const Direction directions[8] = {
      {600, 4080, "Label24", N_("１"), 360, 4200, N_("方向１")},
      {600, 5640, "Label26", N_("２"), 480, 5760, N_("方向２")},
      {600, 2520, "Label27", N_("３"), 360, 2640, N_("方向３")},
      {3240, 1320, "Label28", N_("４"), 3840, 1440, N_("方向４")},
      {1800, 1320, "Label29", N_("５"), 2520, 1440, N_("方向５")},
      {4680, 1320, "Label30", N_("６"), 5280, 1440, N_("方向６")},
      {840, 1560, "Label31", N_("７"), 1080, 1320, N_("方向７")},
      {5640, 1440, "Label32", N_("８"), 6000, 1320, N_("方向８")},
  };
  for (const Direction& d : directions) {
    f.Add(Kind::Label, d.number)
        .At(d.number_left, d.number_top, 255, 255)
        .WithCaption(d.caption)
        .Fore(kWhite)
        .TransparentBack();
  }
  for (int i = 0; i < 8; ++i) {
    const Direction& d = directions[i];
    f.Add(Kind::Label, "Label15", i)
        .At(d.marker_left, d.marker_top, 615, 495)
        .WithCaption("●")
        .WithFont(21.75)
        .Fore(kRed)
        .TransparentBack()
        .Centered()
        .WithAccessibleName(d.spoken)
        .TakesClicks()  // the hidden command's steps, from the keyboard too
        .Hidden();
  }
}

void AddLabels(ui::Form& f) {
  f.Add(Kind::Label, "Label12")
      .At(840, 240, 6015, 855)
      .WithCaption("Tarnivo")
      .Face("HGP明朝B")
      .WithFont(48, false, true)
      .Fore(kWhite)
      .TransparentBack()
      .TakesClicks();
  f.Add(Kind::Label, "Label5").At(6120, 7320, 4935, 495).WithFont(24).Fore(kRed).TransparentBack();
  f.Add(Kind::Label, "Label4").At(6120, 7920, 1935, 495).WithFont(24).Fore(kRed).TransparentBack();
  f.Add(Kind::Label, "Label37").At(6120, 6720, 1815, 495).WithFont(20.25).Fore(kBlack).TransparentBack();
  f.Add(Kind::Label, "Label14")
      .At(6120, 2280, 855, 375)
      .WithCaption("BET額")
      .WithFont(14.25)
      .Fore(kWhite)
      .TransparentBack();
  f.Add(Kind::Label, "Label13").At(6000, 2640, 1695, 615).WithFont(27.75).Back(kWhite).Border().Centered();
  f.Add(Kind::Label, "Label33").At(6960, 1920, 975, 255).WithCaption("1BETあたり").Fore(kWhite).TransparentBack();
  f.Add(Kind::Label, "Label34").At(6960, 2160, 855, 375).WithCaption("100").WithFont(15.75).Border();
  f.Add(Kind::Label, "Label23")
      .At(7800, 4920, 3015, 855)
      .WithCaption("Fever!!!")
      .WithFont(48)
      .Fore(0x00FFC0FF)
      .TransparentBack()
      .Hidden();
  // The date a little left of where the form had it and the time ending inside the
  // window (it ran 90 twips past the edge): in every locale the two read as two texts,
  // the widest of them set condensed clear of each other and of the edge.
  f.Add(Kind::Label, "Label35").At(6000, 0, 2175, 375).WithFont(20.25).Fore(kRed).TransparentBack();
  f.Add(Kind::Label, "Label36").At(8400, 120, 2235, 615).WithFont(32.25).Fore(kRed).TransparentBack();
  // The intro covers the right-hand column, so it lies over every other label.
  f.Add(Kind::Label, "Label25")
      .At(8040, 1200, 2535, 8415)
      .WithCaption(IntroCaption())
      .WithFont(12)
      .Back(0x00C0C0C0)
      .Hidden();
}

// The form leaves the STOP buttons at the default 9 pt, small on a button the player
// hits in a hurry: large and bold, as BET and MAX are.
constexpr double kStopPoints = 14.25;

void AddButtons(ui::Form& f) {
  f.Add(Kind::CommandButton, "Command5")
      .At(6000, 3480, 1695, 615)
      .WithCaption("BET")
      .WithFont(20.25, true)
      .Back(0x00FF77AA)
      .GraphicalStyle();
  f.Add(Kind::CommandButton, "Command6")
      .At(6000, 4320, 1695, 615)
      .WithCaption("MAX")
      .WithFont(20.25, true)
      .Back(0x003333FF)
      .GraphicalStyle();
  f.Add(Kind::CommandButton, "Command1")
      .At(6000, 5160, 1695, 615)
      .WithCaption("START")
      .WithFont(20.25)
      .Back(0x00C0C000)
      .GraphicalStyle()
      .Hidden();
  f.Add(Kind::CommandButton, "Command14").At(6000, 6000, 1695, 615).WithCaption("CLEAR").WithFont(20.25);
  f.Add(Kind::CommandButton, "Command2")
      .At(1680, 6960, 1095, 855)
      .WithCaption("STOP")
      .WithFont(kStopPoints, true)
      .Back(kRed)
      .GraphicalStyle()
      .WithAccessibleName("STOP（左）")
      .Hidden();
  f.Add(Kind::CommandButton, "Command3")
      .At(3120, 6960, 1095, 855)
      .WithCaption("STOP")
      .WithFont(kStopPoints, true)
      .Back(kRed)
      .GraphicalStyle()
      .WithAccessibleName("STOP（中）")
      .Hidden();
  f.Add(Kind::CommandButton, "Command4")
      .At(4560, 6960, 1095, 855)
      .WithCaption("STOP")
      .WithFont(kStopPoints, true)
      .Back(kRed)
      .GraphicalStyle()
      .WithAccessibleName("STOP（右）")
      .Hidden();
  f.Add(Kind::CommandButton, "Command10").At(8040, 720, 2535, 495).WithCaption("～ゲーム紹介～");
  // The face colour is stored but a standard button does not paint it.
  f.Add(Kind::CommandButton, "Command8")
      .At(8400, 1680, 1815, 735)
      .WithCaption("Shop")
      .WithFont(21.75, true)
      .Back(0x0000FF00);
  f.Add(Kind::CommandButton, "Command13").At(8400, 2640, 1815, 735).WithCaption("旅に出る").WithFont(18, true);
  f.Add(Kind::CommandButton, "Command7").At(120, 8280, 1335, 495).WithCaption("END").WithFont(15.75, true);
  f.Add(Kind::TextBox, "Text1").At(600, 8880, 2655, 495).WithAccessibleName("コマンド入力").Hidden();
  f.Add(Kind::CommandButton, "Command11").At(3240, 8880, 615, 495).WithCaption("決定").Hidden();
  f.Add(Kind::CommandButton, "Command12").At(6120, 8760, 975, 495).WithCaption("セーブ").WithFont(14.25);
  f.Add(Kind::CommandButton, "Command18").At(7320, 8760, 975, 495).WithCaption("ロード").WithFont(14.25);
  f.Add(Kind::CommandButton, "Command9").At(8880, 8760, 975, 495).WithCaption("設定");
  // The focus holder that takes the spin's keys; its name says which. It lies under the
  // reels, where a bar shows while it holds the focus (once a 1×25 px filler that no one
  // could see), between the guide lines' ends and the STOP buttons.
  f.Add(Kind::PictureBox, "Picture1")
      .At(1440, 6880, 4215, 80)
      .Back(kWhite)
      .Border(false)
      .WithAccessibleName("リール：Space スタート、← ↓ → ストップ、B ベット、M マックス、Ctrl クリア")
      .WithRole(ui::Role::Keys);
}

void AddTimers(ui::Form& f) {
  f.Add(Kind::Timer, "Timer1").WithInterval(1, false);
  f.Add(Kind::Timer, "Timer2").WithInterval(1, false);
  f.Add(Kind::Timer, "Timer3").WithInterval(1, false);
  f.Add(Kind::Timer, "Timer4").WithInterval(1, false);
  f.Add(Kind::Timer, "Timer5").WithInterval(30000, false);
  f.Add(Kind::Timer, "Timer6").WithInterval(1500, false);
  f.Add(Kind::Timer, "Timer7").WithInterval(1500, false);
  f.Add(Kind::Timer, "Timer8").WithInterval(2000, false);
  // The clock only shows text, so a view may tick it when the shown second changes.
  f.Add(Kind::Timer, "Timer9").WithInterval(1, true).AlignedToClock();
}

ui::Form& Describe(ui::Form& f) {
  f.WithCaption("Tarnivo")
      .WithBack(0x00404040)
      .Size(10725, 9600)
      .Centre()
      .WithBorder(ui::BorderStyle::FixedDialog)
      .WithCloseBox(false)
      .WithMinMax(false, false)
      .Movable(false)
      .InTaskbar(false);
  AddGuideLines(f);
  AddReelCells(f);
  AddDirectionMarks(f);
  AddLabels(f);
  AddButtons(f);
  AddTimers(f);
  return f;
}

}  // namespace
}  // namespace tarnivo::forms

namespace tarnivo {

MainForm::MainForm(ui::Form& f)
    : form(forms::Describe(f)),
      // Rows top, middle, bottom.
      cells{{{f, {"Label1", "Label2", "Label3"}},
             {f, {"Label6", "Label7", "Label8"}},
             {f, {"Label9", "Label10", "Label11"}}}},
      reel_timers(f, {"Timer1", "Timer2", "Timer3"}),
      stops(f, {"Command2", "Command3", "Command4"}),
      start(f["Command1"]),
      keys(f["Picture1"]),
      bet(f["Command5"]),
      max(f["Command6"]),
      clear(f["Command14"]),
      stake(f["Label13"]),
      result(f["Label4"]),
      gain(f["Label37"]),
      money(f["Label5"]),
      unit(f["Label34"]),
      markers(f, "Label15"),
      fever_sign(f["Label23"]),
      fever_timer(f["Timer4"]),
      fever_end_timer(f["Timer5"]),
      pocket_pay_timer(f["Timer6"]),
      pocket_chain_timer(f["Timer7"]),
      pocket_start_timer(f["Timer8"]),
      clock_timer(f["Timer9"]),
      date(f["Label35"]),
      time(f["Label36"]),
      end(f["Command7"]),
      shop(f["Command8"]),
      settings(f["Command9"]),
      intro_button(f["Command10"]),
      intro(f["Label25"]),
      save(f["Command12"]),
      load(f["Command18"]),
      travel(f["Command13"]),
      title(f["Label12"]),
      code_box(f["Text1"]),
      decide(f["Command11"]),
      heading(f["Label14"]),
      row_guides(f, {"Line1", "Line2", "Line3", "Line4", "Line5", "Line6", "Line7", "Line8", "Line10", "Line11",
                     "Line12", "Line13"}),
      diagonal_guides(f, {"line26", "Line27", "Line28", "Line29", "Line30", "Line31", "Line32", "Line33"}),
      column_guides(f, {"Line14", "Line15", "Line16", "Line17", "Line18", "Line19", "Line20", "Line21", "Line22",
                        "Line23", "Line24", "Line25"}) {}

}  // namespace tarnivo
