// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
// Faults at セーブ, each on the real game in a child process (the probe), since a
// file-size limit, a dropped privilege or a private mount must not touch the test
// runner: a full disk, a file-size limit with SIGXFSZ at its default and ignored, a
// short write, a failed sync or close. Whatever fails, the old file stays byte for byte
// and the game says so; whatever succeeds is on the disk whole and the game says so.
// Then a kill at each of the save's calls, and two games saving in one folder at once.
#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>

#include "state/save_codec.h"

namespace tarnivo::testing {
namespace {

const std::string kOldLine = "3,123456,0,1,9,2,0,0,0,0,0,0,0,0,200,1,0,0,0,0,0,0,0\r\n";
constexpr uid_t kNobody = 65534;
constexpr int kCannotHere = 77;

std::string LineWithMoney(const std::string& money) {
  return "0," + money + ",0,0,7,0,0,0,0,0,0,0,0,0,100,0,0,0,0,0,0,0,0\r\n";
}

enum class Folder {
  Writable,  // the atomic replace
  Locked,    // the player may write the file but not the folder: written in place
};

struct FaultCase {
  const char* name;
  Folder folder;
  bool full_disk;       // a tmpfs filled to its last page
  rlim_t size_limit;    // RLIM_INFINITY: none
  bool ignore_sigxfsz;  // else at its default action, which would end the game
  const char* shim;     // TARNIVO_FAULT for the preloaded shim, or nullptr
  const char* money;    // shorter than the old line's or longer
  bool saved;
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

// The probe and the shim as the user nobody can reach them: the build folder may lie
// in a home folder nobody may enter (root's, mode 700). Copied once into a folder of
// their own under /tmp.
struct CopyFolder {
  CopyFolder() {
    char name[] = "/tmp/tarnivo-probe-XXXXXX";
    const char* made = ::mkdtemp(name);
    if (made != nullptr && ::chmod(made, 0755) == 0) path = made;
  }
  ~CopyFolder() {
    if (path.empty()) return;
    for (const char* built : {TARNIVO_SAVE_PROBE, TARNIVO_FAULT_SHIM})
      ::unlink((path + "/" + std::strrchr(built, '/')).c_str());
    ::rmdir(path.c_str());
  }
  std::string path;
};

std::string Reachable(const char* built) {
  static const CopyFolder kCopies;
  const std::string& folder = kCopies.path;
  if (folder.empty()) return built;
  const std::string base = std::strrchr(built, '/') ? std::strrchr(built, '/') + 1 : built;
  const std::string copy = folder + "/" + base;
  if (::access(copy.c_str(), X_OK) != 0) {
    std::ifstream in(built, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::ofstream out(copy + ".part", std::ios::binary);
    out << bytes;
    out.close();
    if (!out || ::chmod((copy + ".part").c_str(), 0755) != 0 || ::rename((copy + ".part").c_str(), copy.c_str()) != 0)
      return built;
  }
  return copy;
}

struct ProbeRun {
  bool skipped = false;
  int status = 0;
  std::string message, entries, file;
};

[[noreturn]] void Child(const FaultCase& c, const std::string& folder, int out, const std::string& probe,
                        const std::string& shim) {
  const std::string save = folder + "/SaveDate.txt";
  if (c.full_disk) {
    if (::geteuid() != 0 || ::unshare(CLONE_NEWNS) != 0 ||
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k,mode=0755") != 0)
      ::_exit(kCannotHere);
  }
  const int fd = ::open(save.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0 || ::write(fd, kOldLine.data(), kOldLine.size()) != static_cast<ssize_t>(kOldLine.size())) ::_exit(3);
  ::close(fd);
  if (c.full_disk) {
    const int filler = ::open((folder + "/filler").c_str(), O_WRONLY | O_CREAT, 0600);
    const std::string block(4096, 'f');
    while (::write(filler, block.data(), block.size()) > 0) {
    }
    while (::write(filler, block.data(), 1) > 0) {
    }
    ::close(filler);
  }
  if (c.folder == Folder::Locked) {
    // Root writes through permissions: the probe runs as nobody, who owns the file only.
    if (::geteuid() == 0) {
      if (::chown(save.c_str(), kNobody, kNobody) != 0 || ::chmod(folder.c_str(), 0755) != 0 ||
          ::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
        ::_exit(kCannotHere);
    } else if (::chmod(folder.c_str(), 0555) != 0) {
      ::_exit(3);
    }
    if (::access(folder.c_str(), W_OK) == 0) ::_exit(kCannotHere);
  }
  if (c.size_limit != RLIM_INFINITY) {
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = c.size_limit;
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(3);
  }
  ::signal(SIGXFSZ, c.ignore_sigxfsz ? SIG_IGN : SIG_DFL);
  if (c.shim) {
    ::setenv("TARNIVO_FAULT", c.shim, 1);
    ::setenv("LD_PRELOAD", shim.c_str(), 1);
    ::setenv("ASAN_OPTIONS", "verify_asan_link_order=0", 1);
  }
  ::dup2(out, STDOUT_FILENO);
  ::execl(probe.c_str(), probe.c_str(), folder.c_str(), c.money, static_cast<char*>(nullptr));
  ::_exit(4);
}

struct Started {
  pid_t pid = -1;
  int out = -1;
};

// The file is the old line or is made so; the probe then saves once, under c's faults.
Started StartProbe(const FaultCase& c, const std::string& folder) {
  const std::string probe = Reachable(TARNIVO_SAVE_PROBE), shim = Reachable(TARNIVO_FAULT_SHIM);
  int pipe_fds[2];
  if (::pipe(pipe_fds) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(pipe_fds[0]);
    Child(c, folder, pipe_fds[1], probe, shim);
  }
  ::close(pipe_fds[1]);
  return {pid, pipe_fds[0]};
}

ProbeRun FinishProbe(const Started& started) {
  std::string out;
  char buf[4096];
  for (ssize_t n; (n = ::read(started.out, buf, sizeof buf)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    out.append(buf, static_cast<std::size_t>(n));
  }
  ::close(started.out);
  ProbeRun r;
  ::waitpid(started.pid, &r.status, 0);
  r.skipped = WIFEXITED(r.status) && WEXITSTATUS(r.status) == kCannotHere;
  const std::size_t first = out.find('\n');
  const std::size_t second = first == std::string::npos ? first : out.find('\n', first + 1);
  if (second != std::string::npos) {
    r.message = out.substr(0, first);
    r.entries = out.substr(first + 1, second - first - 1);
    r.file = out.substr(second + 1);
  }
  return r;
}

ProbeRun RunProbe(const FaultCase& c, const std::string& folder) { return FinishProbe(StartProbe(c, folder)); }

// A folder the probe, run as another user, can reach, whatever a case did to its mode.
template <typename Case>
class ProbeFolder : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
  }
  void TearDown() override { ::chmod(QFile::encodeName(dir.path()).constData(), 0755); }
  QTemporaryDir dir;
};

class SaveFault : public ProbeFolder<FaultCase> {};

TEST_P(SaveFault, LeavesTheOldFileOrTheWholeNewOne) {
  const FaultCase& c = GetParam();
  const ProbeRun r = RunProbe(c, QFile::encodeName(dir.path()).toStdString());
  if (r.skipped) GTEST_SKIP() << "needs root (a private tmpfs) or an unprivileged user here";
  ASSERT_TRUE(WIFEXITED(r.status)) << "the game was ended by signal " << WTERMSIG(r.status);
  ASSERT_EQ(WEXITSTATUS(r.status), 0);
  EXPECT_EQ(r.message, c.saved ? "セーブしました" : "セーブに失敗しました");
  EXPECT_EQ(r.file, c.saved ? LineWithMoney(c.money) : kOldLine);
  EXPECT_EQ(r.entries, "SaveDate.txt");  // no temporary file left behind
}

constexpr rlim_t kNoLimit = RLIM_INFINITY;
constexpr const char* kShorter = "80000";    // the new line is a byte shorter than the old
constexpr const char* kLonger = "12345678";  // ... and two bytes longer
constexpr const char* kMuchShorter = "5";    // six bytes shorter: a tail left would show

INSTANTIATE_TEST_SUITE_P(
    Faults, SaveFault,
    ::testing::Values(
        // A full disk: a new file gets no page; the old file's own page takes the new line.
        FaultCase{"FullDisk", Folder::Writable, true, kNoLimit, false, nullptr, kLonger, false},
        FaultCase{"FullDiskInPlace", Folder::Locked, true, kNoLimit, false, nullptr, kLonger, true},
        // A file-size limit, with SIGXFSZ at its default (which would end the game) and ignored.
        FaultCase{"Limit0", Folder::Writable, false, 0, false, nullptr, kShorter, false},
        FaultCase{"Limit0InPlace", Folder::Locked, false, 0, false, nullptr, kShorter, false},
        FaultCase{"Limit0InPlaceIgnored", Folder::Locked, false, 0, true, nullptr, kShorter, false},
        FaultCase{"Limit20", Folder::Writable, false, 20, false, nullptr, kShorter, false},
        FaultCase{"Limit20Ignored", Folder::Writable, false, 20, true, nullptr, kShorter, false},
        FaultCase{"Limit20InPlace", Folder::Locked, false, 20, false, nullptr, kShorter, false},
        FaultCase{"Limit20InPlaceIgnored", Folder::Locked, false, 20, true, nullptr, kShorter, false},
        FaultCase{"Limit20InPlaceLonger", Folder::Locked, false, 20, false, nullptr, kLonger, false},
        FaultCase{"LimitAtOldSizeInPlaceLonger", Folder::Locked, false, 54, false, nullptr, kLonger, false},
        // A write that stops part way, then fails.
        FaultCase{"ShortWrite", Folder::Writable, false, kNoLimit, false, "short-write", kShorter, false},
        FaultCase{"ShortWriteInPlace", Folder::Locked, false, kNoLimit, false, "short-write", kShorter, false},
        FaultCase{"ShortWriteInPlaceLonger", Folder::Locked, false, kNoLimit, false, "short-write", kLonger, false},
        // The sync reports that the bytes never reached the disk.
        FaultCase{"SyncEio", Folder::Writable, false, kNoLimit, false, "fdatasync-EIO", kShorter, false},
        FaultCase{"SyncEnospc", Folder::Writable, false, kNoLimit, false, "fdatasync-ENOSPC", kLonger, false},
        FaultCase{"SyncEioInPlace", Folder::Locked, false, kNoLimit, false, "fdatasync-EIO", kShorter, false},
        FaultCase{"SyncEdquotInPlaceLonger", Folder::Locked, false, kNoLimit, false, "fdatasync-EDQUOT", kLonger,
                  false},
        // The new file is in place when the folder's sync fails, and synced when the close
        // in place fails: saved, as it is. Before the rename a failed close keeps the old.
        FaultCase{"FolderSyncFailsAfterTheRename", Folder::Writable, false, kNoLimit, false, "folder-sync-EIO", kLonger,
                  true},
        FaultCase{"CloseFailsInPlace", Folder::Locked, false, kNoLimit, false, "close-EIO", kShorter, true},
        FaultCase{"CloseFailsBeforeTheRename", Folder::Writable, false, kNoLimit, false, "close-EIO", kShorter, false},
        // And without a fault both ways save.
        FaultCase{"NoFault", Folder::Writable, false, kNoLimit, false, nullptr, kLonger, true},
        FaultCase{"NoFaultInPlace", Folder::Locked, false, kNoLimit, false, nullptr, kShorter, true}),
    [](const ::testing::TestParamInfo<FaultCase>& i) { return std::string(i.param.name); });

// What a file loads as: its line again, encoded, or nothing when the loader refuses it.
std::optional<std::string> LoadsAs(const std::string& file) {
  const std::optional<PlayerState> s = ParseSave(file, PlayerState{});
  return s ? std::optional<std::string>(EncodeSave(*s)) : std::nullopt;
}

struct KillCase {
  const char* name;
  Folder folder;
  const char* money;
};
void PrintTo(const KillCase& c, std::ostream* os) { *os << c.name; }

// A kill before and after each of the save's changing calls, one run per point, until a
// run gets past the last: the file always loads as the old save or as the new one.
class KillAtEachCall : public ProbeFolder<KillCase> {};

TEST_P(KillAtEachCall, LeavesTheOldLineOrTheNewOne) {
  const KillCase& k = GetParam();
  const std::string folder = QFile::encodeName(dir.path()).toStdString();
  const std::string fresh = LineWithMoney(k.money);
  int killed = 0;
  for (int at = 0; at < 64; ++at) {
    const std::string fault = "kill-" + std::to_string(at);
    const FaultCase c{k.name, k.folder, false, kNoLimit, false, fault.c_str(), k.money, true};
    const ProbeRun r = RunProbe(c, folder);
    if (r.skipped) GTEST_SKIP() << "needs an unprivileged user here";
    if (WIFEXITED(r.status)) {
      EXPECT_EQ(WEXITSTATUS(r.status), 0);
      EXPECT_EQ(r.message, "セーブしました");
      break;
    }
    ASSERT_TRUE(WIFSIGNALED(r.status) && WTERMSIG(r.status) == SIGKILL) << fault;
    ++killed;
    std::ifstream in(folder + "/SaveDate.txt", std::ios::binary);
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::optional<std::string> loads = LoadsAs(file);
    EXPECT_TRUE(loads == kOldLine || loads == fresh)
        << "killed at point " << at << ", the file holds " << ::testing::PrintToString(file);
  }
  EXPECT_GT(killed, 4);  // the points of the save were reached
}

INSTANTIATE_TEST_SUITE_P(Saves, KillAtEachCall,
                         ::testing::Values(KillCase{"InPlaceShorter", Folder::Locked, kMuchShorter},
                                           KillCase{"InPlaceLonger", Folder::Locked, kLonger},
                                           KillCase{"Atomic", Folder::Writable, kLonger}),
                         [](const ::testing::TestParamInfo<KillCase>& i) { return std::string(i.param.name); });

// Two games on one folder: one is held inside its write (its temporary file made, not yet
// renamed) while the other saves and clears leftovers; both saves come out whole.
TEST_F(SaveFault, TwoGamesOnOneFolderBothSaveWhole) {
  const std::string folder = QFile::encodeName(dir.path()).toStdString();
  const std::string marker = folder + ".held";
  ::setenv("TARNIVO_HOLD", marker.c_str(), 1);
  const FaultCase held{"Held", Folder::Writable, false, kNoLimit, false, "hold", "11111", true};
  const Started first = StartProbe(held, folder);
  for (int i = 0; i < 1000 && ::access(marker.c_str(), F_OK) != 0; ++i) ::usleep(10000);
  ::unsetenv("TARNIVO_HOLD");
  ASSERT_EQ(::access(marker.c_str(), F_OK), 0) << "the first game never reached its write";

  const FaultCase plain{"Plain", Folder::Writable, false, kNoLimit, false, nullptr, "22222", true};
  const ProbeRun second = RunProbe(plain, folder);
  ::unlink(marker.c_str());
  const ProbeRun held_run = FinishProbe(first);

  EXPECT_EQ(second.message, "セーブしました");
  EXPECT_EQ(second.file, LineWithMoney("22222"));
  EXPECT_EQ(held_run.message, "セーブしました");
  EXPECT_EQ(held_run.file, LineWithMoney("11111"));  // renamed last
  EXPECT_EQ(held_run.entries, "SaveDate.txt");
}

}  // namespace
}  // namespace tarnivo::testing
