#include "engine/SceneLoader.h"

#include <vector>

#include "engine/ComponentRegistry.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/SceneSettings.h"
#include "platform/Files.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// Carries the place in the file being read, for messages.
struct Place {
  std::string path;
  // Place{"objects"}.Index(2).Child("children").Index(0) reads objects[2].children[0]. At the top
  // the path is empty and no dot is put in front.
  Place Child(const std::string& key) const { return {path.empty() ? key : path + "." + key}; }
  Place Index(size_t i) const { return {path + "[" + std::to_string(i) + "]"}; }
};

// The first error met while reading; every step stops once there is one.
struct Failure {
  std::string place;
  std::string message;
  bool Set(const Place& at, std::string text) {
    if (message.empty()) place = at.path, message = std::move(text);
    return false;
  }
  explicit operator bool() const { return !message.empty(); }
};

bool ReadVector3(const Json& j, const Place& at, Failure& failure, Vector3& out) {
  if (j.is_number()) {
    const float v = j.get<float>();
    out = {v, v, 1};
    return true;
  }
  if (!j.is_array() || j.size() < 2 || j.size() > 3) return failure.Set(at, "expected [x, y] or [x, y, z]");
  for (const Json& v : j)
    if (!v.is_number()) return failure.Set(at, "expected [x, y] or [x, y, z]");
  out = {j[0].get<float>(), j[1].get<float>(), j.size() == 3 ? j[2].get<float>() : 0.0f};
  return true;
}

bool CheckKeys(const Json& j, const Place& at, Failure& failure, std::initializer_list<const char*> allowed) {
  for (auto it = j.begin(); it != j.end(); ++it) {
    bool known = false;
    for (const char* k : allowed) known = known || it.key() == k;
    if (!known) return failure.Set(at, "unknown key '" + it.key() + "'");
  }
  return true;
}

// A value of the object, read through the component settings' checks.
template <class V>
bool ReadValue(const Json& j, const char* key, const Place& at, Failure& failure, V& out) {
  std::string error;
  SceneSettings settings(j, error);
  out = settings.Value(key, out);
  return error.empty() || failure.Set(at, error);
}

bool AddComponent(SceneObject& object, const Json& settings, const std::string& type, const Place& where,
                  Failure& failure) {
  const ComponentRegistry::Kind* kind = ComponentRegistry::Get().Find(type);
  if (!kind) return failure.Set(where, "unknown behaviour '" + type + "'");
  std::unique_ptr<Component> c = kind->make();
  if (kind->read) {
    std::string error;
    SceneSettings read(settings, error);
    kind->read(*c, read);
    if (!error.empty()) return failure.Set(where, type + ": " + error);
  }
  object.AddComponent(std::move(c));
  return true;
}

std::unique_ptr<SceneObject> Build(const Json& j, const Place& at, Failure& failure) {
  if (!j.is_object()) return failure.Set(at, "an object must be a JSON object"), nullptr;
  if (!CheckKeys(j, at, failure, {"name", "active", "position", "scale", "rotation", "rect", "components", "children"}))
    return nullptr;
  std::string name = "Object";
  float rotation = 0;
  bool active = true;
  if (!ReadValue(j, "name", at, failure, name) || !ReadValue(j, "rotation", at, failure, rotation) ||
      !ReadValue(j, "active", at, failure, active))
    return nullptr;
  auto object = SceneObject::CreateDetached(name);
  Transform& t = object->GetTransform();
  if (auto it = j.find("position"); it != j.end()) {
    Vector3 p;
    if (!ReadVector3(*it, at.Child("position"), failure, p)) return nullptr;
    t.SetLocalPosition(p);
  }
  if (auto it = j.find("scale"); it != j.end()) {
    Vector3 s;
    if (!ReadVector3(*it, at.Child("scale"), failure, s)) return nullptr;
    if (it->is_array() && it->size() == 2) s.z = 1;
    t.SetLocalScale(s);
  }
  t.SetLocalRotation(rotation);
  object->SetActive(active);

  if (auto it = j.find("rect"); it != j.end()) {
    if (!it->is_array() && !it->is_object()) return failure.Set(at.Child("rect"), "expected [w, h] or an object"), nullptr;
    const Json settings = it->is_array() ? Json{{"size", *it}} : *it;
    if (!AddComponent(*object, settings, "RectTransform", at.Child("rect"), failure)) return nullptr;
  }
  if (auto it = j.find("components"); it != j.end()) {
    if (!it->is_array()) return failure.Set(at.Child("components"), "must be a list"), nullptr;
    for (size_t i = 0; i < it->size(); ++i) {
      const Json& c = (*it)[i];
      const Place where = at.Child("components").Index(i);
      const auto type = c.is_object() ? c.find("type") : c.end();
      if (type == c.end() || !type->is_string()) return failure.Set(where, "a component needs a \"type\""), nullptr;
      if (!AddComponent(*object, c, type->get<std::string>(), where, failure)) return nullptr;
    }
  }
  if (auto it = j.find("children"); it != j.end()) {
    if (!it->is_array()) return failure.Set(at.Child("children"), "must be a list"), nullptr;
    for (size_t i = 0; i < it->size(); ++i) {
      auto child = Build((*it)[i], at.Child("children").Index(i), failure);
      if (!child) return nullptr;
      object->AddChild(std::move(child));
    }
  }
  return object;
}

