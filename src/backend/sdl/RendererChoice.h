#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace backend {

/// Which of SDL's renderers draws the window: the accelerated one (OpenGL, Direct3D, Metal), or
/// the in-house software renderer (SDL's software target with our own compositor).
enum class RendererKind { Software, Accelerated };

/// What the player (command line, `ORVALITH_RENDERER`) asked for; Auto lets the machine decide.
enum class RendererRequest { Auto, Software, Accelerated };

/// "auto", "software" or "accelerated" (any letter case); nothing for anything else.
std::optional<RendererRequest> ParseRendererRequest(std::string_view text);

/// What the accelerated renderer turned out to be on this machine, from a probe.
struct RendererProbeAnswer {
  /// SDL made an accelerated renderer at all.
  bool found = false;
  /// SDL's name for it ("opengl", "opengles2", "direct3d11", "metal").
  std::string sdlName;
  /// The driver's own name for the device it draws with (OpenGL's GL_RENDERER, such as
  /// "llvmpipe (LLVM 15.0.6, 256 bits)" or "AMD Radeon RX 6600"); empty when SDL's renderer
  /// does not tell.
  std::string device;

  /// One "name value" line each; read back by Parse. Nothing of it depends on the line order.
  std::string Format() const;
  static std::optional<RendererProbeAnswer> Parse(std::string_view text);
};

/// Whether a device name is a rasterizer that draws on the CPU behind an accelerated API
/// (Mesa's llvmpipe, softpipe and swrast, lavapipe, SwiftShader, Microsoft's WARP).
bool IsCpuRasterizer(std::string_view device);

/// The renderer the window opens with, and why, in words for the log and `--timing`.
struct RendererChoice {
  RendererKind kind = RendererKind::Accelerated;
  std::string why;
};

/// The choice for a request: Software and Accelerated are taken as asked (`forcedBy` says by
/// what); Auto takes the accelerated renderer unless the probe found none or found a CPU
/// rasterizer. Without an answer (the probe failed) Auto draws in software, which works
/// everywhere. `source` says where the answer came from ("probed", "kept from an earlier start").
RendererChoice ChooseRenderer(RendererRequest request, std::string_view forcedBy,
                              const std::optional<RendererProbeAnswer>& answer, std::string_view source);

/// The file that keeps a probe's answer for the next start: a first line naming the format,
/// the key (what could change the answer: drivers, devices, settings) and the answer.
std::string KeptAnswerText(std::string_view key, const RendererProbeAnswer& answer);
/// The answer kept in `text` when it was kept under the same key; nothing otherwise.
std::optional<RendererProbeAnswer> KeptAnswer(std::string_view text, std::string_view key);

}  // namespace backend
