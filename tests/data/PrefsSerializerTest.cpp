/*
 * Saves and loads both player records through PrefsSerializer over an in-memory store that also
 * notes the order of some calls. The fixture swaps that store into the global platform services
 * for each test and puts the old one back afterwards. Readable values must match the stored
 * fixtures exactly. An unreadable value has to be kept aside, logged once and deleted, without
 * touching the record under the other key. A record that cannot be written must leave the stored
 * one as it was.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/PrefsSerializer.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/Services.h"
#include "support/LogCapture.h"
#include "support/NrbfFixtures.h"

namespace {

const char* const kKey = "com.quillory.orvalith.myinfo";
const char* const kKeyEx = "com.quillory.orvalith.myinfoex";
// The key follows this text directly, so the tests append it to get the whole log line.
const char* const kWarning = "PrefsSerializer::Load():: Unable to deserialize data for key, deleting: ";

// Records the order of the store calls.
class CallLogStore : public platform::MemoryPrefsStore {
 public:
  // Notes the call and then passes it to the base class, so the store still behaves as usual.
  void DeleteKey(const std::string& key) override {
    calls.push_back("delete " + key);
    MemoryPrefsStore::DeleteKey(key);
  }
  void KeepAside(const std::string& key, const std::string& value) override {
    calls.push_back("keep " + key);
    MemoryPrefsStore::KeepAside(key, value);
  }
  std::vector<std::string> calls;
};

class PrefsSerializerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = platform::GetServices().prefs;
    platform::GetServices().prefs = &store;
  }
  // The store is a member of the fixture and dies with it, so the global pointer must be put back
  // before that.
  void TearDown() override { platform::GetServices().prefs = saved; }

  const NrbfFixture& Fixture(const char* name) {
    // Static, so the fixtures are loaded once and the returned reference stays valid after the
    // call.
    static const std::vector<NrbfFixture> fixtures = LoadNrbfFixtures();
    return FindNrbfFixture(fixtures, name);
  }

  CallLogStore store;
  platform::PrefsStore* saved = nullptr;
};

TEST_F(PrefsSerializerTest, SavesTheRuntimesTextAndLoadsItBack) {
  ASSERT_TRUE(PrefsSerializer::Save(kKey, LocalData::NewPlayer()));
  ASSERT_TRUE(PrefsSerializer::Save(kKeyEx, LocalDataEx::NewPlayer()));
  EXPECT_EQ(store.GetString(kKey), Fixture("new_localdata").base64);
  EXPECT_EQ(store.GetString(kKeyEx), Fixture("new_localdataex").base64);

  store.SetString(kKey, Fixture("mid_localdata").base64);
  const auto loaded = PrefsSerializer::Load<LocalData>(kKey);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->Monster, 23);
  EXPECT_EQ(loaded->Gold.ToString(), "123456789012.345");
  EXPECT_EQ(loaded->Items.Get(6), 2);
  const auto loadedEx = PrefsSerializer::Load<LocalDataEx>(kKeyEx);
  ASSERT_TRUE(loadedEx);
  EXPECT_EQ(loadedEx->Achievements.Count(), 12);
  EXPECT_TRUE(store.KeptAside().empty());
}

// A missing key is not an error: no warning and no write. An empty text under an existing key is
// different and counts as unreadable, as the test below shows.
TEST_F(PrefsSerializerTest, NothingStoredLoadsNothingAndTouchesNothing) {
  LogCapture log;
  EXPECT_FALSE(PrefsSerializer::Load<LocalData>(kKey));
  EXPECT_EQ(store.Writes(), 0);
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(PrefsSerializerTest, UnreadableValuesAreKeptAsideLoggedAndDeleted) {
  const std::string notARecord = core::Base64Encode(std::vector<uint8_t>{1, 2, 3, 4, 5, 6});
  // 400 characters are 100 whole Base64 groups, so the text still decodes, to 300 bytes, and the
  // failure has to come from the record ending early.
  const std::string cut = Fixture("mid_localdata").base64.substr(0, 400);
  const std::string whitespace = " " + Fixture("new_localdata").base64;
  // The same record from another library (its name right after the header; under 128 bytes).
  std::vector<uint8_t> otherLibrary = Fixture("new_localdata").bytes;
  // This byte holds the length of the name that follows it. The erase removes the length byte and
  // the name together, and the inserts put a new pair in the same place; the new name has 60
  // characters, so its length byte is 60.
  const uint8_t nameLength = otherLibrary[0x16];
  otherLibrary.erase(otherLibrary.begin() + 0x16, otherLibrary.begin() + 0x17 + nameLength);
  const std::string other = "Other, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
  otherLibrary.insert(otherLibrary.begin() + 0x16, static_cast<uint8_t>(other.size()));
  otherLibrary.insert(otherLibrary.begin() + 0x17, other.begin(), other.end());
  // Base64 turns every 3 bytes into 4 characters. Three extra bytes always add a group, whereas
  // one or two could give a text no longer than that of the largest record.
  const std::string tooLong = core::Base64Encode(std::vector<uint8_t>(core::nrbf::MaxRecordBytes + 3, 0));
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"valid Base64, not a record", notARecord},
      {"the other record", Fixture("new_localdataex").base64},
      {"not Base64", "this is not base64!"},
      {"Base64 cut short", cut},
      {"Base64 with whitespace", whitespace},
      {"empty text", ""},
      {"a record of another library", core::Base64Encode(otherLibrary)},
      {"a text past the largest record", tooLong},
  };
  for (const auto& [what, text] : cases) {
    SCOPED_TRACE(what);
    store.calls.clear();
    store.SetString(kKey, text);
    // The second record is stored again for each case, so its survival is checked against every
    // kind of bad value.
    store.SetString(kKeyEx, Fixture("mid_localdataex").base64);
    LogCapture log;
    EXPECT_FALSE(PrefsSerializer::Load<LocalData>(kKey));
    EXPECT_FALSE(store.HasKey(kKey));
    EXPECT_TRUE(store.HasKey(kKeyEx));  // the other record is unaffected
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], std::string(kWarning) + kKey);
    EXPECT_EQ(log.levels[0], core::LogLevel::Warning);
    // The value is kept aside before it is deleted, so it exists in at least one place at every
    // moment.
    EXPECT_EQ(store.calls, (std::vector<std::string>{std::string("keep ") + kKey, std::string("delete ") + kKey}));
    ASSERT_FALSE(store.KeptAside().empty());
    // Values kept aside pile up over the cases, so the last entry is the one from this case.
    EXPECT_EQ(store.KeptAside().back().second, text);
  }
}

TEST_F(PrefsSerializerTest, WithoutAStoreNothingIsLoadedOrSaved) {
  platform::GetServices().prefs = nullptr;
  LogCapture log;
  EXPECT_FALSE(PrefsSerializer::Load<LocalDataEx>(kKeyEx));
  EXPECT_FALSE(PrefsSerializer::Save(kKeyEx, LocalDataEx::NewPlayer()));
  // Only the message from Save is counted; what Load logs without a store is not checked here.
  EXPECT_EQ(log.Count("PrefsSerializer::Save()"), 1);
}

// The text entry (the bonus stamp) must be UTF-8: anything else is refused when written, since
// no reader would take it back, and nothing reaches the store; any code point reads back.
TEST_F(PrefsSerializerTest, RecordsWithTextThatIsNotUtf8AreNotSaved) {
  const std::pair<std::string, bool> cases[] = {
      {"1766457600", true},
      {"\xC2\x80", true},          // U+0080, the first two-byte code point
      {"\xE0\xA0\x80", true},      // U+0800, the first three-byte one
      {"\xF0\x90\x80\x80", true},  // U+10000, the first four-byte one
      {"\xF4\x8F\xBF\xBF", true},  // U+10FFFF, the last
      {"\x80", false},              // a continuation byte alone
      {"\xC1\xBF", false},          // an overlong form
      {"\xED\xA0\x80", false},      // a surrogate
      {"\xF4\x90\x80\x80", false},  // past U+10FFFF
      {"17664\xE2\x82", false},     // cut inside a sequence
  };
  for (const auto& [certKey, valid] : cases) {
    // PrintToString escapes the bytes that cannot be printed, so the trace stays readable for
    // broken sequences.
    SCOPED_TRACE(testing::PrintToString(certKey));
    // A good record is stored first, so a refused save can be told from one that overwrote it:
    // after a refusal the old stamp 1766457600 must still load.
    store.SetString(kKey, Fixture("mid_localdata").base64);
    LocalData record = LocalData::NewPlayer();
    record.CertKey = certKey;
    LogCapture log;
    EXPECT_EQ(PrefsSerializer::Save(kKey, record), valid);
    const auto loaded = PrefsSerializer::Load<LocalData>(kKey);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->CertKey, valid ? certKey : "1766457600");
    EXPECT_EQ(log.Count("Unable to serialize data for key"), valid ? 0 : 1);
  }
}

}  // namespace
