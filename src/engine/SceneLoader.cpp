/*
 * Turns JSON scene text into detached object trees, templates and animator controllers, then hands
 * them to the scene and to Resources. Build recurses through children and carries a Place along,
 * so a Failure thrown deep down still names where in the file it arose; LoadText and BuildObject
 * turn it into an error text. Controllers are registered before objects are built, while templates
 * and objects are held back until the whole file has been read. Hooks run only at the end, when
 * Scene::Adopt takes the finished trees.
 */
#include "engine/SceneLoader.h"

#include <fstream>
#include <sstream>
#include <vector>

#include "engine/ComponentRegistry.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/Scene.h"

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

struct Failure {
  std::string place;
  std::string message;
};

// A lone number gives equal x and y with z 1, so "scale": 2 becomes (2, 2, 1). Two elements leave
// z at 0, which Build corrects for a scale.
Vector3 ReadVector3(const Json& j, const Place& at) {
  if (j.is_number()) { const float v = j.get<float>(); return {v, v, 1}; }
  if (!j.is_array() || j.size() < 2 || j.size() > 3) throw Failure{at.path, "expected [x, y] or [x, y, z]"};
  return {j[0].get<float>(), j[1].get<float>(), j.size() == 3 ? j[2].get<float>() : 0.0f};
}

// Turns a misspelt key into an error instead of a silently used default. Component settings do not
// pass through here; they are left to the kind's reader.
void CheckKeys(const Json& j, const Place& at, std::initializer_list<const char*> allowed) {
  for (auto it = j.begin(); it != j.end(); ++it) {
    bool known = false;
    for (const char* k : allowed) known = known || it.key() == k;
    if (!known) throw Failure{at.path, "unknown key '" + it.key() + "'"};
  }
}

std::unique_ptr<SceneObject> Build(const Json& j, const Place& at) {
  if (!j.is_object()) throw Failure{at.path, "an object must be a JSON object"};
  CheckKeys(j, at, {"name", "active", "position", "scale", "rotation", "rect", "components", "children"});
  auto object = SceneObject::CreateDetached(j.value("name", std::string("Object")));
  Transform& t = object->GetTransform();
  if (auto it = j.find("position"); it != j.end()) t.SetLocalPosition(ReadVector3(*it, at.Child("position")));
  if (auto it = j.find("scale"); it != j.end()) {
    Vector3 s = ReadVector3(*it, at.Child("scale"));
    // [2, 3] came back with z 0, which would flatten the object; here it becomes (2, 3, 1).
    if (it->is_array() && it->size() == 2) s.z = 1;
    t.SetLocalScale(s);
  }
  t.SetLocalRotation(j.value("rotation", 0.0f));
  // Without a scene SetActive only records the flag; Adopt later works out what is shown.
  object->SetActive(j.value("active", true));

  // Errors from a reader carry no location, so they are rethrown as a Failure with the place and
  // the type name. The component joins the object only after its settings were read.
  auto build = [&](const Json& settings, const std::string& type, const Place& where) {
    const ComponentRegistry::Kind* kind = ComponentRegistry::Get().Find(type);
    if (!kind) throw Failure{where.path, "unknown behaviour '" + type + "'"};
    std::unique_ptr<Component> c = kind->make();
    try {
      if (kind->read) kind->read(*c, settings);
    } catch (const SceneDataError& e) {
      throw Failure{where.path, type + ": " + e.what()};
    } catch (const Json::exception& e) {
      throw Failure{where.path, type + ": " + e.what()};
    }
    object->AddComponent(std::move(c));
  };

  if (auto it = j.find("rect"); it != j.end()) {
    // The short form [100, 40] becomes {"size": [100, 40]}, so the reader gets the same shape for
    // both.
    Json settings = it->is_array() ? Json{{"size", *it}} : *it;
    build(settings, "RectTransform", at.Child("rect"));
  }
  if (auto it = j.find("components"); it != j.end()) {
    if (!it->is_array()) throw Failure{at.Child("components").path, "must be a list"};
    for (size_t i = 0; i < it->size(); ++i) {
      const Json& c = (*it)[i];
      const Place where = at.Child("components").Index(i);
      if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
        throw Failure{where.path, "a component needs a \"type\""};
      build(c, c["type"].get<std::string>(), where);
    }
  }
  if (auto it = j.find("children"); it != j.end()) {
    if (!it->is_array()) throw Failure{at.Child("children").path, "must be a list"};
    for (size_t i = 0; i < it->size(); ++i) object->AddChild(Build((*it)[i], at.Child("children").Index(i)));
  }
  return object;
}

