#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "core/Nrbf.h"
#include "support/NrbfFixtures.h"

namespace {

using core::nrbf::MemberType;
using core::nrbf::Object;
using core::nrbf::ObjectPtr;
using core::nrbf::PrimitiveType;
using core::nrbf::Value;



// Falls back to an empty static object when the member is missing or holds no object, so a chain
// of Child calls can go on without a null check. The result otherwise points into the tree, so the
// read result must outlive it.
const Object& Child(const Object& object, const char* member) {
  const auto* found = object.Find(member);
  static const Object none;
  return found && found->value.object ? *found->value.object : none;
}

TEST(Nrbf, FixturesAreComplete) {
  ASSERT_EQ(NrbfFixtures().size(), 9u);
  for (const auto& fixture : NrbfFixtures()) {
    EXPECT_FALSE(fixture.bytes.empty()) << fixture.name;
    // The corpus files for the fuzzer hold the same bytes.
    const std::string bin = ReadNrbfFixtureFile(fixture.name + ".bin");
    const std::vector<uint8_t> file(bin.begin(), bin.end());
    EXPECT_EQ(file, fixture.bytes) << fixture.name;
  }
}

TEST(Nrbf, EveryFixtureReadsAndWritesBackByteForByte) {
  for (const auto& fixture : NrbfFixtures()) {
    const auto read = core::nrbf::Read(fixture.bytes);
    // An assertion, not an expectation, because the root is dereferenced next and is null after a
    // failed read.
    ASSERT_TRUE(read.Ok()) << fixture.name << ": " << read.error;
    const auto written = core::nrbf::Write(*read.root);
    ASSERT_TRUE(written.Ok()) << fixture.name << ": " << written.error;
    EXPECT_EQ(written.bytes, fixture.bytes) << fixture.name;
  }
}

TEST(Nrbf, ReadsTheObjectTreeOfARecord) {
  const auto read = core::nrbf::Read(NrbfFixtureBytes("mid_localdata"));
  ASSERT_TRUE(read.Ok()) << read.error;
  const Object& root = *read.root;
  EXPECT_EQ(root.className, "LocalData");
  EXPECT_EQ(root.libraryName, "Orvalith, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
  ASSERT_EQ(root.members.size(), 15u);
  EXPECT_EQ(root.Find("Id")->value.AsUInt32(), 7u);
  EXPECT_EQ(root.Find("CertKey")->value.text, "1766457600");
  EXPECT_EQ(root.Find("Gold")->value.kind, Value::Kind::Decimal);
  // Decimals are held as text, which keeps their digits and scale exact where a double would
  // round.
  EXPECT_EQ(root.Find("Gold")->value.text, "123456789012.345");
  EXPECT_FALSE(root.Find("BgmSound")->value.AsBoolean());
  EXPECT_EQ(root.Find("Monster")->value.AsInt32(), 23);

  const Object& heroes = Child(root, "Heroes");
  EXPECT_EQ(heroes.className.rfind("System.Collections.Generic.List`1[[System.Int32, mscorlib", 0), 0u);
  // The array holds the list's whole capacity. Only the first two values are live, as _size says;
  // the zeros are spare slots.
  EXPECT_EQ(Child(heroes, "_items").ints, (std::vector<int32_t>{1, 3, 0, 0}));
  EXPECT_EQ(heroes.Find("_size")->value.AsInt32(), 2);

  const Object& items = Child(root, "Items");
  EXPECT_EQ(items.Find("HashSize")->value.AsInt32(), 7);
  const Object& pairs = Child(items, "KeyValuePairs");
  // Checked before the loop, which indexes four elements and follows their pointers.
  ASSERT_EQ(pairs.kind, Object::Kind::StructArray);
  ASSERT_EQ(pairs.elements.size(), 4u);
  const int32_t expected[4][2] = {{4, 5}, {6, 2}, {7, 0}, {5, 1}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(pairs.elements[i]->Find("key")->value.AsInt32(), expected[i][0]);
    EXPECT_EQ(pairs.elements[i]->Find("value")->value.AsInt32(), expected[i][1]);
  }
}

TEST(Nrbf, WrittenGraphReadsBackAlike) {
  // Two objects of the same class are built on purpose: the format spells out a class once, and
  // later objects refer back to that description. One list has its array and the other a null, so
  // both forms of the member pass through.
  ObjectPtr list = Object::MakeClass("Sys.List");
  list->Add("_items", MemberType::PrimitiveArray(PrimitiveType::Byte), Value::Of(Object::MakeByteArray(PrimitiveType::Byte, {0, 255, 7})));
  ObjectPtr other = Object::MakeClass("Sys.List");
  other->Add("_items", MemberType::PrimitiveArray(PrimitiveType::Byte), Value::Null());
  ObjectPtr pair = Object::MakeClass("Sys.Pair");
  pair->Add("k", MemberType::Primitive(PrimitiveType::Int32), Value::Int32(-3));
  ObjectPtr root = Object::MakeClass("Root", "Lib");
  // The largest unsigned value has its top bit set and would come back changed if it went through
  // a signed type with a range check.
  root->Add("u", MemberType::Primitive(PrimitiveType::UInt32), Value::UInt32(0xFFFFFFFFu))
      .Add("s", MemberType::String(), Value::String("\xed\x95\x9c" "a"))
      .Add("n", MemberType::String(), Value::Null())
      .Add("d", MemberType::Primitive(PrimitiveType::Decimal), Value::Decimal("-0.10"))
      .Add("a", MemberType::SystemClass("Sys.List"), Value::Of(list))
      .Add("b", MemberType::SystemClass("Sys.List"), Value::Of(other))
      .Add("p", MemberType::SystemClass("Sys.Pair[]"), Value::Of(Object::MakeStructArray("Sys.Pair", {pair, pair})));
  const auto written = core::nrbf::Write(*root);
  ASSERT_TRUE(written.Ok()) << written.error;
  const auto read = core::nrbf::Read(written.bytes);
  ASSERT_TRUE(read.Ok()) << read.error;
  const Object& back = *read.root;
  EXPECT_EQ(back.Find("u")->value.AsUInt32(), 0xFFFFFFFFu);
  // The literal is split because "a" is a hexadecimal digit and would otherwise be read as part of
  // the escape before it.
  EXPECT_EQ(back.Find("s")->value.text, "\xed\x95\x9c" "a");
  EXPECT_EQ(back.Find("n")->value.kind, Value::Kind::Null);
  EXPECT_EQ(back.Find("d")->value.text, "-0.10");
  EXPECT_EQ(Child(Child(back, "a"), "_items").bytes, (std::vector<uint8_t>{0, 255, 7}));
  EXPECT_EQ(Child(back, "b").Find("_items")->value.kind, Value::Kind::Null);
  // The same pair pointer was put into the array twice. Structs are values, so it comes back as
  // two elements.
  ASSERT_EQ(Child(back, "p").elements.size(), 2u);
  EXPECT_EQ(Child(back, "p").elements[1]->Find("k")->value.AsInt32(), -3);
  // Writing the tree once more must give the same bytes, which also covers what the single checks
  // above leave out, such as member types and class names.
  EXPECT_EQ(core::nrbf::Write(back).bytes, written.bytes);
}

TEST(Nrbf, WriterRefusesValuesThatDoNotFitTheirType) {
  ObjectPtr root = Object::MakeClass("Root", "Lib");
  root->Add("x", MemberType::Primitive(PrimitiveType::Int32), Value::String("no"));
  EXPECT_FALSE(core::nrbf::Write(*root).Ok());
  ObjectPtr arrays = Object::MakeClass("Root", "Lib");
  // The member is declared as an array of Int32 but gets an array of bytes, so the element type
  // has to be compared too, not just the fact that it is an array.
  arrays->Add("x", MemberType::PrimitiveArray(PrimitiveType::Int32), Value::Of(Object::MakeByteArray(PrimitiveType::Byte, {1})));
  EXPECT_FALSE(core::nrbf::Write(*arrays).Ok());
}

TEST(Nrbf, EveryTruncationFailsCleanly) {
  for (const auto& fixture : NrbfFixtures()) {
    // Runs from the empty input up to one byte short of the full record; even the last cut must
    // fail, as it removes the end record.
    for (size_t length = 0; length < fixture.bytes.size(); ++length) {
      const auto read = core::nrbf::Read(std::span(fixture.bytes.data(), length));
      ASSERT_FALSE(read.Ok()) << fixture.name << " cut at " << length;
      EXPECT_EQ(read.root, nullptr);
    }
  }
}

TEST(Nrbf, EveryDamagedByteGivesAnErrorOrAConsistentTree) {
  const auto& original = NrbfFixtureBytes("mid_localdata");
  for (size_t at = 0; at < original.size(); ++at) {
    // The masks flip all bits, the lowest bit or the highest bit. The lowest turns a value into
    // its neighbour, such as 5 into 4; the highest changes the sign of a number's top byte or the
    // continuation mark of a length prefix.
    for (uint8_t mask : {uint8_t{0xFF}, uint8_t{0x01}, uint8_t{0x80}}) {
      // A fresh copy for each round, so that exactly one byte differs from the fixture.
      auto bytes = original;
      bytes[at] ^= mask;
      const auto read = core::nrbf::Read(bytes);
      // Both outcomes are allowed, because a changed byte inside a plain number still makes a
      // valid record.
      if (read.Ok()) {
        ASSERT_NE(read.root, nullptr);
        EXPECT_TRUE(core::nrbf::Write(*read.root).Ok()) << "damage at " << at;
      } else {
        EXPECT_FALSE(read.error.empty());
      }
    }
  }
}

// Offsets below are those of new_localdata as laid out by the runtime.
struct Damage {
  const char* what;
  size_t offset;
  std::vector<uint8_t> expected;  // the bytes found there before the change
  // May be shorter or longer than the expected bytes; the rest of the record then moves.
  std::vector<uint8_t> replacement;
};

TEST(Nrbf, DamagedRecordsAreRefused) {
  // Numbers are little-endian, so {0x10, 0, 0, 0} is an array length of 16 and 0x11 asks for one
  // element too many. Length prefixes carry seven bits per byte, lowest first: four times 0xff and
  // then 0x07 gives 2^31 - 1, which is a legal length but far beyond the input, while a last byte
  // of 0x0f gives 2^32 - 1, and a sixth byte is more than the prefix may have.
  const std::vector<Damage> cases = {
      {"no header", 0x00, {0x00}, {0x01}},
      {"format version 2", 0x09, {0x01}, {0x02}},
      {"record type without member types", 0x56, {0x05}, {0x03}},
      {"single-object array record", 0x57d, {0x0f}, {0x10}},
      {"member typed as object", 0xd9, {0x01}, {0x02}},
      {"member typed as user class", 0xe4, {0x03}, {0x04}},
      {"double primitive", 0xe7, {0x0f}, {0x06}},
      {"unknown library", 0x2d2, {0x02, 0, 0, 0}, {0x03, 0, 0, 0}},
      {"class name length beyond the input", 0x5b, {0x09}, {0xff, 0xff, 0xff, 0xff, 0x07}},
      {"length prefix of six bytes", 0x5b, {0x09}, {0x80, 0x80, 0x80, 0x80, 0x80, 0x01}},
      {"length prefix above 2^31", 0x5b, {0x09}, {0xff, 0xff, 0xff, 0xff, 0x0f}},
      {"huge member count", 0x65, {0x0f, 0, 0, 0}, {0xff, 0xff, 0xff, 0x7f}},
      {"negative member count", 0x65, {0x0f, 0, 0, 0}, {0xff, 0xff, 0xff, 0xff}},
      {"huge array length", 0x582, {0x10, 0, 0, 0}, {0xff, 0xff, 0xff, 0x7f}},
      {"array length one past the data", 0x582, {0x10, 0, 0, 0}, {0x11, 0, 0, 0}},
      {"negative array length", 0x582, {0x10, 0, 0, 0}, {0xff, 0xff, 0xff, 0xff}},
      {"array of doubles", 0x586, {0x08}, {0x06}},
      {"reference to nothing", 0x2fa, {0x04, 0, 0, 0}, {0x63, 0, 0, 0}},
      {"reference to id 0", 0x2fa, {0x04, 0, 0, 0}, {0x00, 0, 0, 0}},
      {"reference back to the root", 0x2fa, {0x04, 0, 0, 0}, {0x01, 0, 0, 0}},
      {"list whose items are itself", 0x3b1, {0x07, 0, 0, 0}, {0x04, 0, 0, 0}},
      {"two members on one list", 0x2ff, {0x05, 0, 0, 0}, {0x04, 0, 0, 0}},
      {"reference to a string", 0x2fa, {0x04, 0, 0, 0}, {0x03, 0, 0, 0}},
      {"class member pointing at an array", 0x2fa, {0x04, 0, 0, 0}, {0x07, 0, 0, 0}},
      {"duplicate object id", 0x3be, {0x05, 0, 0, 0}, {0x04, 0, 0, 0}},
      {"string id taken by the root", 0x2db, {0x03, 0, 0, 0}, {0x01, 0, 0, 0}},
      {"metadata not seen before", 0x3c2, {0x04, 0, 0, 0}, {0x09, 0, 0, 0}},
      {"boolean 2", 0x2e0, {0x01}, {0x02}},
      {"string member holding a reference", 0x2da, {0x06}, {0x09}},
      {"invalid UTF-8 in a name", 0x5c, {'L'}, {0xC0}},
      {"bytes after the end", 0x66d, {0x0b}, {0x0b, 0x00}},
      {"end record missing", 0x66d, {0x0b}, {}},
  };
  const auto& original = NrbfFixtureBytes("new_localdata");
  // The offsets hold for exactly this layout. Its 0x66e bytes end with the end record at 0x66d,
  // which the last two cases extend and remove.
  ASSERT_EQ(original.size(), 0x66eu);
  // If the untouched record did not read, the refusals below would prove nothing.
  ASSERT_TRUE(core::nrbf::Read(original).Ok());
  for (const auto& damage : cases) {
    // Has to come before the comparison, which is given no end for the record and would run past
    // it.
    ASSERT_LE(damage.offset + damage.expected.size(), original.size()) << damage.what;
    // Makes sure that the damage hits the intended field; otherwise a moved layout could still be
    // refused, but for another reason.
    ASSERT_TRUE(std::equal(damage.expected.begin(), damage.expected.end(), original.begin() + static_cast<std::ptrdiff_t>(damage.offset)))
        << "fixture layout moved under: " << damage.what;
    auto bytes = original;
    // Erase and insert instead of overwriting, since the lengths can differ: the class name case
    // puts five bytes in place of one.
    bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(damage.offset),
                bytes.begin() + static_cast<std::ptrdiff_t>(damage.offset + damage.expected.size()));
    bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(damage.offset), damage.replacement.begin(), damage.replacement.end());
    const auto read = core::nrbf::Read(bytes);
    EXPECT_FALSE(read.Ok()) << "accepted: " << damage.what;
    EXPECT_EQ(read.root, nullptr) << damage.what;
  }
}

