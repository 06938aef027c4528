#include "core/Nrbf.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <utility>

namespace core::nrbf {
namespace {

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

bool IsSupportedPrimitive(uint8_t code) {
  return code == 1 || code == 2 || code == 5 || code == 8 || code == 15;
}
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
  return false;
}

bool ValidUtf8(std::string_view s) {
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
    if (i + extra >= s.size()) return false;
    for (size_t k = 1; k <= extra; ++k) {
      const auto cc = static_cast<uint8_t>(s[i + k]);
      if ((cc & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    const uint32_t minimum = extra == 1 ? 0x80 : extra == 2 ? 0x800 : 0x10000;
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// Writer

bool SameShape(const Object& a, const Object& b) {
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

std::span<const uint8_t> GraphWriter::Write(const Object& root) {
  out.clear();
  error.clear();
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
  while (queueHead < queue.size() && error.empty()) {
    const auto [id, object] = queue[queueHead++];
    WriteObject(id, *object);
  }
  Byte(MessageEnd);
  if (!error.empty()) return {};
  return out;
}

void GraphWriter::SetError(std::string message) {
  if (error.empty()) error = std::move(message);
}

void GraphWriter::Int(int32_t v) {
  const auto u = static_cast<uint32_t>(v);
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(u >> shift));
}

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
    case Object::Kind::Class: WriteClass(id, object, 0); break;
    case Object::Kind::PrimitiveArray: WritePrimitiveArray(id, object); break;
    case Object::Kind::StructArray: WriteStructArray(id, object); break;
  }
}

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
      if (array.elementType == PrimitiveType::Boolean && b > 1) return SetError("boolean element not 0 or 1");
      Byte(b);
    }
  }
}

void GraphWriter::WriteStructArray(int32_t id, const Object& array) {
  Byte(BinaryArray);
  Int(id);
  Byte(0);  // single dimension, zero-based
  Int(1);   // rank
  Int(static_cast<int32_t>(array.elements.size()));
  Byte(static_cast<uint8_t>(BinaryType::SystemClass));
  Text(array.elementClass);
  for (const ObjectPtr& element : array.elements) {
    if (!element || element->kind != Object::Kind::Class || element->className != array.elementClass ||
        !element->libraryName.empty())
      return SetError("struct array element is not a " + array.elementClass);
    WriteClass(-NextId(), *element, 1);
    if (!error.empty()) return;
  }
}

