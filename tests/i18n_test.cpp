// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
// The game in English: its texts are those of po/en.po, its save line is the Japanese
// game's, and no Japanese reaches a control or a box but the words a player types.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "game/gems/gems_form.h"
#include "game/hell/hell_form.h"
#include "game/main/main_form.h"
#include "game/settings/settings_form.h"
#include "game/shop/shop_form.h"
#include "game/tictactoe/tictactoe_form.h"
#include "i18n/i18n.h"
#include "support/harness.h"
#include "support/places.h"

namespace tarnivo::testing {
namespace {

std::string Unquote(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 1 < s.size()) {
      ++i;
      out += s[i] == 'n' ? '\n' : s[i] == 'r' ? '\r' : s[i] == 't' ? '\t' : s[i];
    } else {
      out += s[i];
    }
  }
  return out;
}

// msgid to msgstr, as msgfmt reads them (a text may go on over quoted lines).
std::map<std::string, std::string> ReadPo(const std::string& path) {
  std::map<std::string, std::string> po;
  std::ifstream in(path);
  std::string line, id, str, *field = nullptr;
  const std::regex entry(R"re(^(msgid|msgstr) "(.*)"$)re");
  const std::regex more(R"re(^"(.*)"$)re");
  std::smatch m;
  auto flush = [&] {
    if (!id.empty()) po[id] = str;
    id.clear();
    str.clear();
    field = nullptr;
  };
  while (std::getline(in, line)) {
    if (std::regex_match(line, m, entry)) {
      if (m[1] == "msgid") {
        flush();
        field = &id;
      } else {
        field = &str;
      }
      *field = Unquote(m[2]);
    } else if (field != nullptr && std::regex_match(line, m, more)) {
      *field += Unquote(m[1]);
    }
  }
  flush();
  return po;
}

const std::map<std::string, std::string>& EnPo() {
  static const auto kPo = ReadPo(TARNIVO_SOURCE_DIR "/po/en.po");
  return kPo;
}

std::string En(const std::string& ja) {
  const auto it = EnPo().find(ja);
  if (it == EnPo().end()) {
    ADD_FAILURE() << "no entry in en.po for " << ja;
    return {};
  }
  return it->second;
}

// Kana, CJK punctuation and ideographs, full-width forms (the ideographic space, which
// shows as a space, is not counted).
bool HasJapanese(const std::string& s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    char32_t cp = b;
    std::size_t n = 1;
    if (b >= 0xF0) {
      cp = b & 0x07U, n = 4;
    } else if (b >= 0xE0) {
      cp = b & 0x0FU, n = 3;
    } else if (b >= 0xC0) {
      cp = b & 0x1FU, n = 2;
    }
    for (std::size_t k = 1; k < n && i + k < s.size(); ++k)
      cp = cp << 6 | (static_cast<unsigned char>(s[i + k]) & 0x3FU);
    i += n;
    if ((cp >= 0x3001 && cp <= 0x30FF) || (cp >= 0x3400 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
        (cp >= 0xFF01 && cp <= 0xFFEF)) {
      return true;
    }
  }
  return false;
}

// The hidden command's words stay as the player types them, in every language.
std::string WithoutTypedWords(std::string s) {
  for (const std::string w : {"星門", "下右上左下右上左QZ"}) {
    for (std::size_t at; (at = s.find(w)) != std::string::npos;) s.erase(at, w.size());
  }
  return s;
}

class InLanguage : public ::testing::Test {
 protected:
  ~InLanguage() override { i18n::SetLanguage("ja"); }
};

TEST_F(InLanguage, OnlyAShippedLanguageIsTakenAndJapaneseLooksNothingUp) {
  for (const char* code : {"fr", "", "EN", "en_US", "ja_JP"}) {
    EXPECT_FALSE(i18n::SetLanguage(code)) << code;
    EXPECT_EQ(i18n::Language(), "ja") << code;
  }
  EXPECT_STREQ(i18n::Tr("セーブしました"), "セーブしました");
  ASSERT_TRUE(i18n::SetLanguage("en"));
  EXPECT_STREQ(i18n::Tr("セーブしました"), "Saved");
  EXPECT_STREQ(i18n::Tr("not a msgid"), "not a msgid");
  // Back to Japanese, with LANGUAGE still naming English.
  ASSERT_TRUE(i18n::SetLanguage("ja"));
  EXPECT_STREQ(i18n::Tr("セーブしました"), "セーブしました");
}

