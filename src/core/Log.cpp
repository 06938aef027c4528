/*
 * Passes lines of each level through one on/off switch to a single replaceable sink, which starts
 * as standard error.
 */
#include "core/Log.h"

#include <cstdio>

namespace core {
namespace {

void DefaultSink(LogLevel level, std::string_view line, void*) {
  const char* tag = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
  // A string_view need not end in a null byte, so its length bounds the print.
  std::fprintf(stderr, "%s%.*s\n", tag, static_cast<int>(line.size()), line.data());
}

LogSink sink = DefaultSink;
void* sinkUser = nullptr;
bool enabled = true;

void Write(LogLevel level, std::string_view line) {
  // Needs no null check, since SetLogSink never leaves the sink null.
  if (enabled) sink(level, line, sinkUser);
}

}  // namespace

void SetLogSink(LogSink newSink, void* user) {
  sink = newSink ? newSink : DefaultSink;
  // A null sink also drops the user pointer.
  sinkUser = newSink ? user : nullptr;
}

void SetLogEnabled(bool on) { enabled = on; }
bool IsLogEnabled() { return enabled; }

void Log(std::string_view line) { Write(LogLevel::Info, line); }
void LogWarning(std::string_view line) { Write(LogLevel::Warning, line); }
void LogError(std::string_view line) { Write(LogLevel::Error, line); }

}  // namespace core
