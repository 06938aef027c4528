#include "platform/FilePrefsStore.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "core/Crc32.h"
#include "core/Log.h"
#include "platform/Files.h"

namespace platform {
namespace {

// File layout:
//   ORVALITH-PREFS 1\n
//   <entry count>\n
//   per entry: <key length> <value length>\n<key bytes><value bytes>\n
//   CRC <crc32 of everything above, 8 lower-case hex digits>\n
// Lengths make any byte safe in keys and values; the checksum catches a torn or edited file.
constexpr std::string_view kHeader = "ORVALITH-PREFS 1\n";
constexpr size_t kTrailerLength = 13;  // "CRC " + 8 hex digits + "\n"

std::string Hex8(uint32_t value) {
  char buffer[9];
  std::snprintf(buffer, sizeof buffer, "%08x", value);
  return buffer;
}

// A decimal count at pos, ended by `end`; only digits, no sign, no leading zeros, at most `limit`.
bool ReadCount(const std::string& text, size_t& pos, char end, size_t limit, size_t& out) {
  const size_t start = pos;
  size_t value = 0;
  while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
    if (pos - start >= 12) return false;
    value = value * 10 + static_cast<size_t>(text[pos] - '0');
    ++pos;
  }
  if (pos == start || pos >= text.size() || text[pos] != end) return false;
  if (text[start] == '0' && pos - start > 1) return false;
  if (value > limit) return false;
  ++pos;
  out = value;
  return true;
}

}  // namespace

FilePrefsStore::FilePrefsStore(std::string folderPath, std::string fileName)
    : folder(std::move(folderPath)), path((std::filesystem::path(folder) / fileName).string()) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  Load();
}

std::string FilePrefsStore::Encode(const std::map<std::string, std::string>& entries) {
  std::string text(kHeader);
  text += std::to_string(entries.size()) + "\n";
  for (const auto& [key, value] : entries) {
    text += std::to_string(key.size()) + " " + std::to_string(value.size()) + "\n";
    text += key;
    text += value;
    text += '\n';
  }
  text += "CRC " + Hex8(core::Crc32(text)) + "\n";
  return text;
}

std::optional<std::map<std::string, std::string>> FilePrefsStore::Decode(const std::string& text, std::string& error) {
  if (text.size() < kHeader.size() + kTrailerLength || text.compare(0, kHeader.size(), kHeader) != 0) {
    error = "not a preference store file";
    return std::nullopt;
  }
  const size_t bodyEnd = text.size() - kTrailerLength;
  if (text.compare(bodyEnd, 4, "CRC ") != 0 || text.back() != '\n' ||
      text.compare(bodyEnd + 4, 8, Hex8(core::Crc32(std::string_view(text).substr(0, bodyEnd)))) != 0) {
    error = "checksum does not match (file cut short or damaged)";
    return std::nullopt;
  }
  size_t pos = kHeader.size();
  size_t count = 0;
  // Every entry takes at least 5 bytes ("0 0\n" and its final newline).
  if (!ReadCount(text, pos, '\n', bodyEnd / 5, count)) {
    error = "bad entry count";
    return std::nullopt;
  }
  std::map<std::string, std::string> entries;
  for (size_t i = 0; i < count; ++i) {
    size_t keyLength = 0, valueLength = 0;
    if (!ReadCount(text, pos, ' ', bodyEnd, keyLength) || !ReadCount(text, pos, '\n', bodyEnd, valueLength) ||
        keyLength + valueLength + 1 > bodyEnd - pos || text[pos + keyLength + valueLength] != '\n') {
      error = "bad entry " + std::to_string(i);
      return std::nullopt;
    }
    std::string key = text.substr(pos, keyLength);
    std::string value = text.substr(pos + keyLength, valueLength);
    pos += keyLength + valueLength + 1;
    if (!entries.emplace(std::move(key), std::move(value)).second) {
      error = "key stored twice";
      return std::nullopt;
    }
  }
  if (pos != bodyEnd) {
    error = "unexpected bytes after the entries";
    return std::nullopt;
  }
  return entries;
}

std::optional<std::map<std::string, std::string>> FilePrefsStore::ReadFile(const std::string& filePath, std::string& error) {
  std::string text;
  if (!ReadWholeFile(filePath, text, error)) return std::nullopt;
  return Decode(text, error);
}

void FilePrefsStore::Load() {
  values.clear();
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return;
  std::string error;
  auto read = ReadFile(path, error);
  if (read) {
    values = std::move(*read);
    return;
  }
  // Keep the damaged file for a person to look at; the game goes on with an empty store.
  std::string aside;
  for (int n = 1;; ++n) {
    aside = path + ".bad-" + std::to_string(n);
    if (!std::filesystem::exists(aside, ec)) break;
  }
  core::LogWarning("FilePrefsStore::Load():: Unreadable store " + path + " (" + error + "), moved to " + aside);
  std::filesystem::rename(path, aside, ec);
  if (ec) core::LogError("FilePrefsStore::Load():: Cannot move " + path + " aside: " + ec.message());
}

void FilePrefsStore::Save() {
  std::string error;
  lastSaveOk = ReplaceFileAtomically(path, Encode(values), error);
  if (!lastSaveOk) core::LogError("FilePrefsStore::Save():: " + error);
}

bool FilePrefsStore::HasKey(const std::string& key) const { return values.count(key) != 0; }

std::optional<std::string> FilePrefsStore::GetString(const std::string& key) const {
  auto found = values.find(key);
  if (found == values.end()) return std::nullopt;
  return found->second;
}

void FilePrefsStore::SetString(const std::string& key, const std::string& value) {
  values[key] = value;
  Save();
}

void FilePrefsStore::SetStrings(const std::map<std::string, std::string>& changes) {
  for (const auto& [key, value] : changes) values[key] = value;
  Save();
}

void FilePrefsStore::DeleteKey(const std::string& key) {
  if (values.erase(key) == 0) return;
  Save();
}

void FilePrefsStore::KeepAside(const std::string& key, const std::string& value) {
  const std::string entry = "KEPT " + std::to_string(static_cast<long long>(std::time(nullptr))) + " " +
                            std::to_string(key.size()) + " " + std::to_string(value.size()) + "\n" + key + value + "\n";
  std::string error;
  if (!WriteFileDurably(RecoveryPath(), entry, true, error)) core::LogError("FilePrefsStore::KeepAside():: " + error);
}

}  // namespace platform
