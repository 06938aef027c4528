#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/Base64.h"
#include "core/Nrbf.h"
#include "data/LocalDataRecord.h"
#include "data/LocalDataWriter.h"

/// Saves a record to the preference store as the Base64 text of its serialized bytes, and loads
/// it back. A stored value that cannot be read as the record asked for (not Base64, damaged,
/// another record or library, a missing or ill-typed entry, past the reader's bounds) is set
/// aside for recovery, logged, deleted, and loads as nothing, so the caller starts a new record.
class PrefsSerializer {
 public:
  /// Replaces the value under key. False (logged) when no store is wired or the record could not
  /// be laid out. The text is made in buffers kept for the next save (main thread only).
  template <class Record>
  static bool Save(const std::string& key, const Record& record) {
    return SaveText(key, Writer().Text(record));
  }

  /// The record stored under key, or nothing when there is none or it is unreadable.
  template <class Record>
  static std::optional<Record> Load(const std::string& key) {
    const std::optional<std::string> text = StoredText(key);
    if (!text) return std::nullopt;
    // A text longer than the largest readable record is refused before it is decoded.
    if (text->size() > (core::nrbf::MaxRecordBytes + 2) / 3 * 4) {
      Discard(key, *text);
      return std::nullopt;
    }
    const core::Base64Decoded decoded = core::Base64Decode(*text);
    if (!decoded.Ok()) {
      Discard(key, *text);
      return std::nullopt;
    }
    Record record;
    std::string error;
    if (!LocalDataRecord::Read(decoded.bytes, record, error)) {
      Discard(key, *text);
      return std::nullopt;
    }
    return record;
  }

 private:
  static LocalDataWriter& Writer();
  static bool SaveText(const std::string& key, const std::string& text);
  static std::optional<std::string> StoredText(const std::string& key);
  static void Discard(const std::string& key, const std::string& text);
};
