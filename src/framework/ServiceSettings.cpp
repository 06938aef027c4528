#include "framework/ServiceSettings.h"

#include "core/Log.h"
#include "platform/Files.h"
#include "platform/Paths.h"

ServiceSettings& ServiceSettings::Get() {
  static ServiceSettings settings;
  return settings;
}

bool ServiceSettings::Load(const std::string& path, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = path + ": " + why;
    return false;
  };
  if (!platform::PathExists(path)) {
    core::LogWarning("ServiceSettings.Load():: No " + path + "; the services run without identifiers");
    Clear();
    return true;
  }
  std::string text, readError;
  if (!platform::ReadWholeFile(path, text, readError)) return fail("cannot be read");
  nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
  if (parsed.is_discarded()) return fail("is not valid JSON");
  if (!parsed.is_object()) return fail("must be a JSON object of sections");
  for (const auto& [name, section] : parsed.items())
    if (!section.is_object()) return fail("section '" + name + "' must be an object");
  root = std::move(parsed);
  return true;
}

const nlohmann::json& ServiceSettings::Section(std::string_view name) const {
  // Static, because the returned reference must outlive the call.
  static const nlohmann::json empty = nlohmann::json::object();
  auto it = root.find(name);
  return it == root.end() ? empty : *it;
}

std::string ServiceSettings::Text(std::string_view section, std::string_view key, std::string_view fallback) const {
  const nlohmann::json& s = Section(section);
  auto it = s.find(key);
  // A value of another type, such as the number 5, gives the fallback and is not converted.
  return it != s.end() && it->is_string() ? it->get<std::string>() : std::string(fallback);
}
