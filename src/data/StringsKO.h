#pragma once

struct StringTable;

/// The Korean texts.
class StringsKO {
 public:
  /// Built on first call; the same table ever after.
  static const StringTable& Table();
};
