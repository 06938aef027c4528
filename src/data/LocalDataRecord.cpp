#include "data/LocalDataRecord.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string_view>
#include <type_traits>

#include "core/Log.h"
#include "core/Nrbf.h"
#include "data/LocalDataLayout.h"
#include "data/LocalDataWriter.h"

// The encoders' working graphs are per thread where there are threads (a WebAssembly module
// has one and no thread-local destructors to run).
#if ORVALITH_THREADS
#define ORVALITH_PER_THREAD thread_local
#else
#define ORVALITH_PER_THREAD
#endif

namespace {

using core::nrbf::MemberType;
using core::nrbf::Object;
using core::nrbf::ObjectPtr;
using core::nrbf::PrimitiveType;
using core::nrbf::Value;
using namespace local_data_layout;

// ---- reading

using core::nrbf::BinaryType;
using Graph = core::nrbf::Graph;
using Node = core::nrbf::Graph::Node;
using Item = core::nrbf::Graph::Item;

/// The entries of one class object of the graph, taken by name and declared type.
class Entries {
 public:
  // Holds references only, so the graph, the node and the error string must outlive it. Entries
  // made for nested objects are given the same error string.
  Entries(const Graph& graph, const Node& node, std::string& error) : graph(graph), node(node), error(error) {}

  const Item* Get(std::string_view name, BinaryType binaryType, PrimitiveType primitive = PrimitiveType::Int32,
                  std::string_view className = {}) {
    // Entries are asked for in the order the runtime writes them: the one after the last is
    // looked at first.
    const int at = next < node.count && graph.DeclarationOf(node, next).name == name ? static_cast<int>(next)
                                                                                     : graph.Find(node, name);
    if (at < 0) return Fail("missing entry " + std::string(name));
    next = static_cast<uint32_t>(at) + 1;
    const auto& declared = graph.DeclarationOf(node, static_cast<size_t>(at));
    const bool usesPrimitive = binaryType == BinaryType::Primitive || binaryType == BinaryType::PrimitiveArray;
    if (declared.binaryType != binaryType || (usesPrimitive && declared.primitive != primitive) ||
        declared.className != className)
      return Fail("entry " + std::string(name) + " has another type");
    return &graph.ItemOf(node, static_cast<size_t>(at));
  }
  std::optional<int32_t> Int32(std::string_view name) {
    const Item* item = Get(name, BinaryType::Primitive, PrimitiveType::Int32);
    return item ? std::optional<int32_t>(static_cast<int32_t>(item->bits)) : std::nullopt;
  }
  std::optional<bool> Boolean(std::string_view name) {
    const Item* item = Get(name, BinaryType::Primitive, PrimitiveType::Boolean);
    return item ? std::optional<bool>(item->bits != 0) : std::nullopt;
  }
  /// The object an entry of a system class (or array) type refers to (null is refused).
  const Node* Child(std::string_view name, BinaryType binaryType, PrimitiveType primitive, std::string_view className) {
    const Item* item = Get(name, binaryType, primitive, className);
    if (!item) return nullptr;
    if (item->kind != Value::Kind::Object) {
      Fail("entry " + std::string(name) + " is null");
      return nullptr;
    }
    return &graph.nodes[item->node];
  }
  const Node* Child(std::string_view name, std::string_view className) {
    return Child(name, BinaryType::SystemClass, PrimitiveType::Int32, className);
  }
  bool OnlyThese(size_t count) {
    if (node.count != count) {
      Fail("unexpected entries in " + std::string(node.className));
      return false;
    }
    return true;
  }

