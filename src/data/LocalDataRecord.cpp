#include "data/LocalDataRecord.h"

#include <optional>
#include <string_view>
#include <type_traits>

#include "core/Log.h"
#include "core/Nrbf.h"
#include "data/LocalDataLayout.h"
#include "data/LocalDataWriter.h"

namespace {

using core::nrbf::MemberType;
using core::nrbf::Object;
using core::nrbf::ObjectPtr;
using core::nrbf::PrimitiveType;
using core::nrbf::Value;
using namespace local_data_layout;

// ---- reading

class Entries {
 public:
  Entries(const Object& object, std::string& error) : object(object), error(error) {}

  const Value* Get(std::string_view name, const MemberType& type) {
    const auto* member = object.Find(name);
    if (!member) return Fail("missing entry " + std::string(name));
    if (!(member->type == type)) return Fail("entry " + std::string(name) + " has another type");
    return &member->value;
  }
  std::optional<int32_t> Int32(std::string_view name) {
    const Value* value = Get(name, kInt32);
    return value ? std::optional<int32_t>(value->AsInt32()) : std::nullopt;
  }
  std::optional<bool> Boolean(std::string_view name) {
    const Value* value = Get(name, kBoolean);
    return value ? std::optional<bool>(value->AsBoolean()) : std::nullopt;
  }
  /// The object an entry of a system class type refers to (null is refused).
  const Object* Child(std::string_view name, const MemberType& type) {
    const Value* value = Get(name, type);
    if (!value) return nullptr;
    if (!value->object) {
      Fail("entry " + std::string(name) + " is null");
      return nullptr;
    }
    return value->object.get();
  }
  bool OnlyThese(size_t count) {
    if (object.members.size() != count) {
      Fail("unexpected entries in " + object.className);
      return false;
    }
    return true;
  }

 private:
  const Value* Fail(std::string message) {
    if (error.empty()) error = std::move(message);
    return nullptr;
  }
  const Object& object;
  std::string& error;
};

bool IsSystemClass(const Object& object, const char* className, std::string& error) {
  if (object.kind != Object::Kind::Class || object.className != className || !object.libraryName.empty()) {
    error = std::string("expected a ") + className;
    return false;
  }
  return true;
}

template <class T>
std::optional<core::NetList<T>> ReadList(const Object* object, const char* className, PrimitiveType element,
                                         std::string& error) {
  if (!object || !IsSystemClass(*object, className, error)) return std::nullopt;
  Entries entries(*object, error);
  const Object* items = entries.Child("_items", MemberType::PrimitiveArray(element));
  const auto size = entries.Int32("_size");
  const auto version = entries.Int32("_version");
  if (!items || !size || !version || !entries.OnlyThese(3)) return std::nullopt;
  std::vector<T> backing;
  if constexpr (std::is_same_v<T, int32_t>) {
    backing = items->ints;
  } else {
    backing.assign(items->bytes.begin(), items->bytes.end());
  }
  auto list = core::NetList<T>::Restore(std::move(backing), *size, *version);
  if (!list) error = "list size beyond its items";
  return list;
}

std::optional<core::NetDictionary> ReadDictionary(const Object* object, std::string& error) {
  if (!object || !IsSystemClass(*object, kDictionary, error)) return std::nullopt;
  Entries entries(*object, error);
  const auto version = entries.Int32("Version");
  const Object* comparer = entries.Child("Comparer", MemberType::SystemClass(kComparer));
  const auto hashSize = entries.Int32("HashSize");
  if (!version || !comparer || !hashSize) return std::nullopt;
  if (!IsSystemClass(*comparer, kComparer, error)) return std::nullopt;
  if (!comparer->members.empty()) {
    error = "unexpected entries in the comparer";
    return std::nullopt;
  }
  std::vector<core::NetDictionary::Entry> stored;
  if (*hashSize != 0) {
    const Object* pairs = entries.Child("KeyValuePairs", MemberType::SystemClass(kPairArray));
    if (!pairs || !entries.OnlyThese(4)) return std::nullopt;
    if (pairs->kind != Object::Kind::StructArray || pairs->elementClass != kPair) {
      error = "KeyValuePairs is not an array of pairs";
      return std::nullopt;
    }
    stored.reserve(pairs->elements.size());
    for (const ObjectPtr& pair : pairs->elements) {
      Entries fields(*pair, error);
      const auto key = fields.Int32("key");
      const auto value = fields.Int32("value");
      if (!key || !value || !fields.OnlyThese(2)) return std::nullopt;
      stored.push_back({*key, *value});
    }
  } else if (!entries.OnlyThese(3)) {
    return std::nullopt;
  }
  auto dictionary = core::NetDictionary::Restore(stored, *version, *hashSize);
  if (!dictionary) error = "dictionary with a repeated key or a bad table size";
  return dictionary;
}

// The runtime writes a decimal as an optional '-', digits and an optional '.' with digits.
bool IsDecimalText(std::string_view text) {
  size_t i = text.size() > 0 && text[0] == '-' ? 1 : 0;
  const size_t intStart = i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  if (i == intStart) return false;
  if (i == text.size()) return true;
  if (text[i] != '.') return false;
  const size_t fracStart = ++i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  return i == text.size() && i > fracStart;
}

const Object* ReadRoot(std::span<const uint8_t> bytes, const char* className, core::nrbf::ReadResult& read,
                       std::string& error) {
  read = core::nrbf::Read(bytes);
  if (!read.Ok()) {
    error = read.error;
    return nullptr;
  }
  if (read.root->className != className || read.root->libraryName.empty()) {
    error = "the stored object is " + std::string(read.root->libraryName.empty() ? "the system class " : "a ") +
            read.root->className + ", not a " + className;
    return nullptr;
  }
  return read.root.get();
}

}  // namespace

