#pragma once
#include <string>
#include <string_view>

/// Moves a player's saved state between installations as one line of text:
/// "ORV1:" + stored text of the first record + ":" + of the second + ":" + CRC-32 (8 hex digits)
/// of everything before the last ':'. Both stored texts are Base64, so ':' never occurs in them.
class SaveTransfer {
 public:
  static constexpr const char* MyInfoKey = "com.quillory.orvalith.myinfo";
  static constexpr const char* MyInfoExKey = "com.quillory.orvalith.myinfoex";
  static constexpr const char* Prefix = "ORV1:";

  /// The stored values (Base64 texts) under the two keys.
  struct Values {
    std::string myInfo;
    std::string myInfoEx;
  };
  struct Result {
    Values values;
    /// Export: the transfer text.
    std::string text;
    /// Empty on success; otherwise a message for a person.
    std::string error;
    bool Ok() const { return error.empty(); }
  };

  /// Refused unless both values read as their records.
  static Result Export(const Values& stored);
  /// Checks the form, the checksum and that both values read as their records. Spaces and line
  /// breaks around the text (from copying it) are ignored.
  static Result Import(std::string_view text);
  /// Empty when the stored text reads as the record; else why not.
  static std::string CheckMyInfo(const std::string& stored);
  static std::string CheckMyInfoEx(const std::string& stored);
};
