/*
 * Installs itself as the core log's sink and keeps the text and level of each line it receives in
 * two vectors, which tests search by substring.
 */
#pragma once
#include <string>
#include <vector>

#include "core/Log.h"

/// Collects every log line written while it lives; restores the default sink afterwards.
class LogCapture {
 public:
  LogCapture() { core::SetLogSink(&LogCapture::Sink, this); core::SetLogEnabled(true); }
  ~LogCapture() { core::SetLogSink(nullptr); core::SetLogEnabled(true); }
  // The log holds a bare pointer to this object, so a capture has to stay at one address.
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  bool Contains(const std::string& part) const {
    for (const auto& line : lines) if (line.find(part) != std::string::npos) return true;
    return false;
  }
  int Count(const std::string& part) const {
    int n = 0;
    for (const auto& line : lines) if (line.find(part) != std::string::npos) ++n;
    return n;
  }

  std::vector<std::string> lines;
  std::vector<core::LogLevel> levels;

 private:
  static void Sink(core::LogLevel level, std::string_view line, void* user) {
    auto* self = static_cast<LogCapture*>(user);
    // Both vectors grow together, so levels[i] belongs to lines[i].
    self->lines.emplace_back(line);
    self->levels.push_back(level);
  }
};
