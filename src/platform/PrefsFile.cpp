#include "platform/PrefsFile.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>

#include "core/Crc32.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"

namespace platform {
namespace {

// File layout:
//   ORVALITH-PREFS 1\n
//   <entry count>\n
//   per entry: <key length> <value length>\n<key bytes><value bytes>\n
//   CRC <crc32 of everything above, 8 lower-case hex digits>\n
// Lengths make any byte safe in keys and values; the checksum catches a torn or edited file.
constexpr std::string_view Header = "ORVALITH-PREFS 1\n";
constexpr size_t TrailerLength = 13;  // "CRC " + 8 hex digits + "\n"

// The ninth byte of the buffer holds snprintf's terminator and is not appended. Decode compares
// the digits as text, so their case and leading zeros matter.
void AppendHex8(std::string& text, uint32_t value) {
  char buffer[9];
  std::snprintf(buffer, sizeof buffer, "%08x", value);
  text.append(buffer, 8);
}

void AppendNumber(std::string& text, size_t value) {
  char buffer[24];
  const int length = std::snprintf(buffer, sizeof buffer, "%zu", value);
  text.append(buffer, static_cast<size_t>(length));
}

// A decimal count at pos, ended by `end`; only digits, no sign, no leading zeros, at most `limit`.
bool ReadCount(const std::string& text, size_t& pos, char end, size_t limit, size_t& out) {
  const size_t start = pos;
  size_t value = 0;
  while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
    // Stops at a thirteenth digit, so a long run of digits is refused before the value can outgrow
    // a 64-bit size_t.
    if (pos - start >= 12) return false;
    value = value * 10 + static_cast<size_t>(text[pos] - '0');
    ++pos;
  }
  if (pos == start || pos >= text.size() || text[pos] != end) return false;
  // "0" passes and "07" does not, so each number has just one accepted spelling.
  if (text[start] == '0' && pos - start > 1) return false;
  if (value > limit) return false;
  // Steps over the terminator, leaving pos at the next field. After a failure pos may stand
  // anywhere in the number, so the caller must give up.
  ++pos;
  out = value;
  return true;
}

bool AllDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "YYYY-MM-DD" of a day from 1970-01-01 (the proleptic Gregorian calendar).
std::string DateOf(int64_t day) {
  // Shifts the count to start at 0000-03-01. With years starting in March, the leap day falls at
  // the end of a year. Day 0 gives z = 719468, era 4, doe 135080, yoe 369 and doy 306, which is
  // month 10 from March, day 1: 1970-01-01.
  const int64_t z = day + 719468;
  // Division truncates toward zero, so negative values are shifted first to round down; doe then
  // stays within 0 to 146096.
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // The five months from March to July have 153 days, and the pattern repeats from August, so this
  // line finds the month without a table.
  const int64_t mp = (5 * doy + 2) / 153;
  const int64_t d = doy - (153 * mp + 2) / 5 + 1;
  const int64_t m = mp < 10 ? mp + 3 : mp - 9;
  // January and February belong to the March-based year before, hence the added 1.
  const int64_t y = yoe + era * 400 + (m <= 2 ? 1 : 0);
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%04lld-%02lld-%02lld", static_cast<long long>(y), static_cast<long long>(m),
                static_cast<long long>(d));
  return buffer;
}

bool IsBackupName(std::string_view rest) {
  // "backup-YYYY-MM-DD"
  constexpr std::string_view Prefix = "backup-";
  // The exact length is checked first, so the fixed positions read below exist.
  if (rest.size() != Prefix.size() + 10 || rest.substr(0, Prefix.size()) != Prefix) return false;
  const std::string_view date = rest.substr(Prefix.size());
  return AllDigits(date.substr(0, 4)) && date[4] == '-' && AllDigits(date.substr(5, 2)) && date[7] == '-' &&
         AllDigits(date.substr(8, 2));
}

