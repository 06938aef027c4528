#include "data/SaveTransfer.h"

#include <cstdint>
#include <cstdio>

#include "core/Base64.h"
#include "core/Crc32.h"
#include "core/Format.h"
#include "data/LocalData.h"
#include "data/LocalDataEx.h"
#include "data/LocalDataRecord.h"

namespace {

std::string Hex8(uint32_t value) {
  char buffer[9];
  std::snprintf(buffer, sizeof buffer, "%08x", value);
  return buffer;
}

template <class Record>
std::string Check(const std::string& stored) {
  const auto decoded = core::Base64Decode(stored);
  if (!decoded.Ok()) return "not Base64 (" + decoded.error + ")";
  Record record;
  std::string error;
  if (!LocalDataRecord::Read(decoded.bytes, record, error)) return "not a readable record (" + error + ")";
  return {};
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool IsHex(std::string_view s) {
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
  return true;
}

SaveTransfer::Result Refuse(std::string message) {
  SaveTransfer::Result result;
  result.error = std::move(message);
  return result;
}

}  // namespace

std::string SaveTransfer::CheckMyInfo(const std::string& stored) { return Check<LocalData>(stored); }
std::string SaveTransfer::CheckMyInfoEx(const std::string& stored) { return Check<LocalDataEx>(stored); }

SaveTransfer::Result SaveTransfer::Export(const Values& stored) {
  if (auto error = CheckMyInfo(stored.myInfo); !error.empty()) return Refuse(core::Format("The stored {0} is {1}", MyInfoKey, error));
  if (auto error = CheckMyInfoEx(stored.myInfoEx); !error.empty()) return Refuse(core::Format("The stored {0} is {1}", MyInfoExKey, error));
  Result result;
  result.values = stored;
  const std::string body = std::string(Prefix) + stored.myInfo + ":" + stored.myInfoEx;
  result.text = body + ":" + Hex8(core::Crc32(body));
  return result;
}

SaveTransfer::Result SaveTransfer::Import(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  const std::string_view prefix(Prefix);
  if (text.substr(0, prefix.size()) != prefix)
    return Refuse(core::Format("This is not a saved-game text: it must start with \"{0}\".", Prefix));
  const size_t first = text.find(':', prefix.size());
  const size_t second = first == std::string_view::npos ? first : text.find(':', first + 1);
  const size_t last = text.rfind(':');
  if (second == std::string_view::npos || last != second || text.size() - last - 1 != 8 || !IsHex(text.substr(last + 1)))
    return Refuse("The text is incomplete: it looks cut short. Copy the whole line, up to its 8-digit checksum at the end.");
  const std::string_view body = text.substr(0, last);
  std::string expected = Hex8(core::Crc32(body));
  std::string given(text.substr(last + 1));
  for (char& c : given)
    if (c >= 'A' && c <= 'F') c = static_cast<char>(c - 'A' + 'a');
  if (given != expected)
    return Refuse("The checksum does not match: the text was changed or cut short. Copy the whole line again.");
  Values values{std::string(text.substr(prefix.size(), first - prefix.size())), std::string(text.substr(first + 1, last - first - 1))};
  if (auto error = CheckMyInfo(values.myInfo); !error.empty()) return Refuse("The first record in the text is " + error);
  if (auto error = CheckMyInfoEx(values.myInfoEx); !error.empty()) return Refuse("The second record in the text is " + error);
  Result result;
  result.values = std::move(values);
  return result;
}
