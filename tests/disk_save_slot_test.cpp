// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
// The save file on disk: the atomic replace, writes that fail part way, things other
// than a regular file in the file's place, leftovers of interrupted saves, and a
// folder that forbids a new file.
#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>
#include <string>

#include "state/disk_save_slot.h"
#include "state/save_codec.h"

namespace tarnivo::testing {
namespace {

using Status = SlotContent::Status;
const std::string kFreshLine = "0,80000,0,0,7,0,0,0,0,0,0,0,0,0,100,0,0,0,0,0,0,0,0\r\n";
const std::string kOldLine = "3,123456,0,1,9,2,0,0,0,0,0,0,0,0,200,1,0,0,0,0,0,0,0\r\n";

class DiskSlotTest : public ::testing::Test {
 protected:
  std::string PathOf(const QString& name) const { return QDir(dir.path()).filePath(name).toStdString(); }
  std::string SavePath() const { return PathOf(QString::fromLatin1(kSaveFileName)); }
  static void Put(const std::string& path, const std::string& bytes) {
    QFile f(QString::fromStdString(path));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes.data(), static_cast<qint64>(bytes.size())), static_cast<qint64>(bytes.size()));
  }
  static std::string ReadAll(const std::string& path) {
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly)) return "<unreadable>";
    return f.readAll().toStdString();
  }
  QStringList Entries() const {
    return QDir(dir.path())
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
  }
  static ino_t Inode(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
  }

  QTemporaryDir dir;
};

TEST_F(DiskSlotTest, ASaveReplacesTheFileWholeAndReadsBack) {
  Put(SavePath(), std::string(600, 'x'));
  const ino_t before = Inode(SavePath());
  DiskSaveSlot slot(SavePath());
  ASSERT_TRUE(slot.Write(kFreshLine));
  EXPECT_EQ(ReadAll(SavePath()), kFreshLine);
  EXPECT_NE(Inode(SavePath()), before);  // a new file renamed over the old one
  const SlotContent read = slot.Read(kSaveFileMaxBytes);
  EXPECT_EQ(read.status, Status::Read);
  EXPECT_EQ(read.bytes, kFreshLine);
  EXPECT_EQ(Entries(), QStringList{kSaveFileName});
}

TEST_F(DiskSlotTest, ReadTellsAMissingFileFromAnOversizedOne) {
  DiskSaveSlot slot(SavePath());
  EXPECT_EQ(slot.Read(kSaveFileMaxBytes).status, Status::Missing);
  ASSERT_TRUE(slot.Write(std::string(kSaveFileMaxBytes + 1, '\n')));
  EXPECT_EQ(slot.Read(kSaveFileMaxBytes).status, Status::TooLarge);
  ASSERT_TRUE(slot.Write(std::string(kSaveFileMaxBytes, '\n')));
  EXPECT_EQ(slot.Read(kSaveFileMaxBytes).status, Status::Read);
}

// A file-size limit stops the write part way, as a full disk (0 bytes accepted) or a
// quota (20) does. SIGXFSZ is ignored so the write reports EFBIG instead of killing us.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    old_handler_ = ::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &old_);
    rlimit cut = old_;
    cut.rlim_cur = bytes;
    ok_ = ::setrlimit(RLIMIT_FSIZE, &cut) == 0;
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    ::signal(SIGXFSZ, old_handler_);
  }
  bool Ok() const { return ok_; }

 private:
  rlimit old_{};
  sighandler_t old_handler_;
  bool ok_ = false;
};

class ShortWrite : public DiskSlotTest, public ::testing::WithParamInterface<rlim_t> {};

TEST_P(ShortWrite, FailsAndLeavesTheOldFileByteForByte) {
  Put(SavePath(), kOldLine);
  DiskSaveSlot slot(SavePath());
  bool written = true;
  {
    const FileSizeLimit limit(GetParam());
    ASSERT_TRUE(limit.Ok());
    written = slot.Write(kFreshLine);
  }
  EXPECT_FALSE(written);
  EXPECT_EQ(ReadAll(SavePath()), kOldLine);
  EXPECT_EQ(Entries(), QStringList{kSaveFileName});  // no temporary file left
  EXPECT_TRUE(slot.Write(kFreshLine));               // room again
  EXPECT_EQ(ReadAll(SavePath()), kFreshLine);
}

INSTANTIATE_TEST_SUITE_P(Limits, ShortWrite, ::testing::Values(rlim_t{0}, rlim_t{20}));

