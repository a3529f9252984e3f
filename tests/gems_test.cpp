// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
// The gem exploration screen: searches, polishing with its level-ups, completion, the
// question box and the exit.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/gems/gems_form.h"
#include "game/gems/gems_screen.h"
#include "game/main/main_form.h"
#include "support/harness.h"
#include "support/probe.h"

namespace tarnivo::testing {
namespace {

using Messages = std::vector<std::string>;

// Each test gets a fresh Game from gtest's per-test fixture, already started by the constructor.
// The helpers act through button clicks and hand back the messages those clicks produced, so a
// test checks what a player would see. Gems are numbered 0 to 4 in the order ruby, sapphire,
// emerald, sugilite, amethyst, as in the levels given to Open.
class GemsTest : public ::testing::Test {
 protected:
  GemsTest() { g.Start(); }

  // Opens the screen as the main screen's 旅に出る does (the first show runs Load).
  void Open(std::int32_t money, std::array<std::int16_t, 5> levels = {}) {
    // Money and levels have to be stored before Show, because Load builds the columns from them. A
    // level written later leaves the open screen as it was.
    g.S().Money = money;
    PlayerState& s = g.S();
    s.RubyLevel = levels[0];
    s.SapphireLevel = levels[1];
    s.EmeraldLevel = levels[2];
    s.SugiliteLevel = levels[3];
    s.AmethystLevel = levels[4];
    g.F(Place::Main).Hide();
    g.F(Place::Gems).Show();
    G().ShowPoints();
  }
  GemsScreen& G() { return g.app.Get<GemsScreen>(); }
  // A search whose draw Int(r × 100 + 1) gives n.
  Messages Search(int n) {
    // The half keeps the product clear of a whole number, so rounding cannot land on a neighbour:
    // n = 10 gives 0.095, then 9.5 + 1 = 10.5, cut to 10. Draws are taken from the queue in the
    // order pushed, so a search that is refused leaves its draw behind for the next one.
    g.platform.randoms.push_back((n - 0.5) / 100.0);
    g.Click(g.Ui<GemsForm>().search);
    return g.TakeMessages();
  }
  // Queues no draw. The tenth polish of a level-0 stone takes one, so the test has to push it
  // first.
  Messages Polish(int gem) {
    g.Click(U().polish[static_cast<std::size_t>(gem)]);
    return g.TakeMessages();
  }
  GemsForm& U() { return g.Ui<GemsForm>(); }
  bool StageShown(int gem, int level) {
    return U().stages[static_cast<std::size_t>(gem)][static_cast<std::size_t>(level)].Visible();
  }
  // Stage labels shown in the column, lowest first.
  std::vector<int> StagesShown(int gem) {
    std::vector<int> out;
    for (int l = 0; l <= 5; ++l) {
      if (StageShown(gem, l)) out.push_back(l);
    }
    return out;
  }
  // Counts the bars without saying which they are; their order is checked in
  // NinePolishesRaiseTheBarsBottomUp.
  int BarsShown(int gem) {
    int n = 0;
    for (const ui::Control& bar : U().bars[static_cast<std::size_t>(gem)]) n += bar.Visible() ? 1 : 0;
    return n;
  }
  bool PolishShown(int gem) { return U().polish[static_cast<std::size_t>(gem)].Visible(); }
  bool StatusShown(int gem) { return g.Ui<GemsForm>().status[gem].Visible(); }
  // A finished gem keeps its status, has lost its polish button, shows stage 5 alone and has its
  // star. The name label is not part of this and is checked separately.
  bool Finished(int gem) {
    return StatusShown(gem) && !PolishShown(gem) && StagesShown(gem) == std::vector<int>{5} &&
           g.Ui<GemsForm>().stars[gem].Visible();
  }
  // Polishes a found stone nine times by button (Money must cover them).
  void NinePolishes(int gem) {
    // Nine polishes cost 18000 and stop one short of the level change, which the tenth brings.
    // Their messages are taken and dropped, so the next TakeMessages holds only what follows.
    for (int i = 0; i < 9; ++i) Polish(gem);
  }

