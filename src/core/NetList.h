#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace core {

/// A growable list that keeps the bookkeeping of the .NET runtime's generic list: a backing
/// array whose length is the capacity (grown 0 -> 4 -> 8 -> 16 ...), the count in use and a
/// version counting every change. Saved records carry all three, so a list read back and
/// written again gives the same bytes.
template <class T>
class NetList {
  // std::vector<bool> hands out proxies; keep one byte per flag instead.
  using Slot = std::conditional_t<std::is_same_v<T, bool>, uint8_t, T>;

 public:
  class Iterator {
   public:
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    Iterator() = default;
    explicit Iterator(const Slot* at) : at(at) {}
    T operator*() const { return static_cast<T>(*at); }
    Iterator& operator++() { ++at; return *this; }
    Iterator operator++(int) { Iterator old = *this; ++at; return old; }
    bool operator==(const Iterator& other) const { return at == other.at; }

   private:
    const Slot* at = nullptr;
  };

  NetList() = default;
  /// Adds the values one by one, as a collection initializer does (capacity and version follow).
  NetList(std::initializer_list<T> values) {
    // The capacity the adds would grow to, taken at once.
    size_t capacity = 0;
    while (capacity < values.size()) capacity = capacity == 0 ? 4 : capacity * 2;
    items.reserve(capacity);
    items.assign(values.begin(), values.end());
    items.resize(capacity, Slot{});
    size = static_cast<int32_t>(values.size());
    version = size;
  }

  /// A list made from an array of values: capacity = count, version 0.
  static NetList FromArray(const std::vector<T>& values) {
    NetList list;
    list.items.assign(values.begin(), values.end());
    list.size = static_cast<int32_t>(values.size());
    return list;
  }

  /// A list exactly as stored: the whole backing array (its length is the capacity), the count
  /// in use and the version. Nothing when the count does not fit the array.
  static std::optional<NetList> Restore(std::vector<T> backing, int32_t count, int32_t version) {
    if (count < 0 || static_cast<size_t>(count) > backing.size()) return std::nullopt;
    NetList list;
    list.items.assign(backing.begin(), backing.end());
    list.size = count;
    list.version = version;
    return list;
  }

  void Add(T value) {
    if (static_cast<size_t>(size) == items.size()) items.resize(items.empty() ? 4 : items.size() * 2, Slot{});
    items[static_cast<size_t>(size)] = static_cast<Slot>(value);
    ++size;
    Bump();
  }
  /// Replaces an entry in place; an index outside the list changes nothing and returns false.
  bool Set(int index, T value) {
    if (index < 0 || index >= size) return false;
    items[static_cast<size_t>(index)] = static_cast<Slot>(value);
    Bump();
    return true;
  }
  /// The entry at index; T{} outside the list.
  T operator[](int index) const {
    if (index < 0 || index >= size) return T{};
    return static_cast<T>(items[static_cast<size_t>(index)]);
  }
  bool Contains(T value) const {
    for (int32_t i = 0; i < size; ++i)
      if (static_cast<T>(items[static_cast<size_t>(i)]) == value) return true;
    return false;
  }

  int Count() const { return size; }
  int Capacity() const { return static_cast<int>(items.size()); }
  int32_t Version() const { return version; }
  /// The whole backing array, unused slots included.
  std::vector<T> Backing() const { return std::vector<T>(items.begin(), items.end()); }
  /// The same without a copy (flags as bytes 0 and 1).
  const std::vector<Slot>& BackingSlots() const { return items; }
  /// The entries in use.
  std::vector<T> ToVector() const {
    return std::vector<T>(items.begin(), items.begin() + size);
  }

  Iterator begin() const { return Iterator(items.data()); }
  Iterator end() const { return Iterator(items.data() + size); }

  /// Same entries, capacity and version (what the stored bytes would show).
  bool operator==(const NetList& other) const {
    return size == other.size && version == other.version && items.size() == other.items.size() &&
           std::equal(items.begin(), items.begin() + size, other.items.begin());
  }

 private:
  // The stored version wraps like the runtime's unchecked counter.
  void Bump() { version = static_cast<int32_t>(static_cast<uint32_t>(version) + 1u); }

  std::vector<Slot> items;
  int32_t size = 0;
  int32_t version = 0;
};

}  // namespace core
