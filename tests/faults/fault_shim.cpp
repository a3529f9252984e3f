// Preloaded into the save probe to fail the save's own calls the way a disk does.
// TARNIVO_FAULT names the fault:
//   short-write      the first write to the save writes half, the next fails (ENOSPC),
//                    later ones pass again (room freed meanwhile)
//   fdatasync-EIO, fdatasync-ENOSPC, fdatasync-EDQUOT
//                    the first sync of the save fails with that error
// Only files named "SaveDate.txt..." count: the probe's own output is left alone.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool IsSave(int fd) {
  char link[4096];
  const std::string proc = "/proc/self/fd/" + std::to_string(fd);
  const ssize_t n = ::readlink(proc.c_str(), link, sizeof link - 1);
  if (n <= 0) return false;
  link[n] = '\0';
  const char* slash = std::strrchr(link, '/');
  return std::strncmp(slash ? slash + 1 : link, "SaveDate.txt", 12) == 0;
}

const char* Fault() {
  const char* f = std::getenv("TARNIVO_FAULT");
  return f ? f : "";
}

int writes_seen = 0;
bool synced_once = false;

// How many of count bytes the next write to a save may take; -1 to fail it.
ssize_t Allowed(int fd, size_t count) {
  if (std::strcmp(Fault(), "short-write") != 0 || !IsSave(fd)) return static_cast<ssize_t>(count);
  switch (writes_seen++) {
    case 0: return static_cast<ssize_t>(count / 2);
    case 1: errno = ENOSPC; return -1;
    default: return static_cast<ssize_t>(count);
  }
}

template <typename F>
F Next(const char* name) {
  return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

ssize_t write(int fd, const void* buf, size_t count) {
  static const auto kNext = Next<ssize_t (*)(int, const void*, size_t)>("write");
  const ssize_t allowed = Allowed(fd, count);
  if (allowed < 0) return -1;
  return kNext(fd, buf, static_cast<size_t>(allowed));
}

ssize_t pwrite(int fd, const void* buf, size_t count, off_t offset) {
  static const auto kNext = Next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
  const ssize_t allowed = Allowed(fd, count);
  if (allowed < 0) return -1;
  return kNext(fd, buf, static_cast<size_t>(allowed), offset);
}

ssize_t pwrite64(int fd, const void* buf, size_t count, off_t offset) { return pwrite(fd, buf, count, offset); }

int fdatasync(int fd) {
  static const auto kNext = Next<int (*)(int)>("fdatasync");
  const char* f = Fault();
  if (std::strncmp(f, "fdatasync-", 10) == 0 && !synced_once && IsSave(fd)) {
    synced_once = true;
    const std::string e = f + 10;
    errno = e == "EIO" ? EIO : e == "ENOSPC" ? ENOSPC : EDQUOT;
    return -1;
  }
  return kNext(fd);
}

}  // extern "C"
