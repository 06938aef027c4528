#include "backend/sdl/RendererChoice.h"

#include <cctype>

namespace backend {
namespace {

constexpr std::string_view KeptFormat = "orvalith renderer probe 1\n";
constexpr std::string_view KeyStart = "key-begin\n", KeyEnd = "key-end\n";

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// One line without its end; a newline inside a value would break the format.
std::string OneLine(std::string_view value) {
  std::string line(value);
  for (char& c : line)
    if (c == '\n' || c == '\r') c = ' ';
  return line;
}

}  // namespace

std::optional<RendererRequest> ParseRendererRequest(std::string_view text) {
  const std::string lower = Lower(text);
  if (lower == "auto") return RendererRequest::Auto;
  if (lower == "software") return RendererRequest::Software;
  if (lower == "accelerated") return RendererRequest::Accelerated;
  return std::nullopt;
}

std::string RendererProbeAnswer::Format() const {
  std::string text = found ? "found yes\n" : "found no\n";
  text += "sdl-renderer " + OneLine(sdlName) + "\n";
  text += "device " + OneLine(device) + "\n";
  return text;
}

std::optional<RendererProbeAnswer> RendererProbeAnswer::Parse(std::string_view text) {
  RendererProbeAnswer answer;
  bool sawFound = false;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    const size_t space = line.find(' ');
    const std::string_view name = line.substr(0, space);
    const std::string_view value = space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
    if (name == "found") {
      if (value != "yes" && value != "no") return std::nullopt;
      answer.found = value == "yes";
      sawFound = true;
    } else if (name == "sdl-renderer") {
      answer.sdlName = value;
    } else if (name == "device") {
      answer.device = value;
    }
  }
  if (!sawFound) return std::nullopt;
  return answer;
}

bool IsCpuRasterizer(std::string_view device) {
  const std::string lower = Lower(device);
  for (std::string_view name : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "lavapipe", "swiftshader",
                                "microsoft basic render", "gdi generic"})
    if (lower.find(name) != std::string::npos) return true;
  return false;
}

RendererChoice ChooseRenderer(RendererRequest request, std::string_view forcedBy,
                              const std::optional<RendererProbeAnswer>& answer, std::string_view source) {
  switch (request) {
    case RendererRequest::Software:
      return {RendererKind::Software, "software, as " + std::string(forcedBy) + " asks"};
    case RendererRequest::Accelerated:
      return {RendererKind::Accelerated, "accelerated, as " + std::string(forcedBy) + " asks"};
    case RendererRequest::Auto: break;
  }
  const std::string from = source.empty() ? std::string() : " (" + std::string(source) + ")";
  if (!answer) return {RendererKind::Software, "software: the accelerated renderer could not be probed" + from};
  if (!answer->found) return {RendererKind::Software, "software: there is no accelerated renderer" + from};
  const std::string what = answer->sdlName + (answer->device.empty() ? std::string() : " on " + answer->device);
  if (IsCpuRasterizer(answer->device))
    return {RendererKind::Software, "software: the accelerated renderer, " + what + ", draws on the CPU" + from};
  return {RendererKind::Accelerated, "accelerated: " + what + from};
}

std::string KeptAnswerText(std::string_view key, const RendererProbeAnswer& answer) {
  std::string text(KeptFormat);
  text += KeyStart;
  text += key;
  if (!key.empty() && key.back() != '\n') text += '\n';
  text += KeyEnd;
  text += answer.Format();
  return text;
}

std::optional<RendererProbeAnswer> KeptAnswer(std::string_view text, std::string_view key) {
  if (text.substr(0, KeptFormat.size()) != KeptFormat) return std::nullopt;
  text.remove_prefix(KeptFormat.size());
  if (text.substr(0, KeyStart.size()) != KeyStart) return std::nullopt;
  text.remove_prefix(KeyStart.size());
  std::string wanted(key);
  if (!wanted.empty() && wanted.back() != '\n') wanted += '\n';
  if (text.substr(0, wanted.size()) != wanted) return std::nullopt;
  text.remove_prefix(wanted.size());
  if (text.substr(0, KeyEnd.size()) != KeyEnd) return std::nullopt;
  text.remove_prefix(KeyEnd.size());
  return RendererProbeAnswer::Parse(text);
}

}  // namespace backend
