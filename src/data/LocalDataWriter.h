#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/Nrbf.h"
#include "data/LocalData.h"
#include "data/LocalDataEx.h"

/// Lays out the two player records as the .NET runtime's serializer does (the layout
/// LocalDataRecord describes) and encodes them as Base64, in buffers it keeps: each record's
/// object tree is made once and refreshed in place, so once a record has been written, writing
/// it again allocates nothing unless it has grown (a new hero, a new kind of material).
class LocalDataWriter {
 public:
  LocalDataWriter();

  /// The record's bytes, valid until the next call; empty (logged) when it cannot be laid out.
  std::span<const uint8_t> Bytes(const LocalData& record);
  std::span<const uint8_t> Bytes(const LocalDataEx& record);
  /// The Base64 text of those bytes, valid until the next call; empty when they are.
  const std::string& Text(const LocalData& record);
  const std::string& Text(const LocalDataEx& record);

 private:
  // A list's object (class with _items, _size, _version) and the values refreshed in it.
  struct ListTree {
    core::nrbf::ObjectPtr object;
    core::nrbf::Object* items = nullptr;
    core::nrbf::Value* size = nullptr;
    core::nrbf::Value* version = nullptr;
  };
  // The dictionary's two shapes: before its first insert it has no pairs member.
  struct DictionaryTree {
    core::nrbf::ObjectPtr empty, filled;
    core::nrbf::Value* emptyVersion = nullptr;
    core::nrbf::Value* emptyHashSize = nullptr;
    core::nrbf::Value* filledVersion = nullptr;
    core::nrbf::Value* filledHashSize = nullptr;
    core::nrbf::Object* pairs = nullptr;
    std::vector<core::nrbf::ObjectPtr> made;  // every pair object made so far, reused in order
  };

  static ListTree MakeList(const char* className, core::nrbf::PrimitiveType element);
  template <class T>
  static void Refresh(ListTree& tree, const core::NetList<T>& list);
  static DictionaryTree MakeDictionary();
  /// The dictionary's object for its current state.
  static core::nrbf::ObjectPtr Refresh(DictionaryTree& tree, const core::NetDictionary& dictionary);
  std::span<const uint8_t> Finish(const core::nrbf::Object& root);
  const std::string& Encode(std::span<const uint8_t> bytes);

  core::nrbf::GraphWriter writer;
  std::string text;

  core::nrbf::ObjectPtr data;
  std::vector<core::nrbf::Value*> dataValues;  // in member order
  ListTree levels, heroes;
  DictionaryTree items;

  core::nrbf::ObjectPtr dataEx;
  core::nrbf::Value* autoFire = nullptr;
  ListTree flags, achievements;
};
