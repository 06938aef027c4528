/*
 * Keeps two tables of game-service identifiers, one per service, and fills both from the service
 * settings on a reload. Reading, listing and lookup all follow the header's macro list, so a name
 * added there reaches each of them. Before the first reload the tables hold empty strings. The
 * accessors return references to the same two objects, so a later reload shows through references
 * taken earlier.
 */
#include "progression/GameServiceIds.h"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

#include "core/Log.h"
#include "framework/ServiceSettings.h"

namespace {

GameServiceIds gpgs;
GameServiceIds gc;

void ReadOne(const nlohmann::json& values, const char* name, std::string& value, std::string& missing) {
  auto it = values.find(name);
  if (it != values.end() && it->is_string() && !it->get<std::string>().empty())
    value = it->get<std::string>();
  else
    missing += (missing.empty() ? "" : ", ") + std::string(name);
}

void Read(GameServiceIds& table, const char* section) {
  // Starting from an empty table keeps an identifier of an earlier load from surviving after its
  // constant has left the settings.
  table = GameServiceIds{};
  const nlohmann::json& values = ServiceSettings::Get().Section(section);
  std::string missing;
#define ORVALITH_READ_ID(name) ReadOne(values, #name, table.name, missing);
  ORVALITH_GAME_SERVICE_IDS(ORVALITH_READ_ID)
#undef ORVALITH_READ_ID
  if (!missing.empty())
    core::LogWarning(std::string("GameServiceIds.Read():: No ") + section + " identifiers for " + missing);
}

}  // namespace

std::vector<std::pair<std::string_view, const std::string*>> GameServiceIds::Entries() const {
  return {
#define ORVALITH_ID_ENTRY(name) {#name, &name},
      ORVALITH_GAME_SERVICE_IDS(ORVALITH_ID_ENTRY)
#undef ORVALITH_ID_ENTRY
  };
}

const std::string* GameServiceIds::Find(std::string_view constantName) const {
  for (const auto& [name, value] : Entries())
    if (name == constantName) return value;
  return nullptr;
}

const GameServiceIds& GPGSIds() { return gpgs; }
const GameServiceIds& GCIds() { return gc; }

const GameServiceIds& PlatformIds() {
#if defined(__APPLE__) && TARGET_OS_IPHONE
  return gc;
#else
  return gpgs;
#endif
}

void ReloadGameServiceIds() {
  Read(gpgs, "GPGSIds");
  Read(gc, "GCIds");
}
