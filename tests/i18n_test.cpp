// The game in English: its texts are those of po/en.po, its save line is the Japanese
// game's, and no Japanese reaches a control or a box but the words a player types.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "form_numbers.h"
#include "harness.h"
#include "i18n/i18n.h"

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
  g.Click(1, "Command5");
  g.Click(1, "Command1");
  for (int i = 0; i < 9; ++i) g.platform.randoms.push_back((3 - 0.5) / 7);
  g.Advance(1);
  for (const char* stop : {"Command2", "Command3", "Command4"}) g.Click(1, stop);
  PlayedRun r;
  r.result = g.Caption(1, "Label4");
  g.Click(1, "Command8");
  r.reel_range = g.Caption(2, "Label14");
  g.Click(2, "Check1");
  g.Click(2, "Command1");
  g.Click(2, "Command2");
  g.Click(1, "Command12");
  r.save_line = g.slot.Content().value_or("");
  g.Click(1, "Command7");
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
    g.S().Money = -7900;
    g.Click(1, "Command5");
    g.Click(1, "Command1");
    for (const int n : {1, 4, 2, 2, 5, 3, 3, 6, 1}) g.platform.randoms.push_back((n - 0.5) / 7);  // a miss
    g.Advance(1);
    for (const char* stop : {"Command2", "Command3", "Command4"}) g.Click(1, stop);
    EXPECT_EQ(g.TakeMessages(),
              std::vector<std::string>{"In real money you would have lost about 1,440,000 yen. Be careful."});
  }
  {
    Game g;
    g.StartToMain();
    g.S().Money = -1646500;
    g.Click(1, "Command7");
    EXPECT_EQ(g.TakeMessages(),
              std::vector<std::string>{"In real money you would have lost about 148,905,000 yen. Be careful."});
  }
  Game g;
  g.Start();
  g.F(5).Show();
  auto play = [&g](int k) { g.Click(5, "Label" + std::to_string(k)); };
  play(1);
  EXPECT_EQ(g.Caption(5, "Label13"), "×'s turn");
  play(4);
  EXPECT_EQ(g.Caption(5, "Label13"), "○'s turn");
  play(2);
  play(5);
  play(3);
  EXPECT_EQ(g.TakeMessages(), std::vector<std::string>{"○ wins!!"});
  g.Click(5, "Command1");  // 消去
  g.platform.answers = {"Aki", ""};
  g.Click(5, "Command4");
  g.Click(5, "Command5");
  play(9);
  play(1);
  EXPECT_EQ(g.Caption(5, "Label13"), "Aki's turn");
  for (const int k : {8, 4, 5, 7}) play(k);  // × 1-4-7
  EXPECT_EQ(g.TakeMessages(), std::vector<std::string>{"× wins!!"});
  g.platform.randoms.push_back(0.9);
  g.Click(5, "Command3");  // 順番決め: player 2
  EXPECT_EQ(g.Caption(5, "Label13"), "× goes first");
}

// Every form, and play on each screen that shows texts made at run time.
TEST_F(InLanguage, NoJapaneseReachesAnyControlOrBoxButTheTypedWords) {
  ASSERT_TRUE(i18n::SetLanguage("en"));
  Game g;
  g.StartToMain();
  g.S().Money = 2000000;
  for (const int n : FormNumbers()) g.app.Rt().Run([&g, n] { g.app.Form(n); });
  std::vector<std::string> seen;
  auto look = [&] {
    for (const int n : FormNumbers()) {
      seen.push_back(g.F(n).Caption());
      for (const ui::Control& c : g.F(n).Controls()) {
        seen.push_back(c.Caption());
        seen.push_back(c.AccessibleName());
      }
    }
  };
  look();
  // Main screen: bets past the limit, a losing spin, the intro, a load without a file.
  for (int i = 0; i < 9; ++i) g.Click(1, "Command5");
  g.Click(1, "Command1");
  g.Advance(5);
  for (const char* stop : {"Command2", "Command3", "Command4"}) g.Click(1, stop);
  g.Click(1, "Command10");
  look();
  g.Click(1, "Command10");
  g.Click(1, "Command18");
  // Shop: nothing ticked, then every colour, every upgrade, both hints, the side game.
  g.Click(1, "Command8");
  g.Click(2, "Command1");
  for (int k = 1; k <= 7; ++k) g.Click(2, "Check" + std::to_string(k));
  g.Click(2, "Command1");
  for (const char* b : {"Command8", "Command9", "Command10", "Command11", "Command13", "Command4", "Command5",
                        "Command6", "Command7", "Command12"}) {
    g.Click(2, b);
  }
  look();
  // Noughts and crosses, named, played to a win for ○ and on to the hell level.
  g.Click(2, "Command3");
  g.Click(3, "Command16");
  g.platform.answers = {"Ann", "Bob"};
  g.Click(5, "Command4");
  g.Click(5, "Command5");
  g.Click(5, "Command3");
  look();
  for (int k : {1, 4, 2, 5, 3}) g.Click(5, "Label" + std::to_string(k));
  look();
  g.Click(5, "Command2");
  g.Click(8, "Command2");
  g.Advance(3);
  g.Click(8, "Command3");
  g.Click(8, "Command1");
  // Exploration: searches until stones turn up, then polishing.
  g.app.Rt().Run([&g] {
    g.F(1).Hide();
    g.F(9).Show();
  });
  for (int i = 0; i < 40; ++i) g.Click(9, "Command9");
  for (int i = 0; i < 12; ++i) {
    if (g.app.Rt().Clickable(g.C(9, "Command7", 0))) g.Click(9, "Command7", 0);
  }
  g.Click(9, "Command6");
  look();
  // END when the save fails: the failure and the question, answered いいえ.
  g.app.Rt().Run([&g] {
    g.F(9).Hide();
    g.F(1).Show();
  });
  g.slot.SetFailWrites(true);
  g.Click(1, "Command7");
  ASSERT_FALSE(g.Ended());
  EXPECT_EQ(g.platform.messages.back(), En("セーブせずに終了しますか？"));
  for (const std::string& m : g.platform.messages) seen.push_back(m);
  for (const std::string& p : g.platform.prompts) seen.push_back(p);
  ASSERT_GT(g.platform.messages.size(), 10U);
  for (const std::string& text : seen) EXPECT_FALSE(HasJapanese(WithoutTypedWords(text))) << text;
}

}  // namespace
}  // namespace tarnivo::testing