TEST(Fill, PutsPiecesInTurnAndLeavesTheirOwnBracesAlone) {
  EXPECT_EQ(i18n::Fill("「{}」の勝ち!!", {"{}"}), "「{}」の勝ち!!");
  EXPECT_EQ(i18n::Fill("{} and {}", {"a"}), "a and {}");
  EXPECT_EQ(i18n::Fill("no hole", {"a"}), "no hole");
  // A translation picks an offered piece by number; a number beyond them stays as written.
  EXPECT_EQ(i18n::Fill("{2}'s turn", {"", "○"}), "○'s turn");
  EXPECT_EQ(i18n::Fill("{2} after {1}, then {}", {"a", "b"}), "b after a, then a");
  EXPECT_EQ(i18n::Fill("Three {7}s, {3}", {"a", "b"}), "Three {7}s, {3}");
}

// A bet on the middle row that wins, a colour bought in the shop, a save and END.
struct PlayedRun {
  std::vector<std::string> messages;
  std::string result, reel_range, save_line;
};

PlayedRun Play(const char* lang) {
  EXPECT_TRUE(i18n::SetLanguage(lang));
  Game g;
  g.StartToMain();
  g.Click(g.Ui<MainForm>().bet);
  g.Click(g.Ui<MainForm>().start);
  for (int i = 0; i < 9; ++i) g.platform.randoms.push_back((3 - 0.5) / 7);
  g.Advance(1);
  for (ui::Control& stop : g.Ui<MainForm>().stops) g.Click(stop);
  PlayedRun r;
  r.result = g.Ui<MainForm>().result.Caption();
  g.Click(g.Ui<MainForm>().shop);
  r.reel_range = g.Ui<ShopForm>().reel_range.Caption();
  g.Click(g.Ui<ShopForm>().ticks[0]);
  g.Click(g.Ui<ShopForm>().purchase);
  g.Click(g.Ui<ShopForm>().leave);
  g.Click(g.Ui<MainForm>().save);
  r.save_line = g.slot.Content().value_or("");
  g.Click(g.Ui<MainForm>().end);
  EXPECT_TRUE(g.Ended());
  r.messages = g.TakeMessages();
  return r;
}

TEST_F(InLanguage, ASpinAPurchaseAndASaveReadAsEnPoSaysAndSaveTheSameLine) {
  const PlayedRun ja = Play("ja");
  const PlayedRun en = Play("en");
  ASSERT_FALSE(ja.save_line.empty());
  EXPECT_EQ(en.save_line, ja.save_line);
  EXPECT_EQ(ja.result, "当たり!!");
  EXPECT_EQ(en.result, En(ja.result));
  EXPECT_EQ(en.reel_range, i18n::Fill(En("1～{}"), {"7"}));
  const std::vector<std::string> ja_expected = {"購入を完了しました", "セーブしました"};
  ASSERT_EQ(ja.messages.size(), 3U);
  ASSERT_EQ(en.messages.size(), 3U);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(ja.messages[i], ja_expected[i]);
    EXPECT_EQ(en.messages[i], En(ja.messages[i]));
  }
  // END's summary is composed around the amount in yen: grouped in English only.
  EXPECT_EQ(ja.messages[2], "実際の場合、日本円で約6840000円獲得しています。おめでとう!!");
  EXPECT_EQ(en.messages[2], "In real money you would have won about 6,840,000 yen. Congratulations!!");
}

// English says what was lost as an amount, grouped; a name left empty is the player's mark.
// (The Japanese texts keep the minus sign and the empty name: the other suites.)
TEST_F(InLanguage, EnglishSaysTheAmountLostAndAMarkForANameNotGiven) {
  ASSERT_TRUE(i18n::SetLanguage("en"));
  {
    Game g;
    g.StartToMain();
    MainForm& main = g.Ui<MainForm>();
    g.S().Money = -7900;
    g.Click(main.bet);
    g.Click(main.start);
    for (const int n : {1, 4, 2, 2, 5, 3, 3, 6, 1}) g.platform.randoms.push_back((n - 0.5) / 7);  // a miss
    g.Advance(1);
    for (ui::Control& stop : main.stops) g.Click(stop);
    EXPECT_EQ(g.TakeMessages(),
              std::vector<std::string>{"In real money you would have lost about 1,440,000 yen. Be careful."});
  }
  {
    Game g;
    g.StartToMain();
    g.S().Money = -1646500;
    g.Click(g.Ui<MainForm>().end);
    EXPECT_EQ(g.TakeMessages(),
              std::vector<std::string>{"In real money you would have lost about 148,905,000 yen. Be careful."});
  }
  Game g;
  g.Start();
  TicTacToeForm& board = g.Ui<TicTacToeForm>();
  board.form.Show();
  auto play = [&](std::size_t k) { g.Click(board.cells[k - 1]); };
  play(1);
  EXPECT_EQ(board.turn.Caption(), "×'s turn");
  play(4);
  EXPECT_EQ(board.turn.Caption(), "○'s turn");
  play(2);
  play(5);
  play(3);
  EXPECT_EQ(g.TakeMessages(), std::vector<std::string>{"○ wins!!"});
  g.Click(board.clear);
  g.platform.answers = {"Aki", ""};
  g.Click(board.name_one_button);
  g.Click(board.name_two_button);
  play(9);
  play(1);
  EXPECT_EQ(board.turn.Caption(), "Aki's turn");
  for (const std::size_t k : {8, 4, 5, 7}) play(k);  // × 1-4-7
  EXPECT_EQ(g.TakeMessages(), std::vector<std::string>{"× wins!!"});
  g.platform.randoms.push_back(0.9);
  g.Click(board.lots);  // player 2 starts
  EXPECT_EQ(board.turn.Caption(), "× goes first");
}

