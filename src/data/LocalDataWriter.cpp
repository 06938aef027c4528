/*
 * Turns a player record into serialized bytes or Base64 text. The constructor builds one object
 * tree per record and keeps raw pointers to the values that change. Each Bytes call writes the
 * record's current fields through those pointers, Finish has the shared writer lay out the tree,
 * and Text passes the result on to Encode. The trees own what the pointers refer to, so their
 * objects and member order must stay fixed once built. Both records share one writer and one text
 * buffer, so a result must be used or copied before the next call.
 */
#include "data/LocalDataWriter.h"

#include <type_traits>

#include "core/Base64.h"
#include "core/Format.h"
#include "core/Log.h"
#include "data/LocalDataLayout.h"
#include "data/LocalDataRecord.h"

namespace {

using core::nrbf::MemberType;
using core::nrbf::Object;
using core::nrbf::ObjectPtr;
using core::nrbf::PrimitiveType;
using core::nrbf::Value;

using namespace local_data_layout;

// The LocalData members, in the order the runtime writes them.
enum DataMember { Id, CertKey, BgmSound, EffectSound, Story, Gold, Touch, PowerStone, HeroStone, Crystal, Ruby,
                  Levels, Heroes, Items, Monster, DataMemberCount };

// Key first, value second: the dictionary Refresh fills a pair by position, members[0] and
// members[1], not by name.
ObjectPtr MakePair() {
  ObjectPtr pair = Object::MakeClass(kPair);
  pair->Add("key", kInt32, Value::Int32(0)).Add("value", kInt32, Value::Int32(0));
  return pair;
}

}  // namespace

LocalDataWriter::LocalDataWriter() {
  // The lists and the dictionary are made first because the Add calls below link their objects
  // into the record's tree.
  levels = MakeList(kListInt32, PrimitiveType::Int32);
  heroes = MakeList(kListInt32, PrimitiveType::Int32);
  items = MakeDictionary();
  data = Object::MakeClass("LocalData", LocalDataRecord::LibraryName);
  // The zeros and empty texts only fix each member's name, type and place; Bytes puts the real
  // values in before the tree is written.
  data->Add("Id", MemberType::Primitive(PrimitiveType::UInt32), Value::UInt32(0))
      .Add("CertKey", MemberType::String(), Value::String({}))
      .Add("BgmSound", kBoolean, Value::Boolean(false))
      .Add("EffectSound", kBoolean, Value::Boolean(false))
      .Add("Story", kBoolean, Value::Boolean(false))
      .Add("Gold", MemberType::Primitive(PrimitiveType::Decimal), Value::Decimal("0"))
      .Add("Touch", kInt32, Value::Int32(0))
      .Add("PowerStone", kInt32, Value::Int32(0))
      .Add("HeroStone", kInt32, Value::Int32(0))
      .Add("Crystal", kInt32, Value::Int32(0))
      .Add("Ruby", kInt32, Value::Int32(0))
      .Add("Levels", MemberType::SystemClass(kListInt32), Value::Of(levels.object))
      .Add("Heroes", MemberType::SystemClass(kListInt32), Value::Of(heroes.object))
      .Add("Items", MemberType::SystemClass(kDictionary), Value::Of(items.empty))
      .Add("Monster", kInt32, Value::Int32(0));
  // DataMember indexes this vector, so the Add order above and the enum must change together: Gold
  // is the sixth Add and has the enum value 5. The pointers are taken after the last Add, so that
  // no later append can move the values.
  for (auto& member : data->members) dataValues.push_back(&member.value);
  // Room for the largest gold and a long key, so they never grow the texts.
  dataValues[Gold]->text.reserve(48);
  dataValues[CertKey]->text.reserve(32);

  flags = MakeList(kListBoolean, PrimitiveType::Boolean);
  achievements = MakeList(kListByte, PrimitiveType::Byte);
  dataEx = Object::MakeClass("LocalDataEx", LocalDataRecord::LibraryName);
  dataEx->Add("AutoFire", kInt32, Value::Int32(0))
      .Add("Flags", MemberType::SystemClass(kListBoolean), Value::Of(flags.object))
      .Add("Achievements", MemberType::SystemClass(kListByte), Value::Of(achievements.object));
  // Position 0 is AutoFire, the first Add above; a member put before it would redirect this
  // pointer.
  autoFire = &dataEx->members[0].value;
}

// Returns the tree by value, yet its raw pointers stay good: they point into objects held through
// tree.object, not into the ListTree itself.
LocalDataWriter::ListTree LocalDataWriter::MakeList(const char* className, PrimitiveType element) {
  ListTree tree;
  // Int32 elements live in the object's ints, the other element types in its bytes; Refresh makes
  // the same split by T.
  ObjectPtr itemsObject = element == PrimitiveType::Int32 ? Object::MakeInt32Array({}) : Object::MakeByteArray(element, {});
  tree.items = itemsObject.get();
  tree.object = Object::MakeClass(className);
  tree.object->Add("_items", MemberType::PrimitiveArray(element), Value::Of(itemsObject))
      .Add("_size", kInt32, Value::Int32(0))
      .Add("_version", kInt32, Value::Int32(0));
  tree.size = &tree.object->members[1].value;
  tree.version = &tree.object->members[2].value;
  return tree;
}

// Copies a list's current state into its existing tree. T must match the element type the tree was
// made with, or the values land in the vector that the array does not use.
template <class T>
void LocalDataWriter::Refresh(ListTree& tree, const core::NetList<T>& list) {
  // All backing slots are copied, not just the first Count, and the count goes separately into
  // _size.
  const auto& slots = list.BackingSlots();
  if constexpr (std::is_same_v<T, int32_t>) tree.items->ints.assign(slots.begin(), slots.end());
  else tree.items->bytes.assign(slots.begin(), slots.end());
  // The casts keep the 32-bit pattern, so a negative number survives: -1 is stored as 0xFFFFFFFF.
  tree.size->bits = static_cast<uint32_t>(list.Count());
  tree.version->bits = static_cast<uint32_t>(list.Version());
}