// A full disk for real: a 64 KiB tmpfs filled to the last block. Needs root.
TEST_F(DiskSlotTest, AFullDiskFailsAndKeepsTheOldSave) {
  const QByteArray mnt = QFile::encodeName(dir.path());
  if (::mount("tmpfs", mnt.constData(), "tmpfs", 0, "size=64k") != 0) {
    GTEST_SKIP() << "cannot mount a tmpfs here";
  }
  struct Unmount {
    const QByteArray& at;
    ~Unmount() { ::umount2(at.constData(), MNT_DETACH); }
  } unmount{mnt};
  Put(SavePath(), kOldLine);
  {
    const int fd = ::open(PathOf("filler").c_str(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    const std::string block(4096, 'f');
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    while (::write(fd, block.data(), 1) > 0) {
    }
    ::close(fd);
  }
  DiskSaveSlot slot(SavePath());
  EXPECT_FALSE(slot.Write(kFreshLine));
  EXPECT_EQ(ReadAll(SavePath()), kOldLine);
  EXPECT_EQ(Entries(), (QStringList{kSaveFileName, "filler"}));
}

// Things that are not a regular file in the file's place: a save writes none of them,
// and a load reads none of them (a FIFO opened for reading would wait for a writer).
struct NodeCase {
  const char* name;
  mode_t type;    // S_IFCHR, S_IFIFO, S_IFDIR or 0 for nothing at all
  bool via_link;  // "SaveDate.txt" is a symbolic link to the node
};

class NotARegularFile : public DiskSlotTest, public ::testing::WithParamInterface<NodeCase> {
 protected:
  // Makes the node; false when this process may not make it.
  bool Make(const std::string& at, mode_t type) {
    switch (type) {
      case S_IFCHR: return ::mknod(at.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;  // a private null device
      case S_IFIFO: return ::mkfifo(at.c_str(), 0666) == 0;
      case S_IFDIR: return ::mkdir(at.c_str(), 0777) == 0;
      default: return true;
    }
  }
};

TEST_P(NotARegularFile, IsNeitherWrittenNorRead) {
  const NodeCase& c = GetParam();
  const std::string node = c.via_link ? PathOf("node") : SavePath();
  if (!Make(node, c.type)) {
    if (errno == EPERM) GTEST_SKIP() << "may not make the node here";
    FAIL() << "cannot make the node: " << std::strerror(errno);
  }
  if (c.via_link) {
    ASSERT_EQ(::symlink("node", SavePath().c_str()), 0);
  }
  const QStringList before = Entries();
  struct stat st {};
  ASSERT_EQ(::lstat(node.c_str(), &st) == 0, c.type != 0);

  DiskSaveSlot slot(SavePath());
  EXPECT_FALSE(slot.Write(kFreshLine));
  // A link that names nothing is no save at all.
  EXPECT_EQ(slot.Read(kSaveFileMaxBytes).status, c.type == 0 ? Status::Missing : Status::Unreadable);

  EXPECT_EQ(Entries(), before);
  struct stat after {};
  if (c.type != 0) {
    ASSERT_EQ(::lstat(node.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode & S_IFMT, c.type);
    EXPECT_EQ(after.st_rdev, st.st_rdev);
  } else {
    EXPECT_NE(::lstat(node.c_str(), &after), 0);  // the dangling link's target was not created
  }
  if (c.via_link) {
    EXPECT_TRUE(::lstat(SavePath().c_str(), &after) == 0 && S_ISLNK(after.st_mode));  // the link itself stays
  }
}

INSTANTIATE_TEST_SUITE_P(Nodes, NotARegularFile,
                         ::testing::Values(NodeCase{"LinkToDevice", S_IFCHR, true}, NodeCase{"Device", S_IFCHR, false},
                                           NodeCase{"Fifo", S_IFIFO, false}, NodeCase{"LinkToFifo", S_IFIFO, true},
                                           NodeCase{"Directory", S_IFDIR, false}, NodeCase{"DanglingLink", 0, true}),
                         [](const ::testing::TestParamInfo<NodeCase>& i) { return std::string(i.param.name); });

TEST_F(DiskSlotTest, ALinkToARegularFileIsWrittenThroughAtTheTarget) {
  ASSERT_TRUE(QDir(dir.path()).mkdir("real"));
  const std::string target = PathOf("real/game.txt");
  Put(target, kOldLine);
  const ino_t before = Inode(target);
  ASSERT_EQ(::symlink("real/game.txt", SavePath().c_str()), 0);

  DiskSaveSlot slot(SavePath());
  ASSERT_TRUE(slot.Write(kFreshLine));

  struct stat st {};
  ASSERT_EQ(::lstat(SavePath().c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(ReadAll(target), kFreshLine);
  EXPECT_NE(Inode(target), before);  // replaced, not written in place
  EXPECT_EQ(QDir(dir.path() + "/real").entryList(QDir::Files | QDir::Hidden), QStringList{"game.txt"});
  EXPECT_EQ(slot.Read(kSaveFileMaxBytes).bytes, kFreshLine);
}

// Only what the game itself made and no game is writing goes: the player's copies beside
// the save stay, also those of a form close to the game's own, and so does the locked
// temporary of another game's save under way.
TEST_F(DiskSlotTest, ASaveRemovesLeftoversOfInterruptedSavesOnly) {
  const std::string own = "SaveDate.txt.tarnivo-unsaved-";
  for (const std::string& name :
       {std::string(own + "Wl3FnWa9Qz0K"),  // what a kill before the rename leaves
        own + "LiveLiveLive", std::string("SaveDate.txt.tarnivo-backup"), std::string("SaveDate.txt.tarnivo-Wl3FnW"),
        std::string("SaveDate.txt.backup"), own + "Wl3FnWa9Qz0", own + "Wl3FnWa9Qz0K7", own + "Wl3FnWa9Qz_K",
        std::string("Other.txt.tarnivo-unsaved-Wl3FnWa9Qz0K")})
    Put(PathOf(QString::fromStdString(name)), "left");
  ASSERT_TRUE(QDir(dir.path()).mkdir(QString::fromStdString(own + "DirDirDirDir")));
  ASSERT_EQ(::symlink("SaveDate.txt.backup", PathOf(QString::fromStdString(own + "LinkItLinkIt")).c_str()), 0);
  const int live = ::open(PathOf(QString::fromStdString(own + "LiveLiveLive")).c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(::flock(live, LOCK_EX), 0);

  DiskSaveSlot slot(SavePath());
  ASSERT_TRUE(slot.Write(kFreshLine));
  ::close(live);
  QStringList kept = Entries();
  kept.removeAll(QString::fromLatin1(kSaveFileName));
  EXPECT_EQ(kept,
            (QStringList{"Other.txt.tarnivo-unsaved-Wl3FnWa9Qz0K", "SaveDate.txt.backup", "SaveDate.txt.tarnivo-Wl3FnW",
                         "SaveDate.txt.tarnivo-backup", "SaveDate.txt.tarnivo-unsaved-DirDirDirDir",
                         "SaveDate.txt.tarnivo-unsaved-LinkItLinkIt", "SaveDate.txt.tarnivo-unsaved-LiveLiveLive",
                         "SaveDate.txt.tarnivo-unsaved-Wl3FnWa9Qz0", "SaveDate.txt.tarnivo-unsaved-Wl3FnWa9Qz0K7",
                         "SaveDate.txt.tarnivo-unsaved-Wl3FnWa9Qz_K"}));
  EXPECT_EQ(ReadAll(PathOf("SaveDate.txt.backup")), "left");
}

// Runs fn as an unprivileged user (nobody) in a child process when we are root, since
// root writes through permissions; returns fn's answer, or nothing when no user can
// be switched to or that user cannot reach the folder.
std::optional<bool> AsUnprivileged(const QString& folder, const std::function<bool()>& fn) {
  if (::geteuid() != 0) return fn();
  const QByteArray reach = QFile::encodeName(folder);
  const pid_t pid = ::fork();
  if (pid < 0) return std::nullopt;
  if (pid == 0) {
    const gid_t nogroup = 65534;
    if (::setgroups(0, nullptr) != 0 || ::setgid(nogroup) != 0 || ::setuid(65534) != 0) ::_exit(77);
    if (::access(reach.constData(), X_OK) != 0) ::_exit(77);
    ::_exit(fn() ? 0 : 1);
  }
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) == 77) return std::nullopt;
  return WEXITSTATUS(status) == 0;
}

class LockedFolder : public DiskSlotTest {
 protected:
  void SetUp() override { ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0); }
  void Lock() { ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0555), 0); }
  void TearDown() override { ::chmod(QFile::encodeName(dir.path()).constData(), 0755); }
};

TEST_F(LockedFolder, AWritableFileIsWrittenInPlace) {
  Put(SavePath(), kOldLine);
  ASSERT_EQ(::chmod(SavePath().c_str(), 0666), 0);
  const ino_t before = Inode(SavePath());
  Lock();
  const std::string path = SavePath();
  const std::optional<bool> written =
      AsUnprivileged(dir.path(), [path] { return DiskSaveSlot(path).Write(kFreshLine); });
  if (!written) {
    GTEST_SKIP() << "cannot test as an unprivileged user here";
  }
  EXPECT_TRUE(*written);
  EXPECT_EQ(ReadAll(SavePath()), kFreshLine);
  EXPECT_EQ(Inode(SavePath()), before);
  EXPECT_EQ(Entries(), QStringList{kSaveFileName});
}

TEST_F(LockedFolder, WithoutAWritableFileTheSaveFails) {
  Put(PathOf("kept"), "kept");
  Lock();
  const std::string path = SavePath();
  const std::optional<bool> written =
      AsUnprivileged(dir.path(), [path] { return DiskSaveSlot(path).Write(kFreshLine); });
  if (!written) {
    GTEST_SKIP() << "cannot test as an unprivileged user here";
  }
  EXPECT_FALSE(*written);
  EXPECT_EQ(Entries(), QStringList{"kept"});
}

TEST_F(LockedFolder, AFileWithoutReadPermissionIsUnreadable) {
  Put(SavePath(), kOldLine);
  ASSERT_EQ(::chmod(SavePath().c_str(), 0200), 0);
  const std::string path = SavePath();
  const std::optional<bool> unreadable = AsUnprivileged(
      dir.path(), [path] { return DiskSaveSlot(path).Read(kSaveFileMaxBytes).status == Status::Unreadable; });
  if (!unreadable) {
    GTEST_SKIP() << "cannot test as an unprivileged user here";
  }
  EXPECT_TRUE(*unreadable);
}

}  // namespace
}  // namespace tarnivo::testing
