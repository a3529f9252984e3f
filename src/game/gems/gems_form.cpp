// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#include "game/gems/gems_form.h"

#include <array>
#include <string>

#include "game/gems/gems_screen.h"
#include "i18n/i18n.h"
#include "state/money_format.h"
#include "ui/form.h"

namespace tarnivo::forms {

namespace {

// Builds the gem window in two steps. The table below holds what differs from gem to gem, and
// Describe uses it to add the controls to the form, most of the per-gem ones hidden until
// GemsScreen shows them. The GemsForm constructor at the end runs Describe and then looks the
// controls up by the same names, so a name or array index changed in the table has to be changed
// there too. The text helpers in between build the captions and the long texts of the question
// box.
struct GemColumn {
  const char* name_label;  // with nameIndex >= 0 a one-element control array
  // An index of -1 marks a plain control, looked up as f["Label2"]; 0 or more marks an array
  // element, looked up as f("Label1", 0).
  int name_index;
  const char* name;
  int name_left, name_width, name_height;
  bool name_centred;
  // Red is the lowest byte and blue the third: 0x000000FF is the ruby's red, 0x00FF0000 the
  // sapphire's blue.
  ui::Color name_colour;
  const char* polish_button;
  int polish_index;
  const char* stage_label;
  int stage_left, stage_width;
  const char* bar;
  int bar_left;
};

// A row's position is the gem's number in BarColour, StageCaption, the GemsForm arrays and
// GemsScreen::Level, so rows cannot be reordered here alone.
constexpr std::array<GemColumn, 5> kColumns = {{
    {"Label1", 0, N_("ルビー"), 1920, 1215, 495, false, 0x000000FF, "Command7", 0, "Label12", 1560, 1815, "Label7",
     1920},
    {"Label2", -1, N_("サファイア"), 3480, 2055, 495, true, 0x00FF0000, "Command2", -1, "Label15", 3600, 1815, "Label8",
     3960},
    // 495 high, as the ruby's and the sapphire's: the names' 20.25 pt line does not fit
    // in 375, and Latin names ("Sugilite") would lose their descenders.
    {"Label3", -1, N_("エメラルド"), 5640, 1815, 495, false, 0x0000FF00, "Command3", -1, "Label16", 5640, 1815,
     "Label9", 6000},
    {"Label4", -1, N_("スギライト"), 7680, 1815, 495, false, 0x00C000C0, "Command4", -1, "Label17", 7680, 1815,
     "Label10", 8040},
    {"Label5", -1, N_("アメシスト"), 9720, 1815, 495, false, 0x00FFFF00, "Command5", -1, "Label18", 9720, 1800,
     "Label11", 10080},
}};

// Each bar lightens upwards in its gem's colour.
ui::Color BarColour(int gem, int i) {
  // For i from 0 to 9 this runs from 0x66 to 0x66 + 0x99 = 0xFF. It always fits one byte, so the
  // shifts below cannot spill into a neighbouring colour.
  const ui::Color xx = static_cast<ui::Color>(0x66 + 0x11 * i);
  switch (gem) {
    case 0: return xx;
    case 1: return xx << 16;
    case 2: return xx << 8;
    case 3: return xx << 16 | xx;
    // Blue and green stay full and only the red byte rises: 0x00 for the lowest bar, 0x33 for the
    // next, 0xBB at i = 9.
    default: return 0x00FFFF00 | static_cast<ui::Color>(i == 0 ? 0x00 : 0x22 + 0x11 * i);
  }
}

// N_ only marks the text for translation, so the Japanese source string is returned.
std::string StageCaption(int gem, int level) {
  switch (level) {
    case 0: return N_("石ころ");
    // The ruby's text has a full-width ｖ, which makes it a separate string to translate from the
    // other four gems'.
    case 1: return gem == 0 ? N_("Lｖ.1 原石") : N_("Lv.1 原石");
    case 2: return N_("Lv.2 原石");
    case 3: return N_("Lv.3 原石");
    case 4: return N_("Lv.4 原石");
    // Reached with level 5, the finished gem (GemsScreen::kComplete), as Describe asks for levels
    // 0 to 5.
    default: return N_("宝 石");
  }
}

// Every line ends in CR LF, the last one too; each line is translated on its own, so a
// translation keeps the line breaks.
template <std::size_t N>
std::string Lines(const std::array<std::string, N>& lines) {
  std::string out;
  for (const std::string& l : lines) out += i18n::Tr(l) + "\r\n";
  return out;
}

// A cost in points and in dollars, from the amount the click charges.
std::string Cost(const char* pattern, std::int64_t dollars) {
  // The pattern is translated before it is filled, because the text with its numbers no longer
  // matches the marked string. Points fill the first {} and dollars the second; the integer
  // division drops any remainder.
  return i18n::Fill(i18n::Tr(pattern), {FormatPlain(dollars / kDollarsPerPoint), FormatPlain(dollars)});
}

std::string GemsExplanationText() {
  // The count is written out because it cannot be deduced from a braced list. One line too many
  // fails to compile, but one too few compiles and leaves an empty string at the end.
  return Lines<16>({N_("ボタン説明"), "　", N_("探索"), N_("宝石になる"), N_("原石を探しに"), N_("行きます。"),
                    N_("１回の探索に"), Cost(N_("{}ｐｔ（${}）"), GemsScreen::kSearchCost), N_("使います。"), " ",
                    N_("研磨"), N_("研磨度を１上"), N_("げる。"), N_("１回の研磨に"),
                    Cost(N_("{}pt(${})"), GemsScreen::kPolishCost), N_("使います。")});
}
std::string GemsListText() {
  // The same strings as the names in kColumns, in the same order, so each gem name needs only one
  // translation.
  return Lines<9>(
      {N_("ルビー"), "　", N_("サファイア"), "　", N_("エメラルド"), "　", N_("スギライト"), "　", N_("アメシスト")});
}
std::string GemsSighText() { return Lines<3>({N_("アッ....ア"), N_("ア....ア、"), N_("アアッ...")}); }

// Returns the form it was given, so that the constructor can describe it and bind its reference in
// one initialiser.
ui::Form& Describe(ui::Form& f) {
  // The window's title; its button of the same Japanese word is the one search.
  f.WithCaption(i18n::TrC("window", "探索"))
      .WithBack(0x00C0C0C0)
      .WithBorder(ui::BorderStyle::FixedDialog)
      .WithCloseBox(false)
      .WithMinMax(false, false)
      .InTaskbar(false)
      .PlaceAt(3585, 3480)
      .Size(11625, 9120);

  // Column separators.
  const std::array<std::pair<const char*, int>, 5> separators = {
      {{"Line5", 1440}, {"Line1", 3480}, {"Line2", 5520}, {"Line3", 7560}, {"Line4", 9600}}};
  for (const auto& [name, x] : separators) f.Add(ui::Kind::Line, name).From(x, 0, x, 9120);

  for (int g = 0; g < 5; ++g) {
    const GemColumn& c = kColumns[static_cast<std::size_t>(g)];
    // The left separator of the column: gem 2 gives 1440 + 4080 = 5520, the x of Line2.
    const int column_left = 1440 + 2040 * g;
    // Bar 0 is the lowest, at 8520, and bar 9 the highest, at 4200. PolishStep shows bar
    // PolishCount - 1, so the column fills from the bottom up.
    for (int i = 0; i < 10; ++i) {
      f.Add(ui::Kind::Label, c.bar, i).At(c.bar_left, 8520 - 480 * i, 1095, 495).Back(BarColour(g, i)).Hidden();
    }
    // The six labels share one place and the array index is the level, which lets ShowStage pick
    // one and hide the rest.
    for (int level = 0; level <= 5; ++level) {
      const int left = (g == 2 && level == 5) ? 5625 : c.stage_left;
      ui::Control& stage = f.Add(ui::Kind::Label, c.stage_label, level)
                               .At(left, 3120, c.stage_width, 375)
                               .WithCaption(StageCaption(g, level))
                               .Border()
                               .Centered()
                               .WithFont(15.75, true)
                               .Hidden();
      // All but the sapphire's 石ころ take their caption's size.
      if (!(g == 1 && level == 0)) stage.AutoSize();
    }
    f.Add(ui::Kind::Label, "Label6", g)
        .At(column_left, 2640, 2055, 375)
        .WithCaption("今の状態")
        .Centered()
        .TransparentBack()
        .Face("MS UI Gothic")
        .WithFont(14.25)
        .Hidden();
    // The star of a finished gem, revealed by ShowFinished.
    f.Add(ui::Kind::Label, "Label13", g)
        .At(column_left, 960, 2055, 495)
        .WithCaption("★")
        .Fore(0x0000FFFF)
        .Centered()
        .TransparentBack()
        .WithFont(21.75, true)
        .Hidden();
    ui::Control& name = f.Add(ui::Kind::Label, c.name_label, c.name_index)
                            .At(c.name_left, 480, c.name_width, c.name_height)
                            .WithCaption(c.name)
                            .TransparentBack()
                            .WithFont(20.25, true)
                            .Fore(c.name_colour)
                            .Hidden();
    if (c.name_centred) name.Centered();
  }

  // Has no caption here; GemsScreen::ShowPoints writes it, first from Load.
  f.Add(ui::Kind::Label, "Label14").At(0, 6480, 1335, 255).AlignTo(ui::Align::Right).Back(0x00E0E0E0).WithFont(12);
  // ExitClick reveals this once all five gems are complete, after hiding the window, so it is seen
  // when the window is next shown. Clicking it leads to the hell level.
  f.Add(ui::Kind::Label, "Label19")
      .At(2040, 4200, 9045, 960)
      .TakesClicks()
      .WithCaption("コンプリートおめでとう")
      .Centered()
      .WithFont(48, true)
      .Back(0x00C0C0C0)
      .Hidden();

  // Windowed controls, above the labels.
  f.Add(ui::Kind::CommandButton, "Command6").At(120, 1080, 1095, 495).WithCaption("説明");
  // The help runs past the bottom of the box (sixteen lines, more once wrapped): a scroll
  // bar brings its last lines, the polish's price, into view.
  f.Add(ui::Kind::TextBox, "Text2")
      .At(120, 1920, 1095, 3015)
      .MultiLine()
      .WithVerticalScrollBar()
      .Border(false)
      .Back(0x00E0E0E0)
      .WithAccessibleName("メッセージ欄");
  // Text1, Text3 and Text4 lie on the same spot as Text2 and stay hidden: they store the answers,
  // which ExplainClick and QuestionChange copy into Text2.
  f.Add(ui::Kind::TextBox, "Text1")
      .At(120, 1920, 1095, 3015)
      .MultiLine()
      .Border()
      .WithCaption(GemsExplanationText())
      .WithAccessibleName("説明文")
      .Hidden();
  f.Add(ui::Kind::TextBox, "Text3")
      .At(120, 1920, 1095, 3015)
      .MultiLine()
      .Border()
      .WithFont(11.25)
      .WithCaption(GemsListText())
      .WithAccessibleName("宝石の一覧")
      .Hidden();
  f.Add(ui::Kind::TextBox, "Text4")
      .At(120, 1920, 1095, 3015)
      .MultiLine()
      .Border()
      .WithFont(12, true)
      .WithCaption(GemsSighText())
      .WithAccessibleName("ひとこと")
      .Hidden();
  f.Add(ui::Kind::CommandButton, "Command9").At(240, 5520, 855, 735).WithCaption("探索");
  f.Add(ui::Kind::CommandButton, "Command1").At(360, 7800, 855, 735).WithCaption("出る");
  // A second pass over the gems, so that the buttons are added after all the labels and lie above
  // them.
  for (int g = 0; g < 5; ++g) {
    const GemColumn& c = kColumns[static_cast<std::size_t>(g)];
    // The five buttons share one caption, so the accessible name adds the gem to tell them apart.
    f.Add(ui::Kind::CommandButton, c.polish_button, c.polish_index)
        .At(1800 + 2040 * g, 1560, 1335, 615)
        .WithCaption("研磨")
        .WithAccessibleName(i18n::Fill(i18n::Tr("研磨（{}）"), {i18n::Tr(c.name)}))
        .Hidden();
  }
  return f;
}

}  // namespace
}  // namespace tarnivo::forms

namespace tarnivo {

// Members are initialised in the order the struct declares them. The form member comes first, so
// Describe has added every control before the lookups run.
GemsForm::GemsForm(ui::Form& f)
    : form(forms::Describe(f)),
      polish({&f("Command7", 0), &f["Command2"], &f["Command3"], &f["Command4"], &f["Command5"]}),
      status(f, "Label6"),
      names({&f("Label1", 0), &f["Label2"], &f["Label3"], &f["Label4"], &f["Label5"]}),
      stars(f, "Label13"),
      stages{{{f, "Label12"}, {f, "Label15"}, {f, "Label16"}, {f, "Label17"}, {f, "Label18"}}},
      bars{{{f, "Label7"}, {f, "Label8"}, {f, "Label9"}, {f, "Label10"}, {f, "Label11"}}},
      points(f["Label14"]),
      search(f["Command9"]),
      exit(f["Command1"]),
      complete(f["Label19"]),
      explain(f["Command6"]),
      question(f["Text2"]),
      explanation(f["Text1"]),
      gem_list(f["Text3"]),
      sigh(f["Text4"]) {}

}  // namespace tarnivo
