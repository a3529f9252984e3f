// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#include "state/disk_save_slot.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <optional>

namespace tarnivo {

namespace {

// An old file written in place is first read whole, to put it back if the write fails;
// a file beyond this is no save of this game and is not overwritten.
constexpr off_t kInPlaceMaxBytes = 1 << 20;
constexpr std::size_t kTempRandomLetters = 12;

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int Get() const { return fd_; }
  // Closes now and says whether the close reported an error (NFS reports write errors
  // there).
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

// A file-size limit makes the kernel send SIGXFSZ, whose default action ends the
// process. Held blocked for the save, the signal waits, the write fails with EFBIG,
// and the signal is taken off again before the mask is restored.
class FileSizeSignalHeld {
 public:
  FileSizeSignalHeld() {
    sigemptyset(&set_);
    sigaddset(&set_, SIGXFSZ);
    ::pthread_sigmask(SIG_BLOCK, &set_, &old_);
  }
  ~FileSizeSignalHeld() {
    if (sigismember(&old_, SIGXFSZ) == 0) {
      sigset_t pending;
      const timespec now{0, 0};
      if (::sigpending(&pending) == 0 && sigismember(&pending, SIGXFSZ) == 1) ::sigtimedwait(&set_, nullptr, &now);
    }
    ::pthread_sigmask(SIG_SETMASK, &old_, nullptr);
  }
  FileSizeSignalHeld(const FileSizeSignalHeld&) = delete;
  FileSizeSignalHeld& operator=(const FileSizeSignalHeld&) = delete;