// Builds both shapes up front, so a change of state only selects another object and never adds or
// removes members.
LocalDataWriter::DictionaryTree LocalDataWriter::MakeDictionary() {
  DictionaryTree tree;
  tree.empty = Object::MakeClass(kDictionary);
  tree.empty->Add("Version", kInt32, Value::Int32(0))
      .Add("Comparer", MemberType::SystemClass(kComparer), Value::Of(Object::MakeClass(kComparer)))
      .Add("HashSize", kInt32, Value::Int32(0));
  // Comparer sits between the two at index 1, hence 0 and 2.
  tree.emptyVersion = &tree.empty->members[0].value;
  tree.emptyHashSize = &tree.empty->members[2].value;
  ObjectPtr pairs = Object::MakeStructArray(kPair, {});
  tree.pairs = pairs.get();
  tree.filled = Object::MakeClass(kDictionary);
  tree.filled->Add("Version", kInt32, Value::Int32(0))
      .Add("Comparer", MemberType::SystemClass(kComparer), Value::Of(Object::MakeClass(kComparer)))
      .Add("HashSize", kInt32, Value::Int32(0))
      .Add("KeyValuePairs", MemberType::SystemClass(kPairArray), Value::Of(pairs));
  tree.filledVersion = &tree.filled->members[0].value;
  tree.filledHashSize = &tree.filled->members[2].value;
  return tree;
}

// Fills the shape that fits the dictionary and returns it; the caller must link it into the
// record. HashSize decides, not the number of entries: a table without entries still goes out as
// filled, with an empty pair array.
ObjectPtr LocalDataWriter::Refresh(DictionaryTree& tree, const core::NetDictionary& dictionary) {
  // The runtime leaves the pairs out of a dictionary that never had a table.
  if (dictionary.HashSize() == 0) {
    tree.emptyVersion->bits = static_cast<uint32_t>(dictionary.Version());
    tree.emptyHashSize->bits = 0;
    return tree.empty;
  }
  tree.filledVersion->bits = static_cast<uint32_t>(dictionary.Version());
  tree.filledHashSize->bits = static_cast<uint32_t>(dictionary.HashSize());
  const auto& entries = dictionary.Entries();
  while (tree.made.size() < entries.size()) tree.made.push_back(MakePair());
  // The pool only grows, while the array takes just the first entries.size() pairs: after five
  // entries and then three, made still holds five and the array three.
  tree.pairs->elements.assign(tree.made.begin(), tree.made.begin() + static_cast<std::ptrdiff_t>(entries.size()));
  // The array refers to the same pair objects as made, so values set after the assign still reach
  // it.
  for (size_t i = 0; i < entries.size(); ++i) {
    tree.made[i]->members[0].value.bits = static_cast<uint32_t>(entries[i].key);
    tree.made[i]->members[1].value.bits = static_cast<uint32_t>(entries[i].value);
  }
  return tree.filled;
}

std::span<const uint8_t> LocalDataWriter::Bytes(const LocalData& record) {
  std::vector<Value*>& v = dataValues;
  v[Id]->bits = record.Id;
  v[CertKey]->text.assign(record.CertKey);
  v[BgmSound]->bits = record.BgmSound ? 1 : 0;
  v[EffectSound]->bits = record.EffectSound ? 1 : 0;
  v[Story]->bits = record.Story ? 1 : 0;
  // The runtime's invariant text of a decimal, which keeps its scale.
  core::FormatTo(v[Gold]->text, "{0}", record.Gold);
  v[Touch]->bits = static_cast<uint32_t>(record.Touch);
  v[PowerStone]->bits = static_cast<uint32_t>(record.PowerStone);
  v[HeroStone]->bits = static_cast<uint32_t>(record.HeroStone);
  v[Crystal]->bits = static_cast<uint32_t>(record.Crystal);
  v[Ruby]->bits = static_cast<uint32_t>(record.Ruby);
  Refresh(levels, record.Levels);
  Refresh(heroes, record.Heroes);
  // The tree may still link the other shape from an earlier record, so the link is replaced when
  // the shape has changed; otherwise the refresh in place is enough.
  ObjectPtr dictionary = Refresh(items, record.Items);
  if (v[Items]->object != dictionary) v[Items]->object = std::move(dictionary);
  v[Monster]->bits = static_cast<uint32_t>(record.Monster);
  return Finish(*data);
}

std::span<const uint8_t> LocalDataWriter::Bytes(const LocalDataEx& record) {
  autoFire->bits = static_cast<uint32_t>(record.AutoFire);
  Refresh(flags, record.Flags);
  Refresh(achievements, record.Achievements);
  return Finish(*dataEx);
}

std::span<const uint8_t> LocalDataWriter::Finish(const Object& root) {
  const std::span<const uint8_t> bytes = writer.Write(root);
  // A failure is only logged here; callers tell it by the empty result.
  if (!writer.Error().empty()) core::LogError("LocalDataRecord::Write():: " + writer.Error());
  return bytes;
}

const std::string& LocalDataWriter::Encode(std::span<const uint8_t> bytes) {
  core::Base64EncodeTo(bytes, text);
  return text;
}

const std::string& LocalDataWriter::Text(const LocalData& record) { return Encode(Bytes(record)); }
const std::string& LocalDataWriter::Text(const LocalDataEx& record) { return Encode(Bytes(record)); }
