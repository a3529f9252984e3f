// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
// The game in the browser. The page calls the tv_ functions from its event handlers and its
// frame loop (page/game.js lists them); each may wait in a box, so the page makes them with
// Asyncify's async calls and makes no other call until one has returned. What never waits
// (the languages, the page's texts, checking a file) is bound with embind below.
#include <emscripten.h>
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/app.h"
#include "i18n/i18n.h"
#include "state/save_codec.h"
#include "web/web_platform.h"
#include "web/web_save_slot.h"

namespace {

struct Game {
  tarnivo::ui::WebPlatform platform;
  tarnivo::WebSaveSlot slot;
  tarnivo::App app{platform, slot};
};

std::unique_ptr<Game>& TheGame() {
  static std::unique_ptr<Game> game;
  return game;
}

// The page's own texts, in the game's language: its buttons and what it says, by the key
// the page looks each up by.
struct PageText {
  const char* key;
  const char* text;
};
constexpr PageText kPageTexts[] = {
    {"exportSave", N_("セーブを書き出す")},
    {"importSave", N_("セーブを読み込む")},
    {"ended", N_("ゲームを終了しました。ページを再読み込みすると、もう一度遊べます。")},
    {"notASave", N_("このファイルはセーブデータではありません")},
    {"imported", N_("セーブを読み込みました。ロードを押してください")},
    {"yes", N_("はい")},
    {"no", N_("いいえ")},
    {"cancel", N_("キャンセル")},
    {"noSave", N_("セーブデータがありません")},
    {"saveFailed", N_("セーブに失敗しました")},
    {"replaceSave", N_("保存されているセーブを、このファイルで置き換えますか？")},
    {"playAgain", N_("もう一度遊ぶ")},
};

emscripten::val Languages() {
  emscripten::val list = emscripten::val::array();
  for (const auto& l : tarnivo::i18n::Languages()) list.call<void>("push", l);
  return list;
}

bool SetLanguage(const std::string& code) { return tarnivo::i18n::SetLanguage(code); }

emscripten::val PageTexts() {
  emscripten::val texts = emscripten::val::object();
  for (const PageText& t : kPageTexts) texts.set(t.key, std::string(tarnivo::i18n::Tr(t.text)));
  return texts;
}

// Whether bytes from a file the player chose are a save the game can load; only such a
// file replaces the stored save.
bool SaveValid(const emscripten::val& bytes) {
  const std::vector<std::uint8_t> file = emscripten::convertJSArrayToNumberVector<std::uint8_t>(bytes);
  const std::string_view text(reinterpret_cast<const char*>(file.data()), file.size());
  return tarnivo::ParseSave(text, tarnivo::PlayerState{}).has_value();
}

double UntilNextWake() { return TheGame() ? TheGame()->platform.UntilNextWake() : -1; }

// Where a timer's count of ticks is kept (a double), or 0; the measurements read it.
std::uintptr_t TickCounter(const std::string& form, const std::string& timer) {
  return TheGame() ? reinterpret_cast<std::uintptr_t>(TheGame()->platform.TickCounter(form, timer)) : 0;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void tv_start() {
  auto& game = TheGame();
  game = std::make_unique<Game>();
  game->platform.Attach(game->app.Rt());
  game->app.Start();
}

EMSCRIPTEN_KEEPALIVE void tv_frame() {
  if (TheGame()) TheGame()->platform.Frame();
}
EMSCRIPTEN_KEEPALIVE void tv_click(int id) {
  if (TheGame()) TheGame()->platform.Click(id);
}
EMSCRIPTEN_KEEPALIVE void tv_text(int id, const char* text) {
  if (TheGame()) TheGame()->platform.Text(id, text);
}
EMSCRIPTEN_KEEPALIVE void tv_key(int id, int virtual_key) {
  if (TheGame()) TheGame()->platform.Key(id, virtual_key);
}
EMSCRIPTEN_KEEPALIVE void tv_focus(int id) {
  if (TheGame()) TheGame()->platform.Focus(id);
}
// how: 0 on, 1 back, 2 to the first control, 3 to the last (coming from the page's buttons).
EMSCRIPTEN_KEEPALIVE void tv_tab(int form_id, int how) {
  if (TheGame()) TheGame()->platform.Tab(form_id, static_cast<tarnivo::ui::WebPlatform::TabMove>(how));
}
EMSCRIPTEN_KEEPALIVE void tv_close(int form_id) {
  if (TheGame()) TheGame()->platform.Close(form_id);
}

}  // extern "C"

EMSCRIPTEN_BINDINGS(tarnivo_page) {
  emscripten::function("languages", &Languages);
  emscripten::function("setLanguage", &SetLanguage);
  emscripten::function("pageTexts", &PageTexts);
  emscripten::function("saveValid", &SaveValid);
  emscripten::function("untilNextWake", &UntilNextWake);
  emscripten::function("tickCounter", &TickCounter);
}
