#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// A small object model of the .NET binary serialization format ([MS-NRBF]) and a writer and
/// strict reader for the part of it that simple records use: classes with typed members
/// (Boolean, Byte, Int32, UInt32 and Decimal primitives, strings, references to other objects),
/// single-dimension primitive arrays (Int32, Boolean, Byte) and single-dimension arrays of
/// system structs. Objects form a tree: every object but the root is referred to exactly once.
namespace core::nrbf {

enum class PrimitiveType : uint8_t { Boolean = 1, Byte = 2, Decimal = 5, Int32 = 8, UInt32 = 15 };

/// How a class declares a member (the format's BinaryTypeEnumeration, the kinds supported).
enum class BinaryType : uint8_t { Primitive = 0, String = 1, SystemClass = 3, PrimitiveArray = 7 };

struct Object;
using ObjectPtr = std::shared_ptr<Object>;

/// One member value.
struct Value {
  enum class Kind : uint8_t { Null, Boolean, Byte, Int32, UInt32, Decimal, String, Object };

  static Value Null() { return {}; }
  static Value Boolean(bool b);
  static Value Byte(uint8_t b);
  static Value Int32(int32_t i);
  static Value UInt32(uint32_t u);
  /// A decimal travels as its invariant text ("-1234.5600"); the text is kept as is.
  static Value Decimal(std::string text);
  static Value String(std::string text);
  static Value Of(ObjectPtr object);

  Kind kind = Kind::Null;
  uint32_t bits = 0;
  /// Decimal and String.
  std::string text;
  /// Object.
  ObjectPtr object;

  bool AsBoolean() const { return bits != 0; }
  uint8_t AsByte() const { return static_cast<uint8_t>(bits); }
  int32_t AsInt32() const { return static_cast<int32_t>(bits); }
  uint32_t AsUInt32() const { return bits; }
};

/// A member's declared type. primitive is used by Primitive and PrimitiveArray, className by
/// SystemClass.
struct MemberType {
  BinaryType binaryType = BinaryType::Primitive;
  PrimitiveType primitive = PrimitiveType::Int32;
  std::string className;

  static MemberType Primitive(PrimitiveType type) { return {BinaryType::Primitive, type, {}}; }
  static MemberType String() { return {BinaryType::String, PrimitiveType::Int32, {}}; }
  static MemberType SystemClass(std::string name) { return {BinaryType::SystemClass, PrimitiveType::Int32, std::move(name)}; }
  static MemberType PrimitiveArray(PrimitiveType type) { return {BinaryType::PrimitiveArray, type, {}}; }
  bool operator==(const MemberType&) const = default;
};

struct Member {
  std::string name;
  MemberType type;
  Value value;
};

struct Object {
  enum class Kind : uint8_t { Class, PrimitiveArray, StructArray };
  Kind kind = Kind::Class;

  /// Class: its full name and its library ("" for a system class, which names no library).
  std::string className;
  std::string libraryName;
  std::vector<Member> members;

  /// PrimitiveArray: Int32 elements live in ints, Boolean and Byte elements in bytes.
  PrimitiveType elementType = PrimitiveType::Int32;
  std::vector<int32_t> ints;
  std::vector<uint8_t> bytes;

  /// StructArray: elements are class objects of the system class elementClass, written inline.
  std::string elementClass;
  std::vector<ObjectPtr> elements;

  static ObjectPtr MakeClass(std::string className, std::string libraryName = {});
  static ObjectPtr MakeInt32Array(std::vector<int32_t> values);
  /// Boolean or Byte array.
  static ObjectPtr MakeByteArray(PrimitiveType type, std::vector<uint8_t> values);
  static ObjectPtr MakeStructArray(std::string elementClass, std::vector<ObjectPtr> elements);

  /// Appends a member (builder style).
  Object& Add(std::string name, MemberType type, Value value);
  /// The member named so, or null.
  const Member* Find(std::string_view name) const;
  /// Element count of either array kind.
  size_t Length() const;
};

/// Bounds on what the reader takes in; a record past any of them is refused with a message that
/// names the bound. The game's records are about 2 KB with a dozen objects.
constexpr size_t MaxRecordBytes = 1 << 20;
constexpr size_t MaxMembers = 1024;
constexpr size_t MaxObjects = 100000;

/// The object graph of one record as read, with every text a view into the input bytes: what
/// Read builds its objects from, and what a reader that only looks at values walks without
/// copying anything. Valid while the input bytes live; Parse reuses its buffers.
struct Graph {
  static constexpr uint32_t None = UINT32_MAX;

