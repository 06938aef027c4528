#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "data/LocalData.h"
#include "data/LocalDataEx.h"

/// Moves a player's saved state between installations as one line of text:
/// "ORV1:" + stored text of the first record + ":" + of the second + ":" + CRC-32 (8 hex digits)
/// of everything before the last ':'. Both stored texts are Base64, so ':' never occurs in them.
class SaveTransfer {
 public:
  static constexpr const char* MyInfoKey = "com.quillory.orvalith.myinfo";
  static constexpr const char* MyInfoExKey = "com.quillory.orvalith.myinfoex";
  static constexpr const char* Prefix = "ORV1:";
  /// No transfer text is longer (both records at the record reader's largest, in Base64, with
  /// room for the spaces of a copy); a longer one is refused before any of it is looked at.
  static constexpr size_t MaxTextBytes = size_t{3} << 20;

  /// The stored values (Base64 texts) under the two keys.
  struct Values {
    std::string myInfo;
    std::string myInfoEx;
  };
  /// Why a text was refused, for a message in the player's language.
  enum class Refusal {
    None,
    /// It does not start as a saved-game text does.
    NotSaveText,
    /// It ends early: some of it was not copied.
    CutShort,
    /// Its checksum does not match: a character was changed, or it was cut inside a record.
    Changed,
    /// It is whole, but a record in it does not read (or, exporting, a stored one does not).
    BadRecord,
    /// It is longer than any saved-game text.
    TooLong,
  };
  struct Result {
    Values values;
    /// Export: the transfer text.
    std::string text;
    /// Empty on success; otherwise a message for a person (English, as the tool prints it).
    std::string error;
    Refusal refusal = Refusal::None;
    bool Ok() const { return error.empty(); }
  };

  /// Refused unless both values read as their records.
  static Result Export(const Values& stored);
  /// Checks the length, the form, the checksum and that both values read as their records.
  /// Spaces and line breaks around the text (from copying it) are ignored.
  static Result Import(std::string_view text);
  /// Empty when the stored text reads as the record; else why not.
  static std::string CheckMyInfo(const std::string& stored);
  static std::string CheckMyInfoEx(const std::string& stored);
  /// The record of a stored text, to show what it holds; nothing, with why not in `why`, when
  /// it does not read.
  static std::optional<LocalData> ReadMyInfo(const std::string& stored, std::string* why = nullptr);
  static std::optional<LocalDataEx> ReadMyInfoEx(const std::string& stored, std::string* why = nullptr);
};
