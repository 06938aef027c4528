#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "data/LocalData.h"
#include "data/LocalDataEx.h"

/// The stored bytes of the two player records: one [MS-NRBF] object each, with named entries,
/// laid out as the .NET runtime's serializer writes them (class names, library and the inner
/// members of the runtime's list and dictionary included), so either side reads the other's.
class LocalDataRecord {
 public:
  /// The code library the record classes are written as belonging to.
  static constexpr const char* LibraryName = "Orvalith, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
  /// What a stored record's library must resolve to (any case, any version, culture or key, as
  /// the runtime resolves it); a record of another library is refused.
  static constexpr const char* LibrarySimpleName = "Orvalith";

  /// The record's bytes; empty only if the record could not be laid out (logged).
  static std::vector<uint8_t> Write(const LocalData& record);
  static std::vector<uint8_t> Write(const LocalDataEx& record);

  /// Reads every entry by name; a missing or ill-typed entry, another class or damaged bytes
  /// leave out untouched and return false with the reason in error.
  static bool Read(std::span<const uint8_t> bytes, LocalData& out, std::string& error);
  static bool Read(std::span<const uint8_t> bytes, LocalDataEx& out, std::string& error);
};