std::vector<uint8_t> LocalDataRecord::Write(const LocalData& record) {
  LocalDataWriter writer;
  const std::span<const uint8_t> bytes = writer.Bytes(record);
  return {bytes.begin(), bytes.end()};
}

std::vector<uint8_t> LocalDataRecord::Write(const LocalDataEx& record) {
  LocalDataWriter writer;
  const std::span<const uint8_t> bytes = writer.Bytes(record);
  return {bytes.begin(), bytes.end()};
}

bool LocalDataRecord::Read(std::span<const uint8_t> bytes, LocalData& out, std::string& error) {
  error.clear();
  core::nrbf::ReadResult read;
  const Object* root = ReadRoot(bytes, "LocalData", read, error);
  if (!root) return false;
  Entries entries(*root, error);
  LocalData record;
  const Value* id = entries.Get("Id", MemberType::Primitive(PrimitiveType::UInt32));
  const Value* certKey = entries.Get("CertKey", MemberType::String());
  const auto bgm = entries.Boolean("BgmSound");
  const auto effect = entries.Boolean("EffectSound");
  const auto story = entries.Boolean("Story");
  const Value* gold = entries.Get("Gold", MemberType::Primitive(PrimitiveType::Decimal));
  const auto touch = entries.Int32("Touch");
  const auto powerStone = entries.Int32("PowerStone");
  const auto heroStone = entries.Int32("HeroStone");
  const auto crystal = entries.Int32("Crystal");
  const auto ruby = entries.Int32("Ruby");
  const Object* levels = entries.Child("Levels", MemberType::SystemClass(kListInt32));
  const Object* heroes = entries.Child("Heroes", MemberType::SystemClass(kListInt32));
  const Object* items = entries.Child("Items", MemberType::SystemClass(kDictionary));
  const auto monster = entries.Int32("Monster");
  if (!error.empty()) return false;
  if (certKey->kind != Value::Kind::String) {
    error = "CertKey is null";
    return false;
  }
  std::optional<core::Decimal> goldValue;
  if (IsDecimalText(gold->text)) goldValue = core::Decimal::Parse(gold->text);
  if (!goldValue) {
    error = "Gold is not a decimal: " + gold->text;
    return false;
  }
  auto levelList = ReadList<int32_t>(levels, kListInt32, PrimitiveType::Int32, error);
  if (!levelList) return false;
  auto heroList = ReadList<int32_t>(heroes, kListInt32, PrimitiveType::Int32, error);
  if (!heroList) return false;
  auto itemMap = ReadDictionary(items, error);
  if (!itemMap) return false;

  record.Id = id->AsUInt32();
  record.CertKey = certKey->text;
  record.BgmSound = *bgm;
  record.EffectSound = *effect;
  record.Story = *story;
  record.Gold = *goldValue;
  record.Touch = *touch;
  record.PowerStone = *powerStone;
  record.HeroStone = *heroStone;
  record.Crystal = *crystal;
  record.Ruby = *ruby;
  record.Levels = std::move(*levelList);
  record.Heroes = std::move(*heroList);
  record.Items = std::move(*itemMap);
  record.Monster = *monster;
  out = std::move(record);
  return true;
}

bool LocalDataRecord::Read(std::span<const uint8_t> bytes, LocalDataEx& out, std::string& error) {
  error.clear();
  core::nrbf::ReadResult read;
  const Object* root = ReadRoot(bytes, "LocalDataEx", read, error);
  if (!root) return false;
  Entries entries(*root, error);
  const auto autoFire = entries.Int32("AutoFire");
  const Object* flags = entries.Child("Flags", MemberType::SystemClass(kListBoolean));
  const Object* achievements = entries.Child("Achievements", MemberType::SystemClass(kListByte));
  if (!error.empty()) return false;
  auto flagList = ReadList<bool>(flags, kListBoolean, PrimitiveType::Boolean, error);
  if (!flagList) return false;
  auto gradeList = ReadList<uint8_t>(achievements, kListByte, PrimitiveType::Byte, error);
  if (!gradeList) return false;
  LocalDataEx record;
  record.AutoFire = *autoFire;
  record.Flags = std::move(*flagList);
  record.Achievements = std::move(*gradeList);
  out = std::move(record);
  return true;
}
