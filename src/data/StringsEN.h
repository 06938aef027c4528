#pragma once

struct StringTable;

/// The English texts.
class StringsEN {
 public:
  /// Built on first call; the same table ever after.
  static const StringTable& Table();
};
