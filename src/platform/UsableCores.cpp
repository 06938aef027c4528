#include "platform/UsableCores.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "platform/Threads.h"

#if defined(__linux__)
#include <sched.h>
#endif

namespace platform {
namespace {

#if defined(__linux__)
// Read to its end, not by its size: the kernel's files under /proc and /sys say they are empty.
bool ReadText(const std::string& path, std::string& text) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  text.clear();
  char buffer[4096];
  ssize_t got = 0;
  while ((got = ::read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(got));
  ::close(fd);
  return got == 0;
}

long long ReadNumber(const std::string& path, bool& ok) {
  std::string text;
  ok = ReadText(path, text);
  if (!ok) return 0;
  char* end = nullptr;
  const long long n = std::strtoll(text.c_str(), &end, 10);
  ok = end != text.c_str();
  return n;
}
#endif

// The tighter of two limits where 0 means none.
int Tighter(int a, int b) { return a == 0 ? b : b == 0 ? a : std::min(a, b); }

// The quota of the group at `relative` under `mount`, and of every group above it up to the
// mount: a parent's limit holds for its children too. Inside a container the group's own path
// is often not shown under the mount; the mount's own files are then the group's.
template <class ReadLimit>
int WalkUp(const std::string& mount, std::string relative, ReadLimit readLimit) {
  int cores = 0;
  for (;;) {
    cores = Tighter(cores, readLimit(mount + relative));
    if (relative.empty() || relative == "/") break;
    const size_t slash = relative.find_last_of('/');
    relative = slash == std::string::npos || slash == 0 ? std::string() : relative.substr(0, slash);
  }
  return cores;
}

int AffinityCores() {
#if defined(__linux__)
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) {
    const int n = CPU_COUNT(&set);
    if (n > 0) return n;
  }
#endif
  // Without threads (a browser's module) this is 1.
  return platform::HardwareThreads();
}

}  // namespace

int CoresOfQuota(long long quota, long long period) {
  if (quota <= 0 || period <= 0) return 0;
  return static_cast<int>(std::max<long long>(1, (quota + period - 1) / period));
}

int CoresOfCpuMax(std::string_view text) {
  const std::string line(text.substr(0, text.find('\n')));
  char quota[32] = {};
  long long period = 0;
  if (std::sscanf(line.c_str(), "%31s %lld", quota, &period) != 2) return 0;
  if (std::string_view(quota) == "max") return 0;
  char* end = nullptr;
  const long long q = std::strtoll(quota, &end, 10);
  if (*end != '\0') return 0;
  return CoresOfQuota(q, period);
}

int QuotaCores() {
#if defined(__linux__)
  std::string text;
  if (!ReadText("/proc/self/cgroup", text)) return 0;
  std::istringstream groups(text);
  int cores = 0;
  std::string line;
  while (std::getline(groups, line)) {
    // "ID:CONTROLLERS:PATH"; v2's single line has ID 0 and no controllers.
    const size_t first = line.find(':'), second = first == std::string::npos ? first : line.find(':', first + 1);
    if (second == std::string::npos) continue;
    const std::string controllers = line.substr(first + 1, second - first - 1);
    const std::string path = line.substr(second + 1);
    if (controllers.empty()) {
      cores = Tighter(cores, WalkUp("/sys/fs/cgroup", path, [](const std::string& dir) {
        std::string text;
        return ReadText(dir + "/cpu.max", text) ? CoresOfCpuMax(text) : 0;
      }));
      continue;
    }
    std::stringstream names(controllers);
    std::string name;
    bool cpu = false;
    while (std::getline(names, name, ',')) cpu = cpu || name == "cpu";
    if (!cpu) continue;
    cores = Tighter(cores, WalkUp("/sys/fs/cgroup/" + controllers, path, [](const std::string& dir) {
      bool quotaRead = false, periodRead = false;
      const long long quota = ReadNumber(dir + "/cpu.cfs_quota_us", quotaRead);
      const long long period = ReadNumber(dir + "/cpu.cfs_period_us", periodRead);
      return quotaRead && periodRead ? CoresOfQuota(quota, period) : 0;
    }));
  }
  return cores;
#else
  return 0;
#endif
}

int UsableCores() { return std::max(1, Tighter(AffinityCores(), QuotaCores())); }

}  // namespace platform