  /// How a class declares one member; objects of one class share their declarations.
  struct Declaration {
    std::string_view name;
    BinaryType binaryType = BinaryType::Primitive;
    PrimitiveType primitive = PrimitiveType::Int32;
    std::string_view className;
  };
  /// One member value; an Object value names its node.
  struct Item {
    Value::Kind kind = Value::Kind::Null;
    uint32_t bits = 0;
    std::string_view text;
    uint32_t node = None;
  };
  struct Node {
    Object::Kind kind = Object::Kind::Class;
    /// Class: name and library ("" for a system class). StructArray: the element class.
    std::string_view className;
    std::string_view libraryName;
    /// Class: members. Arrays: elements.
    uint32_t count = 0;
    /// Class: first declaration and first item.
    uint32_t firstDeclaration = 0;
    uint32_t firstItem = 0;
    /// PrimitiveArray: element type and the elements as stored (little-endian).
    PrimitiveType elementType = PrimitiveType::Int32;
    const uint8_t* data = nullptr;
    /// StructArray: first entry of elements.
    uint32_t firstElement = 0;
  };

  std::vector<Declaration> declarations;
  std::vector<Item> items;
  std::vector<Node> nodes;
  /// Node indices of struct array elements.
  std::vector<uint32_t> elements;
  uint32_t root = None;

  const Node& Root() const { return nodes[root]; }
  const Declaration& DeclarationOf(const Node& node, size_t member) const {
    return declarations[node.firstDeclaration + member];
  }
  const Item& ItemOf(const Node& node, size_t member) const { return items[node.firstItem + member]; }
  /// The member named so, or -1.
  int Find(const Node& node, std::string_view name) const;
  int32_t IntAt(const Node& array, size_t index) const;
  uint8_t ByteAt(const Node& array, size_t index) const { return array.data[index]; }
  const Node& ElementAt(const Node& array, size_t index) const { return nodes[elements[array.firstElement + index]]; }
};

/// Reads one serialized object graph into graph; false with what was wrong and where in error.
/// Checks everything Read does.
bool Parse(std::span<const uint8_t> bytes, Graph& graph, std::string& error);

/// The simple name of a library's display name ("Orvalith, Version=0.0.0.0, Culture=neutral,
/// PublicKeyToken=null" gives "Orvalith"), read as the runtime resolves one: spaces around the
/// parts and quotes around the name go; Version (two to four numbers), Culture (neutral or a
/// language tag), PublicKeyToken (null or 16 hex digits) and ProcessorArchitecture may follow
/// in any case of their keys. Nothing for anything else (an unknown key, an empty value, a
/// stray comma).
std::optional<std::string_view> LibrarySimpleName(std::string_view displayName);

/// Whether text is well-formed UTF-8 (no overlong forms, surrogates or code points past
/// U+10FFFF): the only text the format carries.
bool IsUtf8(std::string_view text);

struct ReadResult {
  ObjectPtr root;
  /// Empty on success; otherwise what was wrong and where.
  std::string error;
  bool Ok() const { return error.empty(); }
};

/// Reads one serialized object graph. Anything outside the supported subset, inconsistent or
/// damaged gives an error, never a partial result.
ReadResult Read(std::span<const uint8_t> bytes);

struct WriteResult {
  std::vector<uint8_t> bytes;
  /// Empty on success (a member whose value does not fit its declared type, or a text that is
  /// not UTF-8, fails: it could not be read back).
  std::string error;
  bool Ok() const { return error.empty(); }
};

/// Writes the graph as the .NET runtime does: objects in the order they are first referred to,
/// ids counting up from 1 (structs inside arrays get negative ids from the same count), a
/// class's metadata written once and referred to by later objects of the same class.
WriteResult Write(const Object& root);

/// Writes graphs as Write does into buffers it keeps, so that writing a graph no larger than
/// one written before allocates nothing (a record saved again and again).
class GraphWriter {
 public:
  GraphWriter();
  /// The bytes of the graph, valid until the next call; empty when it cannot be written, with
  /// the reason in Error().
  std::span<const uint8_t> Write(const Object& root);
  const std::string& Error() const { return error; }

 private:
  struct Library {
    const std::string* name;
    int32_t id;
  };
  // A class's metadata as written: the object it was written for gives its name and shape.
  struct Meta {
    const Object* shape;
    int32_t id;
  };

  void SetError(std::string message);
  void Byte(uint8_t b) { out.push_back(b); }
  void Int(int32_t v);
  void Text(std::string_view s);
  int32_t NextId() { return nextId++; }
  void WriteObject(int32_t id, const Object& object);
  void WritePrimitiveArray(int32_t id, const Object& array);
  void WriteStructArray(int32_t id, const Object& array);
  void WriteClass(int32_t id, const Object& object, int depth);
  void WriteValue(const Member& member, int depth);

  std::vector<uint8_t> out;
  std::string error;
  int32_t nextId = 2;
  std::vector<std::pair<int32_t, const Object*>> queue;
  size_t queueHead = 0;
  std::vector<Library> libraries;
  std::vector<Meta> metas;
};

}  // namespace core::nrbf
