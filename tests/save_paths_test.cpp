// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
// Where the save goes, by name: folder names that are no UTF-8 (EUC-JP, Shift_JIS)
// kept as bytes from the command line and the working folder to the file calls, the
// per-user folder from XDG_DATA_HOME and HOME, a data folder that is a file, and a
// link that names nothing where the save should be.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cstdlib>
#include <optional>
#include <string>

#include "app/app.h"
#include "app/command_line.h"
#include "app/save_location.h"
#include "game/main/main_form.h"
#include "game/title/title_form.h"
#include "support/headless_platform.h"

namespace tarnivo {
namespace {

// Follows a save folder's name as raw bytes from an argument, the working folder or the
// environment through LocateSave into a FolderSaveSlot, then presses the game's save and load
// buttons and checks the box shown and the file on disk. GameWith joins the parts: a test builds
// the slot first, hands it over by reference and clicks on the main form. Env changes the
// environment for one scope, so it must be in place before LocateSave is called. Neither constant
// is valid UTF-8, so a lossy trip through text would change the path.
const std::string kEucJp = "\xa5\xbb\xa1\xbc\xa5\xd6";     // セーブ in EUC-JP
const std::string kShiftJis = "\x83\x5a\x81\x5b\x83\x75";  // セーブ in Shift_JIS

std::string Bytes(const QTemporaryDir& d) { return QFile::encodeName(d.path()).toStdString(); }

// stat follows links, so a link counts by its target, and one that names nothing gives false, as a
// folder does.
bool IsFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The game on the headless platform with a given slot, as far as the main screen.
struct GameWith {
  // The tests declare the slot before the game, so it outlives the App built on it. Attach needs
  // the runtime inside app and therefore comes after construction, but before Start.
  explicit GameWith(SaveSlot& slot) : app(platform, slot) {
    platform.Attach(app.Rt());
    app.Start();
    app.Rt().UserClick(app.Ui<TitleForm>().start);  // START
    // Boxes from the start are dropped, so Press reports only those of the main screen.
    platform.messages.clear();
  }
  MainForm& Main() { return app.Ui<MainForm>(); }
  // Boxes pile up across presses and the newest is returned. Successive presses in a test expect
  // different texts, so a stale box would not match.
  std::string Press(ui::Control& control) {
    app.Rt().UserClick(control);
    return platform.messages.empty() ? "<no box>" : platform.messages.back();
  }
  // Declared before app, hence built first and destroyed last; app's constructor already receives
  // it.
  ui::HeadlessPlatform platform;
  App app;
};

class ArgumentRoundTrip : public ::testing::TestWithParam<std::string> {};

// Only the bytes at both ends are compared, so ArgumentText is free in how it represents bytes
// that are no UTF-8, provided ArgumentBytes can undo it.
TEST_P(ArgumentRoundTrip, GivesBackTheSameBytes) { EXPECT_EQ(ArgumentBytes(ArgumentText(GetParam())), GetParam()); }

// A lenient decoder would turn c0 af into '/' and give back the single byte 2f. The other odd ones
// are a lone continuation byte, a sequence cut after two of its three bytes, and f4 90 80 80,
// which would decode to 0x110000, one past the last code point.
INSTANTIATE_TEST_SUITE_P(Names, ArgumentRoundTrip,
                         ::testing::Values("saves", "/tmp/セーブ", kEucJp, kShiftJis, "/tmp/" + kEucJp + "/x", "\x80",
                                           "\xc0\xaf",      // an overlong '/'
                                           "\xed\xa0\x80",  // a surrogate's encoding
                                           "\xe3\x82", "a\xf4\x90\x80\x80", "\xf0\x9f\x8e\xb0"));

// Any reversible scheme would pass the round trip; here valid UTF-8 must also become the real
// characters, including one that QString stores as a surrogate pair.
TEST(ArgumentText, ReadsUtf8AsText) {
  EXPECT_EQ(ArgumentText("/tmp/セーブ"), QStringLiteral("/tmp/セーブ"));
  EXPECT_EQ(ArgumentText("--save-dir=\xf0\x9f\x8e\xb0"), QString::fromUtf8("--save-dir=\xf0\x9f\x8e\xb0"));
}

TEST(SaveDirInBytes, ReachesTheFileCallsUnchanged) {
  QTemporaryDir tmp;
  ASSERT_TRUE(tmp.isValid());
  const std::string folder = Bytes(tmp) + "/" + kEucJp;
  ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
  // The value is joined by '=' in the first form and follows as its own argument in the second.
  // Both passes use one folder, so the second saves over the first one's file.
  for (const std::string& form : {"--save-dir=" + folder, std::string("--save-dir")}) {
    QStringList args{"tarnivo", ArgumentText(form)};
    if (form == "--save-dir") args << ArgumentText(folder);
    const CommandLine cl = ParseCommandLine(args, "ja");
    ASSERT_TRUE(cl.run) << cl.err;
    EXPECT_EQ(cl.options.save_dir, folder);
    const SaveLocationResult where = LocateSave(cl.options);
    ASSERT_FALSE(where.error) << *where.error;
    FolderSaveSlot slot(where.location);
    GameWith game(slot);
    EXPECT_EQ(game.Press(game.Main().save), "セーブしました");
    EXPECT_TRUE(IsFile(folder + "/SaveDate.txt"));
    EXPECT_EQ(game.Press(game.Main().load), "ロードしました");
  }
}

TEST(CurrentFolderInBytes, HoldsTheSave) {
  QTemporaryDir tmp;
  ASSERT_TRUE(tmp.isValid());
  const std::string folder = Bytes(tmp) + "/" + kShiftJis;
  ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
  // Given a null buffer, getcwd allocates the result itself, hence the free below.
  char* was = ::getcwd(nullptr, 0);
  ASSERT_EQ(::chdir(folder.c_str()), 0);
  {
    // Default options must lead to the working folder. Slot and game live in this inner block, so
    // all their file calls happen before the folder is changed back.
    FolderSaveSlot slot(LocateSave(Options{}).location);
    GameWith game(slot);
    EXPECT_EQ(game.Press(game.Main().save), "セーブしました");
    EXPECT_EQ(game.Press(game.Main().load), "ロードしました");
  }
  // The working folder belongs to the whole process, so later tests need it restored; it also has
  // to be left before tmp removes it.
  EXPECT_EQ(::chdir(was), 0);
  std::free(was);
  EXPECT_TRUE(IsFile(folder + "/SaveDate.txt"));
}

// The environment of a test, put back afterwards.
class Env {
 public:
  Env(const char* name, std::optional<std::string> value) : name_(name) {
    // Copied before the change, because setenv may invalidate the pointer getenv returned.
    if (const char* v = std::getenv(name)) old_ = v;
    if (value)
      ::setenv(name, value->c_str(), 1);
    else
      ::unsetenv(name);
  }
  ~Env() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }
  // A copy would put the old value back a second time, at the end of its own scope.
  Env(const Env&) = delete;
  Env& operator=(const Env&) = delete;

