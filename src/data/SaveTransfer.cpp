#include "data/SaveTransfer.h"

#include <cstdint>
#include <cstdio>
#include <optional>

#include "core/Base64.h"
#include "core/Crc32.h"
#include "core/Format.h"
#include "core/Nrbf.h"
#include "data/LocalData.h"
#include "data/LocalDataEx.h"
#include "data/LocalDataRecord.h"

namespace {

// Zero-padded to eight lower-case digits, so 0x1a2b gives "00001a2b". The ninth byte of the buffer
// holds the terminator.
std::string Hex8(uint32_t value) {
  char buffer[9];
  std::snprintf(buffer, sizeof buffer, "%08x", value);
  return buffer;
}

// The record of a stored text; nothing, with why not, when it does not read.
template <class Record>
std::optional<Record> ReadStored(const std::string& stored, std::string& why) {
  const auto decoded = core::Base64Decode(stored);
  if (!decoded.Ok()) {
    why = "not Base64 (" + decoded.error + ")";
    return std::nullopt;
  }
  Record record;
  std::string error;
  if (!LocalDataRecord::Read(decoded.bytes, record, error)) {
    why = "not a readable record (" + error + ")";
    return std::nullopt;
  }
  return record;
}

template <class Record>
std::string Check(const std::string& stored) {
  // ReadStored writes to why only on failure, and both of its messages are non-empty, so an empty
  // result means the record reads.
  std::string why;
  ReadStored<Record>(stored, why);
  return why;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool IsHex(std::string_view s) {
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
  return true;
}

SaveTransfer::Result Refuse(SaveTransfer::Refusal refusal, std::string message) {
  SaveTransfer::Result result;
  result.error = std::move(message);
  result.refusal = refusal;
  return result;
}

}  // namespace

std::string SaveTransfer::CheckMyInfo(const std::string& stored) { return Check<LocalData>(stored); }
std::string SaveTransfer::CheckMyInfoEx(const std::string& stored) { return Check<LocalDataEx>(stored); }

std::optional<LocalData> SaveTransfer::ReadMyInfo(const std::string& stored, std::string* why) {
  std::string reason;
  auto record = ReadStored<LocalData>(stored, reason);
  if (why) *why = std::move(reason);
  return record;
}

std::optional<LocalDataEx> SaveTransfer::ReadMyInfoEx(const std::string& stored, std::string* why) {
  std::string reason;
  auto record = ReadStored<LocalDataEx>(stored, reason);
  if (why) *why = std::move(reason);
  return record;
}

SaveTransfer::Result SaveTransfer::Export(const Values& stored) {
  if (auto error = CheckMyInfo(stored.myInfo); !error.empty()) return Refuse(Refusal::BadRecord, core::Format("The stored {0} is {1}", MyInfoKey, error));
  if (auto error = CheckMyInfoEx(stored.myInfoEx); !error.empty()) return Refuse(Refusal::BadRecord, core::Format("The stored {0} is {1}", MyInfoExKey, error));
  Result result;
  result.values = stored;
  // The checksum covers the prefix and the colon between the records, but not the colon before the
  // checksum itself. Import must cut the body at the same place, or the two sums differ.
  const std::string body = std::string(Prefix) + stored.myInfo + ":" + stored.myInfoEx;
  result.text = body + ":" + Hex8(core::Crc32(body));
  return result;
}

static_assert(SaveTransfer::MaxTextBytes > 2 * (4 * ((core::nrbf::MaxRecordBytes + 2) / 3)) + 64 * 1024,
              "a text of two records of the largest size, and the spaces around it, is accepted");

SaveTransfer::Result SaveTransfer::Import(std::string_view text) {
  if (text.size() > MaxTextBytes)
    return Refuse(Refusal::TooLong, core::Format("The text is {0:N0} bytes long; no saved-game text is longer than {1:N0}.",
                                                 static_cast<int64_t>(text.size()), static_cast<int64_t>(MaxTextBytes)));
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  const std::string_view prefix(Prefix);
  if (text.substr(0, prefix.size()) != prefix)
    return Refuse(Refusal::NotSaveText, core::Format("This is not a saved-game text: it must start with \"{0}\".", Prefix));
  const size_t first = text.find(':', prefix.size());
  const size_t second = first == std::string_view::npos ? first : text.find(':', first + 1);
  const size_t last = text.rfind(':');
  if (second == std::string_view::npos || last != second || text.size() - last - 1 != 8 || !IsHex(text.substr(last + 1)))
    return Refuse(Refusal::CutShort, "The text is incomplete: it looks cut short. Copy the whole line, up to its 8-digit checksum at the end.");
  const std::string_view body = text.substr(0, last);
  std::string expected = Hex8(core::Crc32(body));
  std::string given(text.substr(last + 1));
  for (char& c : given)
    if (c >= 'A' && c <= 'F') c = static_cast<char>(c - 'A' + 'a');
  if (given != expected)
    return Refuse(Refusal::Changed, "The checksum does not match: the text was changed or cut short. Copy the whole line again.");
  Values values{std::string(text.substr(prefix.size(), first - prefix.size())), std::string(text.substr(first + 1, last - first - 1))};
  if (auto error = CheckMyInfo(values.myInfo); !error.empty()) return Refuse(Refusal::BadRecord, "The first record in the text is " + error);
  if (auto error = CheckMyInfoEx(values.myInfoEx); !error.empty()) return Refuse(Refusal::BadRecord, "The second record in the text is " + error);
  Result result;
  result.values = std::move(values);
  return result;
}
