// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
// Start-up time and peak memory of a windowed program, measured from outside:
// forks the program on the current X display, waits for the MapNotify of its first
// top-level window with the given title, then for its first paint (the first time a
// few sampled pixels of the window are not black: run the X server with a black root,
// Xvfb -br), lets it settle, reads its peak resident set (VmHWM) and ends it. Repeats
// and prints the medians.
//
//   tarnivo_launch --name TITLE [--runs N] [--settle-ms MS] [--warmup N] -- PROGRAM [ARGS...]
//
// Prints the medians of "startup_ms" (to the map), "painted_ms", "startup_cpu_ms" (CPU
// time of all the program's threads until the map: steadier than wall time on a busy
// machine) and "peak_kb", one line per run before them.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
  std::string name;
  int runs = 5;
  int warmup = 1;
  int settle_ms = 1500;
  int timeout_ms = 20000;
  std::vector<char*> argv;
};

std::string WindowTitle(Display* d, Window w) {
  const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
  const Atom net_name = XInternAtom(d, "_NET_WM_NAME", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::string title;
  if (XGetWindowProperty(d, w, net_name, 0, 1024, False, utf8, &type, &format, &count, &after, &data) == Success &&
      data != nullptr && type == utf8) {
    title.assign(reinterpret_cast<char*>(data), count);
  }
  if (data != nullptr) XFree(data);
  if (title.empty()) {
    char* name = nullptr;
    if (XFetchName(d, w, &name) && name != nullptr) {
      title = name;
      XFree(name);
    }
  }
  return title;
}

long ProcStatusKb(pid_t pid, const std::string& key) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind(key + ":", 0) == 0) return std::strtol(line.c_str() + key.size() + 1, nullptr, 10);
  }
  return -1;
}

// CPU time of all the process's threads so far (scheduler statistics, nanoseconds).
double CpuMs(pid_t pid) {
  const std::string dir = "/proc/" + std::to_string(pid) + "/task";
  double ns = 0;
  for (const auto& task :
       std::filesystem::directory_iterator(dir, std::filesystem::directory_options::skip_permission_denied)) {
    std::ifstream in(task.path() / "schedstat");
    double run = 0;
    if (in >> run) ns += run;
  }
  return ns / 1e6;
}

struct Run {
  double startup_ms = 0;
  double startup_cpu_ms = 0;
  double painted_ms = -1;
  long peak_kb = 0;
};

// True once any of a few points across the window shows something other than black.
bool Painted(Display* d, Window w) {
  XWindowAttributes a;
  if (!XGetWindowAttributes(d, w, &a) || a.map_state != IsViewable) return false;
  bool any = false;
  for (int i = 1; i <= 3 && !any; ++i) {
    for (int j = 1; j <= 3 && !any; ++j) {
      XImage* img = XGetImage(d, w, a.width * i / 4, a.height * j / 4, 1, 1, AllPlanes, ZPixmap);
      if (img == nullptr) return false;
      any = (XGetPixel(img, 0, 0) & 0xFFFFFF) != 0;
      XDestroyImage(img);
    }
  }
  return any;
}

std::optional<Run> RunOnce(Display* d, const Options& o) {
  // Unmapped windows that linger from an earlier run must not count.
  XSync(d, True);
  const Clock::time_point t0 = Clock::now();
  const pid_t pid = fork();
  if (pid < 0) return std::nullopt;
  if (pid == 0) {
    execvp(o.argv[0], o.argv.data());
    std::perror("exec");
    _exit(127);
  }
  std::optional<double> mapped_ms;
  Window mapped = None;
  double cpu_ms = 0;
  const int fd = ConnectionNumber(d);
  while (!mapped_ms) {
    while (XPending(d) > 0) {
      XEvent ev;
      XNextEvent(d, &ev);
      if (ev.type != MapNotify || ev.xmap.override_redirect) continue;
      const std::string title = WindowTitle(d, ev.xmap.window);
      if (o.name.empty() || title == o.name) {
        mapped_ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        mapped = ev.xmap.window;
        cpu_ms = CpuMs(pid);
        break;
      }
    }
    if (mapped_ms) break;
    const double waited = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) {
      std::fprintf(stderr, "%s exited before its window was mapped\n", o.argv[0]);
      return std::nullopt;
    }
    if (waited > o.timeout_ms) {
      std::fprintf(stderr, "no window \"%s\" within %d ms\n", o.name.c_str(), o.timeout_ms);
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
      return std::nullopt;
    }
    pollfd p{fd, POLLIN, 0};
    poll(&p, 1, 5);
  }
  Run r;
  r.startup_ms = *mapped_ms;
  r.startup_cpu_ms = cpu_ms;
  // Errors (the window gone, a bad match) must not end the probe.
  XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  while (std::chrono::duration<double, std::milli>(Clock::now() - t0).count() < o.timeout_ms) {
    if (Painted(d, mapped)) {
      r.painted_ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
      break;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(o.settle_ms));
  r.peak_kb = ProcStatusKb(pid, "VmHWM");
  kill(pid, SIGTERM);
  int status = 0;
  rusage ru{};
  wait4(pid, &status, 0, &ru);
  // VmHWM is read before the end; the kernel's maxrss of the child is the fallback.
  if (r.peak_kb < 0) r.peak_kb = ru.ru_maxrss;
  return r;
}

template <typename T>
T Median(std::vector<T> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

int Usage() {
  std::fprintf(stderr,
               "usage: tarnivo_launch --name TITLE [--runs N] [--warmup N] [--settle-ms MS] -- PROGRAM "
               "[ARGS...]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  int i = 1;
  for (; i < argc; ++i) {
    const std::string a = argv[i];
    auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (a == "--") {
      ++i;
      break;
    }
    const char* v = next();
    if (v == nullptr) return Usage();
    if (a == "--name")
      o.name = v;
    else if (a == "--runs")
      o.runs = std::atoi(v);
    else if (a == "--warmup")
      o.warmup = std::atoi(v);
    else if (a == "--settle-ms")
      o.settle_ms = std::atoi(v);
    else if (a == "--timeout-ms")
      o.timeout_ms = std::atoi(v);
    else
      return Usage();
  }
  if (i >= argc || o.runs < 1) return Usage();
  for (; i < argc; ++i) o.argv.push_back(argv[i]);
  o.argv.push_back(nullptr);

  Display* d = XOpenDisplay(nullptr);
  if (d == nullptr) {
    std::fprintf(stderr, "cannot open the X display\n");
    return 1;
  }
  XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
  XSync(d, False);

  std::vector<double> startup, painted, cpu;
  std::vector<long> peak;
  for (int run = 0; run < o.warmup + o.runs; ++run) {
    const std::optional<Run> r = RunOnce(d, o);
    if (!r) return 1;
    const bool counted = run >= o.warmup;
    std::printf("run %d%s startup_ms %.1f painted_ms %.1f startup_cpu_ms %.1f peak_kb %ld\n", run,
                counted ? "" : " (warm-up)", r->startup_ms, r->painted_ms, r->startup_cpu_ms, r->peak_kb);
    if (counted) {
      startup.push_back(r->startup_ms);
      painted.push_back(r->painted_ms);
      cpu.push_back(r->startup_cpu_ms);
      peak.push_back(r->peak_kb);
    }
  }
  std::printf("startup_ms %.1f\npainted_ms %.1f\nstartup_cpu_ms %.1f\npeak_kb %ld\n", Median(startup), Median(painted),
              Median(cpu), Median(peak));
  XCloseDisplay(d);
  return 0;
}
