// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
// セーブ: the line written, saving mid-spin, and a slot that refuses the write.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "game/main/main_form.h"
#include "game/main/main_screen.h"
#include "state/save_codec.h"
#include "support/economy_helpers.h"

namespace tarnivo::testing {
namespace {

using Msgs = std::vector<std::string>;
// The second of the 23 fields is Money. The comparisons cover the whole content, including the CR
// LF at its end.
const std::string kFreshLine = "0,80000,0,0,7,0,0,0,0,0,0,0,0,0,100,0,0,0,0,0,0,0,0\r\n";

class SaveTest : public ::testing::Test {
 protected:
  // Each test gets its own fixture object and so a new g; no slot content or state carries over
  // from another test.
  void SetUp() override { InMain(g); }
  Game g;
};

TEST_F(SaveTest, RightAfterTheStartWritesTheFreshLine) {
  g.Click(g.Ui<MainForm>().save);
  EXPECT_EQ(g.slot.Content(), kFreshLine);
  EXPECT_EQ(g.TakeMessages(), Msgs{"セーブしました"});
}

TEST_F(SaveTest, SavingTwiceLeavesTheSecondSaveAlone) {
  g.Click(g.Ui<MainForm>().save);
  // Set directly in the state, without play. The exact match below shows that the sign is written
  // and that the second line replaces the first instead of following it.
  g.S().Money = -8000;
  g.Click(g.Ui<MainForm>().save);
  EXPECT_EQ(g.slot.Content(), "0,-8000,0,0,7,0,0,0,0,0,0,0,0,0,100,0,0,0,0,0,0,0,0\r\n");
}

TEST_F(SaveTest, SavingShowsTheLoadButtonAgain) {
  // Gives the load button something to read that this run did not write. The successful load then
  // hides the button, which is the state the save has to undo.
  g.slot.SetContent(kFreshLine);
  g.Click(g.Ui<MainForm>().load);
  // Without this precondition the last check would pass even if saving left the button alone.
  ASSERT_FALSE(g.Ui<MainForm>().load.Visible());
  g.Click(g.Ui<MainForm>().save);
  EXPECT_TRUE(g.Ui<MainForm>().load.Visible());
}

// Two bet clicks cost 200 when the spin starts, so 80000 becomes 79800, and the 14th field holds
// the bet of 2. The save must neither give the stake back nor stop the spin.
TEST_F(SaveTest, DuringASpinStoresTheRunningBetWithItsStakeTaken) {
  g.Click(g.Ui<MainForm>().bet);
  g.Click(g.Ui<MainForm>().bet);
  g.Click(g.Ui<MainForm>().start);
  g.Advance(5);
  // Confirms that the reels still turn after 5 ms; otherwise the save below would not be one made
  // during a spin.
  ASSERT_TRUE(g.Ui<MainForm>().reel_timers[0].Enabled());
  g.Click(g.Ui<MainForm>().save);
  EXPECT_EQ(g.slot.Content(), "0,79800,0,0,7,0,0,0,0,0,0,0,0,2,100,0,0,0,0,0,0,0,0\r\n");
  EXPECT_TRUE(g.Ui<MainForm>().reel_timers[0].Enabled());  // the reels go on
  EXPECT_TRUE(g.Ui<MainForm>().stops[0].Visible());
}

TEST_F(SaveTest, AFailedWriteIsReportedAndTheOldFileKept) {
  g.slot.SetContent(std::string("earlier"));
  // Hidden beforehand because a save that works shows the button again; if it stays hidden, the
  // refused write was not treated as a success.
  g.Ui<MainForm>().load.SetVisible(false);
  g.slot.SetFailWrites(true);
  g.Click(g.Ui<MainForm>().save);
  EXPECT_EQ(g.TakeMessages(), Msgs{"セーブに失敗しました"});
  EXPECT_EQ(g.slot.Content(), "earlier");
  EXPECT_FALSE(g.Ui<MainForm>().load.Visible());
}

// A save nobody asked for (logout, a signal, the display lost) replaces only a file this
// run loaded or wrote, or none: a fresh game never overwrites an earlier save.
using Unasked = MainScreen::UnaskedSave;
// Both lines differ from what a fresh game writes, so an overwrite would show in the comparison.
const std::string kEarlier = "3,123456,0,1,9,2,0,0,0,0,0,0,0,0,200,1,0,0,0,0,0,0,0\r\n";
const std::string kOtherGame = "0,5,0,0,7,0,0,0,0,0,0,0,0,0,100,0,0,0,0,0,0,0,0\r\n";

struct UnaskedCase {
  const char* name;
  std::optional<std::string> file;  // on disk at the start
  bool unreadable;
  // A plain function pointer is enough: the lambdas below capture nothing and get the Game as an
  // argument.
  void (*play)(Game&);  // what this run does before the session ends
  Unasked outcome;
};
void PrintTo(const UnaskedCase& c, std::ostream* os) { *os << c.name; }

class UnaskedSaveTest : public ::testing::TestWithParam<UnaskedCase> {};

TEST_P(UnaskedSaveTest, ReplacesOnlyAFileOfThisRun) {
  const UnaskedCase& c = GetParam();
  Game g;
  g.slot.SetContent(c.file);
  g.slot.SetUnreadable(c.unreadable);
  c.play(g);
  // Taken after play, which may itself save or swap the file. This is the content a refusal must
  // leave as it is.
  const std::optional<std::string> before = g.slot.Content();
  // No case has this amount in its file, so a save that happens cannot be confused with content
  // already there: in AfterASaveSaves the slot still says 80000 at this point.
  g.S().Money = 4242;
  // Drops the boxes play caused, so the last check sees only those of SaveForLogout.
  g.TakeMessages();
  EXPECT_EQ(g.app.Nav().Get<MainScreen>().SaveForLogout(), c.outcome);
  if (c.outcome == Unasked::Saved) {
    // Encoded from the state instead of a literal, since the other fields vary by case, for
    // instance after loading kEarlier.
    EXPECT_EQ(g.slot.Content(), EncodeSave(g.S()));
    // The save must write the running state out, not read the file back into it.
    EXPECT_EQ(g.S().Money, 4242);
  } else {
    EXPECT_EQ(g.slot.Content(), before);
  }
  EXPECT_TRUE(g.TakeMessages().empty());  // no box either way: nobody is there to answer it
}

// The outcome depends on how the run relates to the file. With kEarlier on disk, a fresh game must
// keep it, while a game that loaded it may replace it. With no file, the main screen saves but the
// title has nothing to save.
INSTANTIATE_TEST_SUITE_P(Cases, UnaskedSaveTest,
                         ::testing::Values(UnaskedCase{"NoFileSaves", std::nullopt, false, InMain, Unasked::Saved},
                                           UnaskedCase{"AFreshGameKeepsAnEarlierSave", kEarlier, false, InMain,
                                                       Unasked::KeptOthers},
                                           UnaskedCase{"ARefusedLoadKeepsTheFile", std::string("3,1,2\r\n"), false,
                                                       [](Game& g) {
                                                         InMain(g);
                                                         // The line has three fields instead of 23 and is
                                                         // refused. Pressing load is not enough to make the
                                                         // file this run's own; the load has to succeed.
                                                         g.Click(g.Ui<MainForm>().load);
                                                       },
                                                       Unasked::KeptOthers},
                                           UnaskedCase{"AnUnreadableFileIsKept", kEarlier, true,
                                                       [](Game& g) {
                                                         InMain(g);
                                                         // The content would be a good save, but it cannot be
                                                         // read, so this load does not make the file this
                                                         // run's own either.
                                                         g.Click(g.Ui<MainForm>().load);
                                                       },
                                                       Unasked::KeptOthers},
                                           UnaskedCase{"AfterALoadSaves", kEarlier, false,
                                                       [](Game& g) {
                                                         InMain(g);
                                                         g.Click(g.Ui<MainForm>().load);
                                                         g.S().Money = 80000;
                                                       },
                                                       Unasked::Saved},
                                           UnaskedCase{"AfterASaveSaves", kEarlier, false,
                                                       [](Game& g) {
                                                         InMain(g);
                                                         // A save the player asks for replaces the earlier
                                                         // file outright, and from then on the file counts as
                                                         // this run's own.
                                                         g.Click(g.Ui<MainForm>().save);
                                                       },
                                                       Unasked::Saved},
                                           // Another game on the same folder saved after this one: its save stays.
                                           UnaskedCase{"AFileAnotherGameWroteSinceIsKept", kEarlier, false,
                                                       [](Game& g) {
                                                         InMain(g);
                                                         g.Click(g.Ui<MainForm>().load);
                                                         // The load made the file this run's own, but the
                                                         // content is no longer what was loaded, so that
                                                         // claim has lapsed and the other game's line must
                                                         // survive.
                                                         g.slot.SetContent(kOtherGame);
                                                       },
                                                       Unasked::KeptOthers},
                                           UnaskedCase{"OnTheTitleNothingIsSaved", std::nullopt, false,
                                                       [](Game& g) { g.Start(); }, Unasked::NotNeeded}),
                         [](const ::testing::TestParamInfo<UnaskedCase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace tarnivo::testing
