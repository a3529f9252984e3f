// セーブ: the line written, saving mid-spin, a slot that refuses the write, and the
// file on disk.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <string>
#include <vector>

#include "economy_helpers.h"
#include "state/disk_save_slot.h"
#include "state/save_codec.h"

namespace tarnivo::testing {
namespace {

using Msgs = std::vector<std::string>;
const std::string kFreshLine = "0,80000,0,0,7,0,0,0,0,0,0,0,0,0,100,0,0,0,0,0,0,0,0\r\n";

class SaveTest : public ::testing::Test {
 protected:
  void SetUp() override { InMain(g); }
  Game g;
};

TEST_F(SaveTest, RightAfterTheStartWritesTheFreshLine) {
  g.Click(1, "Command12");
  EXPECT_EQ(g.slot.Content(), kFreshLine);
  EXPECT_EQ(g.TakeMessages(), Msgs{"セーブしました"});
}

TEST_F(SaveTest, SavingTwiceLeavesTheSecondSaveAlone) {
  g.Click(1, "Command12");
  g.S().Money = -8000;
  g.Click(1, "Command12");
  EXPECT_EQ(g.slot.Content(), "0,-8000,0,0,7,0,0,0,0,0,0,0,0,0,100,0,0,0,0,0,0,0,0\r\n");
}

TEST_F(SaveTest, SavingShowsTheLoadButtonAgain) {
  g.slot.SetContent(kFreshLine);
  g.Click(1, "Command18");
  ASSERT_FALSE(g.Shown(1, "Command18"));
  g.Click(1, "Command12");
  EXPECT_TRUE(g.Shown(1, "Command18"));
}

TEST_F(SaveTest, DuringASpinStoresTheRunningBetWithItsStakeTaken) {
  g.Click(1, "Command5");
  g.Click(1, "Command5");
  g.Click(1, "Command1");
  g.Advance(5);
  ASSERT_TRUE(g.C(1, "Timer1").Enabled());
  g.Click(1, "Command12");
  EXPECT_EQ(g.slot.Content(), "0,79800,0,0,7,0,0,0,0,0,0,0,0,2,100,0,0,0,0,0,0,0,0\r\n");
  EXPECT_TRUE(g.C(1, "Timer1").Enabled());  // the reels go on
  EXPECT_TRUE(g.Shown(1, "Command2"));
}

TEST_F(SaveTest, AFailedWriteIsReportedAndTheOldFileKept) {
  g.slot.SetContent(std::string("earlier"));
  g.C(1, "Command18").SetVisible(false);
  g.slot.SetFailWrites(true);
  g.Click(1, "Command12");
  EXPECT_EQ(g.TakeMessages(), Msgs{"セーブに失敗しました"});
  EXPECT_EQ(g.slot.Content(), "earlier");
  EXPECT_FALSE(g.Shown(1, "Command18"));
}

// The real slot, in a directory of its own.
class DiskSaveTest : public ::testing::Test {
 protected:
  std::string PathOf(const char* name) { return QDir(dir.path()).filePath(name).toStdString(); }
  static std::string ReadAll(const std::string& path) {
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly)) return "<unreadable>";
    return f.readAll().toStdString();
  }
  QTemporaryDir dir;
};

TEST_F(DiskSaveTest, ASaveReplacesAnExistingFileWhole) {
  const std::string path = PathOf(kSaveFileName);
  {
    QFile f(QString::fromStdString(path));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(std::string(600, 'x').c_str());
  }
  DiskSaveSlot slot(path);
  ASSERT_TRUE(slot.Write(kFreshLine));
  EXPECT_EQ(ReadAll(path), kFreshLine);
  EXPECT_TRUE(slot.Exists());
  EXPECT_EQ(slot.Read(kSaveFileMaxBytes), kFreshLine);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);  // no temporary left
}

TEST_F(DiskSaveTest, ADirectoryInTheFilesPlaceFailsCleanly) {
  const std::string path = PathOf(kSaveFileName);
  ASSERT_TRUE(QDir(dir.path()).mkdir(kSaveFileName));
  DiskSaveSlot slot(path);
  EXPECT_FALSE(slot.Exists());
  EXPECT_FALSE(slot.Write(kFreshLine));
  EXPECT_FALSE(slot.Read(kSaveFileMaxBytes));
  EXPECT_TRUE(QFileInfo(QString::fromStdString(path)).isDir());
}

TEST_F(DiskSaveTest, AFileOverTheLimitIsNotRead) {
  const std::string path = PathOf(kSaveFileName);
  DiskSaveSlot slot(path);
  ASSERT_TRUE(slot.Write(std::string(kSaveFileMaxBytes + 1, '\n')));
  EXPECT_FALSE(slot.Read(kSaveFileMaxBytes));
  ASSERT_TRUE(slot.Write(std::string(kSaveFileMaxBytes, '\n')));
  EXPECT_TRUE(slot.Read(kSaveFileMaxBytes));
}

}  // namespace
}  // namespace tarnivo::testing
