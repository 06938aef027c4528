#include "backend/sdl/RendererProbe.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#if defined(__linux__) && !defined(__ANDROID__)
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#define ORVALITH_PROBE_CHILD 1
extern char** environ;
#endif

namespace backend {
namespace {

double NowMs() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

bool ReadFile(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream all;
  all << in.rdbuf();
  text = all.str();
  return true;
}

// Written whole or not at all: a temporary file renamed over the old one.
void WriteFileWhole(const std::string& path, const std::string& text) {
  const std::string temporary = path + ".new";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return;
    out << text;
    if (!out.flush()) return;
  }
  std::rename(temporary.c_str(), path.c_str());
}

std::string FirstLine(const std::string& path) {
  std::string text;
  if (!ReadFile(path, text)) return {};
  return text.substr(0, text.find('\n'));
}

}  // namespace

RendererProbe::~RendererProbe() { StopChild(); }

int RendererProbe::RunAsChild() {
  RendererProbeAnswer answer;
  if (SDL_Init(SDL_INIT_VIDEO) == 0) {
    SDL_Window* window = SDL_CreateWindow("Orvalith probe", 0, 0, 16, 16, SDL_WINDOW_HIDDEN);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    SDL_RendererInfo info{};
    if (renderer && SDL_GetRendererInfo(renderer, &info) == 0 && !(info.flags & SDL_RENDERER_SOFTWARE)) {
      answer.found = true;
      answer.sdlName = info.name ? info.name : "";
      // OpenGL renderers leave their context current: the driver names its device there.
      if (answer.sdlName.rfind("opengl", 0) == 0) {
        using GetString = const unsigned char* (*)(unsigned int);
        constexpr unsigned int GlRenderer = 0x1F01;
        if (auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")))
          if (const unsigned char* name = get(GlRenderer)) answer.device = reinterpret_cast<const char*>(name);
      }
    }
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
  }
  std::fputs(answer.Format().c_str(), stdout);
  std::fflush(stdout);
  return 0;
}

std::string RendererProbe::MachineKey() {
  std::string key;
  SDL_version linked{};
  SDL_GetVersion(&linked);
  key += "sdl " + std::to_string(linked.major) + "." + std::to_string(linked.minor) + "." +
         std::to_string(linked.patch) + "\n";
  // The settings that pick or steer a driver.
  for (const char* name : {"SDL_VIDEODRIVER", "SDL_RENDER_DRIVER", "LIBGL_ALWAYS_SOFTWARE", "GALLIUM_DRIVER",
                           "MESA_LOADER_DRIVER_OVERRIDE", "__GLX_VENDOR_LIBRARY_NAME", "LIBGL_DRIVERS_PATH",
                           "__EGL_VENDOR_LIBRARY_FILENAMES", "DRI_PRIME", "LD_LIBRARY_PATH"}) {
    const char* value = std::getenv(name);
    key += std::string("env ") + name + "=" + (value ? value : "") + "\n";
  }
  key += std::string("display ") + (std::getenv("WAYLAND_DISPLAY") ? "wayland" : std::getenv("DISPLAY") ? "x11" : "none") + "\n";
#if defined(__linux__)
  // The graphics devices and their drivers: a card put in or taken out, or another driver bound.
  if (DIR* dir = opendir("/sys/class/drm")) {
    std::string devices;
    while (dirent* entry = readdir(dir)) {
      const std::string name = entry->d_name;
      if (name.rfind("card", 0) != 0 || name.find('-') != std::string::npos) continue;
      const std::string base = "/sys/class/drm/" + name + "/device/";
      char driver[256] = {};
      const ssize_t n = readlink((base + "driver").c_str(), driver, sizeof driver - 1);
      std::string driverName = n > 0 ? std::string(driver, static_cast<size_t>(n)) : std::string();
      driverName = driverName.substr(driverName.find_last_of('/') + 1);
      devices += "device " + name + " " + FirstLine(base + "vendor") + " " + FirstLine(base + "device") + " " +
                 driverName + "\n";
    }
    closedir(dir);
    key += devices;
  }
  // A driver update changes its version.
  std::string version;
  if (ReadFile("/proc/driver/nvidia/version", version)) key += "nvidia " + version.substr(0, version.find('\n')) + "\n";
#endif
  return key;
}

void RendererProbe::Start(const std::string& file, const std::string& program) {
  keptFile = file;
  key = MachineKey();
  std::string text;
  if (!keptFile.empty() && ReadFile(keptFile, text)) kept = KeptAnswer(text, key);
  if (kept) return;
#if ORVALITH_PROBE_CHILD
  int pipeEnds[2];
  if (pipe2(pipeEnds, O_CLOEXEC) != 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  const int devNull = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (devNull >= 0) posix_spawn_file_actions_adddup2(&actions, devNull, STDERR_FILENO);
  std::string path = program, option = ProbeOption;
  char* argv[] = {path.data(), option.data(), nullptr};
  pid_t pid = -1;
  startedMs = NowMs();
  const int failed = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (devNull >= 0) close(devNull);
  close(pipeEnds[1]);
  if (failed != 0) {
    close(pipeEnds[0]);
    return;
  }
  child = pid;
  output = pipeEnds[0];
#else
  (void)program;
#endif
}

std::optional<RendererProbeAnswer> RendererProbe::Answer(int timeoutMs, std::string* source) {
  if (kept) {
    if (source) *source = "kept from an earlier start";
    return kept;
  }
  std::optional<RendererProbeAnswer> answer;
#if ORVALITH_PROBE_CHILD
  if (child > 0) {
    std::string text;
    const double deadline = NowMs() + timeoutMs;
    bool ended = false;
    while (!ended) {
      const double left = deadline - NowMs();
      if (left <= 0) break;
      pollfd ready{output, POLLIN, 0};
      if (poll(&ready, 1, static_cast<int>(left) + 1) <= 0) continue;
      char buffer[512];
      const ssize_t n = read(output, buffer, sizeof buffer);
      if (n > 0) text.append(buffer, static_cast<size_t>(n));
      else if (n == 0) ended = true;
    }
    int status = 0;
    if (ended && waitpid(child, &status, 0) == child) {
      child = -1;
      if (WIFEXITED(status) && WEXITSTATUS(status) == 0) answer = RendererProbeAnswer::Parse(text);
    }
    const double took = NowMs() - startedMs;
    StopChild();
    if (source) {
      char words[96];
      if (answer) std::snprintf(words, sizeof words, "probed in %.0f ms", took);
      else std::snprintf(words, sizeof words, ended ? "the probe failed" : "the probe took over %d ms", timeoutMs);
      *source = words;
    }
    if (answer && !keptFile.empty()) WriteFileWhole(keptFile, KeptAnswerText(key, *answer));
    return answer;
  }
#endif
  (void)timeoutMs;
#if ORVALITH_PROBE_CHILD
  if (source) *source = "no probe could be started";
#else
  // Where no child can be started (phones) the accelerated renderer is a real device.
  answer = RendererProbeAnswer{true, "", ""};
  if (source) *source = "not probed on this system";
#endif
  return answer;
}

void RendererProbe::StopChild() {
#if ORVALITH_PROBE_CHILD
  if (child > 0) {
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    child = -1;
  }
  if (output >= 0) {
    close(output);
    output = -1;
  }
#endif
}

}  // namespace backend
