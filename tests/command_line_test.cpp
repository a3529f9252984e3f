// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
// The command line as a table, and the save folder each way of starting chooses.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/save_location.h"
#include "i18n/i18n.h"

namespace tarnivo {
namespace {

// Checks two steps of starting the game: arguments become a CommandLine, and Options become the
// place of the save file. The first is a table of arguments with the decision expected for each.
// The second builds its Options by hand, without the parser, and passes them through LocateSave to
// a FolderSaveSlot in a temporary folder. The environment and the i18n language belong to the
// whole process, so that fixture sets them before each test and sets them again after it.
struct Case {
  std::vector<const char*> args;
  // False both for a refusal and for a request that is answered at once, such as --help; exit_code
  // tells them apart, 2 for the first and 0 for the second.
  bool run;
  int exit_code;
  // The folder, save_dir and language are compared only when run is true. Rows that do not start
  // the game carry kCwd and empty texts as fillers.
  SaveFolder folder;
  std::string save_dir;
  std::string language;
  std::string err_line;  // the first line on stderr, when refused
};

// GoogleTest finds this by argument-dependent lookup and prints the arguments with a failing row,
// where it would otherwise dump the bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) {
  for (const char* a : c.args) *os << a << ' ';
}

class ParseCommandLineTest : public ::testing::TestWithParam<Case> {};

TEST_P(ParseCommandLineTest, Decides) {
  const Case& c = GetParam();
  // The program name goes first, as in argv, so an empty row still gives a list of one entry.
  QStringList args{"tarnivo"};
  for (const char* a : c.args) args << QString::fromUtf8(a);
  // The answers in English, the language of the table's texts.
  const CommandLine cl = ParseCommandLine(args, "en");
  EXPECT_EQ(cl.run, c.run);
  EXPECT_EQ(cl.exit_code, c.exit_code);
  // A row with run false and exit code 0 gets no check beyond the two above; the tests below look
  // at the texts of --help and --version.
  if (c.run) {
    EXPECT_EQ(cl.options.save_folder, c.folder);
    EXPECT_EQ(cl.options.save_dir, c.save_dir);
    EXPECT_EQ(cl.options.language, c.language);
    EXPECT_EQ(cl.out, "");
    EXPECT_EQ(cl.err, "");
  } else if (c.exit_code == 2) {
    // One line saying what is wrong, then the usage; nothing on stdout.
    EXPECT_EQ(cl.err.substr(0, cl.err.find('\n')), c.err_line);
    // The newline at the start of the searched text makes sure the usage begins on a line of its
    // own, after the error line.
    EXPECT_NE(cl.err.find("\nUsage: tarnivo [options]\n"), std::string::npos) << cl.err;
    EXPECT_EQ(cl.out, "");
  }
}

constexpr auto kCwd = SaveFolder::CurrentDirectory;
constexpr auto kGiven = SaveFolder::Given;
constexpr auto kUser = SaveFolder::UserData;

// Rows without --lang expect "en" because the test passes that as the fallback; --lang=ja shows
// the option winning over it. An unknown option is named without its dashes ('bogus'), while a
// missing value names the option as typed ('--lang' or '-platform').
INSTANTIATE_TEST_SUITE_P(
    Table, ParseCommandLineTest,
    ::testing::Values(
        Case{{}, true, 0, kCwd, "", "en", ""}, Case{{"--save-dir", "saves"}, true, 0, kGiven, "saves", "en", ""},
        Case{{"--save-dir=/tmp/a b"}, true, 0, kGiven, "/tmp/a b", "en", ""},
        Case{{"--user-data"}, true, 0, kUser, "", "en", ""},
        Case{{"--lang", "en", "--user-data"}, true, 0, kUser, "", "en", ""},
        Case{{"--lang=ja"}, true, 0, kCwd, "", "ja", ""}, Case{{"--help"}, false, 0, kCwd, "", "", ""},
        Case{{"-h"}, false, 0, kCwd, "", "", ""}, Case{{"--version"}, false, 0, kCwd, "", "", ""},
        Case{{"--bogus"}, false, 2, kCwd, "", "", "tarnivo: Unknown option 'bogus'."},
        Case{{"-x"}, false, 2, kCwd, "", "", "tarnivo: Unknown option 'x'."},
        Case{{"--save-dir"}, false, 2, kCwd, "", "", "tarnivo: Missing value after '--save-dir'."},
        Case{{"--lang"}, false, 2, kCwd, "", "", "tarnivo: Missing value after '--lang'."},
        Case{{"--save-dir="}, false, 2, kCwd, "", "", "tarnivo: --save-dir needs a folder."},
        Case{{"--save-dir", "a", "--user-data"},
             false,
             2,
             kCwd,
             "",
             "",
             "tarnivo: --save-dir and --user-data cannot be used together."},
        Case{{"--save-dir", "a", "--save-dir", "b"},
             false,
             2,
             kCwd,
             "",
             "",
             "tarnivo: --save-dir given more than once."},
        Case{{"--lang", "fr"}, false, 2, kCwd, "", "", "tarnivo: Unknown language 'fr' (one of: ja, en)."},
        Case{{"--lang", "JA"}, false, 2, kCwd, "", "", "tarnivo: Unknown language 'JA' (one of: ja, en)."},
        Case{{"saves"}, false, 2, kCwd, "", "", "tarnivo: Unexpected argument 'saves'."},
        // Qt's own options, for QApplication: with one dash or two, a value apart.
        Case{{"-platform", "offscreen", "-style", "fusion"}, true, 0, kCwd, "", "en", ""},
        Case{{"--platform", "offscreen", "-reverse"}, true, 0, kCwd, "", "en", ""},
        Case{{"-platform"}, false, 2, kCwd, "", "", "tarnivo: Missing value after '-platform'."},
        Case{{"--version=2"}, false, 2, kCwd, "", "", "tarnivo: '--version' takes no value."},
        // A bad option wins over --help: the run is refused, not answered.
        Case{{"--help", "--bogus"}, false, 2, kCwd, "", "", "tarnivo: Unknown option 'bogus'."}));

TEST(CommandLineTest, HelpListsEveryOptionOnStdout) {
  const CommandLine cl = ParseCommandLine({"tarnivo", "--help"}, "en");
  EXPECT_EQ(cl.err, "");
  for (const char* o : {"--help", "--version", "--save-dir <DIR>", "--user-data", "--lang <LANG>"})
    EXPECT_NE(cl.out.find(o), std::string::npos) << o << " missing from\n" << cl.out;
}

TEST(CommandLineTest, VersionIsTheProjectVersion) {
  // TARNIVO_VERSION is a string literal that the compiler joins to its neighbours. Passing "ja"
  // here shows that the line is the same under a Japanese fallback.
  EXPECT_EQ(ParseCommandLine({"tarnivo", "--version"}, "ja").out, "tarnivo " TARNIVO_VERSION "\n");
}

// The slot's file in each way of starting, on a scratch XDG_DATA_HOME.
class SaveLocationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tmp.isValid());
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied before setenv below, which may invalidate the pointer from getenv. had_data_home
    // keeps a variable that was unset apart from one set to an empty text, so TearDown can restore
    // either.
    if (old) old_data_home = old;
    had_data_home = old != nullptr;
    // The data folder is only named here, not made; the user data tests rely on its absence.
    setenv("XDG_DATA_HOME", Dir("data").c_str(), 1);
    ASSERT_TRUE(i18n::SetLanguage("en"));  // the messages below are the English ones
  }
  void TearDown() override {
    i18n::SetLanguage("ja");
    if (had_data_home)
      setenv("XDG_DATA_HOME", old_data_home.c_str(), 1);
    else
      unsetenv("XDG_DATA_HOME");
  }
  std::string Dir(const char* name) const { return tmp.filePath(QString::fromUtf8(name)).toStdString(); }
  static Options With(SaveFolder f, std::string dir = {}) {
    Options o;
    o.save_folder = f;
    o.save_dir = std::move(dir);
    return o;
  }

  // GoogleTest builds a new fixture for each test, so each starts with an empty folder, which is
  // removed with its contents when the fixture goes.
  QTemporaryDir tmp;
  std::string old_data_home;
  bool had_data_home = false;
};

