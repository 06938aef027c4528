// One writer kept for every save must write exactly what a fresh one writes, whatever was
// written before it: records that grow, shrink or change shape between saves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Base64.h"
#include "data/LocalDataRecord.h"
#include "data/LocalDataWriter.h"
#include "support/NrbfFixtures.h"

namespace {

// The parse result is dereferenced unchecked, so the text must be a valid decimal.
core::Decimal Dec(const char* text) { return *core::Decimal::Parse(text); }

// The stored records of the runtime's fixtures, and records that grow from one another.
struct Records {
  std::vector<LocalData> data;
  std::vector<LocalDataEx> dataEx;
};

// Each fixture is tried as a LocalData first and as a LocalDataEx only when that read fails; one
// that reads as neither is dropped. Hand-made records follow the fixtures in both lists.
Records SomeRecords() {
  Records r;
  for (const auto& fixture : LoadNrbfFixtures()) {
    std::string error;
    LocalData d;
    LocalDataEx e;
    if (LocalDataRecord::Read(fixture.bytes, d, error)) r.data.push_back(d);
    else if (LocalDataRecord::Read(fixture.bytes, e, error)) r.dataEx.push_back(e);
  }
  // One object is changed step by step and a copy is stored after each step, so each copy carries
  // all earlier changes: CertKey is ten characters longer each time.
  LocalData grown = LocalData::NewPlayer();
  for (const char* gold : {"0", "1234.5600", "-0.5", "79228162514264337593543950335", "0.0000000000000000000000000001"}) {
    grown.Gold = Dec(gold);
    grown.CertKey += "1700000000";
    grown.Heroes.Add(static_cast<int32_t>(grown.Heroes.Count() + 1));
    grown.Items.Set(4 + grown.Items.Count(), 3);
    grown.Levels.Set(0, grown.Levels[0] + 7);
    r.data.push_back(grown);
  }
  LocalDataEx flags = LocalDataEx::NewPlayer();
  for (int i = 0; i < 3; ++i) {
    flags.Flags.Add(i % 2 == 0);
    flags.Achievements.Add(static_cast<uint8_t>(i + 1));
    r.dataEx.push_back(flags);
  }
  return r;
}

// The fresh result must not be empty, otherwise two failed writes would compare as equal. The span
// is copied into a vector before Text uses the same writer again.
template <class Record>
void ExpectAsFresh(LocalDataWriter& writer, const Record& record, size_t at) {
  const std::vector<uint8_t> fresh = LocalDataRecord::Write(record);
  ASSERT_FALSE(fresh.empty()) << at;
  const std::span<const uint8_t> bytes = writer.Bytes(record);
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.end()), fresh) << at;
  EXPECT_EQ(writer.Text(record), core::Base64Encode(fresh)) << at;
}

TEST(LocalDataWriter, AWriterKeptForEverySaveWritesWhatAFreshOneWrites) {
  const Records records = SomeRecords();
  // Five records are made by hand, so six proves that at least one fixture was read as LocalData;
  // likewise three and four for LocalDataEx.
  ASSERT_GE(records.data.size(), 6u);
  ASSERT_GE(records.dataEx.size(), 4u);
  LocalDataWriter writer;
  // Forwards, then backwards: every record after a larger and after a smaller one.
  for (int pass = 0; pass < 2; ++pass) {
    for (size_t i = 0; i < records.data.size(); ++i) {
      const size_t at = pass == 0 ? i : records.data.size() - 1 - i;
      ExpectAsFresh(writer, records.data[at], at);
      // Alternating the two record types on one writer also checks that nothing of one shape is
      // left in the other.
      if (at < records.dataEx.size()) ExpectAsFresh(writer, records.dataEx[at], at);
    }
  }
}

TEST(LocalDataWriter, GoldReadsBackWithItsScale) {
  LocalDataWriter writer;
  // The values are compared as text because the scale matters: 0 and 0.00 are the same number but
  // must come back as written.
  for (const char* gold : {"0", "0.00", "12.5", "-7.250", "100000000000000000000.01", "79228162514264337593543950335"}) {
    LocalData record = LocalData::NewPlayer();
    record.Gold = Dec(gold);
    LocalData back;
    std::string error;
    const std::span<const uint8_t> bytes = writer.Bytes(record);
    ASSERT_TRUE(LocalDataRecord::Read(std::vector<uint8_t>(bytes.begin(), bytes.end()), back, error)) << error;
    EXPECT_EQ(back.Gold.ToString(), std::string(gold));
  }
}

}  // namespace
