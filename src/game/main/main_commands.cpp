// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
// The commands around the reels: END, Shop, 設定, 旅に出る, the intro toggle, and the
// save and load of the one save slot.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "game/gems/gems_screen.h"
#include "game/main/main_screen.h"
#include "i18n/i18n.h"
#include "state/money_format.h"
#include "state/numbers.h"
#include "state/save_codec.h"

namespace tarnivo {

namespace {
constexpr std::int32_t kIntroClicksForCommand = 20;
constexpr std::int64_t kYenPerDollar = 90;
// END reckons a loss against the debt the game allows.
constexpr std::int64_t kDebtAllowance = 8000;
}  // namespace

void MainScreen::WireCommands() {
  ui_.end.on_click = [this] { EndClick(); };
  ui_.shop.on_click = [this] { ShopClick(); };
  ui_.settings.on_click = [this] { SettingsClick(); };
  ui_.intro_button.on_click = [this] { IntroClick(); };
  ui_.save.on_click = [this] { SaveClick(); };
  ui_.travel.on_click = [this] { TravelClick(); };
  ui_.load.on_click = [this] { LoadClick(); };
}

bool MainScreen::SaveGame() {
  std::string line = EncodeSave(game_.State());
  if (!game_.Slot().Write(line)) return false;
  own_file_ = std::move(line);
  return true;
}

void MainScreen::SaveClick() {
  if (!SaveGame()) {
    game_.Rt().MsgBox("セーブに失敗しました");
    return;
  }
  game_.Rt().MsgBox("セーブしました");
  ui_.load.SetVisible(true);
}

// END exists to save and quit. When the save fails the player chooses: stay, so that
// nothing is lost, or leave without saving; the game must never hold the player in.
void MainScreen::EndClick() {
  const std::int64_t money = game_.State().Money;
  if (money > 0) {
    const std::int64_t yen = SatMul(money, kYenPerDollar);
    game_.Rt().MsgBox(i18n::Fill(i18n::Tr("実際の場合、日本円で約{}円獲得しています。おめでとう!!"),
                                 {FormatPlain(yen), FormatGrouped(yen)}));
  } else if (money < 0) {
    // The Japanese text says the loss with its minus sign; a translation may take the
    // amount lost instead, grouped ("lost about 148,905,000 yen").
    const std::int64_t yen = SatMul(money - kDebtAllowance, kYenPerDollar);
    // TRANSLATORS: {2} is the amount lost, grouped, without a minus sign.
    game_.Rt().MsgBox(i18n::Fill(i18n::Tr("実際の場合、日本円で約{}円損しています。気を付けましょう"),
                                 {FormatPlain(yen), FormatGrouped(-yen)}));
  } else if (ZeroMoneyWarned == 0) {
    game_.Rt().MsgBox("まだ続けることができますよ?");
    ZeroMoneyWarned = 1;
    return;
  } else {
    game_.Rt().MsgBox("ぜひまたプレイしてください!");
  }
  if (!SaveGame()) {
    game_.Rt().MsgBox("セーブに失敗しました");
    if (game_.Rt().AskYesNo("セーブせずに終了しますか？")) game_.Rt().End();
    return;
  }
  game_.Rt().End();
}

MainScreen::UnaskedSave MainScreen::SaveForLogout() {
  if (game_.State().StartCount == 0 || game_over_) return UnaskedSave::NotNeeded;
  const SlotContent now = game_.Slot().Read(kSaveFileMaxBytes);
  const bool ours = now.status == SlotContent::Status::Missing ||
                    (now.status == SlotContent::Status::Read && own_file_ && now.bytes == *own_file_);
  if (!ours) return UnaskedSave::KeptOthers;
  return SaveGame() ? UnaskedSave::Saved : UnaskedSave::Failed;
}

void MainScreen::ShopClick() {
  form_.Hide();
  game_.Nav().Show(Place::Shop);
  game_.Money().Show(MoneyDisplay::Where::Shop);
}

void MainScreen::SettingsClick() {
  form_.Hide();
  game_.Nav().Show(Place::Settings);
}

void MainScreen::TravelClick() {
  form_.Hide();
  GemsScreen& gems = game_.Nav().Get<GemsScreen>();
  gems.Show();
  gems.ShowPoints();
}

void MainScreen::IntroClick() {
  const bool show = !ui_.intro.Visible();
  ui_.intro.SetVisible(show);
  // The buttons of the right-hand column that the intro text covers.
  for (ui::Control* covered : {&ui_.shop, &ui_.travel, &ui_.save, &ui_.load, &ui_.settings}) covered->SetVisible(!show);
  // Read out as it is shown: a listener cannot see it appear.
  if (show) game_.Rt().Announce(ui_.intro.Caption());
  SatAdd(IntroClicks, 1);
  if (IntroClicks == kIntroClicksForCommand) {
    ShowCodeBox();
    game_.Rt().MsgBox("Shooting Star");
  }
}

// The file is checked whole before anything changes, so a refused file leaves the
// game, its screens and the file as they were.
void MainScreen::LoadClick() {
  const SlotContent file = game_.Slot().Read(kSaveFileMaxBytes);
  if (file.status == SlotContent::Status::Missing) {
    game_.Rt().MsgBox("セーブデータがありません");
    return;
  }
  if (file.status == SlotContent::Status::Unreadable) {
    game_.Rt().MsgBox("セーブデータを読み込めませんでした");
    return;
  }
  const std::optional<PlayerState> loaded =
      file.status == SlotContent::Status::Read ? ParseSave(file.bytes, game_.State()) : std::nullopt;
  if (!loaded) {
    game_.Rt().MsgBox("セーブデータが壊れています");
    return;
  }
  PlayerState& s = game_.State();
  s = *loaded;
  own_file_ = file.bytes;

  // Created now if they were never opened; their own Load then already reads the loaded values.
  game_.Nav().ShowLoaded(Place::Shop);
  game_.Nav().ShowLoaded(Place::Settings);

  ShowMoney();
  game_.Rt().MsgBox("ロードしました");
  ui_.load.SetVisible(false);
}

}  // namespace tarnivo