 private:
  const Item* Fail(std::string message) {
    if (error.empty()) error = std::move(message);
    return nullptr;
  }
  const Graph& graph;
  const Node& node;
  std::string& error;
  uint32_t next = 0;  // the declaration after the last one found
};

// An empty library name marks a class of the runtime itself, so a class with the same name from
// some other library is refused. A null node fails as well, without replacing an earlier error.
bool IsSystemClass(const Node* node, std::string_view className, std::string& error) {
  if (!node || node->kind != Object::Kind::Class || node->className != className || !node->libraryName.empty()) {
    if (error.empty()) error = "expected a " + std::string(className);
    return false;
  }
  return true;
}

// Restores a list with its spare capacity and change counter, not just its elements, so that these
// survive a read. A new player's Levels, for example, has 16 backing items, size 11 and version
// 11.
template <class T>
std::optional<core::NetList<T>> ReadList(const Graph& graph, const Node* node, const char* className,
                                         PrimitiveType element, std::string& error) {
  if (!IsSystemClass(node, className, error)) return std::nullopt;
  Entries entries(graph, *node, error);
  const Node* items = entries.Child("_items", BinaryType::PrimitiveArray, element, {});
  const auto size = entries.Int32("_size");
  const auto version = entries.Int32("_version");
  if (!items || !size || !version || !entries.OnlyThese(3)) return std::nullopt;
  // Sized by the stored array, not by _size, since the array also holds the unused slots.
  std::vector<T> backing(items->count);
  for (uint32_t i = 0; i < items->count; ++i) {
    // Int32 elements are read as whole integers; bool and byte elements both take one byte each,
    // and for bool a byte other than zero becomes true.
    if constexpr (std::is_same_v<T, int32_t>) {
      backing[i] = graph.IntAt(*items, i);
    } else {
      backing[i] = static_cast<T>(graph.ByteAt(*items, i));
    }
  }
  // Restore gives nothing when the size does not fit the backing items, for example size 17 over
  // 16 items.
  auto list = core::NetList<T>::Restore(std::move(backing), *size, *version);
  if (!list) error = "list size beyond its items";
  return list;
}

// Rebuilds the map from its stored pairs, version and table size. The comparer carries no data,
// but it must be the expected class and have no entries.
std::optional<core::NetDictionary> ReadDictionary(const Graph& graph, const Node* node, std::string& error) {
  if (!IsSystemClass(node, kDictionary, error)) return std::nullopt;
  Entries entries(graph, *node, error);
  const auto version = entries.Int32("Version");
  const Node* comparer = entries.Child("Comparer", kComparer);
  const auto hashSize = entries.Int32("HashSize");
  if (!version || !comparer || !hashSize) return std::nullopt;
  if (!IsSystemClass(comparer, kComparer, error)) return std::nullopt;
  if (comparer->count != 0) {
    error = "unexpected entries in the comparer";
    return std::nullopt;
  }
  std::vector<core::NetDictionary::Entry> stored;
  // A dictionary that never held anything has table size 0 and no KeyValuePairs entry, so it has
  // three entries; any other has four.
  if (*hashSize != 0) {
    const Node* pairs = entries.Child("KeyValuePairs", kPairArray);
    if (!pairs || !entries.OnlyThese(4)) return std::nullopt;
    // Child checked only how the entry is declared; this checks the object it actually refers to.
    if (pairs->kind != Object::Kind::StructArray || pairs->className != kPair) {
      error = "KeyValuePairs is not an array of pairs";
      return std::nullopt;
    }
    stored.reserve(pairs->count);
    for (uint32_t i = 0; i < pairs->count; ++i) {
      // Each pair is a small object of its own and must hold exactly a key and a value.
      Entries fields(graph, graph.ElementAt(*pairs, i), error);
      const auto key = fields.Int32("key");
      const auto value = fields.Int32("value");
      if (!key || !value || !fields.OnlyThese(2)) return std::nullopt;
      stored.push_back({*key, *value});
    }
  } else if (!entries.OnlyThese(3)) {
    return std::nullopt;
  }
  // The table size is passed on with the pairs; a repeated key or a size that Restore does not
  // accept ends the read.
  auto dictionary = core::NetDictionary::Restore(stored, *version, *hashSize);
  if (!dictionary) error = "dictionary with a repeated key or a bad table size";
  return dictionary;
}

// The runtime writes a decimal as an optional '-', digits and an optional '.' with digits.
bool IsDecimalText(std::string_view text) {
  // "-12.50" passes: the sign is skipped, "12" is the whole part and "50" the fraction. "12.",
  // ".5", "+5" and "1e3" all fail.
  size_t i = text.size() > 0 && text[0] == '-' ? 1 : 0;
  const size_t intStart = i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  // At least one digit is needed before the point, so an empty text and a lone "-" are refused
  // here.
  if (i == intStart) return false;
  if (i == text.size()) return true;
  if (text[i] != '.') return false;
  // Steps over the point; the last line then needs at least one digit after it and nothing behind
  // the digits.
  const size_t fracStart = ++i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  return i == text.size() && i > fracStart;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  // The lengths are compared first because std::equal reads as many characters of b as a has. The
  // casts are needed since std::tolower is undefined for negative char values.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

/// The root of the graph when it is the record class asked for, from the game's library as the
/// runtime resolves it (by its simple name, whatever version, culture or key it states).
const Node* ReadRoot(std::span<const uint8_t> bytes, const char* className, Graph& graph, std::string& error) {
  // Refills the graph passed in. The node returned lives inside that graph, so it is valid only
  // until the graph is parsed into again.
  if (!core::nrbf::Parse(bytes, graph, error)) return nullptr;
  const Node& root = graph.Root();
  // The class name alone is not enough: a root without a library is a system class and is refused
  // even if its name matches.
  if (root.className != className || root.libraryName.empty()) {
    error = "the stored object is " + std::string(root.libraryName.empty() ? "the system class " : "a ") +
            std::string(root.className) + ", not a " + className;
    return nullptr;
  }
  // Only the part that names the library is compared, so a record stored by another version of it
  // still loads. A library text from which no simple name can be taken is refused.
  const auto library = core::nrbf::LibrarySimpleName(root.libraryName);
  if (!library || !SameIgnoringCase(*library, LocalDataRecord::LibrarySimpleName)) {
    error = "the stored " + std::string(className) + " is of library \"" + std::string(root.libraryName) +
            "\", not of " + LocalDataRecord::LibrarySimpleName;
    return nullptr;
  }
  return &root;
}

}  // namespace


// The span does not own its bytes, so they are copied into the returned vector while the writer
// still exists.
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
  // Kept from one read to the next, so that loading allocates only the record itself.
  static ORVALITH_PER_THREAD Graph graph;
  const Node* root = ReadRoot(bytes, "LocalData", graph, error);
  if (!root) return false;
  Entries entries(graph, *root, error);
  const Item* id = entries.Get("Id", BinaryType::Primitive, PrimitiveType::UInt32);
  const Item* certKey = entries.Get("CertKey", BinaryType::String);
  const auto bgm = entries.Boolean("BgmSound");
  const auto effect = entries.Boolean("EffectSound");
  const auto story = entries.Boolean("Story");
  const Item* gold = entries.Get("Gold", BinaryType::Primitive, PrimitiveType::Decimal);
  const auto touch = entries.Int32("Touch");
  const auto powerStone = entries.Int32("PowerStone");
  const auto heroStone = entries.Int32("HeroStone");
  const auto crystal = entries.Int32("Crystal");
  const auto ruby = entries.Int32("Ruby");
  const Node* levels = entries.Child("Levels", kListInt32);
  const Node* heroes = entries.Child("Heroes", kListInt32);
  const Node* items = entries.Child("Items", kDictionary);
  const auto monster = entries.Int32("Monster");
  if (!error.empty()) return false;
  if (certKey->kind != Value::Kind::String) {
    error = "CertKey is null";
    return false;
  }
  std::optional<core::Decimal> goldValue;
  if (IsDecimalText(gold->text)) goldValue = core::Decimal::Parse(gold->text);
  if (!goldValue) {
    error = "Gold is not a decimal: " + std::string(gold->text);
    return false;
  }
  auto levelList = ReadList<int32_t>(graph, levels, kListInt32, PrimitiveType::Int32, error);
  if (!levelList) return false;
  auto heroList = ReadList<int32_t>(graph, heroes, kListInt32, PrimitiveType::Int32, error);
  if (!heroList) return false;
  auto itemMap = ReadDictionary(graph, items, error);
  if (!itemMap) return false;