bool IsBadName(std::string_view rest) {
  constexpr std::string_view Prefix = "bad-";
  // At most nine digits keep the number within a long, even a 32-bit one, when List converts it
  // with std::stol.
  return rest.size() > Prefix.size() && rest.substr(0, Prefix.size()) == Prefix &&
         AllDigits(rest.substr(Prefix.size())) && rest.size() - Prefix.size() <= 9;
}

std::string Join(const std::string& folder, const std::string& name) {
  return JoinPath(folder, name);
}

}  // namespace

// Replaces whatever text held. One entry "a" with value "xy" becomes the header, "1\n", "1
// 2\naxy\n" and the CRC line.
void PrefsFile::EncodeInto(const Values& values, std::string& text) {
  text.assign(Header);
  AppendNumber(text, values.size());
  text += '\n';
  for (const auto& [key, value] : values) {
    AppendNumber(text, key.size());
    text += ' ';
    AppendNumber(text, value.size());
    text += '\n';
    text += key;
    text += value;
    text += '\n';
  }
  // Taken before the trailer is added, so it covers the same bytes that Decode checks up to
  // bodyEnd.
  const uint32_t crc = core::Crc32(text);
  text += "CRC ";
  AppendHex8(text, crc);
  text += '\n';
}

std::string PrefsFile::Encode(const Values& values) {
  std::string text;
  EncodeInto(values, text);
  return text;
}

