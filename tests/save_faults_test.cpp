// Faults at セーブ, each on the real game in a child process (the probe), since a
// file-size limit, a dropped privilege or a private mount must not touch the test
// runner: a full disk, a file-size limit with SIGXFSZ at its default and ignored, a
// short write and a failed sync. Whatever fails, the old file stays byte for byte and
// the game says so; whatever succeeds is on the disk whole.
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

#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <ostream>
#include <string>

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

struct ProbeRun {
  bool skipped = false;
  int status = 0;
  std::string message, entries, file;
};

[[noreturn]] void Child(const FaultCase& c, const std::string& folder, int out) {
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
    ::setenv("LD_PRELOAD", TARNIVO_FAULT_SHIM, 1);
    ::setenv("ASAN_OPTIONS", "verify_asan_link_order=0", 1);
  }
  ::dup2(out, STDOUT_FILENO);
  ::execl(TARNIVO_SAVE_PROBE, TARNIVO_SAVE_PROBE, folder.c_str(), c.money, static_cast<char*>(nullptr));
  ::_exit(4);
}

ProbeRun RunProbe(const FaultCase& c, const std::string& folder) {
  int pipe_fds[2];
  if (::pipe(pipe_fds) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(pipe_fds[0]);
    Child(c, folder, pipe_fds[1]);
  }
  ::close(pipe_fds[1]);
  std::string out;
  char buf[4096];
  for (ssize_t n; (n = ::read(pipe_fds[0], buf, sizeof buf)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    out.append(buf, static_cast<std::size_t>(n));
  }
  ::close(pipe_fds[0]);
  ProbeRun r;
  ::waitpid(pid, &r.status, 0);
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

class SaveFault : public ::testing::TestWithParam<FaultCase> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
  }
  void TearDown() override { ::chmod(QFile::encodeName(dir.path()).constData(), 0755); }
  QTemporaryDir dir;
};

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
        // And without a fault both ways save.
        FaultCase{"NoFault", Folder::Writable, false, kNoLimit, false, nullptr, kLonger, true},
        FaultCase{"NoFaultInPlace", Folder::Locked, false, kNoLimit, false, nullptr, kShorter, true}),
    [](const ::testing::TestParamInfo<FaultCase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace tarnivo::testing