  // Every field named, so none is first made with its new-player value.
  out = LocalData{.Id = id->bits,
                  .CertKey = std::string(certKey->text),
                  .BgmSound = *bgm,
                  .EffectSound = *effect,
                  .Story = *story,
                  .Gold = *goldValue,
                  .Touch = *touch,
                  .PowerStone = *powerStone,
                  .HeroStone = *heroStone,
                  .Crystal = *crystal,
                  .Ruby = *ruby,
                  .Levels = std::move(*levelList),
                  .Heroes = std::move(*heroList),
                  .Items = std::move(*itemMap),
                  .Monster = *monster};
  return true;
}

bool LocalDataRecord::Read(std::span<const uint8_t> bytes, LocalDataEx& out, std::string& error) {
  error.clear();
  // Kept from one read to the next, so that loading allocates only the record itself.
  static ORVALITH_PER_THREAD Graph graph;
  const Node* root = ReadRoot(bytes, "LocalDataEx", graph, error);
  if (!root) return false;
  Entries entries(graph, *root, error);
  const auto autoFire = entries.Int32("AutoFire");
  const Node* flags = entries.Child("Flags", kListBoolean);
  const Node* achievements = entries.Child("Achievements", kListByte);
  if (!error.empty()) return false;
  auto flagList = ReadList<bool>(graph, flags, kListBoolean, PrimitiveType::Boolean, error);
  if (!flagList) return false;
  auto gradeList = ReadList<uint8_t>(graph, achievements, kListByte, PrimitiveType::Byte, error);
  if (!gradeList) return false;
  out = LocalDataEx{.AutoFire = *autoFire, .Flags = std::move(*flagList), .Achievements = std::move(*gradeList)};
  return true;
}