  Game g;
};

// --- Search ---

struct SearchCase {
  // Becomes part of the gtest name, so it must be unique in the suite and made of letters and
  // digits.
  const char* label;
  int number;
  bool ruby_complete;
  Messages messages;
  int opens;  // gem whose column the search opens, -1 none
};

class GemsSearchTest : public GemsTest, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(GemsSearchTest, TheNumberDecidesWhatIsFound) {
  const SearchCase& c = GetParam();
  Open(80000, {static_cast<std::int16_t>(c.ruby_complete ? 5 : 0), 0, 0, 0, 0});
  EXPECT_EQ(Search(c.number), c.messages);
  // The 1000 is charged whatever the number brings, even for nothing or a silent hit; 79000 then
  // shows as 790pt.
  EXPECT_EQ(g.S().Money, 79000);
  EXPECT_EQ(g.Ui<GemsForm>().points.Caption(), "790pt");
  EXPECT_EQ(g.S().RubyLevel, c.ruby_complete ? 5 : 0);
  // With opens at -1 no gem matches, so the loop demands that the columns stay closed. The
  // complete ruby is left out of that check because its column stays on show; Finished covers it
  // below.
  for (int gem = 0; gem < 5; ++gem) {
    if (gem == c.opens) {
      EXPECT_TRUE(PolishShown(gem) && StatusShown(gem)) << gem;
      EXPECT_EQ(StagesShown(gem), std::vector<int>{0}) << gem;
      EXPECT_EQ(Probe::GemFound(G())[static_cast<std::size_t>(gem)], 1);
    } else if (!(gem == 0 && c.ruby_complete)) {
      EXPECT_FALSE(StatusShown(gem)) << gem;
      EXPECT_TRUE(StagesShown(gem).empty()) << gem;
    }
  }
  if (c.ruby_complete) {
    EXPECT_TRUE(Finished(0));
  }
}

const Messages kFound = {"石ころを見つけた！"};
const Messages kNothing = {"何もありませんでした"};

INSTANTIATE_TEST_SUITE_P(
    Numbers, GemsSearchTest,
    ::testing::Values(SearchCase{"Ruby10", 10, false, kFound, 0}, SearchCase{"Ruby20", 20, false, kFound, 0},
                      SearchCase{"Sapphire11", 11, false, kFound, 1}, SearchCase{"Emerald66", 66, false, kFound, 2},
                      SearchCase{"Emerald55", 55, false, kFound, 2}, SearchCase{"Sugilite28", 28, false, kFound, 3},
                      SearchCase{"Sugilite44", 44, false, kFound, 3}, SearchCase{"Amethyst52", 52, false, kFound, 4},
                      SearchCase{"Amethyst90", 90, false, kFound, 4}, SearchCase{"Nothing1", 1, false, kNothing, -1},
                      SearchCase{"Nothing12", 12, false, kNothing, -1},
                      SearchCase{"Nothing100", 100, false, kNothing, -1},
                      // A finished gem: its first number finds nothing, the others hit it silently.
                      SearchCase{"CompleteRuby10", 10, true, kNothing, -1},
                      SearchCase{"CompleteRuby20", 20, true, {}, -1},
                      SearchCase{"CompleteRubySapphire11", 11, true, kFound, 1}),
    [](const auto& info) { return std::string(info.param.label); });

struct MoneyCase {
  std::int32_t money;
  bool runs;
  // A point is 100 of money, rounded and not cut: 999 is 9.99 and shows as 10pt.
  const char* points;  // Label14 afterwards
};

class GemsSearchMoneyTest : public GemsTest, public ::testing::WithParamInterface<MoneyCase> {};

TEST_P(GemsSearchMoneyTest, ASearchNeedsAThousand) {
  Open(GetParam().money);
  if (GetParam().runs) {
    EXPECT_EQ(Search(1), kNothing);
    EXPECT_EQ(g.S().Money, GetParam().money - 1000);
  } else {
    EXPECT_EQ(Search(1), Messages{"お金が足りません"});
    EXPECT_EQ(g.S().Money, GetParam().money);
    // Search queued one draw and the refusal came before any was taken, so it is still there.
    EXPECT_EQ(g.platform.randoms.size(), 1U);  // nothing drawn
  }
  EXPECT_EQ(g.Ui<GemsForm>().points.Caption(), GetParam().points);
}

INSTANTIATE_TEST_SUITE_P(Money, GemsSearchMoneyTest,
                         ::testing::Values(MoneyCase{1000, true, "0pt"}, MoneyCase{999, false, "10pt"},
                                           MoneyCase{-5000, false, "-50pt"}));

TEST_F(GemsTest, AllFiveCompleteRefusesTheSearchWithoutCharging) {
  Open(0, {5, 5, 5, 5, 5});
  // With no money at all the message is still the one for a complete set, so that check comes
  // before the one for money.
  EXPECT_EQ(Search(1), Messages{"コンプリートしてます"});
  EXPECT_EQ(g.S().Money, 0);
}

TEST_F(GemsTest, LoadRebuildsTheColumnsFromTheSavedLevels) {
  Open(80000, {2, 5, 0, 4, 1});
  EXPECT_EQ(g.Ui<GemsForm>().points.Caption(), "800pt");
  EXPECT_TRUE(PolishShown(0) && StatusShown(0));
  EXPECT_EQ(StagesShown(0), std::vector<int>{2});
  EXPECT_EQ(g.Ui<GemsForm>().stages[0][2].Caption(), "Lv.2 原石");
  EXPECT_TRUE(Finished(1));
  EXPECT_TRUE(g.Ui<GemsForm>().names[1].Visible());
  // A stored 0 loads as a closed column, so a stone found but not yet raised to level 1 is not
  // restored as found.
  EXPECT_FALSE(StatusShown(2));
  EXPECT_FALSE(PolishShown(2));
  EXPECT_EQ(StagesShown(3), std::vector<int>{4});
  EXPECT_EQ(StagesShown(4), std::vector<int>{1});
  EXPECT_FALSE(g.Ui<GemsForm>().complete.Visible());
  // A restored gem is found: a hit on it is a polish.
  EXPECT_EQ(Search(10), Messages{"Lv.2 原石の研磨度が上がった！"});
  EXPECT_EQ(BarsShown(0), 1);
}

// Levels outside 0..5 come only from an edited save; they are kept as stored until the
// gem is found again. Only level 5 is complete.
TEST_F(GemsTest, LevelsOutsideTheRangeShowAsClosedAndAreFoundAsStones) {
  Open(80000, {-3, 9, 0, 0, 0});
  EXPECT_FALSE(StatusShown(0));
  EXPECT_TRUE(StagesShown(0).empty());
  EXPECT_FALSE(StatusShown(1));
  EXPECT_TRUE(StagesShown(1).empty());
  EXPECT_FALSE(Finished(1));
  EXPECT_EQ(g.S().RubyLevel, -3);
  EXPECT_EQ(g.S().SapphireLevel, 9);
  // The closed gems are found as ordinary level-0 stones and polish as one, by their
  // first number and by their others alike.
  EXPECT_EQ(Search(10), kFound);
  // Finding the gem overwrites the stored -3 with 0; until then the odd value stays in the state.
  EXPECT_EQ(g.S().RubyLevel, 0);
  EXPECT_EQ(StagesShown(0), std::vector<int>{0});
  EXPECT_EQ(Search(21), kFound);
  EXPECT_EQ(g.S().SapphireLevel, 0);
  EXPECT_EQ(StagesShown(1), std::vector<int>{0});
  EXPECT_EQ(Polish(0), Messages{"石ころの研磨度が上がった！"});
  // With the polish above these make nine, so the next one is the tenth and takes the 0.7 as its
  // stone draw.
  for (int i = 0; i < 8; ++i) Polish(0);
  g.platform.randoms.push_back(0.7);
  EXPECT_EQ(Polish(0), (Messages{"なにかの原石のようだ", "状態変化"}));
  EXPECT_EQ(StagesShown(0), std::vector<int>{1});
}

TEST_F(GemsTest, LevelsAboveFiveDoNotCompleteTheSet) {
  // 5 and above are mixed on purpose, up to the largest 16-bit value: a test for "at least 5"
  // would take this set as complete.
  Open(80000, {5, 7, 5, 32767, 6});
  EXPECT_EQ(Search(1), kNothing);  // charged: the set is not complete
  EXPECT_EQ(g.S().Money, 79000);
  EXPECT_EQ(Search(66), kNothing);  // a complete gem's first number finds nothing
  g.Click(g.Ui<GemsForm>().exit);
  EXPECT_FALSE(g.Ui<GemsForm>().complete.Visible());
}

// --- Polishing ---

TEST_F(GemsTest, APolishNeedsTwoThousand) {
  // The search takes 1000 and leaves 1999, one short of a polish. The refusal must neither charge
  // nor raise a bar; exactly 2000 is then enough.
  Open(2999);
  Search(66);
  ASSERT_EQ(g.S().Money, 1999);
  EXPECT_EQ(Polish(2), Messages{"お金が足りません"});
  EXPECT_EQ(g.S().Money, 1999);
  EXPECT_EQ(BarsShown(2), 0);
  g.S().Money = 2000;
  EXPECT_EQ(Polish(2), Messages{"石ころの研磨度が上がった！"});
  EXPECT_EQ(g.S().Money, 0);
  EXPECT_EQ(g.Ui<GemsForm>().points.Caption(), "0pt");
}

TEST_F(GemsTest, NinePolishesRaiseTheBarsBottomUp) {
  Open(80000);
  Search(28);
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(Polish(3), Messages{"石ころの研磨度が上がった！"});
    // After polish i the bars 0 to i show and the rest do not. The ninth lights bar 8, and bar 9
    // stays dark.
    for (int b = 0; b < 10; ++b) EXPECT_EQ(g.Ui<GemsForm>().bars[3][b].Visible(), b <= i) << i << " " << b;
  }
  EXPECT_EQ(g.S().Money, 80000 - 1000 - 9 * 2000);
}

struct DrawCase {
  const char* label;
  // The raw draw, not a search number. The two cases sit on either side of the limit: 0.49 is only
  // a stone, 0.5 already a gem.
  double r;
  Messages messages;
  bool rough;
};

class GemsStoneDrawTest : public GemsTest, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(GemsStoneDrawTest, TheTenthPolishOfAStoneDrawsStoneOrGem) {
  const DrawCase& c = GetParam();
  Open(80000);
  Search(11);
  NinePolishes(1);
  // Taken after the search and the nine polishes, so the difference counts only the tenth: the
  // stone draw reseeds exactly once.
  const int reseeds = g.platform.Reseeds();
  g.platform.randoms.push_back(c.r);
  EXPECT_EQ(Polish(1), c.messages);
  EXPECT_EQ(g.platform.Reseeds(), reseeds + 1);
  // Bars, polish count and stored draw go back to 0 in both outcomes, otherwise the next round on
  // this gem would start part way.
  EXPECT_EQ(BarsShown(1), 0);
  EXPECT_EQ(Probe::PolishCount(G())[1], 0);
  EXPECT_EQ(Probe::StoneDraw(G()), 0);
  if (c.rough) {
    EXPECT_EQ(g.S().SapphireLevel, 1);
    EXPECT_EQ(StagesShown(1), std::vector<int>{1});
    EXPECT_EQ(g.Ui<GemsForm>().stages[1][1].Caption(), "Lv.1 原石");
    EXPECT_TRUE(PolishShown(1) && StatusShown(1));
    EXPECT_EQ(Polish(1), Messages{"Lv.1 原石の研磨度が上がった！"});
  } else {
    EXPECT_EQ(g.S().SapphireLevel, 0);
    EXPECT_EQ(Probe::GemFound(G())[1], 0);
    EXPECT_FALSE(PolishShown(1) || StatusShown(1));
    EXPECT_TRUE(StagesShown(1).empty());
    // 51 is another of the sapphire's numbers. Had the found mark stayed set, this hit would count
    // as a polish instead of a find.
    EXPECT_EQ(Search(51), kFound);  // the column can be found again
  }
}

INSTANTIATE_TEST_SUITE_P(Draws, GemsStoneDrawTest,
                         ::testing::Values(DrawCase{"OnlyAStone", 0.49, {"ただの石ころのようだ"}, false},
                                           DrawCase{"RoughGem", 0.5, {"なにかの原石のようだ", "状態変化"}, true}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(GemsTest, ASearchHitOnANinthPolishMakesTheDrawWithoutThePolishCharge) {
  Open(80000);
  Search(10);
  NinePolishes(0);
  const std::int32_t before = g.S().Money;
  // The order matters: the click draws the search number first and the stone draw second. Search
  // is not used here because it pushes its number last, behind a draw queued before it.
  g.platform.randoms.push_back((30 - 0.5) / 100.0);  // the search number
  g.platform.randoms.push_back(0.99);                // the stone draw
  g.Click(g.Ui<GemsForm>().search);
  EXPECT_EQ(g.TakeMessages(), (Messages{"なにかの原石のようだ", "状態変化"}));
  // Only the search's 1000 is taken; the polish it causes does not add its 2000.
  EXPECT_EQ(g.S().Money, before - 1000);
  EXPECT_EQ(g.Ui<GemsForm>().stages[0][1].Caption(), "Lｖ.1 原石");  // the ruby's own spelling
  EXPECT_EQ(StagesShown(0), std::vector<int>{1});
}

TEST_F(GemsTest, GradeUpsAndTheFinishedGem) {
  Open(200000, {0, 0, 3, 0, 0});
  NinePolishes(2);
  // No draw is queued, since only a level-0 stone is decided by chance; from level 1 the tenth
  // polish raises the gem by one.
  EXPECT_EQ(Polish(2), Messages{"状態変化"});
  EXPECT_EQ(StagesShown(2), std::vector<int>{4});
  EXPECT_EQ(g.S().EmeraldLevel, 4);
  NinePolishes(2);
  // Nine bars are the most that show: the tenth polish finishes the gem and clears them in the
  // same step.
  EXPECT_EQ(BarsShown(2), 9);
  EXPECT_EQ(Polish(2), Messages{"完成した"});
  EXPECT_EQ(g.S().EmeraldLevel, 5);
  EXPECT_TRUE(Finished(2));
  EXPECT_TRUE(g.Ui<GemsForm>().names[2].Visible());
  EXPECT_EQ(BarsShown(2), 0);
  // The top bar never showed; a finished gem's other numbers leave it alone.
  EXPECT_FALSE(g.Ui<GemsForm>().bars[2][9].Visible());
  EXPECT_EQ(Search(77), Messages{});
  EXPECT_EQ(g.S().EmeraldLevel, 5);
}

// A load leaves the open screen as it was, so a column can lag behind its level.
TEST_F(GemsTest, AColumnOutOfStepWithALoadedLevelStillShowsOneStage) {
  Open(200000, {2, 0, 0, 0, 0});
  // The column still shows stage 2 while the level says 4. The step to 5 must hide the label
  // really shown, not just the one for level 4, or two stages would remain.
  g.S().RubyLevel = 4;
  NinePolishes(0);
  EXPECT_EQ(Polish(0), Messages{"完成した"});
  EXPECT_TRUE(Finished(0));
}

TEST_F(GemsTest, AnotherGemLevelsUpAsUsualAfterAStoneWasOnlyAStone) {
  Open(200000, {0, 2, 0, 0, 0});
  Search(10);
  NinePolishes(0);
  // 0.1 ends the ruby as only a stone. That result must not carry over to the sapphire, whose
  // tenth polish goes from 2 to 3 without a draw.
  g.platform.randoms.push_back(0.1);
  EXPECT_EQ(Polish(0), Messages{"ただの石ころのようだ"});
  NinePolishes(1);
  EXPECT_EQ(Polish(1), Messages{"状態変化"});
  EXPECT_EQ(StagesShown(1), std::vector<int>{3});
}

// --- Completion and exit ---

TEST_F(GemsTest, CompletingTheSetOpensTheWayToTheHellLevelAfterTheNextExit) {
  Open(1234567, {5, 5, 5, 5, 4});
  NinePolishes(4);
  EXPECT_EQ(Polish(4), Messages{"完成した"});
  EXPECT_EQ(Search(52), Messages{"コンプリートしてます"});
  // Finishing the last gem does not show the label by itself; the exit does.
  EXPECT_FALSE(g.Ui<GemsForm>().complete.Visible());

  g.Click(g.Ui<GemsForm>().exit);
  EXPECT_FALSE(g.F(Place::Gems).Visible());
  EXPECT_TRUE(g.F(Place::Main).Visible());
  // Ten polishes take 20000 from 1234567. The refused search above took nothing, or this would be
  // 1000 less.
  EXPECT_EQ(g.Ui<MainForm>().money.Caption(), "$1,214,567");
  EXPECT_TRUE(g.Ui<GemsForm>().complete.Visible());

  // Shows the screen again without Open, which would write money and levels anew; the label set at
  // the exit has to survive the second show.
  g.F(Place::Main).Hide();
  g.F(Place::Gems).Show();
  g.Click(g.Ui<GemsForm>().complete);
  EXPECT_TRUE(g.F(Place::Main).Visible());
  EXPECT_FALSE(g.F(Place::Gems).Visible());
  EXPECT_TRUE(g.F(Place::Hell).Visible());
}

// The hell level left open behind the main screen, entered again: it comes to the front.
TEST_F(GemsTest, TheHellLevelEnteredAgainLiesOverTheMainScreen) {
  Open(80000, {5, 5, 5, 5, 5});
  g.Click(g.Ui<GemsForm>().exit);
  // The first round opens the hell level; in the second it is already visible, so showing it alone
  // would not prove that it comes to the front.
  for (int entry = 0; entry < 2; ++entry) {
    g.Click(g.Ui<MainForm>().travel);  // 旅に出る
    g.Click(g.Ui<GemsForm>().complete);
    EXPECT_EQ(g.platform.Front(), &g.F(Place::Hell)) << "entry " << entry;
    EXPECT_TRUE(g.F(Place::Main).Visible());
  }
}

TEST_F(GemsTest, ExitWithAnIncompleteSetKeepsTheLabelHidden) {
  Open(-5000, {5, 5, 5, 5, 0});
  EXPECT_EQ(g.Ui<GemsForm>().points.Caption(), "-50pt");
  g.Click(g.Ui<GemsForm>().exit);
  // The minus sign stands after the dollar sign, and the thousands are still grouped.
  EXPECT_EQ(g.Ui<MainForm>().money.Caption(), "$-5,000");
  EXPECT_FALSE(g.Ui<GemsForm>().complete.Visible());
}

TEST_F(GemsTest, LoadDoesNotShowTheCompletionLabel) {
  // Load rebuilds five finished columns from the levels, yet the label waits for an exit, as it
  // does after the last polish.
  Open(0, {5, 5, 5, 5, 5});
  for (int gem = 0; gem < 5; ++gem) EXPECT_TRUE(Finished(gem)) << gem;
  EXPECT_FALSE(g.Ui<GemsForm>().complete.Visible());
}

// --- Question box ---

struct Question {
  const char* label;
  std::string typed;
  // The hidden box whose text the question takes, or nullptr: unchanged.
  ui::Control& (*result_box)(GemsForm&);
};

class GemsQuestionTest : public GemsTest, public ::testing::WithParamInterface<Question> {};

TEST_P(GemsQuestionTest, OnlyTheWholeTextMatches) {
  const Question& q = GetParam();
  Open(80000);
  g.Type(g.Ui<GemsForm>().question, q.typed);
  // On a match the question box takes over the hidden box's text; otherwise the typed text must
  // stay untouched. The expected text is read from the form, so this test does not depend on its
  // wording.
  EXPECT_EQ(g.Ui<GemsForm>().question.Text(), q.result_box ? q.result_box(g.Ui<GemsForm>()).Text() : q.typed);
  EXPECT_TRUE(g.TakeMessages().empty());
}

// The near misses each differ in one way: a half-width mark, a line break at the end, text before
// or text after. The boxes are picked by functions because no form exists yet when the cases are
// listed.
INSTANTIATE_TEST_SUITE_P(
    Phrases, GemsQuestionTest,
    ::testing::Values(Question{"Explain", "説明求む", [](GemsForm& u) -> ui::Control& { return u.explanation; }},
                      Question{"GemList", "宝石何があるの？", [](GemsForm& u) -> ui::Control& { return u.gem_list; }},
                      Question{"HalfWidthQuestionMark", "宝石何があるの?", nullptr},
                      Question{"Hello", "こんにちは", [](GemsForm& u) -> ui::Control& { return u.sigh; }},
                      Question{"HelloWithLineBreak", "こんにちは\r\n", nullptr},
                      Question{"HelloAfterText", "あこんにちは", nullptr},
                      Question{"HelloAndMore", "こんにちはー", nullptr}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(GemsTest, IsThisGameFunAnswersNoAHundredTimes) {
  Open(80000);
  g.Type(g.Ui<GemsForm>().question, "このゲーム面白いの？");
  const Messages m = g.TakeMessages();
  ASSERT_EQ(m.size(), 100U);
  EXPECT_EQ(m.front(), "いいえ　(あと100回)");
  // Message i carries 100 - i, so the count runs from 100 down to 1 and never shows 0.
  EXPECT_EQ(m[1], "いいえ　(あと99回)");
  EXPECT_EQ(m.back(), "いいえ　(あと1回)");
  EXPECT_EQ(g.Ui<GemsForm>().question.Text(), "このゲーム面白いの？");
}

TEST_F(GemsTest, TheFixedTextsEndEveryLineInCrLf) {
  Open(80000);
  g.Click(g.Ui<GemsForm>().explain);
  const std::string& t = g.Ui<GemsForm>().question.Text();
  // rfind with position 0 can match only at the start, so this is a starts-with test.
  EXPECT_EQ(t.rfind("ボタン説明\r\n　\r\n探索\r\n", 0), 0U);
  EXPECT_TRUE(t.ends_with("20pt($2000)\r\n使います。\r\n"));
  // The blank line before 研磨 holds an ordinary space, while the one before 探索 holds a full-width
  // one. Both are compared byte for byte, so evening them out breaks the test.
  EXPECT_NE(t.find("10ｐｔ（$1000）\r\n使います。\r\n \r\n研磨\r\n"), std::string::npos);
  EXPECT_EQ(g.Ui<GemsForm>().gem_list.Text(),
            "ルビー\r\n　\r\nサファイア\r\n　\r\nエメラルド\r\n　\r\nスギライト\r\n　\r\nアメシスト\r\n");
  EXPECT_EQ(g.Ui<GemsForm>().sigh.Text(), "アッ....ア\r\nア....ア、\r\nアアッ...\r\n");
}

}  // namespace
}  // namespace tarnivo::testing