std::shared_ptr<AnimatorController> BuildController(const Json& j, const Place& at, Failure& failure) {
  if (!j.is_object()) return failure.Set(at, "an animator must be a JSON object"), nullptr;
  auto c = std::make_shared<AnimatorController>();
  const auto states = j.find("states");
  if (states == j.end() || !states->is_array()) return failure.Set(at, "an animator needs a list of \"states\""), nullptr;
  for (size_t i = 0; i < states->size(); ++i) {
    const Json& s = (*states)[i];
    const Place where = at.Child("states").Index(i);
    std::string error;
    SceneSettings read(s, error);
    if (!s.is_object() || !read.Find("name")) return failure.Set(where, "a state needs a \"name\""), nullptr;
    AnimatorController::State state;
    state.name = read.Value("name", "");
    state.length = read.Value("length", 1.0f);
    state.loop = read.Value("loop", false);
    state.next = read.Value("next", "");
    if (!error.empty()) return failure.Set(where, error), nullptr;
    c->states.push_back(state);
  }
  if (c->states.empty()) return failure.Set(at, "an animator needs at least one state"), nullptr;
  if (auto it = j.find("transitions"); it != j.end()) {
    if (!it->is_array()) return failure.Set(at.Child("transitions"), "must be a list"), nullptr;
    for (size_t i = 0; i < it->size(); ++i) {
      const Json& t = (*it)[i];
      const Place where = at.Child("transitions").Index(i);
      std::string error;
      SceneSettings read(t, error);
      if (!t.is_object() || !read.Find("to")) return failure.Set(where, "a transition needs a \"to\""), nullptr;
      AnimatorController::Transition tr;
      tr.from = read.Value("from", "");
      tr.to = read.Value("to", "");
      tr.trigger = read.Value("trigger", "");
      tr.boolName = read.Value("bool", "");
      tr.boolValue = read.Value("value", true);
      if (!error.empty()) return failure.Set(where, error), nullptr;
      if (c->StateIndex(tr.to) < 0) return failure.Set(at, "transition to unknown state '" + tr.to + "'"), nullptr;
      c->transitions.push_back(tr);
    }
  }
  return c;
}

// Where and why a text is not JSON: the parser's own report, taken without throwing.
struct ParseProblem : nlohmann::json_sax<Json> {
  size_t byte = 0;
  std::string message;
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) override {
    byte = position;
    message = e.what();
    return false;
  }
};

