#pragma once
#include <optional>
#include <string>

#include "backend/sdl/RendererChoice.h"

namespace backend {

/// Finds out what SDL's accelerated renderer is on this machine without paying for it: opening
/// an OpenGL renderer on a CPU rasterizer loads a large compiler library (some 80 MiB resident)
/// that stays mapped after the renderer is gone. So the renderer is made in a child process
/// (this program run with ProbeOption), which prints its answer and exits, while the game
/// builds its first screen; the answer is kept in a small file for the next start, under a key
/// of what could change it (SDL's video driver, the graphics devices, the settings that steer
/// the drivers), and reused while that key holds.
class RendererProbe {
 public:
  /// The option that makes the program a probe child.
  static constexpr const char* ProbeOption = "--probe-renderer";

  RendererProbe() = default;
  ~RendererProbe();
  RendererProbe(const RendererProbe&) = delete;
  RendererProbe& operator=(const RendererProbe&) = delete;

  /// The probe child's whole work: opens a hidden window and an accelerated renderer, prints
  /// its answer (RendererProbeAnswer::Format) to standard output. The exit status.
  static int RunAsChild();

  /// What could change the answer, as text.
  static std::string MachineKey();

  /// Reads the answer kept in `keptFile` when its key still holds; otherwise starts the child
  /// (`program` with ProbeOption; this program by default), which runs while the caller goes
  /// on. `keptFile` empty keeps nothing.
  void Start(const std::string& keptFile, const std::string& program = "/proc/self/exe");

  /// The answer: the kept one, or the child's, waited for up to `timeoutMs` (a child still
  /// running then is stopped). A new answer is kept in the file. `source` says which it was.
  std::optional<RendererProbeAnswer> Answer(int timeoutMs, std::string* source);

 private:
  void StopChild();

  std::string keptFile, key;
  std::optional<RendererProbeAnswer> kept;
  int child = -1;  // process id
  int output = -1;  // the read end of the child's standard output
  double startedMs = 0;
};

}  // namespace backend