 private:
  sigset_t set_{}, old_{};
};

struct Parts {
  std::string folder;  // "." for a bare name
  std::string name;
};

Parts Split(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {".", path};
  return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

// Where a save goes: the path itself when nothing is there or it is a regular file,
// the final target of a link to a regular file. Anything else in the way (a device,
// FIFO, directory, socket or a dangling link) is never written.
std::optional<std::string> SaveTarget(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) {
    if (errno == ENOENT) return path;
    return std::nullopt;
  }
  if (S_ISREG(st.st_mode)) return path;
  if (!S_ISLNK(st.st_mode)) return std::nullopt;
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  char* real = ::realpath(path.c_str(), nullptr);
  if (real == nullptr) return std::nullopt;
  std::string target(real);
  std::free(real);
  return target;
}

// Writes all of bytes from the file's start; the count written is left in done, also
// on failure.
bool WriteAll(int fd, std::string_view bytes, std::size_t& done) {
  done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

bool ReadAll(int fd, std::string& bytes) {
  std::size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::pread(fd, bytes.data() + got, bytes.size() - got, static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    got += static_cast<std::size_t>(n);
  }
  return true;
}

// A file of the game's own: "<name>.tarnivo-unsaved-" and twelve random letters or
// digits, a name no player gives a copy.
bool IsOwnTemporary(const std::string& entry, const std::string& prefix) {
  if (entry.size() != prefix.size() + kTempRandomLetters || entry.compare(0, prefix.size(), prefix) != 0) return false;
  for (std::size_t i = prefix.size(); i < entry.size(); ++i) {
    const char c = entry[i];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

// Whether fd is still the file the name gives: a leftover clean-up of another game may
// have removed the name between its creation and the lock.
bool StillNamed(int fd, const std::string& name) {
  struct stat by_fd {
  }, by_name{};
  return ::fstat(fd, &by_fd) == 0 && ::lstat(name.c_str(), &by_name) == 0 && by_fd.st_dev == by_name.st_dev &&
         by_fd.st_ino == by_name.st_ino;
}

// Creates a new temporary file beside target and locks it for as long as fd stays open,
// so that another game's clean-up leaves it alone; -1 with errno when the folder refuses.
int CreateTemporary(const std::string& target, std::string& temp) {
  static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  for (int attempt = 0; attempt < 100; ++attempt) {
    unsigned char noise[kTempRandomLetters];
    if (::getrandom(noise, sizeof noise, 0) != static_cast<ssize_t>(sizeof noise)) {
      // No entropy source: the time and the attempt still make a fresh name.
      for (std::size_t i = 0; i < sizeof noise; ++i)
        noise[i] = static_cast<unsigned char>((std::time(nullptr) >> (i * 5)) + attempt * 7 + i);
    }
    temp = target + DiskSaveSlot::kTempInfix;
    for (const unsigned char n : noise) temp += kLetters[n % (sizeof kLetters - 1)];
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) return fd;
    // Between the creation and the lock another game may have taken this for a leftover
    // and removed it; then a fresh name.
    int locked = 0;
    while ((locked = ::flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
    }
    if ((locked == 0 || errno == ENOLCK || errno == EINVAL) && StillNamed(fd, temp)) return fd;
    ::close(fd);
  }
  errno = EEXIST;
  return -1;
}

// Syncs the folder so that the rename itself is on the disk.
bool SyncFolder(const std::string& folder) {
  const Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  // A folder that may be written but not read cannot be opened; its entry is as safe
  // as the file system makes it without.
  if (dir.Get() < 0) return errno == EACCES;
  return ::fsync(dir.Get()) == 0 || errno == EINVAL;
}

enum class Outcome { Written, Failed, FolderRefused };

// A new file beside the old one, synced, then renamed over it.
Outcome ReplaceAtomically(const std::string& target, std::string_view bytes) {
  std::string temp;
  Fd fd(CreateTemporary(target, temp));
  if (fd.Get() < 0) return errno == EACCES || errno == EPERM ? Outcome::FolderRefused : Outcome::Failed;
  // The lock goes with the last descriptor: this one keeps it past the checked close,
  // until the rename is done.
  const Fd lock(::fcntl(fd.Get(), F_DUPFD_CLOEXEC, 0));
  struct stat old {};
  // The new file keeps the old one's permissions.
  bool ok = lock.Get() >= 0 && (::stat(target.c_str(), &old) != 0 || ::fchmod(fd.Get(), old.st_mode & 07777) == 0);
  std::size_t done = 0;
  ok = ok && WriteAll(fd.Get(), bytes, done) && ::fdatasync(fd.Get()) == 0;
  ok = fd.Close() && ok;
  if (!ok || ::rename(temp.c_str(), target.c_str()) != 0) {
    ::unlink(temp.c_str());
    return Outcome::Failed;
  }
  // The new bytes are on the disk under the file's name, which is what the player asked
  // for; a folder sync that fails leaves only the rename's own durability in doubt, and
  // saying the save failed would be untrue: the old file is gone.
  SyncFolder(Split(target).folder);
  return Outcome::Written;
}

// Puts the old bytes back over the changed ones; the best that can be done.
void Restore(int fd, const std::string& old) {
  std::size_t done = 0;
  WriteAll(fd, old, done);
  if (::ftruncate(fd, static_cast<off_t>(old.size())) == 0) ::fdatasync(fd);
}

// For a folder that forbids a new file but whose file may be written. Ordered so that a
// kill at any point leaves a file that loads as the old save or as the new one:
// - the room for a longer line is reserved beyond the end without changing the length;
// - the new line goes in one write, which a kill does not split (it is far below a page);
// - a shorter line is followed in that write by empty lines up to the old length, which
//   the loader reads past, and only then is the file cut to the new line.
// When the write or the sync fails, the old bytes are put back.
bool WriteInPlace(const std::string& target, std::string_view bytes) {
  Fd fd(::open(target.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC));
  struct stat st {};
  if (fd.Get() < 0 || ::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kInPlaceMaxBytes)
    return false;
  std::string old(static_cast<std::size_t>(st.st_size), '\0');
  if (!ReadAll(fd.Get(), old)) return false;
  const auto size = static_cast<off_t>(bytes.size());
  // A file-size limit would stop the write part way, after the first old bytes changed.
  rlimit limit{};
  if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
      static_cast<rlim_t>(std::max(size, st.st_size)) > limit.rlim_cur)
    return false;
  if (size > st.st_size && ::fallocate(fd.Get(), FALLOC_FL_KEEP_SIZE, 0, size) != 0 && errno != EOPNOTSUPP &&
      errno != ENOSYS)
    return false;  // no room: nothing has changed
  std::string padded(bytes);
  if (padded.size() < old.size()) padded.append(old.size() - padded.size(), '\n');
  std::size_t done = 0;
  if (!WriteAll(fd.Get(), padded, done)) {
    Restore(fd.Get(), old);
    return false;
  }
  if ((size < st.st_size && ::ftruncate(fd.Get(), size) != 0) || ::fdatasync(fd.Get()) != 0) {
    Restore(fd.Get(), old);
    return false;
  }
  // Synced: the new save is on the disk whatever the close reports.
  fd.Close();
  return true;
}

// A kill between creating the temporary file and renaming it leaves it behind. One that
// is locked is another game's save under way and stays.
void RemoveLeftovers(const std::string& target) {
  const Parts parts = Split(target);
  const std::string prefix = parts.name + DiskSaveSlot::kTempInfix;
  DIR* dir = ::opendir(parts.folder.c_str());
  if (dir == nullptr) return;
  while (const dirent* e = ::readdir(dir)) {
    const std::string entry = e->d_name;
    if (!IsOwnTemporary(entry, prefix)) continue;
    const std::string path = parts.folder + "/" + entry;
    const Fd fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat st {};
    if (fd.Get() < 0 || ::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    if (::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0 || !StillNamed(fd.Get(), path)) continue;
    ::unlink(path.c_str());
  }
  ::closedir(dir);
}

}  // namespace

SlotContent DiskSaveSlot::Read(std::size_t max_bytes) {
  using Status = SlotContent::Status;
  const char* path = path_.c_str();
  struct stat st {};
  if (::lstat(path, &st) != 0) {
    // No such name, no folder on the way (the per-user folder before the first save)
    // or a file in a folder's place: no save. Anything else (no search permission):
    // unreadable.
    return {errno == ENOENT || errno == ENOTDIR ? Status::Missing : Status::Unreadable, {}};
  }
  // Only a regular file is opened: opening a FIFO would wait for a writer and opening
  // a device may act on it. O_NONBLOCK and the second look cover a swap in between.
  // A link that names nothing is no save either.
  if (::stat(path, &st) != 0)
    return {S_ISLNK(st.st_mode) && errno == ENOENT ? Status::Missing : Status::Unreadable, {}};
  if (!S_ISREG(st.st_mode)) return {Status::Unreadable, {}};
  const Fd fd(::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.Get() < 0 || ::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode)) return {Status::Unreadable, {}};

  // One byte beyond the limit tells an oversized file from one at the limit.
  std::string bytes(max_bytes + 1, '\0');
  std::size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::read(fd.Get(), bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return {Status::Unreadable, {}};
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  if (got > max_bytes) return {Status::TooLarge, {}};
  bytes.resize(got);
  return {Status::Read, std::move(bytes)};
}

bool DiskSaveSlot::Write(std::string_view bytes) {
  const std::optional<std::string> target = SaveTarget(path_);
  if (!target) return false;
  const FileSizeSignalHeld held;
  switch (ReplaceAtomically(*target, bytes)) {
    case Outcome::Written: RemoveLeftovers(*target); return true;
    case Outcome::Failed: return false;
    case Outcome::FolderRefused: break;
  }
  // Only an existing file that may be written is written in place.
  return ::access(target->c_str(), W_OK) == 0 && WriteInPlace(*target, bytes);
}

}  // namespace tarnivo
