#pragma once
#include <cstdint>
#include <optional>
#include <vector>

namespace core {

/// An int -> int map that keeps the bookkeeping of the .NET runtime's generic dictionary as the
/// saved bytes show it: entries in insertion order (nothing is ever removed), a version counting
/// every change, and the bucket count ("hash size": 0 until the first insert, then 3, then the
/// next size from the runtime's prime table whenever an insert finds the table full).
class NetDictionary {
 public:
  struct Entry {
    int32_t key = 0;
    int32_t value = 0;
    bool operator==(const Entry&) const = default;
  };

  NetDictionary() = default;

  /// A dictionary as stored. Entries are inserted in order into a table of the stored size
  /// (rounded up to a table size and grown if they overflow, as the runtime does when it reads
  /// one). Nothing on a repeated key or a negative size, or when a size of 0 comes with entries.
  static std::optional<NetDictionary> Restore(const std::vector<Entry>& entries, int32_t version, int32_t hashSize);

  int Count() const { return static_cast<int>(entries.size()); }
  bool ContainsKey(int32_t key) const;
  std::optional<int32_t> TryGet(int32_t key) const;
  /// The value for key, or 0 when the key is absent.
  int32_t Get(int32_t key) const;
  /// Inserts or replaces (either way the version moves on).
  void Set(int32_t key, int32_t value);

  int32_t Version() const { return version; }
  int32_t HashSize() const { return hashSize; }
  /// Entries in insertion order.
  const std::vector<Entry>& Entries() const { return entries; }
  std::vector<Entry>::const_iterator begin() const { return entries.begin(); }
  std::vector<Entry>::const_iterator end() const { return entries.end(); }

  bool operator==(const NetDictionary&) const = default;

  /// The runtime's bucket count for at least min slots.
  static int32_t PrimeAtLeast(int32_t min);

 private:
  int Find(int32_t key) const;
  void Insert(int32_t key, int32_t value);

  std::vector<Entry> entries;
  int32_t version = 0;
  int32_t hashSize = 0;
};

}  // namespace core