TEST_F(SaveLocationTest, WithoutOptionsTheSlotIsInTheCurrentDirectory) {
  const SaveLocationResult r = LocateSave(With(SaveFolder::CurrentDirectory));
  ASSERT_FALSE(r.error);
  // The path is relative, so it follows the working directory. Nothing is written here, which
  // keeps the test from leaving a save where it was run.
  EXPECT_EQ(FolderSaveSlot(r.location).Path(), "SaveDate.txt");
}

TEST_F(SaveLocationTest, AGivenFolderHoldsTheSlot) {
  // LocateSave refuses a given folder that does not exist, so it has to be made first.
  ASSERT_TRUE(QDir().mkpath(QString::fromStdString(Dir("saves"))));
  const SaveLocationResult r = LocateSave(With(SaveFolder::Given, Dir("saves")));
  ASSERT_FALSE(r.error);
  FolderSaveSlot slot(r.location);
  EXPECT_EQ(slot.Path(), Dir("saves/SaveDate.txt"));
  ASSERT_TRUE(slot.Write("line\r\n"));
  EXPECT_TRUE(QFile::exists(QString::fromStdString(Dir("saves/SaveDate.txt"))));
}

TEST_F(SaveLocationTest, AGivenFolderMustExistAndBeAFolder) {
  EXPECT_EQ(LocateSave(With(SaveFolder::Given, Dir("nowhere"))).error,
            "tarnivo: --save-dir '" + Dir("nowhere") + "': no such folder.");
  // Opening for writing creates an empty file: a path that exists but is no folder, which must get
  // a different message from a missing one.
  QFile file(QString::fromStdString(Dir("file")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  EXPECT_EQ(LocateSave(With(SaveFolder::Given, Dir("file"))).error,
            "tarnivo: --save-dir '" + Dir("file") + "': not a folder.");
}

TEST_F(SaveLocationTest, UserDataIsMadeByTheFirstSave) {
  const SaveLocationResult r = LocateSave(With(SaveFolder::UserData));
  ASSERT_FALSE(r.error);
  FolderSaveSlot slot(r.location);
  // Both data and data/tarnivo are still missing at this point, yet LocateSave reported no error,
  // unlike for a given folder. The first Write has to make both levels.
  EXPECT_EQ(slot.Path(), Dir("data/tarnivo/SaveDate.txt"));
  // Nothing is made just by starting, or by looking for a save.
  EXPECT_EQ(slot.Read(100).status, SlotContent::Status::Missing);
  EXPECT_FALSE(QFile::exists(QString::fromStdString(Dir("data"))));
  ASSERT_TRUE(slot.Write("line\r\n"));
  EXPECT_EQ(slot.Read(100).bytes, "line\r\n");
  // The second save finds the folder there.
  EXPECT_TRUE(slot.Write("again\r\n"));
  EXPECT_EQ(slot.Read(100).bytes, "again\r\n");
}

TEST_F(SaveLocationTest, AUserDataFolderThatCannotBeMadeFailsTheSave) {
  // A file where the data folder's parent should be.
  QFile blocker(QString::fromStdString(Dir("data")));
  // A regular file named data makes data/tarnivo impossible to create, even for root, whom folder
  // permissions would not stop.
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  FolderSaveSlot slot(LocateSave(With(SaveFolder::UserData)).location);
  EXPECT_FALSE(slot.Write("line\r\n"));
  // A path that leads through a regular file counts as no save, not as an unreadable one.
  EXPECT_EQ(slot.Read(100).status, SlotContent::Status::Missing);
}

}  // namespace
}  // namespace tarnivo