TEST(Nrbf, RefusesObjectsThatNothingRefersTo) {
  // An extra top-level array after the graph, with an unused id.
  auto bytes = NrbfFixtureBytes("new_localdata");
  // An array record like the one at 0x57d in the damage cases: record type, id 0x63, length 0 and
  // element type. It is well formed in itself and fails only because no member refers to it.
  const std::vector<uint8_t> extra = {0x0f, 0x63, 0, 0, 0, 0, 0, 0, 0, 0x08};
  // Goes in before the final byte, the end record. Behind it, the array would be refused as
  // trailing bytes and the test would check the wrong rule.
  bytes.insert(bytes.end() - 1, extra.begin(), extra.end());
  EXPECT_FALSE(core::nrbf::Read(bytes).Ok());
}

TEST(Nrbf, RefusesNestingBeyondTheLimit) {
  // The reader's limit lies between these depths. The writer accepts both, so the refusal can come
  // from the reader alone.
  for (int depth : {10, 40}) {
    ObjectPtr root = Object::MakeClass("Node", "Lib");
    Object* at = root.get();
    for (int i = 0; i < depth; ++i) {
      ObjectPtr child = Object::MakeClass("Sys.Node");
      // The child is linked first and gets its own member in the next round, so the link has to
      // share the object: a copy taken here would stay childless and the chain would never grow
      // deep.
      at->Add("next", MemberType::SystemClass("Sys.Node"), Value::Of(child));
      at = child.get();
    }
    const auto written = core::nrbf::Write(*root);
    ASSERT_TRUE(written.Ok());
    EXPECT_EQ(core::nrbf::Read(written.bytes).Ok(), depth == 10) << depth;
  }
}

