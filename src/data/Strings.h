#pragma once
#include <string>

#include "data/StringKeys.h"

struct StringTable;

/// The visible texts of the language chosen once, on first use, from the system language:
/// Korean on a Korean system, English otherwise (also while no system service is wired).
/// Callers read a text by key, such as Strings::Get().NotEnoughGold.
class Strings {
 public:
  static const Strings& Get();

  /// Test only: forgets the choice, so the next Get() chooses again from the system service
  /// installed at that moment. The game itself never changes language while running.
  static void ResetForTest();

  bool isKorean = false;

#define ORVALITH_STRING_MEMBER(key) std::string key;
  ORVALITH_STRING_KEYS(ORVALITH_STRING_MEMBER)
#undef ORVALITH_STRING_MEMBER

  /// Upgrade type num, column index (0 title, 1 description). An index outside the table is
  /// logged and yields an empty text, as do the name look-ups below.
  const char* GetUpgrades(int num, int index) const;
  /// Magic look number - 1.
  const char* GetMagicNames(int num) const;
  /// Monster kind 0-149.
  const char* GetMonsterNames(int num) const;
  /// Hero number - 1.
  const char* GetHeroNames(int num) const;
  /// Item type - 1.
  const char* GetItemNames(int num) const;

 private:
  Strings() = default;
  static Strings& Instance();
  void Choose();
  const StringTable& Source() const;

  bool isChosen = false;
};
