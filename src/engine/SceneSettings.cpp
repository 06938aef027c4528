#include "engine/SceneSettings.h"

namespace engine {

const SceneSettings::Json* SceneSettings::Find(const char* key) const {
  if (!json.is_object()) return nullptr;
  auto it = json.find(key);
  return it == json.end() ? nullptr : &*it;
}

std::vector<std::string> SceneSettings::Strings(const char* key, std::vector<std::string> fallback) {
  const Json* found = Find(key);
  if (!found) return fallback;
  std::vector<std::string> texts;
  bool good = found->is_array();
  if (good) {
    texts.reserve(found->size());
    for (const auto& t : *found) {
      if (!t.is_string()) { good = false; break; }
      texts.push_back(t.get<std::string>());
    }
  }
  if (!good) {
    Fail(std::string("'") + key + "' must be a list of texts");
    return fallback;
  }
  return texts;
}

Color SceneSettings::ColorValue(const char* key, Color fallback, const char* expected) {
  const Json* found = Find(key);
  if (!found) return fallback;
  Color c;
  if (!found->is_string() || !Color::Parse(found->get_ref<const std::string&>().c_str(), c)) {
    Fail(std::string("'") + key + "' must be a colour like " + expected);
    return fallback;
  }
  return c;
}

Vector2 SceneSettings::Vector2Value(const char* key, Vector2 fallback) {
  const Json* found = Find(key);
  if (!found) return fallback;
  if (found->is_number()) return {found->get<float>(), found->get<float>()};
  if (!found->is_array() || found->size() < 2 || !(*found)[0].is_number() || !(*found)[1].is_number()) {
    Fail(std::string("'") + key + "': expected [x, y]");
    return fallback;
  }
  return {(*found)[0].get<float>(), (*found)[1].get<float>()};
}

Binding SceneSettings::ReadBinding(const Json& entry) {
  Binding b;
  if (!entry.is_object()) {
    Fail("a binding must be an object");
    return b;
  }
  SceneSettings s = Within(entry);
  b.target = s.Value("target", ".");
  for (const char* key : {"component", "method"})
    if (!s.Find(key)) Fail(std::string("a binding needs a \"") + key + "\"");
  b.component = s.Value("component", "");
  b.method = s.Value("method", "");
  if (s.Find("argument")) {
    b.argument = s.Value("argument", 0);
    b.hasArgument = true;
  }
  return b;
}

void SceneSettings::FailUnknown(const char* key, const Json& given) {
  std::string message = std::string("unknown ") + key + " ";
  if (given.is_string()) message.append("'").append(given.get_ref<const std::string&>()).append("'");
  else message.append(given.dump());
  Fail(std::move(message));
}

void SceneSettings::Fail(std::string message) {
  if (error.empty()) error = std::move(message);
}

}  // namespace engine
