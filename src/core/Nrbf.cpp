#include "core/Nrbf.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <unordered_map>
#include <utility>

namespace core::nrbf {
namespace {

// The byte that opens each record. The values are part of the stream, so they cannot be
// renumbered.
enum RecordType : uint8_t {
  SerializationHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ArraySinglePrimitive = 15,
};

// Nesting needed by the records is 4 (record, dictionary, pair array, pair); anything much
// deeper is damage, and a bound keeps recursion on hostile input short.
constexpr int kMaxDepth = 16;

// Takes the raw byte rather than a PrimitiveType, so that the check comes before the cast in
// ReadDeclarationType.
bool IsSupportedPrimitive(uint8_t code) {
  return code == 1 || code == 2 || code == 5 || code == 8 || code == 15;
}
// Narrower than the set of member primitives: Decimal and UInt32 may be members but not array
// elements. Writer and reader both apply this, so neither produces an array the other refuses.
bool IsArrayElementType(PrimitiveType type) {
  return type == PrimitiveType::Boolean || type == PrimitiveType::Byte || type == PrimitiveType::Int32;
}

bool PrimitiveFits(PrimitiveType type, Value::Kind kind) {
  switch (type) {
    case PrimitiveType::Boolean: return kind == Value::Kind::Boolean;
    case PrimitiveType::Byte: return kind == Value::Kind::Byte;
    case PrimitiveType::Decimal: return kind == Value::Kind::Decimal;
    case PrimitiveType::Int32: return kind == Value::Kind::Int32;
    case PrimitiveType::UInt32: return kind == Value::Kind::UInt32;
  }
  // Reached only when type holds a value outside the enumeration.
  return false;
}

// Decodes one sequence per round. The lead byte gives the number of continuation bytes and the top
// bits of the code point, and each continuation byte adds six more. E2 82 AC starts with 2,
// becomes 0x82 and ends as 0x20AC.
bool IsUtf8Bytewise(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<uint8_t>(s[i]);
    size_t extra = 0;
    uint32_t cp = 0;
    if (c < 0x80) { ++i; continue; }
    if ((c & 0xE0) == 0xC0) { extra = 1; cp = c & 0x1F; }
    else if ((c & 0xF0) == 0xE0) { extra = 2; cp = c & 0x0F; }
    else if ((c & 0xF8) == 0xF0) { extra = 3; cp = c & 0x07; }
    else return false;
    // A sequence cut off by the end of the text is refused here, before the loop below reads its
    // bytes.
    if (i + extra >= s.size()) return false;
    for (size_t k = 1; k <= extra; ++k) {
      const auto cc = static_cast<uint8_t>(s[i + k]);
      if ((cc & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    // The smallest code point that needs this many bytes. A lower one is an overlong form: C0 80
    // decodes to 0, below 0x80, and fails. Surrogates and values above 0x10FFFF fail as well.
    const uint32_t minimum = extra == 1 ? 0x80 : extra == 2 ? 0x800 : 0x10000;
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// Writer

bool SameShape(const Object& a, const Object& b) {
  // Compares names and types position by position, because a ClassWithId record carries bare
  // values that the reader matches to the earlier declarations by order. The same members in
  // another order are another shape. Values are not looked at, and the caller compares class and
  // library names.
  if (a.members.size() != b.members.size()) return false;
  for (size_t i = 0; i < a.members.size(); ++i)
    if (a.members[i].name != b.members[i].name || !(a.members[i].type == b.members[i].type)) return false;
  return true;
}

}  // namespace

GraphWriter::GraphWriter() {
  queue.reserve(16);
  libraries.reserve(4);
  metas.reserve(16);
}

// The returned span points into this writer's buffer, so it holds until the next Write or the end
// of the writer. An empty span means that the error is set. The queue, libraries and metas keep
// raw pointers into the tree, which must therefore stay alive and unchanged during the call.
std::span<const uint8_t> GraphWriter::Write(const Object& root) {
  out.clear();
  error.clear();
  // Id 1 belongs to the root, so the ids handed out start at 2.
  nextId = 2;
  queue.clear();
  queueHead = 0;
  libraries.clear();
  metas.clear();
  if (root.kind != Object::Kind::Class) {
    SetError("the root must be a class object");
    return {};
  }
  Byte(SerializationHeader);
  Int(1);   // root id
  Int(-1);  // header id
  Int(1);   // major version
  Int(0);   // minor version
  queue.emplace_back(1, &root);
  // The queue grows while it is worked off. An object that two members share is queued and written
  // once for each of them, under separate ids, which fits the reader's rule that an object is
  // referred to once.
  while (queueHead < queue.size() && error.empty()) {
    // Copied out rather than bound by reference: WriteObject can append to the queue and move its
    // storage.
    const auto [id, object] = queue[queueHead++];
    WriteObject(id, *object);
  }
  Byte(MessageEnd);
  if (!error.empty()) return {};
  return out;
}

// Keeps the first error, since later ones tend to be its consequences. Nothing is thrown, so the
// loops that write objects, elements and members test the error and stop.
void GraphWriter::SetError(std::string message) {
  if (error.empty()) error = std::move(message);
}

// Low byte first whatever the byte order of the host: 300 becomes 2C 01 00 00. The cast to
// unsigned makes the shifts of negative numbers well defined.
void GraphWriter::Int(int32_t v) {
  const auto u = static_cast<uint32_t>(v);
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(u >> shift));
}

// The length goes first in groups of seven bits, low group first, with the top bit set on all but
// the last byte. For 300 that is AC 02: the low seven bits 0x2C with 0x80 added, then 300 >> 7 =
// 2. An empty text is the single byte 0.
void GraphWriter::Text(std::string_view s) {
  auto length = static_cast<uint32_t>(s.size());
  while (length >= 0x80) {
    out.push_back(static_cast<uint8_t>(length | 0x80));
    length >>= 7;
  }
  out.push_back(static_cast<uint8_t>(length));
  out.insert(out.end(), s.begin(), s.end());
}

void GraphWriter::WriteObject(int32_t id, const Object& object) {
  switch (object.kind) {
    // Depth 0 marks an object with a record of its own. Structs written inside an array get depth
    // 1 and may not refer to other objects.
    case Object::Kind::Class: WriteClass(id, object, 0); break;
    case Object::Kind::PrimitiveArray: WritePrimitiveArray(id, object); break;
    case Object::Kind::StructArray: WriteStructArray(id, object); break;
  }
}

// The element type selects the vector that is written: ints for Int32, bytes for Boolean and Byte.
// The other vector is ignored.
void GraphWriter::WritePrimitiveArray(int32_t id, const Object& array) {
  if (!IsArrayElementType(array.elementType)) return SetError("unsupported array element type");
  Byte(ArraySinglePrimitive);
  Int(id);
  if (array.elementType == PrimitiveType::Int32) {
    Int(static_cast<int32_t>(array.ints.size()));
    Byte(static_cast<uint8_t>(array.elementType));
    for (int32_t v : array.ints) Int(v);
  } else {
    Int(static_cast<int32_t>(array.bytes.size()));
    Byte(static_cast<uint8_t>(array.elementType));
    for (uint8_t b : array.bytes) {
      // ParsePrimitiveArray refuses such a byte, so the write stops here rather than produce a
      // stream that cannot be read back.
      if (array.elementType == PrimitiveType::Boolean && b > 1) return SetError("boolean element not 0 or 1");
      Byte(b);
    }
  }
}

// Elements follow the array header inline instead of going through the queue. Each must be a
// non-null class object whose name is exactly the declared element class.
void GraphWriter::WriteStructArray(int32_t id, const Object& array) {
  Byte(BinaryArray);
  Int(id);
  Byte(0);  // single dimension, zero-based
  Int(1);   // rank
  Int(static_cast<int32_t>(array.elements.size()));
  Byte(static_cast<uint8_t>(BinaryType::SystemClass));
  Text(array.elementClass);
  for (const ObjectPtr& element : array.elements) {
    // A library name is refused because the header declares a system class. This also keeps
    // WriteClass from putting a BinaryLibrary record between the elements, where ParseStructArray
    // would not accept it.
    if (!element || element->kind != Object::Kind::Class || element->className != array.elementClass ||
        !element->libraryName.empty())
      return SetError("struct array element is not a " + array.elementClass);
    // The negative sign keeps struct ids apart from the ids of queued objects and strings, which
    // are positive.
    WriteClass(-NextId(), *element, 1);
    if (!error.empty()) return;
  }
}

// Writes full metadata the first time a class appears and a short ClassWithId record when the same
// shape comes again. A library record, where one is needed, has to precede the class record that
// names its id, as the reader looks the id up at once.
void GraphWriter::WriteClass(int32_t id, const Object& object, int depth) {
  int32_t libraryId = 0;
  if (!object.libraryName.empty()) {
    // Each library name is written once per stream, and later classes reuse its id. The entry
    // keeps a pointer to the object's own string, not a copy.
    auto found = std::find_if(libraries.begin(), libraries.end(),
                              [&](const Library& l) { return *l.name == object.libraryName; });
    if (found == libraries.end()) {
      libraryId = NextId();
      libraries.push_back({&object.libraryName, libraryId});
      Byte(BinaryLibrary);
      Int(libraryId);
      Text(object.libraryName);
    } else {
      libraryId = found->id;
    }
  }
  // There is at most one entry for each pair of class and library name. A match also means that
  // the library was found above, so no new library record comes before a ClassWithId record.
  auto known = std::find_if(metas.begin(), metas.end(), [&](const Meta& m) {
    return m.shape->className == object.className && m.shape->libraryName == object.libraryName;
  });
  if (known != metas.end() && SameShape(*known->shape, object)) {
    Byte(ClassWithId);
    Int(id);
    // This is the id of the object whose record carried the full metadata, never that of another
    // ClassWithId record. The reader registers metadata under those ids only.
    Int(known->id);
  } else {
    Byte(object.libraryName.empty() ? SystemClassWithMembersAndTypes : ClassWithMembersAndTypes);
    Int(id);
    Text(object.className);
    Int(static_cast<int32_t>(object.members.size()));
    // All names come first, then all type bytes, then the extra type information. ParseClass runs
    // its loops in the same order, so the two have to change together.
    for (const Member& member : object.members) Text(member.name);
    for (const Member& member : object.members) Byte(static_cast<uint8_t>(member.type.binaryType));
    for (const Member& member : object.members) {
      switch (member.type.binaryType) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray: Byte(static_cast<uint8_t>(member.type.primitive)); break;
        case BinaryType::SystemClass: Text(member.type.className); break;
        // A string member has no extra information after its type byte.
        case BinaryType::String: break;
      }
    }
    if (!object.libraryName.empty()) Int(libraryId);
    // Later objects of the class refer to this metadata (the latest one written for it).
    if (known != metas.end()) *known = {&object, id};
    else metas.push_back({&object, id});
  }
  // Values follow in the order of the declarations. Strings are written in place and objects are
  // only queued, so no other class record can land between the values.
  for (const Member& member : object.members) {
    WriteValue(member, depth);
    if (!error.empty()) return;
  }
}

// Writes one value without its type, which the metadata has already given. The kind of the value
// must therefore match the declared type exactly. There is no conversion, and a mismatch sets the
// error.
void GraphWriter::WriteValue(const Member& member, int depth) {
  const Value& value = member.value;
  const MemberType& type = member.type;
  switch (type.binaryType) {
    case BinaryType::Primitive:
      if (!PrimitiveFits(type.primitive, value.kind)) return SetError("member " + member.name + " does not fit its type");
      switch (type.primitive) {
        case PrimitiveType::Boolean: Byte(value.AsBoolean() ? 1 : 0); break;
        case PrimitiveType::Byte: Byte(value.AsByte()); break;
        case PrimitiveType::Int32:
        // Both kinds hold their 32 bits in the same form, so the cast gives back the original
        // bytes: UInt32 4294967295 and Int32 -1 are both FF FF FF FF.
        case PrimitiveType::UInt32: Int(static_cast<int32_t>(value.bits)); break;
        case PrimitiveType::Decimal: Text(value.text); break;
      }
      return;
    case BinaryType::String:
      if (value.kind == Value::Kind::Null) return Byte(ObjectNull);
      if (value.kind != Value::Kind::String) return SetError("member " + member.name + " is not a string");
      // The reader takes UTF-8 only, so anything else would be written and never read back.
      if (!IsUtf8(value.text)) return SetError("member " + member.name + " is not UTF-8 text");
      Byte(BinaryObjectString);
      // A string takes an id although no member refers to it later. The reader counts these ids as
      // used, too.
      Int(NextId());
      Text(value.text);
      return;
    case BinaryType::SystemClass:
    case BinaryType::PrimitiveArray: {
      if (value.kind == Value::Kind::Null) return Byte(ObjectNull);
      if (value.kind != Value::Kind::Object || !value.object) return SetError("member " + member.name + " is not an object");
      const Object& target = *value.object;
      // A PrimitiveArray member needs an array of exactly the declared element type. A SystemClass
      // member takes a class object or a struct array. Link applies the same rule when reading.
      const bool fits = type.binaryType == BinaryType::PrimitiveArray
                            ? target.kind == Object::Kind::PrimitiveArray && target.elementType == type.primitive
                            : target.kind != Object::Kind::PrimitiveArray;
      if (!fits) return SetError("member " + member.name + " does not fit its type");
      // ParseClass refuses a reference inside an inline struct, so the writer does not make one. A
      // null member was already handled above and is allowed.
      if (depth > 0) return SetError("objects inside structs are not supported");
      const int32_t id = NextId();
      // Only the id goes here, and the object's own record follows later in the stream. The queue
      // holds a plain pointer, with the tree keeping the object alive.
      Byte(MemberReference);
      Int(id);
      queue.emplace_back(id, &target);
      return;
    }
  }
}

namespace {

// ---------------------------------------------------------------------------------------------
// Reader

/// Object ids to values. The runtime counts ids up from 1 (structs in arrays down from -1), so
/// ids near zero live in plain arrays; any other id a crafted record uses goes to a hash map.
class IdTable {
 public:
  // Marks an empty slot, so it cannot be stored as a value. Node and metadata indexes stay far
  // below it.
  static constexpr uint32_t None = UINT32_MAX;
  void Clear() {
    positive.clear();
    negative.clear();
    others.clear();
  }
  // Ids that were never inserted give None, whether they lie past the end of the slots, in an
  // unfilled slot or nowhere in the map.
  uint32_t Get(int32_t id) const {
    if (Near(id)) {
      const auto& slots = id > 0 ? positive : negative;
      const size_t at = Index(id);
      return at < slots.size() ? slots[at] : None;
    }
    auto found = others.find(id);
    return found == others.end() ? None : found->second;
  }
  /// False when the id already has a value.
  bool Insert(int32_t id, uint32_t value) {
    if (!Near(id)) return others.emplace(id, value).second;
    auto& slots = id > 0 ? positive : negative;
    const size_t at = Index(id);
    // Grows to at least double, so ids that count upwards cost little. With 32 slots, id 33 brings
    // 64 and id 100 brings 100, the larger of at + 1 and twice the size.
    if (at >= slots.size()) slots.resize(std::max<size_t>({at + 1, slots.size() * 2, 32}), None);
    if (slots[at] != None) return false;
    slots[at] = value;
    return true;
  }

 private:
  // Bounds the plain arrays by MaxObjects: a single id such as 2000000000 goes to the map instead
  // of forcing a huge resize.
  static bool Near(int32_t id) { return id != 0 && id > -static_cast<int32_t>(MaxObjects) && id < static_cast<int32_t>(MaxObjects); }
  // Ids 1 and -1 both map to slot 0, each in its own vector, and -5 maps to slot 4.
  static size_t Index(int32_t id) { return static_cast<size_t>(id > 0 ? id - 1 : -static_cast<int64_t>(id) - 1); }
  std::vector<uint32_t> positive, negative;
  std::unordered_map<int32_t, uint32_t> others;
};

class Reader {
 public:
  Reader(std::span<const uint8_t> bytes, Graph& graph) : data(bytes), graph(graph) {
    // Room for a player's record (about twenty objects) at once.
    links.reserve(32);
    metas.reserve(16);
  }

  // Clears the graph first, so the caller may reuse one. On failure the message is set and the
  // graph is left partly filled, with ids possibly still standing where node indexes belong, so it
  // must not be used. On success the message is not touched.
  bool Run(std::string& message) {
    graph.declarations.clear();
    graph.items.clear();
    graph.nodes.clear();
    graph.elements.clear();
    graph.root = Graph::None;
    // The size is tested before anything is read. Link runs only after a complete Parse, because
    // it resolves references to records that come later in the stream.
    const bool ok = data.size() > MaxRecordBytes
                        ? Fail("record of " + std::to_string(data.size()) + " bytes, more than the " +
                               std::to_string(MaxRecordBytes) + " a record may have")
                        : Parse() && Link();
    if (!ok) message = std::move(error);
    return ok;
  }

 private:
  // Stands in the id table for a string, which has no node. It lets NewId catch a repeated id and
  // Attach refuse a reference to a string.
  static constexpr uint32_t kString = IdTable::None - 1;

  /// Where a class's declarations start and how many there are, by the id of the object that
  /// brought them.
  struct Meta {
    uint32_t firstDeclaration;
    uint32_t count;
    std::string_view name;
    std::string_view library;
  };
  /// Per node, filled while linking.
  struct Attachment {
    uint32_t parent = Graph::None;
    // An element written inline inside its array is attached to that array only.
    uint32_t inlineIn = Graph::None;
  };

  // Keeps the first error and returns false, so that callers can write return Fail(...). The
  // offset is that of the latest read and means nothing while linking, when it is left out.
  bool Fail(std::string message) {
    if (error.empty()) error = linking ? std::move(message) : std::move(message) + " at offset " + std::to_string(at);
    return false;
  }
  // Cannot wrap around, because each read checks the remaining size before it moves pos.
  size_t Left() const { return data.size() - pos; }

  bool ReadByte(uint8_t& b) {
    at = pos;
    if (Left() < 1) return Fail("unexpected end");
    b = data[pos++];
    return true;
  }
  bool ReadInt(int32_t& v) {
    at = pos;
    if (Left() < 4) return Fail("unexpected end");
    uint32_t u = 0;
    for (int k = 0; k < 4; ++k) u |= uint32_t{data[pos + k]} << (8 * k);
    pos += 4;
    v = static_cast<int32_t>(u);
    return true;
  }
  // Returns a view into the input, not a copy. The length uses the encoding of GraphWriter::Text:
  // AC 02 gives 0x2C + (2 << 7) = 300.
  bool ReadText(std::string_view& s) {
    at = pos;
    uint32_t length = 0;
    for (int k = 0;; ++k) {
      if (k == 5) return Fail("length prefix too long");
      if (Left() < 1) return Fail("unexpected end");
      const uint8_t b = data[pos++];
      // Four bytes supply 28 bits, and the fifth may add three more, which keeps the length within
      // 31 bits. A fifth byte that asks for a sixth also fails here.
      if (k == 4 && b > 0x07) return Fail("length prefix too large");
      length |= uint32_t{b & 0x7Fu} << (7 * k);
      if ((b & 0x80) == 0) break;
    }
    if (length > Left()) return Fail("string of " + std::to_string(length) + " bytes beyond the input");
    s = std::string_view(reinterpret_cast<const char*>(data.data() + pos), length);
    pos += length;
    if (!IsUtf8(s)) return Fail("string is not UTF-8");
    return true;
  }

  // Objects, structs and strings share this one set of ids. Library ids are kept in their own map
  // and do not collide with them.
  bool NewId(int32_t id, uint32_t node) {
    if (id == 0) return Fail("object id 0");
    if (!ids.Insert(id, node)) return Fail("object id " + std::to_string(id) + " used twice");
    return true;
  }
  // Adds an entry to links together with the node, so that both vectors can be read with the same
  // index. The index is only meaningful when the result is true.
  bool AddNode(Graph::Node node, uint32_t& index) {
    if (graph.nodes.size() >= MaxObjects)
      return Fail("more than the " + std::to_string(MaxObjects) + " objects a record may have");
    index = static_cast<uint32_t>(graph.nodes.size());
    graph.nodes.push_back(node);
    links.emplace_back();
    return true;
  }

  // Reads the header and then the top-level records until MessageEnd. Strings, nulls and
  // references are valid only inside other records, so at this level they end in the default case.
  bool Parse() {
    uint8_t type = 0;
    if (!ReadByte(type)) return false;
    if (type != SerializationHeader) return Fail("no serialization header");
    int32_t headerId = 0, major = 0, minor = 0;
    // The root id is only remembered here, since its object comes later. Link looks it up.
    if (!ReadInt(rootId) || !ReadInt(headerId) || !ReadInt(major) || !ReadInt(minor)) return false;
    if (major != 1 || minor != 0) return Fail("unsupported format version");
    if (rootId == 0) return Fail("no root object");
    for (;;) {
      at = pos;
      if (!ReadByte(type)) return false;
      switch (type) {
        case MessageEnd:
          // The message has to fill the input exactly. Setting at makes the error name the first
          // surplus byte.
          if (Left() != 0) { at = pos; return Fail("bytes after the end of the message"); }
          return true;
        case BinaryLibrary: if (!ParseLibrary()) return false; break;
        case ClassWithId:
        case SystemClassWithMembersAndTypes:
        case ClassWithMembersAndTypes:
          if (!ParseClass(type, Graph::None, nullptr)) return false;
          break;
        case ArraySinglePrimitive: if (!ParsePrimitiveArray()) return false; break;
        case BinaryArray: if (!ParseStructArray()) return false; break;
        default: return Fail("unsupported record type " + std::to_string(type));
      }
    }
  }

  // Stores the name under its id for the class records that follow. ParseClass needs the library
  // to have been read already, unlike object references, which may point forward.
  bool ParseLibrary() {
    int32_t id = 0;
    std::string_view name;
    if (!ReadInt(id)) return false;
    if (id <= 0) return Fail("library id " + std::to_string(id));
    if (!ReadText(name)) return false;
    if (name.empty()) return Fail("library without a name");
    if (!libraries.emplace(id, name).second) return Fail("library id " + std::to_string(id) + " used twice");
    return true;
  }

  // Reads the extra information that belongs to the type byte already stored in binaryType: a
  // primitive code, a class name or, for a string, nothing.
  bool ReadDeclarationType(Graph::Declaration& declaration) {
    switch (declaration.binaryType) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray: {
        uint8_t code = 0;
        if (!ReadByte(code)) return false;
        if (!IsSupportedPrimitive(code)) return Fail("unsupported primitive type " + std::to_string(code));
        declaration.primitive = static_cast<PrimitiveType>(code);
        if (declaration.binaryType == BinaryType::PrimitiveArray && !IsArrayElementType(declaration.primitive))
          return Fail("unsupported array element type " + std::to_string(code));
        return true;
      }
      case BinaryType::SystemClass: return ReadText(declaration.className);
      case BinaryType::String: return true;
    }
    return Fail("unsupported member type");
  }

  // Member names must differ: a sorted copy shows a repeat in linear-logarithmic time.
  bool CheckNamesDiffer(uint32_t first, uint32_t count) {
    // A class of a few members (every class of the records) is checked pair by pair: names of
    // different lengths, most of them, differ without a look at their bytes.
    constexpr uint32_t PairwiseUpTo = 24;
    if (count <= PairwiseUpTo) {
      const Graph::Declaration* declarations = graph.declarations.data() + first;
      for (uint32_t i = 1; i < count; ++i)
        for (uint32_t j = 0; j < i; ++j)
          if (declarations[i].name == declarations[j].name)
            return Fail("member " + std::string(declarations[i].name) + " declared twice");
      return true;
    }
    names.clear();
    for (uint32_t i = 0; i < count; ++i) names.push_back(graph.declarations[first + i].name);
    std::sort(names.begin(), names.end());
    const auto repeat = std::adjacent_find(names.begin(), names.end());
    if (repeat != names.end()) return Fail("member " + std::string(*repeat) + " declared twice");
    return true;
  }

  // Parses a class record whose type byte was just read. inlineIn is the node of the array that
  // holds it inline (None for a top-level record); its id goes to *idOut.
  bool ParseClass(uint8_t recordType, uint32_t inlineIn, int32_t* idOut) {
    int32_t id = 0;
    if (!ReadInt(id)) return false;
    Meta meta{};
    if (recordType == ClassWithId) {
      int32_t metadataId = 0;
      if (!ReadInt(metadataId)) return false;
      const uint32_t found = metaIds.Get(metadataId);
      if (found == IdTable::None) return Fail("class metadata " + std::to_string(metadataId) + " not seen before");
      meta = metas[found];
    } else {
      if (!ReadText(meta.name)) return false;
      if (meta.name.empty()) return Fail("class without a name");
      int32_t count = 0;
      if (!ReadInt(count)) return false;
      // Each member needs at least a name length byte and a type byte.
      if (count < 0 || static_cast<size_t>(count) > Left() / 2)
        return Fail("member count " + std::to_string(count) + " beyond the input");
      if (static_cast<size_t>(count) > MaxMembers)
        return Fail("class " + std::string(meta.name) + " with " + std::to_string(count) + " members, more than the " +
                    std::to_string(MaxMembers) + " a class may have");
      meta.firstDeclaration = static_cast<uint32_t>(graph.declarations.size());
      meta.count = static_cast<uint32_t>(count);
      graph.declarations.resize(graph.declarations.size() + meta.count);
      Graph::Declaration* declarations = graph.declarations.data() + meta.firstDeclaration;
      for (uint32_t i = 0; i < meta.count; ++i)
        if (!ReadText(declarations[i].name)) return false;
      if (!CheckNamesDiffer(meta.firstDeclaration, meta.count)) return false;
      for (uint32_t i = 0; i < meta.count; ++i) {
        uint8_t b = 0;
        if (!ReadByte(b)) return false;
        if (b != 0 && b != 1 && b != 3 && b != 7) return Fail("unsupported member type " + std::to_string(b));
        declarations[i].binaryType = static_cast<BinaryType>(b);
      }
      for (uint32_t i = 0; i < meta.count; ++i)
        if (!ReadDeclarationType(declarations[i])) return false;
      if (recordType == ClassWithMembersAndTypes) {
        int32_t libraryId = 0;
        if (!ReadInt(libraryId)) return false;
        auto library = libraries.find(libraryId);
        if (library == libraries.end()) return Fail("library " + std::to_string(libraryId) + " not seen before");
        meta.library = library->second;
      }
    }

    Graph::Node node;
    node.kind = Object::Kind::Class;
    node.className = meta.name;
    node.libraryName = meta.library;
    node.count = meta.count;
    node.firstDeclaration = meta.firstDeclaration;
    node.firstItem = static_cast<uint32_t>(graph.items.size());
    uint32_t index = 0;
    if (!AddNode(node, index)) return false;
    links[index].inlineIn = inlineIn;
    if (!NewId(id, index)) return false;
    if (recordType != ClassWithId) {
      metaIds.Insert(id, static_cast<uint32_t>(metas.size()));
      metas.push_back(meta);
    }

    // The members' values are read in place (their room is kept from one read to the next).
    const size_t firstItem = graph.items.size();
    graph.items.resize(firstItem + meta.count);
    for (uint32_t i = 0; i < meta.count; ++i) {
      Graph::Item& item = graph.items[firstItem + i];
      if (!ReadItem(graph.declarations[meta.firstDeclaration + i], item)) return false;
      if (item.kind == Value::Kind::Object && inlineIn != Graph::None)
        return Fail("references inside structs are not supported");
    }
    if (idOut) *idOut = id;
    return true;
  }

  // An Object item keeps the id it refers to in bits until Link turns it into a node.
  bool ReadItem(const Graph::Declaration& declaration, Graph::Item& item) {
    // The declared type decides how many bytes are read, so a wrong declaration would shift
    // everything after it. Primitives have no record byte of their own, whereas strings and
    // objects start with one, which may also be ObjectNull.
    switch (declaration.binaryType) {
      case BinaryType::Primitive: {
        switch (declaration.primitive) {
          case PrimitiveType::Boolean: {
            uint8_t b = 0;
            if (!ReadByte(b)) return false;
            if (b > 1) return Fail("boolean value " + std::to_string(b));
            item.kind = Value::Kind::Boolean;
            item.bits = b;
            return true;
          }
          case PrimitiveType::Byte: {
            uint8_t b = 0;
            if (!ReadByte(b)) return false;
            item.kind = Value::Kind::Byte;
            item.bits = b;
            return true;
          }
          case PrimitiveType::Int32:
          case PrimitiveType::UInt32: {
            int32_t v = 0;
            if (!ReadInt(v)) return false;
            item.kind = declaration.primitive == PrimitiveType::Int32 ? Value::Kind::Int32 : Value::Kind::UInt32;
            // Goes through uint32_t, so that a negative Int32 is not sign-extended into wider
            // bits. Value::Int32 stores it the same way.
            item.bits = static_cast<uint32_t>(v);
            return true;
          }
          case PrimitiveType::Decimal: {
            if (!ReadText(item.text)) return false;
            if (item.text.empty()) return Fail("empty decimal");
            item.kind = Value::Kind::Decimal;
            return true;
          }
        }
        return Fail("unsupported primitive");
      }
      case BinaryType::String: {
        uint8_t record = 0;
        if (!ReadByte(record)) return false;
        // A null leaves the item as it was constructed and uses up no id.
        if (record == ObjectNull) return true;
        if (record != BinaryObjectString) return Fail("string member holds record type " + std::to_string(record));
        int32_t id = 0;
        if (!ReadInt(id)) return false;
        if (!ReadText(item.text)) return false;
        if (!NewId(id, kString)) return false;
        item.kind = Value::Kind::String;
        return true;
      }
      case BinaryType::SystemClass:
      case BinaryType::PrimitiveArray: {
        uint8_t record = 0;
        if (!ReadByte(record)) return false;
        if (record == ObjectNull) return true;
        if (record != MemberReference) return Fail("object member holds record type " + std::to_string(record));
        int32_t ref = 0;
        if (!ReadInt(ref)) return false;
        if (ref == 0) return Fail("reference to id 0");
        item.kind = Value::Kind::Object;
        // The target may not have been parsed yet, so it is not looked up here. Negative ids
        // survive the cast and are turned back in Link.
        item.bits = static_cast<uint32_t>(ref);
        return true;
      }
    }
    return Fail("unsupported member type");
  }

  bool ParsePrimitiveArray() {
    int32_t id = 0, length = 0;
    uint8_t code = 0;
    if (!ReadInt(id) || !ReadInt(length) || !ReadByte(code)) return false;
    if (code != 1 && code != 2 && code != 8) return Fail("unsupported array element type " + std::to_string(code));
    const auto type = static_cast<PrimitiveType>(code);
    const size_t width = type == PrimitiveType::Int32 ? 4 : 1;
    // Dividing what is left avoids a product that could overflow. With 10 bytes left, at most two
    // Int32 elements fit. Length 0 is accepted.
    if (length < 0 || static_cast<size_t>(length) > Left() / width)
      return Fail("array of " + std::to_string(length) + " elements beyond the input");
    Graph::Node node;
    node.kind = Object::Kind::PrimitiveArray;
    node.elementType = type;
    node.count = static_cast<uint32_t>(length);
    // The elements are not copied. The node points at them in the input, and IntAt decodes Int32
    // elements when they are asked for.
    node.data = data.data() + pos;
    pos += static_cast<size_t>(length) * width;
    if (type == PrimitiveType::Boolean)
      for (uint32_t i = 0; i < node.count; ++i)
        if (node.data[i] > 1) return Fail("boolean element " + std::to_string(node.data[i]));
    uint32_t index = 0;
    return AddNode(node, index) && NewId(id, index);
  }

  // Handles one-dimensional, zero-based arrays of a system class, the only kind WriteStructArray
  // produces. Unlike the writer, it also accepts elements given as references.
  bool ParseStructArray() {
    int32_t id = 0, rank = 0, length = 0;
    uint8_t shape = 0, elementType = 0;
    if (!ReadInt(id) || !ReadByte(shape)) return false;
    if (shape != 0) return Fail("unsupported array shape " + std::to_string(shape));
    if (!ReadInt(rank)) return false;
    if (rank != 1) return Fail("unsupported array rank " + std::to_string(rank));
    if (!ReadInt(length)) return false;
    // An element takes at least a record byte and an id.
    if (length < 0 || static_cast<size_t>(length) > Left() / 5)
      return Fail("array of " + std::to_string(length) + " elements beyond the input");
    if (!ReadByte(elementType)) return false;
    if (elementType != static_cast<uint8_t>(BinaryType::SystemClass))
      return Fail("unsupported array element kind " + std::to_string(elementType));
    Graph::Node node;
    node.kind = Object::Kind::StructArray;
    if (!ReadText(node.className)) return false;
    node.count = static_cast<uint32_t>(length);
    // The element ids go here first; Link turns them into nodes.
    node.firstElement = static_cast<uint32_t>(graph.elements.size());
    uint32_t index = 0;
    // The node is added before its elements, because each inline struct has to be told the index
    // of the array that holds it.
    if (!AddNode(node, index) || !NewId(id, index)) return false;
    for (int32_t i = 0; i < length; ++i) {
      uint8_t record = 0;
      at = pos;
      if (!ReadByte(record)) return false;
      int32_t elementId = 0;
      if (record == ClassWithId || record == SystemClassWithMembersAndTypes) {
        if (!ParseClass(record, index, &elementId)) return false;
      } else if (record == MemberReference) {
        if (!ReadInt(elementId)) return false;
        if (elementId == 0) return Fail("reference to id 0");
      } else {
        return Fail("array element holds record type " + std::to_string(record));
      }
      // Inline structs and references are stored alike, as ids, so Link treats both the same way.
      // ParseClass adds nothing to graph.elements, which keeps the ids of one array side by side.
      graph.elements.push_back(static_cast<uint32_t>(elementId));
    }
    return true;
  }

  /// The node a reference names, attached to parent: each object but the root is referred to
  /// exactly once, so the objects form a tree.
  bool Attach(int32_t id, uint32_t parent, uint32_t& node) {
    node = ids.Get(id);
    if (node == IdTable::None) return Fail("reference to object " + std::to_string(id) + " that does not exist");
    if (node == kString) return Fail("reference to string " + std::to_string(id) + " that is already used");
    Attachment& link = links[node];
    // The root is tested separately, as it has no parent that would show a second reference.
    if (link.parent != Graph::None || node == graph.root)
      return Fail("object " + std::to_string(id) + " referred to more than once");
    // An inline struct is attached when Link visits its own array, so any other parent is an
    // error.
    if (link.inlineIn != Graph::None && link.inlineIn != parent)
      return Fail("struct " + std::to_string(id) + " referred to outside its array");
    link.parent = parent;
    return true;
  }

  // The first pass replaces ids with node indexes and gives each target its one parent. The second
  // follows the parents upwards to show that every node belongs to the root.
  bool Link() {
    linking = true;
    // Set before the first Attach, which compares nodes with it to refuse references to the root.
    graph.root = ids.Get(rootId);
    if (graph.root == IdTable::None || graph.root == kString) {
      graph.root = Graph::None;
      return Fail("reference to object " + std::to_string(rootId) + " that does not exist");
    }
    if (graph.nodes[graph.root].kind != Object::Kind::Class) return Fail("the root is not a class object");
    for (uint32_t n = 0; n < graph.nodes.size(); ++n) {
      Graph::Node& node = graph.nodes[n];
      if (node.kind == Object::Kind::Class) {
        for (uint32_t i = 0; i < node.count; ++i) {
          Graph::Item& item = graph.items[node.firstItem + i];
          // Primitives, strings and nulls hold no id, so there is nothing to resolve.
          if (item.kind != Value::Kind::Object) continue;
          const Graph::Declaration& declaration = graph.declarations[node.firstDeclaration + i];
          uint32_t child = 0;
          if (!Attach(static_cast<int32_t>(item.bits), n, child)) return false;
          const Graph::Node& target = graph.nodes[child];
          // These checks had to wait until now, since the target's record may come after the
          // member that names it.
          if (declaration.binaryType == BinaryType::PrimitiveArray) {
            if (target.kind != Object::Kind::PrimitiveArray || target.elementType != declaration.primitive)
              return Fail("member " + std::string(declaration.name) + " refers to an object of another type");
          } else if (target.kind == Object::Kind::PrimitiveArray) {
            return Fail("member " + std::string(declaration.name) + " refers to an array where a class is declared");
          }
          item.node = child;
          // The bits held the id until now. Clearing them leaves node as the only link to the
          // target.
          item.bits = 0;
        }
      } else if (node.kind == Object::Kind::StructArray) {
        for (uint32_t i = 0; i < node.count; ++i) {
          uint32_t& element = graph.elements[node.firstElement + i];
          uint32_t child = 0;
          if (!Attach(static_cast<int32_t>(element), n, child)) return false;
          const Graph::Node& target = graph.nodes[child];
          // The class name must match the array's declaration, and a class from a library is
          // refused even if its name is equal. Materialize can thus treat every element as a class
          // object.
          if (target.kind != Object::Kind::Class || target.className != node.className || !target.libraryName.empty())
            return Fail("array holds an element of another type");
          element = child;
        }
      }
    }
    // Every object hangs from the root, within the depth the records need; an object that is
    // not referred to, or a loop that does not reach the root, is damage.
    for (uint32_t n = 0; n < graph.nodes.size(); ++n) {
      int depth = 0;
      // Each node has at most one parent, so the walk has one path. A child of the root takes one
      // step, and the 17th step fails. A loop, such as an object that refers to itself, never
      // meets the root and fails the same way. Here at is a node index that hides the offset of
      // the same name.
      for (uint32_t at = n; at != graph.root; at = links[at].parent) {
        if (links[at].parent == Graph::None) return Fail("an object is not referred to");
        if (++depth > kMaxDepth) return Fail("objects nested too deeply");
      }
    }
    return true;
  }

  // Not owned. Every view and data pointer in the graph leads into these bytes.
  std::span<const uint8_t> data;
  Graph& graph;
  // Offset of the next unread byte.
  size_t pos = 0;
  // Offset where the latest read began, used for error messages only.
  size_t at = 0;
  std::string error;
  int32_t rootId = 0;
  bool linking = false;
  // One entry per node, with the same index as graph.nodes.
  std::vector<Attachment> links;
  // Working space of CheckNamesDiffer, kept between calls to reuse its storage.
  std::vector<std::string_view> names;
  // Gives the node index for an object id, or kString when the id belongs to a string.
  IdTable ids;
  // Gives the index in metas for the id of an object whose record carried full metadata.
  IdTable metaIds;
  std::vector<Meta> metas;
  std::unordered_map<int32_t, std::string_view> libraries;
};

/// Builds the object tree of a linked graph (at most kMaxDepth deep).
ObjectPtr Materialize(const Graph& graph, uint32_t index) {
  // Needs a graph that Link has accepted. Before that, items and elements hold ids instead of node
  // indexes, and nothing limits the recursion.
  const Graph::Node& node = graph.nodes[index];
  auto object = std::make_shared<Object>();
  object->kind = node.kind;
  switch (node.kind) {
    case Object::Kind::Class:
      object->className = node.className;
      object->libraryName = node.libraryName;
      object->members.reserve(node.count);
      for (uint32_t i = 0; i < node.count; ++i) {
        const Graph::Declaration& declaration = graph.DeclarationOf(node, i);
        const Graph::Item& item = graph.ItemOf(node, i);
        Member member;
        member.name = declaration.name;
        member.type.binaryType = declaration.binaryType;
        member.type.primitive = declaration.primitive;
        member.type.className = declaration.className;
        member.value.kind = item.kind;
        member.value.bits = item.bits;
        member.value.text = item.text;
        // Each object has one parent, so no node is built twice and no two members share an
        // object.
        if (item.kind == Value::Kind::Object) member.value.object = Materialize(graph, item.node);
        object->members.push_back(std::move(member));
      }
      break;
    case Object::Kind::PrimitiveArray:
      object->elementType = node.elementType;
      if (node.elementType == PrimitiveType::Int32) {
        object->ints.resize(node.count);
        for (uint32_t i = 0; i < node.count; ++i) object->ints[i] = graph.IntAt(node, i);
      } else {
        // Boolean and Byte elements take one byte each, so the input can be copied as it stands.
        object->bytes.assign(node.data, node.data + node.count);
      }
      break;
    case Object::Kind::StructArray:
      object->elementClass = node.className;
      object->elements.reserve(node.count);
      for (uint32_t i = 0; i < node.count; ++i)
        object->elements.push_back(Materialize(graph, graph.elements[node.firstElement + i]));
      break;
  }
  return object;
}

// One part of a display name: spaces around it go, and a value may stand in quotes.
std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  // Runs after the outer spaces are gone and removes a single pair of equal quotes. Spaces inside
  // the quotes stay, and a lone or unmatched quote stays as well.
  if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front()) s = s.substr(1, s.size() - 2);
  return s;
}

// Folds ASCII letters only and does not depend on the locale. Other bytes must be equal.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

bool IsVersion(std::string_view v) {
  int parts = 0;
  for (;;) {
    size_t digits = 0;
    while (digits < v.size() && v[digits] >= '0' && v[digits] <= '9') ++digits;
    if (digits == 0 || digits > 5) return false;
    ++parts;
    v.remove_prefix(digits);
    if (v.empty()) return parts >= 2 && parts <= 4;
    if (v.front() != '.') return false;
    v.remove_prefix(1);
  }
}

// Accepts neutral, or tags such as en-US and zh-Hans. Only the form is checked, not whether the
// language exists.
bool IsCulture(std::string_view c) {
  if (EqualsIgnoringCase(c, "neutral")) return true;
  // A language tag: two or three letters, then subtags of letters and digits.
  size_t i = 0;
  auto letter = [](char ch) { return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'); };
  while (i < c.size() && letter(c[i])) ++i;
  if (i < 2 || i > 3) return false;
  while (i < c.size()) {
    if (c[i++] != '-') return false;
    size_t length = 0;
    while (i < c.size() && (letter(c[i]) || (c[i] >= '0' && c[i] <= '9'))) ++i, ++length;
    // Also catches a hyphen with nothing after it: en- gives a length of 0.
    if (length < 2 || length > 8) return false;
  }
  return true;
}

// Accepts sixteen hexadecimal digits in either case, or the word null in lower case only.
bool IsKeyToken(std::string_view t) {
  if (t == "null") return true;
  if (t.size() != 16) return false;
  for (char ch : t)
    if (!((ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F'))) return false;
  return true;
}

bool IsArchitecture(std::string_view a) {
  for (const char* known : {"MSIL", "X86", "IA64", "AMD64", "Arm"})
    if (EqualsIgnoringCase(a, known)) return true;
  return false;
}

}  // namespace

// Each of these sets the kind together with the one field that belongs to it: bits for the numeric
// kinds, text for Decimal and String. PrimitiveFits later compares the kind with the declared
// type.
Value Value::Boolean(bool b) { Value v; v.kind = Kind::Boolean; v.bits = b ? 1 : 0; return v; }
Value Value::Byte(uint8_t b) { Value v; v.kind = Kind::Byte; v.bits = b; return v; }
Value Value::Int32(int32_t i) { Value v; v.kind = Kind::Int32; v.bits = static_cast<uint32_t>(i); return v; }
Value Value::UInt32(uint32_t u) { Value v; v.kind = Kind::UInt32; v.bits = u; return v; }
Value Value::Decimal(std::string text) { Value v; v.kind = Kind::Decimal; v.text = std::move(text); return v; }
Value Value::String(std::string text) { Value v; v.kind = Kind::String; v.text = std::move(text); return v; }
// An empty pointer gives a default Value, so no value of kind Object made here lacks its object.
Value Value::Of(ObjectPtr object) {
  Value v;
  if (object) {
    v.kind = Kind::Object;
    v.object = std::move(object);
  }
  return v;
}

// An empty library name makes WriteClass use the system class record, which is also the only form
// allowed in a struct array.
ObjectPtr Object::MakeClass(std::string className, std::string libraryName) {
  auto object = std::make_shared<Object>();
  object->kind = Kind::Class;
  object->className = std::move(className);
  object->libraryName = std::move(libraryName);
  return object;
}

ObjectPtr Object::MakeInt32Array(std::vector<int32_t> values) {
  auto object = std::make_shared<Object>();
  object->kind = Kind::PrimitiveArray;
  object->elementType = PrimitiveType::Int32;
  object->ints = std::move(values);
  return object;
}

// The type should be Boolean or Byte. For Int32 both Length and the writer look at ints, which
// stays empty here, and the writer refuses the other types.
ObjectPtr Object::MakeByteArray(PrimitiveType type, std::vector<uint8_t> values) {
  auto object = std::make_shared<Object>();
  object->kind = Kind::PrimitiveArray;
  object->elementType = type;
  object->bytes = std::move(values);
  return object;
}

// The elements are taken as they are. WriteStructArray checks their class when the array is
// written.
ObjectPtr Object::MakeStructArray(std::string elementClass, std::vector<ObjectPtr> elements) {
  auto object = std::make_shared<Object>();
  object->kind = Kind::StructArray;
  object->elementClass = std::move(elementClass);
  object->elements = std::move(elements);
  return object;
}

// Returns the object itself, so calls can be chained. The order of the calls is the order in the
// stream and part of the shape. Names should differ, because the reader refuses a repeated one,
// and whether the value fits the type is checked only when writing.
Object& Object::Add(std::string name, MemberType type, Value value) {
  members.push_back(Member{std::move(name), std::move(type), std::move(value)});
  return *this;
}

// Gives the first member of that name, or null. The pointer leads into members, so a later Add can
// invalidate it.
const Member* Object::Find(std::string_view name) const {
  for (const Member& member : members)
    if (member.name == name) return &member;
  return nullptr;
}

// Counts the vector that the element type selects, as the writer does. A class object has length
// 0, however many members it holds.
size_t Object::Length() const {
  switch (kind) {
    case Kind::PrimitiveArray: return elementType == PrimitiveType::Int32 ? ints.size() : bytes.size();
    case Kind::StructArray: return elements.size();
    case Kind::Class: break;
  }
  return 0;
}

// Meant for class nodes, since count is the number of elements in an array node. The result is a
// position within the node, counted from 0 for its first member, or -1.
int Graph::Find(const Node& node, std::string_view name) const {
  for (uint32_t i = 0; i < node.count; ++i)
    if (declarations[node.firstDeclaration + i].name == name) return static_cast<int>(i);
  return -1;
}

// Puts the number together byte by byte, so neither alignment nor the host's byte order matters:
// 2C 01 00 00 gives 300. The node must be an Int32 array and index below its count, as neither is
// checked.
int32_t Graph::IntAt(const Node& array, size_t index) const {
  const uint8_t* p = array.data + 4 * index;
  return static_cast<int32_t>(uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24);
}

// The bytes must outlive the graph, whose names, texts and arrays point into them.
bool Parse(std::span<const uint8_t> bytes, Graph& graph, std::string& error) { return Reader(bytes, graph).Run(error); }

// The graph is temporary. Materialize copies what it needs, so the result does not depend on the
// input bytes afterwards. On failure only the error is set.
ReadResult Read(std::span<const uint8_t> bytes) {
  ReadResult result;
  Graph graph;
  if (Parse(bytes, graph, result.error)) result.root = Materialize(graph, graph.root);
  return result;
}

std::optional<std::string_view> LibrarySimpleName(std::string_view displayName) {
  const size_t comma = displayName.find(',');
  const std::string_view name = Trimmed(displayName.substr(0, comma));
  // The first comma always ends the name, even inside quotes: "A,B" in quotes leaves a part that
  // starts with an unmatched quote and is refused here.
  if (name.empty() || name.find_first_of(" \t\"'=") != std::string_view::npos) return std::nullopt;
  std::string_view rest = comma == std::string_view::npos ? std::string_view() : displayName.substr(comma + 1);
  while (comma != std::string_view::npos) {
    const size_t next = rest.find(',');
    const std::string_view part = rest.substr(0, next);
    const size_t equals = part.find('=');
    // Also refuses a trailing comma, since the empty part after it has no equals sign.
    if (equals == std::string_view::npos) return std::nullopt;
    const std::string_view key = Trimmed(part.substr(0, equals)), value = Trimmed(part.substr(equals + 1));
    const bool known = EqualsIgnoringCase(key, "Version")                 ? IsVersion(value)
                       : EqualsIgnoringCase(key, "Culture")               ? IsCulture(value)
                       : EqualsIgnoringCase(key, "PublicKeyToken")        ? IsKeyToken(value)
                       : EqualsIgnoringCase(key, "ProcessorArchitecture") ? IsArchitecture(value)
                                                                          : false;
    if (!known) return std::nullopt;
    if (next == std::string_view::npos) break;
    rest = rest.substr(next + 1);
  }
  return name;
}

bool IsUtf8(std::string_view text) {
  // Class names fill most of a record: take plain ASCII eight bytes at a time.
  size_t i = 0;
  // One test of the top bit of all eight bytes. A text of 20 ASCII bytes takes two rounds and
  // leaves four bytes for the slow check. The memcpy allows any alignment.
  while (i + 8 <= text.size()) {
    uint64_t word;
    std::memcpy(&word, text.data() + i, 8);
    if (word & 0x8080808080808080ull) break;
    i += 8;
  }
  // Everything before i was ASCII, so no sequence is split at this point and the bytewise check
  // can start here.
  return IsUtf8Bytewise(text.substr(i));
}


WriteResult Write(const Object& root) {
  GraphWriter writer;
  const std::span<const uint8_t> bytes = writer.Write(root);
  WriteResult result;
  // The bytes are copied because the span leads into the local writer's buffer, which ends with
  // this function.
  if (!writer.Error().empty()) result.error = writer.Error();
  else result.bytes.assign(bytes.begin(), bytes.end());
  return result;
}

}  // namespace core::nrbf