// The reader's bounds, each named in the refusal; just inside each one still reads.
TEST(Nrbf, RefusesRecordsPastItsBoundsAndSaysWhich) {
  // Numbered names (m0, m1 and so on) keep the members distinct, so that the count is the one
  // thing out of bounds.
  auto withMembers = [](size_t count) {
    ObjectPtr root = Object::MakeClass("Root", "Lib");
    for (size_t i = 0; i < count; ++i) {
      std::string name = std::to_string(i);
      name.insert(name.begin(), 'm');
      root->Add(std::move(name), MemberType::Primitive(PrimitiveType::Byte), Value::Byte(0));
    }
    return core::nrbf::Write(*root).bytes;
  };
  // The root and the array are objects too, which leaves count - 2 elements: 99998 for a total of
  // 100000. At 9 bytes each they take about 900000 bytes, below the record size bound, so the
  // object bound is reached first.
  auto withObjects = [](size_t count) {
    // An array of empty structs: after the first, 9 bytes each.
    std::vector<ObjectPtr> elements(count - 2, Object::MakeClass("Sys.Empty"));
    ObjectPtr root = Object::MakeClass("Root", "Lib");
    root->Add("a", MemberType::SystemClass("Sys.Empty[]"), Value::Of(Object::MakeStructArray("Sys.Empty", elements)));
    return core::nrbf::Write(*root).bytes;
  };
  auto withBytes = [](size_t size) {
    // A byte array sized so that the whole record has exactly `size` bytes.
    ObjectPtr root = Object::MakeClass("Root", "Lib");
    root->Add("a", MemberType::PrimitiveArray(PrimitiveType::Byte), Value::Of(Object::MakeByteArray(PrimitiveType::Byte, {})));
    // Measures the record around an empty array. The array length has a fixed width, so each added
    // byte lengthens the record by exactly one, and size - empty bytes hit the target.
    const size_t empty = core::nrbf::Write(*root).bytes.size();
    root->members[0].value = Value::Of(Object::MakeByteArray(PrimitiveType::Byte, std::vector<uint8_t>(size - empty, 7)));
    return core::nrbf::Write(*root).bytes;
  };
  const std::tuple<const char*, std::vector<uint8_t>, bool, const char*> cases[] = {
      {"members at the bound", withMembers(core::nrbf::MaxMembers), true, ""},
      {"members past the bound", withMembers(core::nrbf::MaxMembers + 1), false, "members, more than the 1024"},
      {"objects at the bound", withObjects(core::nrbf::MaxObjects), true, ""},
      {"objects past the bound", withObjects(core::nrbf::MaxObjects + 1), false, "100000 objects"},
      {"bytes at the bound", withBytes(core::nrbf::MaxRecordBytes), true, ""},
      {"bytes past the bound", withBytes(core::nrbf::MaxRecordBytes + 1), false, "1048577 bytes, more than the 1048576"},
  };
  for (const auto& [what, bytes, readable, message] : cases) {
    const auto read = core::nrbf::Read(bytes);
    EXPECT_EQ(read.Ok(), readable) << what << ": " << read.error;
    if (!readable) {
      // Comparing the message shows that the intended bound refused the record and not some other
      // check.
      EXPECT_NE(read.error.find(message), std::string::npos) << what << ": " << read.error;
    }
  }
}

TEST(Nrbf, WriterRefusesTextThatIsNotUtf8) {
  // In order: a lone continuation byte, overlong two-byte and three-byte forms, a surrogate, a
  // code point above U+10FFFF, a sequence cut short, and a byte that UTF-8 never uses after valid
  // text.
  const char* bad[] = {"\x80", "\xC0\x80", "\xE0\x80\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE2\x82", "ok\xFF"};
  for (const char* text : bad) {
    ObjectPtr root = Object::MakeClass("Root", "Lib");
    root->Add("s", MemberType::String(), Value::String(text));
    const auto written = core::nrbf::Write(*root);
    // PrintToString escapes the raw bytes, which keeps a failure message readable.
    EXPECT_FALSE(written.Ok()) << testing::PrintToString(text);
    EXPECT_NE(written.error.find("UTF-8"), std::string::npos) << written.error;
  }
}

}  // namespace
