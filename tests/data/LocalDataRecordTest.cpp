/*
 * Checks that player records are read and written byte for byte as the runtime does it. Makers
 * build each fixture's record in code, and text, values and bytes are compared in both directions.
 * For the refusal tests, ReadsAfter parses a good fixture into an object tree, changes it, writes
 * it back as valid bytes and hands those to the reader, so the reader's own checks are tested and
 * not the byte parser's. List and map internals such as capacity, table size and version count
 * too, because they are part of the bytes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/Nrbf.h"
#include "data/LocalDataRecord.h"
#include "support/NrbfFixtures.h"

namespace {

using core::nrbf::MemberType;
using core::nrbf::Object;
using core::nrbf::ObjectPtr;
using core::nrbf::PrimitiveType;
using core::nrbf::Value;


// Only for text that parses, since the result is used unchecked. Trailing zeros count: "0.00" and
// "0" are equal in value but differ in scale.
core::Decimal Dec(const char* text) { return *core::Decimal::Parse(text); }

template <class T>
std::string Join(const core::NetList<T>& list) {
  std::string out;
  for (T v : list) {
    if (!out.empty()) out += ',';
    // Booleans are spelled True and False as the runtime prints them; all other elements are
    // printed as int.
    if constexpr (std::is_same_v<T, bool>) {
      out += v ? "True" : "False";
    } else {
      out += std::to_string(static_cast<int>(v));
    }
  }
  return out;
}

// The same line the runtime printed for each fixture after reading it.
std::string Describe(const LocalData& d) {
  std::string items;
  // Entries appear in the map's own order and not sorted by key, so a change of order shows in the
  // text.
  for (const auto& entry : d.Items) items += (items.empty() ? "" : ",") + std::to_string(entry.key) + ":" + std::to_string(entry.value);
  auto b = [](bool v) { return v ? "True" : "False"; };
  return "LocalData Id=" + std::to_string(d.Id) + " CertKey=[" + d.CertKey + "] Bgm=" + b(d.BgmSound) + " Eff=" + b(d.EffectSound) +
         " Story=" + b(d.Story) + " Gold=" + d.Gold.ToString() + " Touch=" + std::to_string(d.Touch) + " PS=" +
         std::to_string(d.PowerStone) + " HS=" + std::to_string(d.HeroStone) + " Cr=" + std::to_string(d.Crystal) +
         " Ruby=" + std::to_string(d.Ruby) + " Levels=[" + Join(d.Levels) + "] Heroes=[" + Join(d.Heroes) + "] Items=[" +
         items + "] Monster=" + std::to_string(d.Monster);
}
std::string Describe(const LocalDataEx& e) {
  return "LocalDataEx AutoFire=" + std::to_string(e.AutoFire) + " Flags=[" + Join(e.Flags) + "] Achievements=[" +
         Join(e.Achievements) + "]";
}

// Each fixture's record built the way the runtime's program built it.
const std::map<std::string, std::function<LocalData()>>& LocalDataMakers() {
  // Keyed by fixture name. The map is built once, but every call of a maker builds a fresh record,
  // so a test may change what it gets.
  static const std::map<std::string, std::function<LocalData()>> makers = {
      {"new_localdata", [] { return LocalData::NewPlayer(); }},
      {"mid_localdata",
       [] {
         LocalData d;
         d.Id = 7;
         d.CertKey = "1766457600";
         d.BgmSound = false;
         d.Story = false;
         d.Gold = Dec("123456789012.345");
         d.Touch = 42;
         d.PowerStone = 3;
         d.HeroStone = 2;
         d.Crystal = 17;
         d.Ruby = 140;
         // Assigning a list replaces the default content instead of adding to it.
         d.Levels = {57, 20, 3, 2, 0, 1, 0, 5, 0, 1, 0};
         d.Heroes = {1, 3};
         d.Monster = 23;
         // The keys go in as 4, 6, 7, 5, so bytes written in key order would not match. Key 7
         // stays as an entry although its value is 0.
         d.Items.Set(4, 5);
         d.Items.Set(6, 2);
         d.Items.Set(7, 0);
         d.Items.Set(5, 1);
         return d;
       }},
      {"max_gold_localdata",
       [] {
         LocalData d;
         // The largest decimal there is, together with a negative Ruby below, shows that extremes
         // are stored as they are and not clamped.
         d.Gold = core::Decimal::MaxValue();
         d.Monster = 684;
         d.Ruby = -5;
         return d;
       }},
      {"scaled_gold_localdata",
       [] {
         LocalData d;
         // The two trailing zeros must survive, so the scale is 4 and not 2.
         d.Gold = Dec("1234.5600");
         return d;
       }},
      {"grown_localdata",
       [] {
         LocalData d;
         // The largest unsigned 32-bit value; read as signed it would turn into -1.
         d.Id = 4294967295u;
         d.CertKey = "1766457600";
         d.Gold = Dec("-0.50");
         d.Touch = -1;
         d.PowerStone = INT32_MAX;
         d.HeroStone = INT32_MIN;
         d.Crystal = 0;
         d.Ruby = 0;
         d.Monster = 187;
         d.Levels.Set(0, 2);
         d.Levels.Set(9, 30);
         // Five additions outgrow a capacity of 4, so the written array is longer than the list.
         for (int i = 1; i <= 5; ++i) d.Heroes.Add(i);
         // Eight entries, 4:12 up to 11:33, are more than a table of 7 can hold, so the map has to
         // grow.
         for (int k = 4; k <= 11; ++k) d.Items.Set(k, k * 3);
         // Overwrites the 12 stored just before: the number of entries stays at eight, and key 4
         // keeps its place at the front.
         d.Items.Set(4, 0);
         return d;
       }},
      {"zero_scale_localdata",
       [] {
         LocalData d;
         d.Gold = Dec("0.00");
         // Holds a two-byte and a three-byte UTF-8 character, so a length counted in characters
         // would differ from the length in bytes.
         d.CertKey = "x\xc3\xa9\xed\x95\x9c";
         return d;
       }},
  };
  return makers;
}

const std::map<std::string, std::function<LocalDataEx()>>& LocalDataExMakers() {
  // Works like the map above, for the second record class. The two maps share no names, so a
  // fixture belongs to one of them.
  static const std::map<std::string, std::function<LocalDataEx()>> makers = {
      {"new_localdataex", [] { return LocalDataEx::NewPlayer(); }},
      {"mid_localdataex",
       [] {
         LocalDataEx e;
         e.AutoFire = 57;
         e.Flags = {false, true, false, true, false};
         e.Achievements = {2, 1, 0, 10, 0, 8, 0, 3, 0, 1, 20, 4};
         return e;
       }},
      {"changed_localdataex",
       [] {
         LocalDataEx e;
         e.AutoFire = 109;
         e.Flags.Set(2, false);
         e.Achievements.Set(0, 3);
         e.Achievements.Set(11, 255);
         return e;
       }},
  };
  return makers;
}

// The text comes first because it gives a readable difference. Scale is compared on its own, as
// decimals of equal value can differ in it.
void ExpectSame(const LocalData& a, const LocalData& b) {
  EXPECT_EQ(Describe(a), Describe(b));
  EXPECT_EQ(a.Gold.Scale(), b.Gold.Scale());
  EXPECT_EQ(a.Levels, b.Levels);
  EXPECT_EQ(a.Heroes, b.Heroes);
  EXPECT_EQ(a.Items, b.Items);
}

// For every fixture, the record built in code must describe itself as the runtime did and write
// the fixture's bytes, and the record read from those bytes must do the same. Checking both ways
// keeps a reader and a writer that share one mistake from passing.
TEST(LocalDataRecord, EveryFixtureReadsToTheRuntimesValuesAndWritesBackFromThem) {
  size_t covered = 0;
  for (const auto& fixture : NrbfFixtures()) {
    SCOPED_TRACE(fixture.name);
    std::string error;
    if (auto maker = LocalDataMakers().find(fixture.name); maker != LocalDataMakers().end()) {
      const LocalData built = maker->second();
      EXPECT_EQ(Describe(built), fixture.values);
      EXPECT_EQ(LocalDataRecord::Write(built), fixture.bytes);
      LocalData read;
      ASSERT_TRUE(LocalDataRecord::Read(fixture.bytes, read, error)) << error;
      EXPECT_EQ(Describe(read), fixture.values);
      ExpectSame(read, built);
      // Writing the record just read catches internals that were lost in reading, such as a
      // capacity or version the text does not show.
      EXPECT_EQ(LocalDataRecord::Write(read), fixture.bytes);
      ++covered;
    } else if (auto makerEx = LocalDataExMakers().find(fixture.name); makerEx != LocalDataExMakers().end()) {
      const LocalDataEx built = makerEx->second();
      EXPECT_EQ(Describe(built), fixture.values);
      EXPECT_EQ(LocalDataRecord::Write(built), fixture.bytes);
      LocalDataEx read;
      ASSERT_TRUE(LocalDataRecord::Read(fixture.bytes, read, error)) << error;
      EXPECT_EQ(Describe(read), fixture.values);
      EXPECT_EQ(read.Flags, built.Flags);
      EXPECT_EQ(read.Achievements, built.Achievements);
      EXPECT_EQ(LocalDataRecord::Write(read), fixture.bytes);
      ++covered;
    }
  }
  // A fixture with no maker is passed over in the loop, so this count is what makes it fail.
  EXPECT_EQ(covered, NrbfFixtures().size());
}

// Changes a record after reading it, then checks the internals after another write and read. They
// must go on from the stored numbers and not start afresh.
TEST(LocalDataRecord, ChangedRecordReadsBackAndKeepsGrowingLikeTheRuntime) {
  std::string error;
  LocalData d;
  ASSERT_TRUE(LocalDataRecord::Read(NrbfFixtureBytes("mid_localdata"), d, error)) << error;
  d.Heroes.Add(7);
  d.Heroes.Add(9);
  d.Heroes.Add(2);
  d.Items.Set(8, 1);
  d.Levels.Set(3, d.Levels[3] + 1);
  LocalData back;
  ASSERT_TRUE(LocalDataRecord::Read(LocalDataRecord::Write(d), back, error)) << error;
  ExpectSame(back, d);
  // Two heroes and three more make 5, which passes a capacity of 4 and doubles it to 8.
  EXPECT_EQ(back.Heroes.Capacity(), 8);
  // Each addition counts as one change: 2 from the fixture and 3 here.
  EXPECT_EQ(back.Heroes.Version(), 5);
  // Five entries still fit the table of 7.
  EXPECT_EQ(back.Items.HashSize(), 7);
  EXPECT_EQ(back.Items.Version(), 5);
  // Eleven changes from filling the list, and one from overwriting index 3.
  EXPECT_EQ(back.Levels.Version(), 12);
}

// Damage done to a record's object tree, then written as valid bytes.
using TreeChange = std::function<void(Object& root)>;

// The member must hold an object. An unknown name gives a shared empty object, so a mistyped name
// changes nothing in the record and the refusal test that used it fails.
Object& ChildOf(Object& object, const char* member) {
  for (auto& m : object.members)
    if (m.name == member) return *m.value.object;
  static Object none;
  return none;
}
// Does nothing when no member has that name.
void Remove(Object& object, const char* member) {
  std::erase_if(object.members, [&](const core::nrbf::Member& m) { return m.name == member; });
}
// Use the reference before members are added or removed, as either can move them. An unknown name
// gives a shared spare member, as in ChildOf.
core::nrbf::Member& MemberOf(Object& object, const char* member) {
  for (auto& m : object.members)
    if (m.name == member) return m;
  static core::nrbf::Member none;
  return none;
}

// Returns only whether the reader accepted the changed record; the values read are dropped. On
// refusal, error holds the reader's message.
bool ReadsAfter(const std::string& fixture, const TreeChange& change, std::string& error) {
  auto tree = core::nrbf::Read(NrbfFixtureBytes(fixture));
  EXPECT_TRUE(tree.Ok());
  change(*tree.root);
  auto written = core::nrbf::Write(*tree.root);
  EXPECT_TRUE(written.Ok()) << written.error;
  LocalData d;
  LocalDataEx e;
  // 99 differs from the fixtures' own 23 and 57, so a reader that stored part of a record before
  // failing would be noticed.
  d.Monster = 99;
  e.AutoFire = 99;
  // The fixture's name picks the record class, so a LocalData fixture used here must not have "ex"
  // in its name.
  const bool ok = fixture.find("ex") == std::string::npos ? LocalDataRecord::Read(written.bytes, d, error)
                                                           : LocalDataRecord::Read(written.bytes, e, error);
  if (!ok) {
    EXPECT_EQ(d.Monster, 99);  // untouched on failure
    EXPECT_EQ(e.AutoFire, 99);
  }
  return ok;
}

TEST(LocalDataRecord, RefusesRecordsWithMissingOrIllTypedEntries) {
  // Each case makes one change to a fixture that reads well by itself, so the refusal can only
  // come from that change. The gold beyond the range is 2^96, one more than the largest decimal.
  // The cases on Items cover a table without pairs and pairs without a table, since the two must
  // agree.
  const std::vector<std::tuple<const char*, const char*, TreeChange>> cases = {
      {"missing Monster", "mid_localdata", [](Object& r) { Remove(r, "Monster"); }},
      {"missing Items", "mid_localdata", [](Object& r) { Remove(r, "Items"); }},
      {"missing Achievements", "mid_localdataex", [](Object& r) { Remove(r, "Achievements"); }},
      {"Id as Int32", "mid_localdata", [](Object& r) { MemberOf(r, "Id") = {"Id", MemberType::Primitive(PrimitiveType::Int32), Value::Int32(7)}; }},
      {"Monster as Boolean", "mid_localdata", [](Object& r) { MemberOf(r, "Monster") = {"Monster", MemberType::Primitive(PrimitiveType::Boolean), Value::Boolean(true)}; }},
      {"CertKey null", "mid_localdata", [](Object& r) { MemberOf(r, "CertKey").value = Value::Null(); }},
      {"Levels null", "mid_localdata", [](Object& r) { MemberOf(r, "Levels").value = Value::Null(); }},
      {"Gold with an exponent", "mid_localdata", [](Object& r) { MemberOf(r, "Gold").value = Value::Decimal("1e5"); }},
      {"Gold with a space", "mid_localdata", [](Object& r) { MemberOf(r, "Gold").value = Value::Decimal(" 1"); }},
      {"Gold with a bare point", "mid_localdata", [](Object& r) { MemberOf(r, "Gold").value = Value::Decimal("5."); }},
      {"Gold beyond the range", "mid_localdata", [](Object& r) { MemberOf(r, "Gold").value = Value::Decimal("79228162514264337593543950336"); }},
      {"another record class", "mid_localdata", [](Object& r) { r.className = "LocalDataEx"; }},
      {"a system class as the record", "mid_localdata", [](Object& r) { r.libraryName.clear(); }},
      {"Levels of another list type", "mid_localdata",
       [](Object& r) {
         // The class name is changed both in the member's type and in the object, so that the two
         // agree and the refusal is about the list type itself.
         auto& m = MemberOf(r, "Levels");
         m.type.className = m.value.object->className = "System.Collections.Generic.List`1[[System.Int64]]";
       }},
      {"list size beyond its items", "mid_localdata", [](Object& r) { MemberOf(ChildOf(r, "Heroes"), "_size").value = Value::Int32(5); }},
      {"negative list size", "mid_localdata", [](Object& r) { MemberOf(ChildOf(r, "Heroes"), "_size").value = Value::Int32(-1); }},
      {"list without a version", "mid_localdata", [](Object& r) { Remove(ChildOf(r, "Heroes"), "_version"); }},
      {"list with an extra entry", "mid_localdata",
       [](Object& r) { ChildOf(r, "Heroes").Add("_syncRoot", MemberType::Primitive(PrimitiveType::Int32), Value::Int32(0)); }},
      {"list items null", "mid_localdata", [](Object& r) { MemberOf(ChildOf(r, "Heroes"), "_items").value = Value::Null(); }},
      {"repeated dictionary key", "mid_localdata",
       [](Object& r) {
         auto& pairs = ChildOf(ChildOf(r, "Items"), "KeyValuePairs");
         // The second pair's key 6 becomes 4, which the first pair already has.
         MemberOf(*pairs.elements[1], "key").value = Value::Int32(4);
       }},
      {"dictionary with a table but no pairs", "mid_localdata", [](Object& r) { Remove(ChildOf(r, "Items"), "KeyValuePairs"); }},
      {"dictionary with pairs but no table", "mid_localdata", [](Object& r) { MemberOf(ChildOf(r, "Items"), "HashSize").value = Value::Int32(0); }},
      {"negative table size", "mid_localdata", [](Object& r) { MemberOf(ChildOf(r, "Items"), "HashSize").value = Value::Int32(-7); }},
      {"comparer with entries", "mid_localdata",
       [](Object& r) { ChildOf(ChildOf(r, "Items"), "Comparer").Add("x", MemberType::Primitive(PrimitiveType::Int32), Value::Int32(1)); }},
      {"pair without a value", "mid_localdata",
       [](Object& r) { Remove(*ChildOf(ChildOf(r, "Items"), "KeyValuePairs").elements[0], "value"); }},
      {"flags of bytes", "mid_localdataex",
       [](Object& r) {
         // The array's declared type and its own element type change together, so the tree can
         // still be written.
         auto& m = MemberOf(ChildOf(r, "Flags"), "_items");
         m.type.primitive = PrimitiveType::Byte;
         m.value.object->elementType = PrimitiveType::Byte;
       }},
  };
  for (const auto& [what, fixture, change] : cases) {
    std::string error;
    EXPECT_FALSE(ReadsAfter(fixture, change, error)) << "accepted: " << what;
    // A refusal must also say why.
    EXPECT_FALSE(error.empty()) << what;
  }
}

// The counterpart to the refusals above: an unknown member of the record itself is accepted, while
// one inside a list is refused.
TEST(LocalDataRecord, ReadsEntriesByNameWhateverTheirOrderAndIgnoresExtraOnes) {
  std::string error;
  EXPECT_TRUE(ReadsAfter("mid_localdata",
                         [](Object& r) {
                           // Swapping the first and last members breaks any reader that goes by
                           // position.
                           std::swap(r.members.front(), r.members.back());
                           r.Add("Future", MemberType::Primitive(PrimitiveType::Int32), Value::Int32(1));
                         },
                         error))
      << error;
  EXPECT_TRUE(ReadsAfter("mid_localdataex", [](Object& r) { std::swap(r.members[0], r.members[2]); }, error)) << error;
}

TEST(LocalDataRecord, RefusesTheOtherRecordAndDamagedBytes) {
  std::string error;
  LocalData d;
  EXPECT_FALSE(LocalDataRecord::Read(NrbfFixtureBytes("new_localdataex"), d, error));
  // The message must name the class that was found, not just report a failure.
  EXPECT_NE(error.find("LocalDataEx"), std::string::npos) << error;
  LocalDataEx e;
  EXPECT_FALSE(LocalDataRecord::Read(NrbfFixtureBytes("new_localdata"), e, error));
  const auto& bytes = NrbfFixtureBytes("mid_localdataex");
  // Tries every cut from no bytes up to one short of the whole. None may be accepted, however much
  // of the record is already there.
  for (size_t length = 0; length < bytes.size(); ++length)
    EXPECT_FALSE(LocalDataRecord::Read(std::span(bytes.data(), length), e, error)) << length;
}

// The runtime resolves a record's library by its simple name, in any case and whatever version,
// culture or key the name states; the expected results are the runtime's own (Mono 6.8).
TEST(LocalDataRecord, AcceptsOnlyTheGamesLibraryAsTheRuntimeResolvesIt) {
  // The simple name may be quoted and have spaces around it, but not inside it. A version needs at
  // least two numbers, so 0.0 passes and 1 does not. A culture must be a known one, and a key
  // token is 16 hex digits or null in lower case. Unknown properties and a comma with nothing
  // after it are refused, even when the name itself is right.
  const std::pair<const char*, bool> cases[] = {
      {"Orvalith, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null", true},
      {"Orvalith", true},
      {"orvalith", true},
      {"ORVALITH, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null", true},
      {"Orvalith, Version=1.2.3.4, Culture=neutral, PublicKeyToken=null", true},
      {"Orvalith, Version=0.0.0.0, Culture=ko, PublicKeyToken=0123456789abcdef", true},
      {"Orvalith,Version=0.0.0.0,Culture=neutral,PublicKeyToken=null", true},
      {" 'Orvalith' , version=0.0", true},
      {"Orvalith, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null, ProcessorArchitecture=MSIL", true},
      {"Other", false},
      {"mscorlib", false},
      {"Other, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null", false},
      {"Orvalith.exe", false},
      {"Orval ith", false},
      {"\"Orvalith", false},
      {"Orvalith,", false},
      {"Orvalith, Version=abc", false},
      {"Orvalith, Version=1", false},
      {"Orvalith, Version=1..2", false},
      {"Orvalith, Culture=", false},
      {"Orvalith, Culture=zzzz", false},
      {"Orvalith, PublicKeyToken=123", false},
      {"Orvalith, PublicKeyToken=NULL", false},
      {"Orvalith, Retargetable=Yes", false},
      {"Orvalith, Foo=bar", false},
      {"Orvalith, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null, Extra=1", false},
  };
  for (const auto& [library, accepted] : cases) {
    std::string error;
    // Only the library name changes, so the outcome depends on that text alone.
    const bool read = ReadsAfter("mid_localdata", [&](Object& r) { r.libraryName = library; }, error);
    EXPECT_EQ(read, accepted) << library << ": " << error;
    if (!accepted) {
      // The message must speak of the library, which shows that the record was not refused for
      // some other reason.
      EXPECT_NE(error.find("library"), std::string::npos) << error;
    }
  }
}

// A map far larger than a player's reads whole (the reader is linear in it), up to the bound.
TEST(LocalDataRecord, ReadsALargeItemMap) {
  constexpr int Entries = 40000;
  auto tree = core::nrbf::Read(NrbfFixtureBytes("mid_localdata"));
  ASSERT_TRUE(tree.Ok());
  Object& pairs = ChildOf(ChildOf(*tree.root, "Items"), "KeyValuePairs");
  // This copy of the pointer keeps the first pair alive when the list is cleared.
  const ObjectPtr model = pairs.elements[0];
  pairs.elements.clear();
  for (int key = 0; key < Entries; ++key) {
    // Every entry needs its own copy; pushing the model itself would leave all entries with the
    // last key. The copy is shallow, which is enough because key and value are plain integers.
    auto pair = std::make_shared<Object>(*model);
    MemberOf(*pair, "key").value = Value::Int32(key);
    MemberOf(*pair, "value").value = Value::Int32(key % 7);
    pairs.elements.push_back(pair);
  }
  const auto written = core::nrbf::Write(*tree.root);
  ASSERT_TRUE(written.Ok()) << written.error;
  // Checked before reading, so that an oversized record is reported as such and not as a failed
  // read.
  ASSERT_LE(written.bytes.size(), core::nrbf::MaxRecordBytes);
  LocalData read;
  std::string error;
  ASSERT_TRUE(LocalDataRecord::Read(written.bytes, read, error)) << error;
  EXPECT_EQ(read.Items.Count(), Entries);
  // 39999 % 7 is 1.
  EXPECT_EQ(read.Items.Get(Entries - 1), (Entries - 1) % 7);
  // Keys were written in rising order from 0, so position and key agree as long as the reader
  // keeps the order.
  EXPECT_EQ(read.Items.Entries()[12345].key, 12345);
}

}  // namespace