void GraphWriter::WriteClass(int32_t id, const Object& object, int depth) {
  int32_t libraryId = 0;
  if (!object.libraryName.empty()) {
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
  auto known = std::find_if(metas.begin(), metas.end(), [&](const Meta& m) {
    return m.shape->className == object.className && m.shape->libraryName == object.libraryName;
  });
  if (known != metas.end() && SameShape(*known->shape, object)) {
    Byte(ClassWithId);
    Int(id);
    Int(known->id);
  } else {
    Byte(object.libraryName.empty() ? SystemClassWithMembersAndTypes : ClassWithMembersAndTypes);
    Int(id);
    Text(object.className);
    Int(static_cast<int32_t>(object.members.size()));
    for (const Member& member : object.members) Text(member.name);
    for (const Member& member : object.members) Byte(static_cast<uint8_t>(member.type.binaryType));
    for (const Member& member : object.members) {
      switch (member.type.binaryType) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray: Byte(static_cast<uint8_t>(member.type.primitive)); break;
        case BinaryType::SystemClass: Text(member.type.className); break;
        case BinaryType::String: break;
      }
    }
    if (!object.libraryName.empty()) Int(libraryId);
    // Later objects of the class refer to this metadata (the latest one written for it).
    if (known != metas.end()) *known = {&object, id};
    else metas.push_back({&object, id});
  }
  for (const Member& member : object.members) {
    WriteValue(member, depth);
    if (!error.empty()) return;
  }
}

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
        case PrimitiveType::UInt32: Int(static_cast<int32_t>(value.bits)); break;
        case PrimitiveType::Decimal: Text(value.text); break;
      }
      return;
    case BinaryType::String:
      if (value.kind == Value::Kind::Null) return Byte(ObjectNull);
      if (value.kind != Value::Kind::String) return SetError("member " + member.name + " is not a string");
      Byte(BinaryObjectString);
      Int(NextId());
      Text(value.text);
      return;
    case BinaryType::SystemClass:
    case BinaryType::PrimitiveArray: {
      if (value.kind == Value::Kind::Null) return Byte(ObjectNull);
      if (value.kind != Value::Kind::Object || !value.object) return SetError("member " + member.name + " is not an object");
      const Object& target = *value.object;
      const bool fits = type.binaryType == BinaryType::PrimitiveArray
                            ? target.kind == Object::Kind::PrimitiveArray && target.elementType == type.primitive
                            : target.kind != Object::Kind::PrimitiveArray;
      if (!fits) return SetError("member " + member.name + " does not fit its type");
      if (depth > 0) return SetError("objects inside structs are not supported");
      const int32_t id = NextId();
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

struct ClassMeta {
  std::string name;
  std::string library;
  std::vector<std::pair<std::string, MemberType>> members;
};

struct Pending {
  ObjectPtr object;
  // Members whose value is a reference, by member index, and the id they refer to.
  std::vector<std::pair<size_t, int32_t>> memberRefs;
  // StructArray: the ids of the elements, in order.
  std::vector<int32_t> elementRefs;
  bool attached = false;
  // An element written inline inside its array is attached to that array only.
  int32_t inlineIn = 0;
};

class Reader {
 public:
  explicit Reader(std::span<const uint8_t> bytes) : data(bytes) {}

  ReadResult Run() {
    ReadResult result;
    if (!Parse()) {
      result.error = error;
      return result;
    }
    resolving = true;
    ObjectPtr root = Resolve(rootId, 0, 0);
    if (!root) {
      result.error = error;
      return result;
    }
    if (root->kind != Object::Kind::Class) {
      result.error = "the root is not a class object";
      return result;
    }
    for (const auto& [id, index] : ids) {
      if (index != kStringSlot && !pending[index].attached) {
        result.error = "object " + std::to_string(id) + " is not referred to";
        return result;
      }
    }
    result.root = std::move(root);
    return result;
  }

 private:
  static constexpr size_t kStringSlot = static_cast<size_t>(-1);

  bool Fail(std::string message) {
    if (error.empty()) error = resolving ? std::move(message) : std::move(message) + " at offset " + std::to_string(at);
    return false;
  }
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
  bool ReadText(std::string& s) {
    at = pos;
    uint32_t length = 0;
    for (int k = 0;; ++k) {
      if (k == 5) return Fail("length prefix too long");
      if (Left() < 1) return Fail("unexpected end");
      const uint8_t b = data[pos++];
      if (k == 4 && b > 0x07) return Fail("length prefix too large");
      length |= uint32_t{b & 0x7Fu} << (7 * k);
      if ((b & 0x80) == 0) break;
    }
    if (length > Left()) return Fail("string of " + std::to_string(length) + " bytes beyond the input");
    s.assign(reinterpret_cast<const char*>(data.data() + pos), length);
    pos += length;
    if (!ValidUtf8(s)) return Fail("string is not UTF-8");
    return true;
  }

  bool NewId(int32_t id, size_t slot) {
    if (id == 0) return Fail("object id 0");
    if (!ids.emplace(id, slot).second) return Fail("object id " + std::to_string(id) + " used twice");
    return true;
  }
  size_t AddPending(ObjectPtr object) {
    pending.push_back(Pending{std::move(object), {}, {}, false, 0});
    return pending.size() - 1;
  }

  bool Parse() {
    uint8_t type = 0;
    if (!ReadByte(type)) return false;
    if (type != SerializationHeader) return Fail("no serialization header");
    int32_t headerId = 0, major = 0, minor = 0;
    if (!ReadInt(rootId) || !ReadInt(headerId) || !ReadInt(major) || !ReadInt(minor)) return false;
    if (major != 1 || minor != 0) return Fail("unsupported format version");
    if (rootId == 0) return Fail("no root object");
    for (;;) {
      at = pos;
      if (!ReadByte(type)) return false;
      switch (type) {
        case MessageEnd:
          if (Left() != 0) { at = pos; return Fail("bytes after the end of the message"); }
          return true;
        case BinaryLibrary: if (!ParseLibrary()) return false; break;
        case ClassWithId:
        case SystemClassWithMembersAndTypes:
        case ClassWithMembersAndTypes:
          if (!ParseClass(type, 0, nullptr)) return false;
          break;
        case ArraySinglePrimitive: if (!ParsePrimitiveArray()) return false; break;
        case BinaryArray: if (!ParseStructArray()) return false; break;
        default: return Fail("unsupported record type " + std::to_string(type));
      }
    }
  }

  bool ParseLibrary() {
    int32_t id = 0;
    std::string name;
    if (!ReadInt(id)) return false;
    if (id <= 0) return Fail("library id " + std::to_string(id));
    if (!ReadText(name)) return false;
    if (name.empty()) return Fail("library without a name");
    if (!libraries.emplace(id, std::move(name)).second) return Fail("library id " + std::to_string(id) + " used twice");
    return true;
  }

  bool ReadMemberType(BinaryType binaryType, MemberType& type) {
    type.binaryType = binaryType;
    switch (binaryType) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray: {
        uint8_t code = 0;
        if (!ReadByte(code)) return false;
        if (!IsSupportedPrimitive(code)) return Fail("unsupported primitive type " + std::to_string(code));
        type.primitive = static_cast<PrimitiveType>(code);
        if (binaryType == BinaryType::PrimitiveArray && !IsArrayElementType(type.primitive))
          return Fail("unsupported array element type " + std::to_string(code));
        return true;
      }
      case BinaryType::SystemClass: return ReadText(type.className);
      case BinaryType::String: return true;
    }
    return Fail("unsupported member type");
  }

  // Parses a class record whose type byte was just read. inlineIn is the id of the array that
  // holds it inline (0 for a top-level record); its id goes to *idOut.
  bool ParseClass(uint8_t recordType, int32_t inlineIn, int32_t* idOut) {
    int32_t id = 0;
    if (!ReadInt(id)) return false;
    std::shared_ptr<const ClassMeta> meta;
    if (recordType == ClassWithId) {
      int32_t metadataId = 0;
      if (!ReadInt(metadataId)) return false;
      auto found = metas.find(metadataId);
      if (found == metas.end()) return Fail("class metadata " + std::to_string(metadataId) + " not seen before");
      meta = found->second;
    } else {
      auto fresh = std::make_shared<ClassMeta>();
      if (!ReadText(fresh->name)) return false;
      if (fresh->name.empty()) return Fail("class without a name");
      int32_t count = 0;
      if (!ReadInt(count)) return false;
      // Each member needs at least a name length byte and a type byte.
      if (count < 0 || static_cast<size_t>(count) > Left() / 2) return Fail("member count " + std::to_string(count) + " beyond the input");
      fresh->members.resize(static_cast<size_t>(count));
      for (auto& member : fresh->members) {
        if (!ReadText(member.first)) return false;
        for (const auto& other : fresh->members) {
          if (&other == &member) break;
          if (other.first == member.first) return Fail("member " + member.first + " declared twice");
        }
      }
      std::vector<uint8_t> binaryTypes(static_cast<size_t>(count));
      for (auto& b : binaryTypes) {
        if (!ReadByte(b)) return false;
        if (b != 0 && b != 1 && b != 3 && b != 7) return Fail("unsupported member type " + std::to_string(b));
      }
      for (size_t i = 0; i < binaryTypes.size(); ++i)
        if (!ReadMemberType(static_cast<BinaryType>(binaryTypes[i]), fresh->members[i].second)) return false;
      if (recordType == ClassWithMembersAndTypes) {
        int32_t libraryId = 0;
        if (!ReadInt(libraryId)) return false;
        auto library = libraries.find(libraryId);
        if (library == libraries.end()) return Fail("library " + std::to_string(libraryId) + " not seen before");
        fresh->library = library->second;
      }
      meta = fresh;
    }

    auto object = std::make_shared<Object>();
    object->kind = Object::Kind::Class;
    object->className = meta->name;
    object->libraryName = meta->library;
    object->members.reserve(meta->members.size());
    const size_t slot = AddPending(object);
    pending[slot].inlineIn = inlineIn;
    if (!NewId(id, slot)) return false;
    if (recordType != ClassWithId) metas.emplace(id, meta);

    for (size_t i = 0; i < meta->members.size(); ++i) {
      const auto& [name, type] = meta->members[i];
      Value value;
      int32_t ref = 0;
      if (!ReadValue(type, value, ref)) return false;
      if (ref != 0) {
        if (inlineIn != 0) return Fail("references inside structs are not supported");
        pending[slot].memberRefs.emplace_back(i, ref);
      }
      object->members.push_back(Member{name, type, std::move(value)});
    }
    if (idOut) *idOut = id;
    return true;
  }

  bool ReadValue(const MemberType& type, Value& value, int32_t& ref) {
    switch (type.binaryType) {
      case BinaryType::Primitive: {
        switch (type.primitive) {
          case PrimitiveType::Boolean: {
            uint8_t b = 0;
            if (!ReadByte(b)) return false;
            if (b > 1) return Fail("boolean value " + std::to_string(b));
            value = Value::Boolean(b != 0);
            return true;
          }
          case PrimitiveType::Byte: {
            uint8_t b = 0;
            if (!ReadByte(b)) return false;
            value = Value::Byte(b);
            return true;
          }
          case PrimitiveType::Int32:
          case PrimitiveType::UInt32: {
            int32_t v = 0;
            if (!ReadInt(v)) return false;
            value = type.primitive == PrimitiveType::Int32 ? Value::Int32(v) : Value::UInt32(static_cast<uint32_t>(v));
            return true;
          }
          case PrimitiveType::Decimal: {
            std::string text;
            if (!ReadText(text)) return false;
            if (text.empty()) return Fail("empty decimal");
            value = Value::Decimal(std::move(text));
            return true;
          }
        }
        return Fail("unsupported primitive");
      }
      case BinaryType::String: {
        uint8_t record = 0;
        if (!ReadByte(record)) return false;
        if (record == ObjectNull) { value = Value::Null(); return true; }
        if (record != BinaryObjectString) return Fail("string member holds record type " + std::to_string(record));
        int32_t id = 0;
        std::string text;
        if (!ReadInt(id)) return false;
        if (!ReadText(text)) return false;
        if (!NewId(id, kStringSlot)) return false;
        value = Value::String(std::move(text));
        return true;
      }
      case BinaryType::SystemClass:
      case BinaryType::PrimitiveArray: {
        uint8_t record = 0;
        if (!ReadByte(record)) return false;
        if (record == ObjectNull) { value = Value::Null(); return true; }
        if (record != MemberReference) return Fail("object member holds record type " + std::to_string(record));
        if (!ReadInt(ref)) return false;
        if (ref == 0) return Fail("reference to id 0");
        value.kind = Value::Kind::Object;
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
    if (length < 0 || static_cast<size_t>(length) > Left() / width)
      return Fail("array of " + std::to_string(length) + " elements beyond the input");
    auto array = std::make_shared<Object>();
    array->kind = Object::Kind::PrimitiveArray;
    array->elementType = type;
    if (type == PrimitiveType::Int32) {
      array->ints.resize(static_cast<size_t>(length));
      for (auto& v : array->ints)
        if (!ReadInt(v)) return false;
    } else {
      array->bytes.assign(data.begin() + static_cast<std::ptrdiff_t>(pos), data.begin() + static_cast<std::ptrdiff_t>(pos + static_cast<size_t>(length)));
      pos += static_cast<size_t>(length);
      if (type == PrimitiveType::Boolean)
        for (uint8_t b : array->bytes)
          if (b > 1) return Fail("boolean element " + std::to_string(b));
    }
    return NewId(id, AddPending(std::move(array)));
  }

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
    if (elementType != static_cast<uint8_t>(BinaryType::SystemClass)) return Fail("unsupported array element kind " + std::to_string(elementType));
    auto array = std::make_shared<Object>();
    array->kind = Object::Kind::StructArray;
    if (!ReadText(array->elementClass)) return false;
    const size_t slot = AddPending(array);
    if (!NewId(id, slot)) return false;
    pending[slot].elementRefs.reserve(static_cast<size_t>(length));
    for (int32_t i = 0; i < length; ++i) {
      uint8_t record = 0;
      at = pos;
      if (!ReadByte(record)) return false;
      int32_t elementId = 0;
      if (record == ClassWithId || record == SystemClassWithMembersAndTypes) {
        if (!ParseClass(record, id, &elementId)) return false;
      } else if (record == MemberReference) {
        if (!ReadInt(elementId)) return false;
        if (elementId == 0) return Fail("reference to id 0");
      } else {
        return Fail("array element holds record type " + std::to_string(record));
      }
      pending[slot].elementRefs.push_back(elementId);
    }
    return true;
  }

  // Links the object with this id and everything below it into a tree, or fails.
  ObjectPtr Resolve(int32_t id, int32_t parentArray, int depth) {
    if (depth > kMaxDepth) { Fail("objects nested too deeply"); return nullptr; }
    auto found = ids.find(id);
    if (found == ids.end()) { Fail("reference to object " + std::to_string(id) + " that does not exist"); return nullptr; }
    if (found->second == kStringSlot) { Fail("reference to string " + std::to_string(id) + " that is already used"); return nullptr; }
    Pending& entry = pending[found->second];
    if (entry.attached) { Fail("object " + std::to_string(id) + " referred to more than once"); return nullptr; }
    if (entry.inlineIn != 0 && entry.inlineIn != parentArray) {
      Fail("struct " + std::to_string(id) + " referred to outside its array");
      return nullptr;
    }
    entry.attached = true;
    ObjectPtr object = entry.object;
    for (const auto& [index, ref] : entry.memberRefs) {
      ObjectPtr child = Resolve(ref, 0, depth + 1);
      if (!child) return nullptr;
      const MemberType& type = object->members[index].type;
      if (type.binaryType == BinaryType::PrimitiveArray) {
        if (child->kind != Object::Kind::PrimitiveArray || child->elementType != type.primitive) {
          Fail("member " + object->members[index].name + " refers to an object of another type");
          return nullptr;
        }
      } else if (child->kind == Object::Kind::PrimitiveArray) {
        Fail("member " + object->members[index].name + " refers to an array where a class is declared");
        return nullptr;
      }
      object->members[index].value = Value::Of(std::move(child));
    }
    for (int32_t ref : entry.elementRefs) {
      ObjectPtr element = Resolve(ref, id, depth + 1);
      if (!element) return nullptr;
      if (element->kind != Object::Kind::Class || element->className != object->elementClass || !element->libraryName.empty()) {
        Fail("array " + std::to_string(id) + " holds an element of another type");
        return nullptr;
      }
      object->elements.push_back(std::move(element));
    }
    return object;
  }

  std::span<const uint8_t> data;
  size_t pos = 0;
  size_t at = 0;
  std::string error;
  int32_t rootId = 0;
  bool resolving = false;
  std::vector<Pending> pending;
  std::unordered_map<int32_t, size_t> ids;
  std::unordered_map<int32_t, std::string> libraries;
  std::unordered_map<int32_t, std::shared_ptr<const ClassMeta>> metas;
};

}  // namespace

