/*
 * Holds the texts of the chosen language for the rest of the game. The first Get runs Choose,
 * which picks the language and copies the keyed texts out of that language's table; later calls
 * return the same object. The name look-ups are not copied but read the table directly, checking
 * the index first.
 */
#include "data/Strings.h"

#include "core/Log.h"
#include "data/StringTable.h"
#include "data/StringsEN.h"
#include "data/StringsKO.h"
#include "platform/Services.h"
#include "platform/SystemService.h"

namespace {

bool SystemIsKorean() {
  const platform::SystemService* system = platform::GetServices().system;
  return system != nullptr && system->Language() == platform::SystemLanguage::Korean;
}

// A bad index is a caller's fault; an empty text keeps the screen alive where reading past
// the table would not.
const char* Entry(const char* const* entries, int count, int num, const char* method) {
  // With 10 heroes, index 9 is the last valid one. Hero number 0 arrives as -1 and gets the logged
  // empty text.
  if (num < 0 || num >= count) {
    core::LogError(std::string("Strings.") + method + "():: index " + std::to_string(num) +
                   " is outside 0-" + std::to_string(count - 1));
    return "";
  }
  return entries[num];
}

}  // namespace

Strings& Strings::Instance() {
  static Strings strings;
  return strings;
}

const Strings& Strings::Get() {
  Strings& strings = Instance();
  if (!strings.isChosen) strings.Choose();
  return strings;
}

void Strings::ResetForTest() {
  // The old texts stay in place until the next Get overwrites them.
  Instance().isChosen = false;
}

void Strings::Choose() {
  // Must come before Source, which picks the table by this flag.
  isKorean = SystemIsKorean();
  const StringTable& table = Source();
// Expands to one assignment per key, such as Caution = table.Caution, so a key added to the list
// is copied without a change here.
#define ORVALITH_STRING_COPY(key) key = table.key;
  ORVALITH_STRING_KEYS(ORVALITH_STRING_COPY)
#undef ORVALITH_STRING_COPY
  isChosen = true;
}

const StringTable& Strings::Source() const {
  return isKorean ? StringsKO::Table() : StringsEN::Table();
}

const char* Strings::GetUpgrades(int num, int index) const {
  if (num < 0 || num >= StringTable::UpgradeCount || index < 0 || index > 1) {
    core::LogError("Strings.GetUpgrades():: index (" + std::to_string(num) + ", " +
                   std::to_string(index) + ") is outside the table");
    return "";
  }
  return Source().Upgrades[num][index];
}

const char* Strings::GetMagicNames(int num) const {
  return Entry(Source().MagicNames, StringTable::MagicCount, num, "GetMagicNames");
}

const char* Strings::GetMonsterNames(int num) const {
  return Entry(Source().MonsterNames, StringTable::MonsterCount, num, "GetMonsterNames");
}

const char* Strings::GetHeroNames(int num) const {
  return Entry(Source().HeroNames, StringTable::HeroCount, num, "GetHeroNames");
}

const char* Strings::GetItemNames(int num) const {
  return Entry(Source().ItemNames, StringTable::ItemCount, num, "GetItemNames");
}
