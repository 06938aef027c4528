// Feeds arbitrary bytes to the record reader: it must never crash, leak or read out of bounds,
// and whatever it accepts must write and read back to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/Base64.h"
#include "core/Log.h"
#include "core/Nrbf.h"
#include "data/LocalDataRecord.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

template <class Record>
void FuzzRecord(std::span<const uint8_t> bytes) {
  Record record;
  std::string error;
  if (!LocalDataRecord::Read(bytes, record, error)) {
    Check(!error.empty());
    return;
  }
  const std::vector<uint8_t> written = LocalDataRecord::Write(record);
  Check(!written.empty());
  Record again;
  Check(LocalDataRecord::Read(written, again, error));
  Check(LocalDataRecord::Write(again) == written);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  core::SetLogEnabled(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);

  const auto read = core::nrbf::Read(bytes);
  if (read.Ok()) {
    Check(read.root != nullptr);
    const auto written = core::nrbf::Write(*read.root);
    Check(written.Ok());
    const auto again = core::nrbf::Read(written.bytes);
    Check(again.Ok());
    Check(core::nrbf::Write(*again.root).bytes == written.bytes);
  } else {
    Check(read.root == nullptr && !read.error.empty());
  }

  FuzzRecord<LocalData>(bytes);
  FuzzRecord<LocalDataEx>(bytes);

  // The same bytes as stored text.
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto decoded = core::Base64Decode(text);
  if (decoded.Ok()) Check(core::Base64Encode(decoded.bytes) == text);
  return 0;
}
