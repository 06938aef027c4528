#pragma once
#include <string_view>

namespace core {

enum class LogLevel { Info, Warning, Error };

/// Receives every log line that passes the enabled switch. The line is the caller's text as is,
/// in the form "Class.Method():: message".
using LogSink = void (*)(LogLevel level, std::string_view line, void* user);

/// Replaces the sink; nullptr restores the default, which writes to standard error.
void SetLogSink(LogSink sink, void* user = nullptr);

/// The debug log switch: while off, nothing reaches the sink.
void SetLogEnabled(bool enabled);
bool IsLogEnabled();

void Log(std::string_view line);
void LogWarning(std::string_view line);
void LogError(std::string_view line);

}  // namespace core
