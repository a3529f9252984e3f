// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
// F1: the help from every form, in the player's language, with the rules as the game
// plays them; never while a box is open.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/help/help.h"
#include "game/main/main_form.h"
#include "i18n/i18n.h"
#include "support/harness.h"
#include "ui/keys.h"

namespace tarnivo::testing {
namespace {

struct HelpCase {
  const char* language;
  std::vector<const char*> says;  // the rules, the keys and the save, in its words
};

class HelpTest : public ::testing::TestWithParam<HelpCase> {
 protected:
  HelpTest() { i18n::SetLanguage(GetParam().language); }
  ~HelpTest() override { i18n::SetLanguage("ja"); }
};

TEST_P(HelpTest, F1OnEveryFormOpensTheHelpInThePlayersLanguage) {
  Game g;
  g.StartToMain();
  g.app.SetHelpFacts({.version = "1.2.3", .save_file = "/home/player/SaveDate.txt"});
  for (const FormEntry& e : FormTable()) {
    g.F(e.place).Show();
    const std::size_t before = g.platform.helps.size();
    // Wherever the focus is, or with none on the form.
    g.Key(ui::kKeyF1);
    ASSERT_EQ(g.platform.helps.size(), before + 1) << "F1 on " << e.id;
  }
  const ui::HelpText& help = g.platform.helps.back();
  for (const char* said : GetParam().says) EXPECT_NE(help.body.find(said), std::string::npos) << said;
  EXPECT_NE(help.body.find("/home/player/SaveDate.txt"), std::string::npos);
  EXPECT_NE(help.about.find("1.2.3"), std::string::npos);
  if (std::string(GetParam().language) != "ja") {
    // Kana, CJK punctuation and ideographs (U+3000 to U+9FFF) start with the bytes E3 to E9.
    const std::string all = help.title + help.body + help.about + help.about_button + help.close_button;
    const auto japanese = std::find_if(all.begin(), all.end(), [](char c) {
      const auto b = static_cast<unsigned char>(c);
      return b >= 0xE3 && b <= 0xE9;
    });
    EXPECT_EQ(japanese, all.end()) << all.substr(static_cast<std::size_t>(japanese - all.begin()));
  }
  EXPECT_TRUE(g.TakeMessages().empty());
}

INSTANTIATE_TEST_SUITE_P(Languages, HelpTest,
                         ::testing::Values(HelpCase{"ja",
                                                    {"$80,000", "× そろった数字 × 2", "× 7", "30 秒間のフィーバー",
                                                     "$-8,000 以下ではずれる", "1.5 秒ごとに $1,000", "← ↓ →",
                                                     "B でベット", "F1", "SaveDate.txt", "--save-dir"}},
                                           HelpCase{"en",
                                                    {"$80,000", "× that number × 2", "× 7", "thirty-second fever",
                                                     "$-8,000 or less", "$1,000 comes every 1.5 seconds", "← ↓ →",
                                                     "B bets", "F1", "SaveDate.txt", "--save-dir"}}),
                         [](const auto& info) { return std::string(info.param.language); });

TEST(HelpKey, WaitsWhileABoxIsOpenAndAfterTheEnd) {
  Game g;
  g.StartToMain();
  bool delivered = true;
  g.platform.on_message = [&](const std::string&) { delivered = g.app.Rt().UserKey(ui::kKeyF1); };
  g.Click(g.Ui<MainForm>().save);  // セーブ: its box is open
  EXPECT_FALSE(delivered);
  g.platform.on_message = nullptr;
  g.Click(g.Ui<MainForm>().end);
  ASSERT_TRUE(g.Ended());
  EXPECT_FALSE(g.app.Rt().UserKey(ui::kKeyF1));
  EXPECT_TRUE(g.platform.helps.empty());
}

}  // namespace
}  // namespace tarnivo::testing