std::optional<PrefsFile::Values> PrefsFile::Decode(const std::string& text, std::string& error, bool checkSum) {
  if (text.size() < Header.size() + TrailerLength || text.compare(0, Header.size(), Header) != 0) {
    error = "not a preference store file";
    return std::nullopt;
  }
  // The trailer has a fixed length, so its start is found from the end without parsing the
  // entries. It is left out of the entries even when checkSum is false.
  const size_t bodyEnd = text.size() - TrailerLength;
  if (checkSum) {
    std::string expected;
    AppendHex8(expected, core::Crc32(std::string_view(text).substr(0, bodyEnd)));
    if (text.compare(bodyEnd, 4, "CRC ") != 0 || text.back() != '\n' || text.compare(bodyEnd + 4, 8, expected) != 0) {
      error = "checksum does not match (file cut short or damaged)";
      return std::nullopt;
    }
  }
  size_t pos = Header.size();
  size_t count = 0;
  // Every entry takes at least 5 bytes ("0 0\n" and its final newline).
  if (!ReadCount(text, pos, '\n', bodyEnd / 5, count)) {
    error = "bad entry count";
    return std::nullopt;
  }
  Values entries;
  for (size_t i = 0; i < count; ++i) {
    size_t keyLength = 0, valueLength = 0;
    // ReadCount is bounded by the whole text, so pos can run into the trailer; testing pos >
    // bodyEnd first keeps the unsigned subtraction from wrapping. The extra 1 is the entry's final
    // newline.
    if (!ReadCount(text, pos, ' ', bodyEnd, keyLength) || !ReadCount(text, pos, '\n', bodyEnd, valueLength) ||
        pos > bodyEnd || keyLength + valueLength + 1 > bodyEnd - pos || text[pos + keyLength + valueLength] != '\n') {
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
  // Catches a count that is too low, such as 1 in front of two entries.
  if (pos != bodyEnd) {
    error = "unexpected bytes after the entries";
    return std::nullopt;
  }
  return entries;
}

PrefsFile::Read PrefsFile::ReadFile(FileSystem& files, const std::string& path) {
  Read read;
  const int result = FileSystem::ReadWhole(files, path, read.text);
  if (result == -ENOENT) {
    read.outcome = Read::Outcome::Absent;
    return read;
  }
  if (result < 0) {
    read.outcome = Read::Outcome::Unreadable;
    read.code = result;
    read.error = FileSystem::ErrorText(result);
    // A read that failed midway may have left part of the file here.
    read.text.clear();
    return read;
  }
  if (auto values = Decode(read.text, read.error)) {
    read.outcome = Read::Outcome::Good;
    read.values = std::move(*values);
  } else {
    // The text is kept here, unlike for an unreadable file, and error already holds Decode's
    // reason.
    read.outcome = Read::Outcome::Damaged;
  }
  return read;
}

std::vector<PrefsFile::Generation> PrefsFile::List(FileSystem& files, const std::string& folder,
                                                   const std::string& fileName) {
  std::vector<std::string> names;
  files.List(folder, names);
  std::vector<Generation> current, backups, damaged;
  const std::string prefix = fileName + ".";
  for (const std::string& name : names) {
    if (name == fileName) {
      current.push_back({Kind::Current, "current", Join(folder, name)});
      continue;
    }
    // The dot in the prefix keeps out names such as "prefs.database". Temporary files pass this
    // test but match no kind below, so they are not listed.
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string rest = name.substr(prefix.size());
    if (rest == "prev") current.push_back({Kind::Previous, "previous", Join(folder, name)});
    else if (IsBackupName(rest)) backups.push_back({Kind::Backup, rest, Join(folder, name)});
    else if (IsBadName(rest)) damaged.push_back({Kind::Damaged, rest, Join(folder, name)});
  }
  std::sort(current.begin(), current.end(), [](const Generation& a, const Generation& b) { return a.kind < b.kind; });
  // Dates written year first sort as text in time order, so descending names put the newest backup
  // first.
  std::sort(backups.begin(), backups.end(), [](const Generation& a, const Generation& b) { return a.name > b.name; });
  std::sort(damaged.begin(), damaged.end(), [](const Generation& a, const Generation& b) {
    // Compares the numbers after "bad-", so bad-10 follows bad-9; as text it would come before
    // bad-2.
    return std::stol(a.name.substr(4)) < std::stol(b.name.substr(4));
  });
  current.insert(current.end(), backups.begin(), backups.end());
  current.insert(current.end(), damaged.begin(), damaged.end());
  return current;
}

std::string PrefsFile::PathOf(const std::string& folder, const std::string& fileName, const std::string& name) {
  if (name == "current") return Join(folder, fileName);
  if (name == "previous") return Join(folder, fileName + ".prev");
  // Only names of a known shape become paths, so a name such as "../x" gives an empty result.
  if (IsBackupName(name) || IsBadName(name)) return Join(folder, fileName + "." + name);
  return {};
}

std::string PrefsFile::MoveAside(FileSystem& files, const std::string& folder, const std::string& fileName,
                                 const std::string& path, int& code) {
  // A name is free only when the system says there is no such file: a rename over an older
  // damaged file would lose it.
  for (int n = 1; n <= 1000; ++n) {
    const std::string aside = Join(folder, fileName + ".bad-" + std::to_string(n));
    const int probe = files.Open(aside, O_RDONLY, 0);
    if (probe >= 0) files.Close(probe);
    // Another error, such as a denied permission, does not prove the name free, so the next number
    // is tried.
    if (probe != -ENOENT) continue;
    code = files.Rename(path, aside);
    return code < 0 ? std::string() : aside;
  }
  code = -EEXIST;
  return {};
}

void PrefsFile::RemoveLeftovers(FileSystem& files, const std::string& folder, const std::string& fileName) {
  std::vector<std::string> names;
  files.List(folder, names);
  const std::string prefix = fileName + ".tmp-";
  for (const std::string& name : names)
    if (name.compare(0, prefix.size(), prefix) == 0) files.Remove(Join(folder, name));
}

std::string PrefsFile::BackupName(int64_t day) { return "backup-" + DateOf(day); }

// Rounds down rather than toward zero: 86399 is day 0, 86400 is day 1 and -1 is day -1.
int64_t PrefsFile::DayOf(double unixSeconds) { return static_cast<int64_t>(std::floor(unixSeconds / 86400.0)); }

}  // namespace platform