// Every form, and play on each screen that shows texts made at run time.
TEST_F(InLanguage, NoJapaneseReachesAnyControlOrBoxButTheTypedWords) {
  ASSERT_TRUE(i18n::SetLanguage("en"));
  Game g;
  g.StartToMain();
  g.S().Money = 2000000;
  for (const Place n : Places()) g.app.Rt().Run([&g, n] { g.app.Form(n); });
  std::vector<std::string> seen;
  auto look = [&] {
    for (const Place n : Places()) {
      seen.push_back(g.F(n).Caption());
      for (const ui::Control& c : g.F(n).Controls()) {
        seen.push_back(c.Caption());
        seen.push_back(c.AccessibleName());
      }
    }
  };
  look();
  // Main screen: bets past the limit, a losing spin, the intro, a load without a file.
  for (int i = 0; i < 9; ++i) g.Click(g.Ui<MainForm>().bet);
  g.Click(g.Ui<MainForm>().start);
  g.Advance(5);
  for (ui::Control& stop : g.Ui<MainForm>().stops) g.Click(stop);
  g.Click(g.Ui<MainForm>().intro_button);
  look();
  g.Click(g.Ui<MainForm>().intro_button);
  g.Click(g.Ui<MainForm>().load);
  // Shop: nothing ticked, then every colour, every upgrade, both hints, the side game.
  g.Click(g.Ui<MainForm>().shop);
  g.Click(g.Ui<ShopForm>().purchase);
  for (ui::Control& box : g.Ui<ShopForm>().ticks) g.Click(box);
  g.Click(g.Ui<ShopForm>().purchase);
  ShopForm& shop = g.Ui<ShopForm>();
  for (ui::Control* b :
       {&shop.bet_limits[0], &shop.bet_limits[1], &shop.bet_limits[2], &shop.bet_limits[3], &shop.reel_plus,
        &shop.hint_buys[0], &shop.hint_buys[1], &shop.hint_reveals[0], &shop.hint_reveals[1], &shop.tictactoe}) {
    g.Click(*b);
  }
  look();
  // Noughts and crosses, named, played to a win for ○ and on to the hell level.
  g.Click(g.Ui<ShopForm>().settings);
  g.Click(g.Ui<SettingsForm>().tictactoe);
  g.platform.answers = {"Ann", "Bob"};
  g.Click(g.Ui<TicTacToeForm>().name_one_button);
  g.Click(g.Ui<TicTacToeForm>().name_two_button);
  g.Click(g.Ui<TicTacToeForm>().lots);
  look();
  for (int k : {1, 4, 2, 5, 3}) g.Click(g.Ui<TicTacToeForm>().cells[static_cast<std::size_t>(k - 1)]);
  look();
  g.Click(g.Ui<TicTacToeForm>().end);
  g.Click(g.Ui<HellForm>().start);
  g.Advance(3);
  g.Click(g.Ui<HellForm>().stop);
  g.Click(g.Ui<HellForm>().back);
  // Exploration: searches until stones turn up, then polishing.
  g.app.Rt().Run([&g] {
    g.F(Place::Main).Hide();
    g.F(Place::Gems).Show();
  });
  for (int i = 0; i < 40; ++i) g.Click(g.Ui<GemsForm>().search);
  for (int i = 0; i < 12; ++i) {
    if (g.app.Rt().Clickable(g.Ui<GemsForm>().polish[0])) g.Click(g.Ui<GemsForm>().polish[0]);
  }
  g.Click(g.Ui<GemsForm>().explain);
  look();
  // END when the save fails: the failure and the question, answered いいえ.
  g.app.Rt().Run([&g] {
    g.F(Place::Gems).Hide();
    g.F(Place::Main).Show();
  });
  g.slot.SetFailWrites(true);
  g.Click(g.Ui<MainForm>().end);
  ASSERT_FALSE(g.Ended());
  EXPECT_EQ(g.platform.messages.back(), En("セーブせずに終了しますか？"));
  for (const std::string& m : g.platform.messages) seen.push_back(m);
  for (const std::string& p : g.platform.prompts) seen.push_back(p);
  ASSERT_GT(g.platform.messages.size(), 10U);
  for (const std::string& text : seen) EXPECT_FALSE(HasJapanese(WithoutTypedWords(text))) << text;
}

}  // namespace
}  // namespace tarnivo::testing