Value Value::Boolean(bool b) { Value v; v.kind = Kind::Boolean; v.bits = b ? 1 : 0; return v; }
Value Value::Byte(uint8_t b) { Value v; v.kind = Kind::Byte; v.bits = b; return v; }
Value Value::Int32(int32_t i) { Value v; v.kind = Kind::Int32; v.bits = static_cast<uint32_t>(i); return v; }
Value Value::UInt32(uint32_t u) { Value v; v.kind = Kind::UInt32; v.bits = u; return v; }
Value Value::Decimal(std::string text) { Value v; v.kind = Kind::Decimal; v.text = std::move(text); return v; }
Value Value::String(std::string text) { Value v; v.kind = Kind::String; v.text = std::move(text); return v; }
Value Value::Of(ObjectPtr object) {
  Value v;
  if (object) {
    v.kind = Kind::Object;
    v.object = std::move(object);
  }
  return v;
}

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

ObjectPtr Object::MakeByteArray(PrimitiveType type, std::vector<uint8_t> values) {
  auto object = std::make_shared<Object>();
  object->kind = Kind::PrimitiveArray;
  object->elementType = type;
  object->bytes = std::move(values);
  return object;
}

ObjectPtr Object::MakeStructArray(std::string elementClass, std::vector<ObjectPtr> elements) {
  auto object = std::make_shared<Object>();
  object->kind = Kind::StructArray;
  object->elementClass = std::move(elementClass);
  object->elements = std::move(elements);
  return object;
}

Object& Object::Add(std::string name, MemberType type, Value value) {
  members.push_back(Member{std::move(name), std::move(type), std::move(value)});
  return *this;
}

const Member* Object::Find(std::string_view name) const {
  for (const Member& member : members)
    if (member.name == name) return &member;
  return nullptr;
}

size_t Object::Length() const {
  switch (kind) {
    case Kind::PrimitiveArray: return elementType == PrimitiveType::Int32 ? ints.size() : bytes.size();
    case Kind::StructArray: return elements.size();
    case Kind::Class: break;
  }
  return 0;
}

ReadResult Read(std::span<const uint8_t> bytes) { return Reader(bytes).Run(); }

WriteResult Write(const Object& root) {
  GraphWriter writer;
  const std::span<const uint8_t> bytes = writer.Write(root);
  WriteResult result;
  if (!writer.Error().empty()) result.error = writer.Error();
  else result.bytes.assign(bytes.begin(), bytes.end());
  return result;
}

}  // namespace core::nrbf
