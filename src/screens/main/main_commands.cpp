// The commands around the reels: END, Shop, 設定, 旅に出る, the intro toggle, and the
// save and load of the one save slot.
#include <cstdint>
#include <optional>
#include <string>

#include "games/gems/gems_screen.h"
#include "i18n/i18n.h"
#include "screens/main/main_screen.h"
#include "screens/shop/shop_items.h"
#include "screens/shop/shop_screen.h"
#include "state/money_format.h"
#include "state/numbers.h"
#include "state/save_codec.h"

namespace tarnivo {

namespace {
// The buttons of the right-hand column that the intro text covers.
constexpr const char* kIntroCovers[] = {"Command8", "Command13", "Command12", "Command18", "Command9"};
constexpr std::int32_t kIntroClicksForCommand = 20;
constexpr std::int64_t kYenPerDollar = 90;
// END reckons a loss against the debt the game allows.
constexpr std::int64_t kDebtAllowance = 8000;
}  // namespace

void MainScreen::WireCommands() {
  form_["Command7"].onClick = [this] { EndClick(); };
  form_["Command8"].onClick = [this] { ShopClick(); };
  form_["Command9"].onClick = [this] { SettingsClick(); };
  form_["Command10"].onClick = [this] { IntroClick(); };
  form_["Command12"].onClick = [this] { SaveClick(); };
  form_["Command13"].onClick = [this] { TravelClick(); };
  form_["Command18"].onClick = [this] { LoadClick(); };
}

bool MainScreen::SaveGame() { return app_.Slot().Write(EncodeSave(app_.State())); }

void MainScreen::SaveClick() {
  if (!SaveGame()) {
    app_.Rt().MsgBox("セーブに失敗しました");
    return;
  }
  app_.Rt().MsgBox("セーブしました");
  form_["Command18"].SetVisible(true);
}

// END exists to save and quit. When the save fails the player chooses: stay, so that
// nothing is lost, or leave without saving; the game must never hold the player in.
void MainScreen::EndClick() {
  const std::int64_t money = app_.State().Money;
  if (money > 0) {
    app_.Rt().MsgBox(i18n::Fill(i18n::Tr("実際の場合、日本円で約{}円獲得しています。おめでとう!!"),
                                {FormatPlain(SatMul(money, kYenPerDollar))}));
  } else if (money < 0) {
    app_.Rt().MsgBox(i18n::Fill(i18n::Tr("実際の場合、日本円で約{}円損しています。気を付けましょう"),
                                {FormatPlain(SatMul(money - kDebtAllowance, kYenPerDollar))}));
  } else if (ZeroMoneyWarned == 0) {
    app_.Rt().MsgBox("まだ続けることができますよ?");
    ZeroMoneyWarned = 1;
    return;
  } else {
    app_.Rt().MsgBox("ぜひまたプレイしてください!");
  }
  if (!SaveGame()) {
    app_.Rt().MsgBox("セーブに失敗しました");
    if (app_.Rt().AskYesNo("セーブせずに終了しますか？")) app_.Rt().End();
    return;
  }
  app_.Rt().End();
}

void MainScreen::ShopClick() {
  form_.Hide();
  ui::Form& shop = app_.Form2();
  shop.Show();
  shop["Label10"].SetCaption(Dollars(app_.State().Money));
}

void MainScreen::SettingsClick() {
  form_.Hide();
  app_.Form3().Show();
}

void MainScreen::TravelClick() {
  form_.Hide();
  app_.Form9().Show();
  app_.Gems().ShowPoints();
}

void MainScreen::IntroClick() {
  ui::Control& intro = form_["Label25"];
  const bool show = !intro.Visible();
  intro.SetVisible(show);
  for (const char* name : kIntroCovers) form_[name].SetVisible(!show);
  SatAdd(IntroClicks, 1);
  if (IntroClicks == kIntroClicksForCommand) {
    form_["Text1"].SetVisible(true);
    form_["Command11"].SetVisible(true);
    app_.Rt().MsgBox("Shooting Star");
  }
}

// The file is checked whole before anything changes, so a refused file leaves the
// game, its screens and the file as they were.
void MainScreen::LoadClick() {
  const SlotContent file = app_.Slot().Read(kSaveFileMaxBytes);
  if (file.status == SlotContent::Status::Missing) {
    app_.Rt().MsgBox("セーブデータがありません");
    return;
  }
  if (file.status == SlotContent::Status::Unreadable) {
    app_.Rt().MsgBox("セーブデータを読み込めませんでした");
    return;
  }
  const std::optional<PlayerState> loaded =
      file.status == SlotContent::Status::Read ? ParseSave(file.bytes, app_.State()) : std::nullopt;
  if (!loaded) {
    app_.Rt().MsgBox("セーブデータが壊れています");
    return;
  }
  PlayerState& s = app_.State();
  s = *loaded;

  // Created now if it was never opened; its own Load then already reads the loaded values.
  ui::Form& shopForm = app_.Form2();
  ShopScreen& shop = app_.Shop();
  ui::Form& settings = app_.Form3();
  shopForm["Label10"].SetCaption(DollarsPlain(s.Money));

  for (const shop::Colour& c : shop::kColours) {
    std::int32_t& code = s.*c.code;
    if (code == kBgNotOwned || code == kBgTicked) {
      shopForm[c.priceLabel].SetVisible(true);
      shopForm("Label8", c.soldOut).SetVisible(false);
      shopForm("Label9", c.soldOut).SetVisible(false);
      shopForm[c.check].SetVisible(true);
      shopForm[c.check].SetValue(0);  // raises the box's Click, which the next line overrides
      settings[c.themeButton].SetVisible(false);
      code = kBgNotOwned;
    } else if (code == kBgOwned) {
      shopForm[c.priceLabel].SetVisible(false);
      shopForm("Label8", c.soldOut).SetVisible(true);
      shopForm("Label9", c.soldOut).SetVisible(true);
      shopForm[c.check].SetVisible(false);
      settings[c.themeButton].SetVisible(true);
    }
  }
  shop.TickedCount = 0;

  // Levels reached earlier in this run keep their buttons; only this level's are set.
  const std::int32_t level = s.BetLimitLevel;
  if (level >= 1 && level <= static_cast<std::int32_t>(shop::kBetLimits.size())) {
    const auto bought = static_cast<std::size_t>(level);
    if (bought < shop::kBetLimits.size()) shopForm[shop::kBetLimits[bought].shopButton].SetVisible(true);
    for (std::size_t k = 0; k < bought; ++k) shopForm[shop::kBetLimits[k].shopButton].SetVisible(false);
    for (std::size_t k = 1; k <= bought; ++k) settings[shop::kUnits[k].button].SetVisible(true);
  }

  for (const shop::Hint& h : shop::kHints) {
    if (s.*h.owned == 1) {
      shopForm[h.revealButton].SetVisible(true);
      shopForm[h.buyButton].SetVisible(false);
    }
  }
  if (s.TicTacToeOwned == 1) {
    settings["Command16"].SetVisible(true);
    shopForm["Command12"].SetVisible(false);
  }
  if (s.PurchaseCount == shop::kOfferAt) shopForm["Command12"].SetVisible(true);

  shopForm["Command1"].SetVisible(!shop::AllColoursOwned(s));

  form_["Label5"].SetCaption(Dollars(s.Money));
  app_.Rt().MsgBox("ロードしました");
  form_["Command18"].SetVisible(false);
}

}  // namespace tarnivo