std::string LineAndColumn(const std::string& text, size_t byte) {
  size_t line = 1, column = 1;
  for (size_t i = 0; i < byte && i < text.size(); ++i) {
    if (text[i] == '\n') { ++line; column = 1; }
    else ++column;
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

void SetError(std::string* error, const std::string& text) {
  if (error) *error = text;
}

}  // namespace

bool SceneLoader::LoadFile(const std::string& path, Scene& scene, std::string* error) {
  // Through the file layer, not a file stream: WebAssembly's libc++ has no file streams.
  std::string text, why;
  if (!platform::ReadWholeFile(path, text, why)) {
    SetError(error, path + ": cannot be opened");
    return false;
  }
  return LoadText(text, path, scene, error);
}

bool SceneLoader::LoadText(const std::string& text, const std::string& source, Scene& scene, std::string* error) {
  const Json root = Json::parse(text, nullptr, false);
  if (root.is_discarded()) {
    ParseProblem problem;
    Json::sax_parse(text, &problem);
    SetError(error, source + ": " + LineAndColumn(text, problem.byte > 0 ? problem.byte - 1 : 0) + ": malformed JSON (" +
                        problem.message + ")");
    return false;
  }
  // Objects and templates are built first; the scene changes only when the whole file is good.
  std::vector<std::pair<std::string, std::shared_ptr<AnimatorController>>> controllers;
  std::vector<std::pair<std::string, std::unique_ptr<SceneObject>>> templates;
  std::vector<std::unique_ptr<SceneObject>> objects;
  SceneObject* parent = nullptr;
  Failure failure;
  [&] {
    if (!root.is_object()) return failure.Set({}, "a scene file must be a JSON object");
    if (!CheckKeys(root, {}, failure, {"animators", "templates", "objects", "parent"})) return false;
    if (auto it = root.find("parent"); it != root.end()) {
      if (!it->is_string()) return failure.Set({"parent"}, "must be the path of an object");
      parent = scene.Find(it->get<std::string>());
      if (!parent) return failure.Set({"parent"}, "no object '" + it->get<std::string>() + "' in the scene");
    }
    if (auto it = root.find("animators"); it != root.end()) {
      if (!it->is_object()) return failure.Set({"animators"}, "must be an object of animators by name");
      for (auto a = it->begin(); a != it->end(); ++a) {
        auto controller = BuildController(*a, Place{"animators." + a.key()}, failure);
        if (!controller) return false;
        controllers.emplace_back(a.key(), std::move(controller));
      }
    }
    // Controllers are needed by the objects of the same file.
    for (auto& [name, c] : controllers) Resources::Get().AddController(name, c);
    if (auto it = root.find("templates"); it != root.end()) {
      if (!it->is_array()) return failure.Set({"templates"}, "must be a list");
      for (size_t i = 0; i < it->size(); ++i) {
        const Json& t = (*it)[i];
        const Place at = Place{"templates"}.Index(i);
        const auto path = t.is_object() ? t.find("path") : t.end();
        if (path == t.end() || !path->is_string()) return failure.Set(at, "a template needs a \"path\"");
        const auto object = t.find("object");
        if (object == t.end()) return failure.Set(at, "a template needs an \"object\"");
        auto built = Build(*object, at.Child("object"), failure);
        if (!built) return false;
        templates.emplace_back(path->get<std::string>(), std::move(built));
      }
    }
    if (auto it = root.find("objects"); it != root.end()) {
      if (!it->is_array()) return failure.Set({"objects"}, "must be a list");
      for (size_t i = 0; i < it->size(); ++i) {
        auto built = Build((*it)[i], Place{"objects"}.Index(i), failure);
        if (!built) return false;
        objects.push_back(std::move(built));
      }
    }
    return true;
  }();
  if (failure) {
    SetError(error, source + ": " + (failure.place.empty() ? "" : failure.place + ": ") + failure.message);
    return false;
  }
  for (auto& [path, t] : templates) Resources::Get().AddTemplate(path, std::move(t));
  for (auto& o : objects) scene.Adopt(std::move(o), parent);
  return true;
}

std::unique_ptr<SceneObject> SceneLoader::BuildObject(const Json& object, const std::string& source, std::string* error) {
  Failure failure;
  auto built = Build(object, {}, failure);
  if (!built) SetError(error, source + ": " + (failure.place.empty() ? "" : failure.place + ": ") + failure.message);
  return built;
}

}  // namespace engine
