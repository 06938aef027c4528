#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

/// Writes `bytes` to the file (replacing it, or appending with `append`), flushed to disk.
/// False with the reason in `error`.
bool WriteFileDurably(const std::string& path, std::string_view bytes, bool append, std::string& error);

/// Replaces the file whole: the bytes go to a temporary file beside it, created exclusively
/// under a name of its own ("<path>.tmp-<process>-<count>", so writers of the same file never
/// share one), are flushed and renamed over the file, and the rename is made durable; a crash
/// at any moment leaves the old file or the new one. On failure the temporary file is removed
/// and the old file stays.
bool ReplaceFileAtomically(const std::string& path, std::string_view bytes, std::string& error);

/// The file's bytes; false with the reason when it cannot be read or is longer than `maxBytes`.
bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error,
                   size_t maxBytes = static_cast<size_t>(-1));

}  // namespace platform
