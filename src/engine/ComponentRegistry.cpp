#include "engine/ComponentRegistry.h"

#include "engine/Animator.h"
#include "engine/AudioChannel.h"
#include "engine/Button.h"
#include "engine/Collider2D.h"
#include "engine/EventTrigger.h"
#include "engine/HorizontalLayoutGroup.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/ScrollView.h"
#include "engine/SceneLoader.h"
#include "engine/Text.h"

namespace engine {
namespace {

using Json = nlohmann::json;

Vector2 ReadVector2(const Json& j) {
  if (j.is_number()) return {j.get<float>(), j.get<float>()};
  if (!j.is_array() || j.size() < 2) throw SceneDataError("expected [x, y]");
  return {j[0].get<float>(), j[1].get<float>()};
}

Vector2 Get2(const Json& j, const char* key, Vector2 fallback) {
  auto it = j.find(key);
  return it == j.end() ? fallback : ReadVector2(*it);
}

Color GetColor(const Json& j, const char* key, Color fallback) {
  auto it = j.find(key);
  if (it == j.end()) return fallback;
  Color c;
  if (!it->is_string() || !Color::Parse(it->get<std::string>().c_str(), c))
    throw SceneDataError(std::string("'") + key + "' must be a colour like \"#RRGGBB\" or \"#RRGGBBAA\"");
  return c;
}

template <class E, size_t N>
E GetEnum(const Json& j, const char* key, E fallback, const std::pair<const char*, E> (&names)[N]) {
  auto it = j.find(key);
  if (it == j.end()) return fallback;
  const std::string v = it->get<std::string>();
  for (const auto& [name, value] : names)
    if (v == name) return value;
  throw SceneDataError(std::string("unknown ") + key + " '" + v + "'");
}

const std::pair<const char*, EventTriggerType> EventNames[] = {
    {"PointerDown", EventTriggerType::PointerDown}, {"PointerUp", EventTriggerType::PointerUp},
    {"PointerClick", EventTriggerType::PointerClick}, {"PointerEnter", EventTriggerType::PointerEnter},
    {"PointerExit", EventTriggerType::PointerExit}, {"BeginDrag", EventTriggerType::BeginDrag},
    {"Drag", EventTriggerType::Drag}, {"EndDrag", EventTriggerType::EndDrag}};

}  // namespace

Binding ReadBinding(const Json& j) {
  Binding b;
  b.target = j.value("target", std::string("."));
  b.component = j.at("component").get<std::string>();
  b.method = j.at("method").get<std::string>();
  if (auto it = j.find("argument"); it != j.end()) {
    b.argument = it->get<int>();
    b.hasArgument = true;
  }
  return b;
}

ComponentRegistry& ComponentRegistry::Get() {
  static ComponentRegistry registry;
  return registry;
}

const ComponentRegistry::Kind* ComponentRegistry::Find(std::string_view name) const {
  auto it = kinds.find(name);
  return it == kinds.end() ? nullptr : &it->second;
}

ComponentRegistry::ComponentRegistry() {
  Register<RectTransform>("RectTransform", [](RectTransform& r, const Json& j) {
    r.sizeDelta = Get2(j, "size", r.sizeDelta);
    r.pivot = Get2(j, "pivot", r.pivot);
    r.anchorMin = Get2(j, "anchorMin", r.anchorMin);
    r.anchorMax = Get2(j, "anchorMax", r.anchorMax);
    if (j.value("stretch", false)) { r.anchorMin = {0, 0}; r.anchorMax = {1, 1}; r.sizeDelta = {0, 0}; }
  });
  Register<Image>("Image", [](Image& i, const Json& j) {
    i.sprite = j.value("sprite", i.sprite);
    i.color = GetColor(j, "color", i.color);
    i.fillMethod = GetEnum(j, "fill", i.fillMethod,
                           {{"none", Image::FillMethod::None}, {"radial", Image::FillMethod::Radial360},
                            {"horizontal", Image::FillMethod::Horizontal}, {"vertical", Image::FillMethod::Vertical}});
    i.fillAmount = j.value("fillAmount", i.fillAmount);
    i.raycastTarget = j.value("raycastTarget", static_cast<bool>(i.raycastTarget));
    i.preserveAspect = j.value("preserveAspect", i.preserveAspect);
  });
  Register<Text>("Text", [](Text& t, const Json& j) {
    t.text = j.value("text", t.text);
    t.fontSize = j.value("fontSize", t.fontSize);
    t.bold = j.value("bold", t.bold);
    t.color = GetColor(j, "color", t.color);
    using A = Text::Alignment;
    t.alignment = GetEnum(j, "alignment", t.alignment,
                          {{"UpperLeft", A::UpperLeft}, {"UpperCenter", A::UpperCenter}, {"UpperRight", A::UpperRight},
                           {"MiddleLeft", A::MiddleLeft}, {"MiddleCenter", A::MiddleCenter},
                           {"MiddleRight", A::MiddleRight}, {"LowerLeft", A::LowerLeft},
                           {"LowerCenter", A::LowerCenter}, {"LowerRight", A::LowerRight}});
    t.bestFit = j.value("bestFit", t.bestFit);
    t.minSize = j.value("minSize", t.minSize);
    t.wrap = j.value("wrap", t.wrap);
    t.outline = j.value("outline", t.outline);
    t.outlineColor = GetColor(j, "outlineColor", t.outlineColor);
    t.raycastTarget = j.value("raycastTarget", static_cast<bool>(t.raycastTarget));
  });
  Register<Button>("Button", [](Button& b, const Json& j) {
    b.interactable = j.value("interactable", b.interactable);
    if (auto it = j.find("onClick"); it != j.end())
      for (const auto& entry : *it) b.bindings.push_back(ReadBinding(entry));
  });
  Register<EventTrigger>("EventTrigger", [](EventTrigger& t, const Json& j) {
    for (const auto& entry : j.at("entries")) {
      EventTrigger::Entry e{GetEnum(entry, "event", EventTriggerType::PointerDown, EventNames), {}, {}};
      e.bindings.push_back(ReadBinding(entry));
      t.entries.push_back(std::move(e));
    }
  });
  Register<HorizontalLayoutGroup>("HorizontalLayoutGroup", [](HorizontalLayoutGroup& l, const Json& j) {
    l.spacing = j.value("spacing", l.spacing);
    l.paddingLeft = j.value("paddingLeft", l.paddingLeft);
  });
  Register<ScrollView>("ScrollView", [](ScrollView& v, const Json& j) {
    v.horizontal = j.value("horizontal", v.horizontal);
    v.vertical = j.value("vertical", v.vertical);
    v.inertia = j.value("inertia", v.inertia);
    v.decelerationRate = j.value("decelerationRate", v.decelerationRate);
    const Vector2 origin = Get2(j, "contentOrigin", {v.contentOrigin.x, v.contentOrigin.y});
    v.contentOrigin = {origin.x, origin.y, 0};
  });
  Register<Collider2D>("Collider2D", [](Collider2D& c, const Json& j) {
    const std::string shape = j.value("shape", std::string("circle"));
    if (shape == "circle") c.shape = Collider2D::Shape::Circle;
    else if (shape == "box") c.shape = Collider2D::Shape::Box;
    else throw SceneDataError("unknown shape '" + shape + "'");
    c.radius = j.value("radius", c.radius);
    c.size = Get2(j, "size", c.size);
    c.offset = Get2(j, "offset", c.offset);
    c.layer = j.value("layer", c.layer);
  });
  Register<AudioChannel>("AudioChannel", [](AudioChannel& a, const Json& j) {
    a.SetVolume(j.value("volume", a.Volume()));
    a.SetLoop(j.value("loop", a.Loop()));
    if (auto it = j.find("clip"); it != j.end()) {
      a.clip = Resources::Get().FindClip(it->get<std::string>());
      if (!a.clip) throw SceneDataError("no sound clip '" + it->get<std::string>() + "'");
    }
  });
  Register<Animator>("Animator", [](Animator& a, const Json& j) {
    const std::string name = j.at("controller").get<std::string>();
    a.controller = Resources::Get().FindController(name);
    if (!a.controller) throw SceneDataError("no animator controller '" + name + "'");
    a.speed = j.value("speed", a.speed);
  });
}

}  // namespace engine
