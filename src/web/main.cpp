// The game in the browser: the page calls these from its event handlers and its frame loop
// (page/tarnivo.js). Each call may wait in a box, so the page makes them with Asyncify's
// async calls and makes no other call until one has returned.
#include <emscripten.h>

#include <memory>
#include <string>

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

// The page's own texts, in the game's language: its buttons and what it says. page.js
// reads them by their place in this list.
constexpr const char* kPageTexts[] = {
    N_("セーブを書き出す"),
    N_("セーブを読み込む"),
    N_("ゲームを終了しました。ページを再読み込みすると、もう一度遊べます。"),
    N_("このファイルはセーブデータではありません"),
    N_("セーブを読み込みました。ロードを押してください"),
    N_("はい"),
    N_("いいえ"),
    N_("キャンセル"),
    N_("セーブデータがありません"),
    N_("セーブに失敗しました"),
};

}  // namespace

extern "C" {

// The languages this build knows, space-separated, "ja" first.
EMSCRIPTEN_KEEPALIVE const char* tv_languages() {
  static std::string list;
  list.clear();
  for (const auto& l : tarnivo::i18n::Languages()) list += (list.empty() ? "" : " ") + l;
  return list.c_str();
}

// The page's text number n in the chosen language, or null past the last.
EMSCRIPTEN_KEEPALIVE const char* tv_page_text(int n) {
  if (n < 0 || n >= static_cast<int>(std::size(kPageTexts))) return nullptr;
  return tarnivo::i18n::Tr(kPageTexts[n]);
}

EMSCRIPTEN_KEEPALIVE int tv_set_language(const char* code) { return tarnivo::i18n::SetLanguage(code) ? 1 : 0; }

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
EMSCRIPTEN_KEEPALIVE void tv_tab(int form_id, int backwards) {
  if (TheGame()) TheGame()->platform.Tab(form_id, backwards != 0);
}
EMSCRIPTEN_KEEPALIVE void tv_close(int form_id) {
  if (TheGame()) TheGame()->platform.Close(form_id);
}
// Whether bytes from a file the player chose are a save the game can load; only such a
// file replaces the stored save.
EMSCRIPTEN_KEEPALIVE int tv_save_valid(const char* bytes, int size) {
  if (size < 0) return 0;
  const std::string_view file(bytes, static_cast<std::size_t>(size));
  return tarnivo::ParseSave(file, tarnivo::PlayerState{}).has_value() ? 1 : 0;
}

// Where a timer's count of ticks is kept (a double), or 0; the measurements read it.
EMSCRIPTEN_KEEPALIVE const double* tv_tick_counter(const char* form, const char* timer) {
  return TheGame() ? TheGame()->platform.TickCounter(form, timer) : nullptr;
}

}  // extern "C"
