// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
// Preloaded into the save probe to fail the save's own calls the way a disk does, to
// hold a save inside its write, or to kill the probe at one of its calls.
// TARNIVO_FAULT names the fault:
//   short-write      the first write to the save writes half, the next fails (ENOSPC),
//                    later ones pass again (room freed meanwhile)
//   fdatasync-EIO, fdatasync-ENOSPC, fdatasync-EDQUOT
//                    the first sync of the save fails with that error
//   folder-sync-EIO  a sync of a folder fails
//   close-EIO        closing the save fails with EIO (the file is closed all the same)
//   hold             the first sync of the save waits while the file TARNIVO_HOLD
//                    exists, which the shim makes as it starts waiting
//   kill-N           SIGKILL at the save's changing calls (reserve, write, cut, sync,
//                    close, rename), counted from 0 as two points each: before the call
//                    (2k) and after it (2k+1)
// Only files named "SaveDate.txt..." count: the probe's own output is left alone.
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool IsSaveName(const char* path) {
  const char* slash = std::strrchr(path, '/');
  return std::strncmp(slash ? slash + 1 : path, "SaveDate.txt", 12) == 0;
}

bool IsSave(int fd) {
  char link[4096];
  const std::string proc = "/proc/self/fd/" + std::to_string(fd);
  const ssize_t n = ::readlink(proc.c_str(), link, sizeof link - 1);
  if (n <= 0) return false;
  link[n] = '\0';
  return IsSaveName(link);
}

const char* Fault() {
  const char* f = std::getenv("TARNIVO_FAULT");
  return f ? f : "";
}
bool Is(const char* fault) { return std::strcmp(Fault(), fault) == 0; }

int writes_seen = 0;
bool synced_once = false;
int changes_seen = 0;

// One of the save's changing calls is about to run (before) or has run (after).
void KillPoint(bool after) {
  if (std::strncmp(Fault(), "kill-", 5) != 0) return;
  const int at = std::atoi(Fault() + 5);
  if (at == changes_seen * 2 + (after ? 1 : 0)) ::kill(::getpid(), SIGKILL);
  if (after) ++changes_seen;
}

// How many of count bytes the next write to a save may take; -1 to fail it.
ssize_t Allowed(int fd, size_t count) {
  if (!Is("short-write") || !IsSave(fd)) return static_cast<ssize_t>(count);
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

// Runs call as one of the save's changing calls when fd is the save's.
template <typename Call>
auto Changing(bool save, Call call) {
  if (save) KillPoint(false);
  auto r = call();
  if (save) KillPoint(true);
  return r;
}

void Hold() {
  const char* marker = std::getenv("TARNIVO_HOLD");
  if (marker == nullptr) return;
  if (FILE* f = std::fopen(marker, "w")) std::fclose(f);
  for (int i = 0; i < 2000 && ::access(marker, F_OK) == 0; ++i) ::usleep(10000);
}

}  // namespace

extern "C" {

ssize_t write(int fd, const void* buf, size_t count) {
  static const auto kNext = Next<ssize_t (*)(int, const void*, size_t)>("write");
  const ssize_t allowed = Allowed(fd, count);
  if (allowed < 0) return -1;
  return Changing(IsSave(fd), [&] { return kNext(fd, buf, static_cast<size_t>(allowed)); });
}

ssize_t pwrite(int fd, const void* buf, size_t count, off_t offset) {
  static const auto kNext = Next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
  const ssize_t allowed = Allowed(fd, count);
  if (allowed < 0) return -1;
  return Changing(IsSave(fd), [&] { return kNext(fd, buf, static_cast<size_t>(allowed), offset); });
}

ssize_t pwrite64(int fd, const void* buf, size_t count, off_t offset) { return pwrite(fd, buf, count, offset); }

int fallocate(int fd, int mode, off_t offset, off_t len) {
  static const auto kNext = Next<int (*)(int, int, off_t, off_t)>("fallocate");
  return Changing(IsSave(fd), [&] { return kNext(fd, mode, offset, len); });
}
int fallocate64(int fd, int mode, off_t offset, off_t len) { return fallocate(fd, mode, offset, len); }

int ftruncate(int fd, off_t length) {
  static const auto kNext = Next<int (*)(int, off_t)>("ftruncate");
  return Changing(IsSave(fd), [&] { return kNext(fd, length); });
}
int ftruncate64(int fd, off_t length) { return ftruncate(fd, length); }

int fdatasync(int fd) {
  static const auto kNext = Next<int (*)(int)>("fdatasync");
  const bool save = IsSave(fd);
  const char* f = Fault();
  if (save && Is("hold") && !synced_once) {
    synced_once = true;
    Hold();
  }
  if (std::strncmp(f, "fdatasync-", 10) == 0 && !synced_once && save) {
    synced_once = true;
    const std::string e = f + 10;
    errno = e == "EIO" ? EIO : e == "ENOSPC" ? ENOSPC : EDQUOT;
    return -1;
  }
  return Changing(save, [&] { return kNext(fd); });
}

int fsync(int fd) {
  static const auto kNext = Next<int (*)(int)>("fsync");
  struct stat st {};
  if (Is("folder-sync-EIO") && ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    errno = EIO;
    return -1;
  }
  return kNext(fd);
}

int close(int fd) {
  static const auto kNext = Next<int (*)(int)>("close");
  const bool save = IsSave(fd);
  const int r = Changing(save, [&] { return kNext(fd); });
  if (save && r == 0 && Is("close-EIO")) {
    errno = EIO;
    return -1;
  }
  return r;
}

int rename(const char* from, const char* to) {
  static const auto kNext = Next<int (*)(const char*, const char*)>("rename");
  return Changing(IsSaveName(to), [&] { return kNext(from, to); });
}

}  // extern "C"
