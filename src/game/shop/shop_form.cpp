// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#include "game/shop/shop_form.h"

#include "game/shop/shop_items.h"
#include "i18n/i18n.h"
#include "state/money_format.h"
#include "ui/form.h"
#include "ui/palette.h"

namespace tarnivo::forms {

namespace {
using namespace ui::colors;

// A caption that shows a price: its pattern with the price the click charges.
std::string Priced(const char* pattern, std::int64_t price) {
  // The pattern is looked up while it still holds {} and the price goes in afterwards, so one
  // translation serves whatever the price is.
  return i18n::Fill(i18n::Tr(pattern), {FormatPlain(price)});
}

// One row per colour, top to bottom (kColours order). `sold_out` is the index of the row's Label8/Label9
// pair, fixed by where each pair lies rather than by the row order.
struct ColourRow {
  const char* price;  // with {} for the price
  const char* name;
  // Indexes Label8 and Label9 alike. Each of 0 to 6 occurs once in kRows; a repeat would give two
  // rows the same pair of ids.
  int sold_out;
  ui::Color back;
  ui::Color price_text;  // kDefaultColor: the toolkit's own
  ui::Color name_text;
  ui::Color sold_out_text;
  // Needed because the boxes' captions are only "Check1" to "Check7", which tell a listener
  // nothing of the colour.
  const char* colour;  // the row's check box as screen readers name it
};
constexpr ColourRow kRows[] = {
    {N_("背景（赤）…${}"), N_("背景（赤)"), 0, kRed, ui::kDefaultColor, kBlack, ui::kDefaultColor, N_("背景（赤）")},
    {N_("背景（青）…${}"), N_("背景（青)"), 6, kBlue, kWhite, kWhite, kWhite, N_("背景（青）")},
    {N_("背景（黄）…${}"), N_("背景（黄)"), 4, kYellow, kBlack, kBlack, kBlack, N_("背景（黄）")},
    {N_("背景（緑）…${}"), N_("背景（緑)"), 3, kGreen, ui::kDefaultColor, ui::kDefaultColor, ui::kDefaultColor,
     N_("背景（緑）")},
    {N_("背景（紫）…${}"), N_("背景（紫)"), 2, kPurple, kWhite, kWhite, kWhite, N_("背景（紫）")},
    {N_("背景(水）…${}"), N_("背景（水)"), 1, kAqua, ui::kDefaultColor, ui::kDefaultColor, ui::kDefaultColor,
     N_("背景（水）")},
    {N_("背景（白）…${}"), N_("背景（白)"), 5, kWhite, ui::kDefaultColor, ui::kDefaultColor, ui::kDefaultColor,
     N_("背景（白）")},
};
// Compares the counts only. Two swapped rows would still compile, and ticking one colour would
// then buy the other, since ShopScreen uses one index for the row and for its code in kColours.
static_assert(std::size(kRows) == shop::kColours.size());

// Adds the controls as they stand before any purchase, with what depends on one hidden until
// ShopScreen shows it. Returns the form it was given, so that ShopForm can call it while
// initialising its first member.
ui::Form& Describe(ui::Form& f) {
  using ui::Kind;
  f.WithCaption("Shop")
      .WithBack(0x00004080)
      .WithBorder(ui::BorderStyle::FixedToolWindow)
      .WithCloseBox(false)
      .WithMinMax(false, false)
      .Movable(false)
      .InTaskbar(false)
      .PlaceAt(5940, 4200)
      .Size(7755, 7575);

  // The two lines meet at (3360, 5640) and close off the colour section in the top left corner.
  // The seventh row ends at 720 + 3600 + 495 = 4815 and the purchase button at 5535, both above
  // the lower line.
  f.Add(Kind::Line, "Line1").From(3360, 0, 3360, 5640).LineColor(kWhite);
  f.Add(Kind::Line, "Line2").From(0, 5640, 3360, 5640).LineColor(kWhite);

  f.Add(Kind::Label, "Label13")
      .WithCaption("Shop")
      .At(240, 0, 3135, 615)
      .Centered()
      .TransparentBack()
      .Fore(ui::kSysHighlightText)
      .WithFont(27.75);

  // Colour section: a price label, or in its place the struck-out name and "sold out".
  for (int k = 0; k < static_cast<int>(std::size(kRows)); ++k) {
    const ColourRow& r = kRows[k];
    // Row k = 2, yellow, has its labels at 720 + 1200 = 1920 and its box at 2040, with the ids
    // Check3 and Label3. The box starts 120 lower because it is 255 high against 495, which
    // centres it on the labels.
    const int top = 720 + 600 * k;
    const std::string n = std::to_string(k + 1);
    f.Add(Kind::CheckBox, "Check" + n)
        .WithCaption("Check" + n)
        .At(240, 840 + 600 * k, 255, 255)
        .WithAccessibleName(r.colour);
    f.Add(Kind::Label, "Label" + n)
        .WithCaption(Priced(r.price, shop::kColourPrice))
        .At(720, top, 2415, 495)
        .Back(r.back)
        .Fore(r.price_text);
    // This name spans 720 to 1575 and "sold out" 1560 to 3135, so together they fill the price
    // label's 720 to 3135. ShowColourRow swaps the pair with the price and the box.
    f.Add(Kind::Label, "Label8", r.sold_out)
        .WithCaption(r.name)
        .At(720, top, 855, 495)
        .Back(r.back)
        .Fore(r.name_text)
        .Strike()
        .Hidden();
    f.Add(Kind::Label, "Label9", r.sold_out)
        .WithCaption("sold out")
        .At(1560, top, 1575, 495)
        .Centered()
        .Back(r.back)
        .Fore(r.sold_out_text)
        .Hidden();
  }
  f.Add(Kind::CommandButton, "Command1").WithCaption("色の購入").At(2040, 5040, 1095, 495).Back(0x00404040);
  f.Add(Kind::CommandButton, "Command2").WithCaption("出る").At(240, 5880, 855, 615);
  f.Add(Kind::CommandButton, "Command3").WithCaption("設定").At(2160, 5880, 855, 615);
  // Has no caption here: ShopScreen attaches it to the money display, which fills it in.
  f.Add(Kind::Label, "Label10").At(3480, 6240, 3975, 495).Fore(kAqua).TransparentBack().WithFont(21.75);

  // Upgrades: the four bet-limit levels share one place, only the next one shown.
  for (std::size_t level = 1; level <= shop::kBetLimits.size(); ++level) {
    // Level 1 gives Command8 with unit 200 for 8000, level 4 gives Command11 with unit 1000 for
    // 45000. kUnits[0] is the 100 that needs no purchase, so units are indexed by level and prices
    // by level - 1.
    ui::Control& offer =
        f.Add(Kind::CommandButton, "Command" + std::to_string(7 + level))
            .WithCaption(i18n::Fill(i18n::Tr("賭けBET1回の上限（{}）…${}"),
                                    {FormatPlain(shop::kUnits[level]), FormatPlain(shop::kBetLimits[level - 1].price)}))
            .At(3600, 720, 3135, 495);
    // BetLimitClick shows the next level's button as it hides the one bought, so the shared place
    // holds one offer at a time.
    if (level > 1) offer.Hidden();
  }
  // Label11 and Label12 are the texts of hints 0 and 1. Buying a hint only brings up its reveal
  // button; HintRevealClick then toggles the text and announces this caption.
  f.Add(Kind::Label, "Label11")
      .WithCaption(
          "隠しコマンド入力欄出現方法　　　　　　　　　　　　クリック　MAX×３→Tarnivoロゴ→BET●印３→６→１→８→４→７→２→"
          "５")
      .At(3600, 1440, 3615, 615)
      .Hidden();
  f.Add(Kind::Label, "Label12").WithCaption("星門→517326").At(3600, 2040, 3615, 255).Hidden();
  // ShopScreen shows it when PurchaseCount equals kOfferAt, 10.
  f.Add(Kind::CommandButton, "Command12")
      .WithCaption(Priced(N_("○×ゲーム…${}"), shop::kTicTacToePrice))
      .At(3600, 2520, 2055, 615)
      .Hidden();
  f.Add(Kind::Label, "Label15")
      .WithCaption(Priced(N_("スロットの目増(${})"), shop::kReelPrice))
      .At(3600, 3240, 2655, 375)
      .Fore(kWhite)
      .TransparentBack()
      .WithFont(14.25);
  f.Add(Kind::CommandButton, "Command13").WithCaption("＋").At(3600, 3600, 855, 615).WithFont(14.25, true);
  // Left without a caption: ShowReelRange writes the range from ReelMax when the form loads and
  // after each change.
  f.Add(Kind::Label, "Label14").At(4440, 3840, 1695, 615).Centered().WithFont(20.25);
  f.Add(Kind::CommandButton, "Command14").WithCaption("リセット").At(3600, 4200, 855, 615).WithFont(11.25);
  // The price comes from kReelPrice, but the starting value 7 is written into the text, so a
  // change to kReelMaxStart has to be made here and in the translations too.
  f.Add(Kind::Label, "Label16")
      .WithCaption(
          Priced(N_("↑${}で、スロットの目の最大数を　　増やせます。（初期値 "
                    "7）　　　　　　　　　リセットを押すと、初期値に戻ります。　当たる確率が低くなりますが、当たっ"
                    "た時にもらえる額が増えます。"),
                 shop::kReelPrice))
      .At(3600, 4920, 3735, 1215)
      .TransparentBack()
      .Fore(ui::kSysHighlightText)
      .WithFont(11.25);

  // Hints: each buy button gives way to its reveal button in the same place.
  f.Add(Kind::CommandButton, "Command4")
      .WithCaption(Priced(N_("隠しコマンド出現方法…${}"), shop::kHints[0].price))
      .At(0, 6960, 2775, 495);
  // HintBuyClick also reads this caption aloud as the name of what was bought, so it has to make
  // sense without its button.
  f.Add(Kind::CommandButton, "Command6").WithCaption("隠しコマンド出現方法").At(0, 6960, 2775, 495).Hidden();
  f.Add(Kind::CommandButton, "Command5")
      .WithCaption(Priced(N_("隠しコマンド：パスワード…${}"), shop::kHints[1].price))
      .At(2880, 6960, 2775, 495);
  f.Add(Kind::CommandButton, "Command7").WithCaption("パスワード").At(2880, 6960, 2775, 495).Hidden();
  return f;
}

// A colour's label of the sold-out control array `name`, row by row.
ui::ControlArray<ShopForm::kColourRows> SoldOutRow(const ui::Form& f, const char* name) {
  std::array<ui::Control*, ShopForm::kColourRows> row{};
  // Turns the row order into the form's own index: row 1, blue, takes index 6. names[k] and
  // sold_outs[k] thus belong to the same colour as prices[k] and ticks[k].
  for (std::size_t k = 0; k < row.size(); ++k) row[k] = &f.Get(name, kRows[k].sold_out);
  return ui::ControlArray<ShopForm::kColourRows>(row);
}

}  // namespace
}  // namespace tarnivo::forms

namespace tarnivo {

// Members are initialised in the order the struct declares them, so form must stay first: its
// Describe call adds the controls that the members after it look up by id. The ids in each list
// follow the index ShopScreen uses, such as level - 1 for bet_limits.
ShopForm::ShopForm(ui::Form& f)
    : form(forms::Describe(f)),
      ticks(f, {"Check1", "Check2", "Check3", "Check4", "Check5", "Check6", "Check7"}),
      prices(f, {"Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "Label7"}),
      names(forms::SoldOutRow(f, "Label8")),
      sold_outs(forms::SoldOutRow(f, "Label9")),
      purchase(f["Command1"]),
      leave(f["Command2"]),
      settings(f["Command3"]),
      bet_limits(f, {"Command8", "Command9", "Command10", "Command11"}),
      reel_price(f["Label15"]),
      reel_plus(f["Command13"]),
      reel_reset(f["Command14"]),
      reel_range(f["Label14"]),
      reel_help(f["Label16"]),
      tictactoe(f["Command12"]),
      money(f["Label10"]),
      hint_buys(f, {"Command4", "Command5"}),
      hint_reveals(f, {"Command6", "Command7"}),
      hint_texts(f, {"Label11", "Label12"}) {}

}  // namespace tarnivo