// States are read first so that each transition's target can be checked against the full list.
// "states", a state's "name" and a transition's "to" are required: at() throws when one is absent,
// and LoadText reports that.
std::shared_ptr<AnimatorController> BuildController(const Json& j, const Place& at) {
  auto c = std::make_shared<AnimatorController>();
  for (const auto& s : j.at("states")) {
    AnimatorController::State state;
    state.name = s.at("name").get<std::string>();
    state.length = s.value("length", 1.0f);
    state.loop = s.value("loop", false);
    state.next = s.value("next", std::string());
    c->states.push_back(state);
  }
  if (c->states.empty()) throw Failure{at.path, "an animator needs at least one state"};
  if (auto it = j.find("transitions"); it != j.end())
    for (const auto& t : *it) {
      AnimatorController::Transition tr;
      tr.from = t.value("from", std::string());
      tr.to = t.at("to").get<std::string>();
      tr.trigger = t.value("trigger", std::string());
      tr.boolName = t.value("bool", std::string());
      tr.boolValue = t.value("value", true);
      if (c->StateIndex(tr.to) < 0) throw Failure{at.path, "transition to unknown state '" + tr.to + "'"};
      c->transitions.push_back(tr);
    }
  return c;
}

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

// An empty list is a valid value and stays empty; only an absent key brings the fallback. When a
// component reader lets the throw pass, Build adds the place.
std::vector<std::string> ReadStrings(const Json& j, const char* key, std::vector<std::string> fallback) {
  auto it = j.find(key);
  if (it == j.end()) return fallback;
  if (!it->is_array()) throw SceneDataError(std::string("'") + key + "' must be a list of texts");
  std::vector<std::string> texts;
  texts.reserve(it->size());
  for (const auto& t : *it) {
    if (!t.is_string()) throw SceneDataError(std::string("'") + key + "' must be a list of texts");
    texts.push_back(t.get<std::string>());
  }
  return texts;
}

bool SceneLoader::LoadFile(const std::string& path, Scene& scene, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    SetError(error, path + ": cannot be opened");
    return false;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  return LoadText(buffer.str(), path, scene, error);
}

bool SceneLoader::LoadText(const std::string& text, const std::string& source, Scene& scene, std::string* error) {
  Json root;
  try {
    root = Json::parse(text);
  } catch (const Json::parse_error& e) {
    // The parser's byte counts from 1, while LineAndColumn wants the number of bytes before the
    // error, hence the minus 1; the test keeps 0 from wrapping round to a huge size_t.
    SetError(error, source + ": " + LineAndColumn(text, e.byte > 0 ? e.byte - 1 : 0) + ": malformed JSON (" + e.what() + ")");
    return false;
  }
  // Objects and templates are built first; the scene changes only when the whole file is good.
  std::vector<std::pair<std::string, std::shared_ptr<AnimatorController>>> controllers;
  std::vector<std::pair<std::string, std::unique_ptr<SceneObject>>> templates;
  std::vector<std::unique_ptr<SceneObject>> objects;
  SceneObject* parent = nullptr;
  try {
    if (!root.is_object()) throw Failure{"", "a scene file must be a JSON object"};
    CheckKeys(root, {}, {"animators", "templates", "objects", "parent"});
    // Looked up before anything is built, so the parent must already be in the scene; an object
    // from this same file cannot serve.
    if (auto it = root.find("parent"); it != root.end()) {
      parent = scene.Find(it->get<std::string>());
      if (!parent) throw Failure{"parent", "no object '" + it->get<std::string>() + "' in the scene"};
    }
    if (auto it = root.find("animators"); it != root.end())
      for (auto a = it->begin(); a != it->end(); ++a)
        controllers.emplace_back(a.key(), BuildController(*a, Place{"animators." + a.key()}));
    // Controllers are needed by the objects of the same file.
    for (auto& [name, c] : controllers) Resources::Get().AddController(name, c);
    if (auto it = root.find("templates"); it != root.end())
      for (size_t i = 0; i < it->size(); ++i) {
        const Json& t = (*it)[i];
        const Place at = Place{"templates"}.Index(i);
        if (!t.contains("path") || !t["path"].is_string()) throw Failure{at.path, "a template needs a \"path\""};
        templates.emplace_back(t["path"].get<std::string>(), Build(t.at("object"), at.Child("object")));
      }
    if (auto it = root.find("objects"); it != root.end())
      for (size_t i = 0; i < it->size(); ++i) objects.push_back(Build((*it)[i], Place{"objects"}.Index(i)));
  } catch (const Failure& f) {
    SetError(error, source + ": " + (f.place.empty() ? "" : f.place + ": ") + f.message);
    return false;
  } catch (const Json::exception& e) {
    SetError(error, source + ": " + e.what());
    return false;
  }
  // Templates go in before the objects, because Adopt wakes behaviours at once and an Awake may
  // instantiate one of them.
  for (auto& [path, t] : templates) Resources::Get().AddTemplate(path, std::move(t));
  // Objects enter one by one in file order: an Awake in the first runs before the second is in the
  // scene.
  for (auto& o : objects) scene.Adopt(std::move(o), parent);
  return true;
}

// The caller owns the result, which stays asleep until it is adopted. Places start at the object
// itself, such as components[0].
std::unique_ptr<SceneObject> SceneLoader::BuildObject(const Json& object, const std::string& source, std::string* error) {
  try {
    return Build(object, {});
  } catch (const Failure& f) {
    SetError(error, source + ": " + (f.place.empty() ? "" : f.place + ": ") + f.message);
  } catch (const Json::exception& e) {
    SetError(error, source + ": " + e.what());
  }
  return nullptr;
}

}  // namespace engine