 private:
  // Only the pointer is kept, so the name must outlive the object; the callers pass string
  // literals.
  const char* name_;
  std::optional<std::string> old_;
};

struct UserDataCase {
  const char* name;
  // No value means the variable is unset, which is a different case from set but empty.
  std::optional<std::string> data_home, home;
  std::optional<std::string> folder;  // nothing: refused
};

void PrintTo(const UserDataCase& c, std::ostream* os) { *os << c.name; }

class UserDataFolder : public ::testing::TestWithParam<UserDataCase> {};

TEST_P(UserDataFolder, FollowsTheBaseDirectories) {
  const UserDataCase& c = GetParam();
  // Both variables are set or unset in each case, so nothing from the environment of the test run
  // leaks in.
  const Env data("XDG_DATA_HOME", c.data_home), home("HOME", c.home);
  Options o;
  o.save_folder = SaveFolder::UserData;
  const SaveLocationResult r = LocateSave(o);
  if (c.folder) {
    EXPECT_FALSE(r.error);
    EXPECT_EQ(r.location.folder, *c.folder);
  } else {
    EXPECT_EQ(r.error, "tarnivo: --user-data: ユーザーのデータフォルダーがありません（HOME は設定されていますか？）。");
  }
}

// Only an absolute XDG_DATA_HOME counts: "d" with HOME "/h" falls back to
// "/h/.local/share/tarnivo", and "d" without HOME is refused. A trailing slash, as in "/d/", must
// not be doubled.
INSTANTIATE_TEST_SUITE_P(
    Env, UserDataFolder,
    ::testing::Values(UserDataCase{"DataHome", "/d", "/h", "/d/tarnivo"},
                      UserDataCase{"DataHomeWithoutHome", "/d/", std::nullopt, "/d/tarnivo"},
                      UserDataCase{"Home", std::nullopt, "/h", "/h/.local/share/tarnivo"},
                      UserDataCase{"RelativeDataHomeIsIgnored", "d", "/h", "/h/.local/share/tarnivo"},
                      UserDataCase{"EmptyDataHome", "", "/h", "/h/.local/share/tarnivo"},
                      UserDataCase{"Neither", std::nullopt, std::nullopt, std::nullopt},
                      UserDataCase{"EmptyHome", std::nullopt, "", std::nullopt},
                      UserDataCase{"RelativeDataHomeWithoutHome", "d", std::nullopt, std::nullopt}),
    [](const ::testing::TestParamInfo<UserDataCase>& i) { return std::string(i.param.name); });

TEST(UserDataFolder, ADataHomeThatIsAFileFailsTheSaveWithTheMessage) {
  QTemporaryDir tmp;
  ASSERT_TRUE(tmp.isValid());
  const std::string file = Bytes(tmp) + "/data";
  // Opening for writing creates the file, and the temporary QFile closes it at the end of the
  // statement.
  ASSERT_TRUE(QFile(tmp.filePath("data")).open(QIODevice::WriteOnly));
  const Env data("XDG_DATA_HOME", file);
  Options o;
  o.save_folder = SaveFolder::UserData;
  const SaveLocationResult where = LocateSave(o);
  // LocateSave still returns a location here; the file in the folder's place shows up only when
  // the slot writes.
  ASSERT_FALSE(where.error);
  FolderSaveSlot slot(where.location);
  GameWith game(slot);
  EXPECT_EQ(game.Press(game.Main().save), "セーブに失敗しました");
  EXPECT_EQ(game.Press(game.Main().load), "セーブデータがありません");
  // The failed save must not have replaced the file in its way with a folder.
  EXPECT_TRUE(IsFile(file));
}

TEST(DanglingLink, IsNoSaveAtLoad) {
  QTemporaryDir tmp;
  ASSERT_TRUE(tmp.isValid());
  const std::string save = Bytes(tmp) + "/SaveDate.txt";
  // The target is relative, so it is looked up beside the link, where there is no gone.txt.
  ASSERT_EQ(::symlink("gone.txt", save.c_str()), 0);
  DiskSaveSlot slot(save);
  GameWith game(slot);
  EXPECT_EQ(game.Press(game.Main().load), "セーブデータがありません");
  // A load that works hides this button, so its being visible shows that nothing was loaded.
  EXPECT_TRUE(game.app.Ui<MainForm>().load.Visible());
}

}  // namespace
}  // namespace tarnivo
