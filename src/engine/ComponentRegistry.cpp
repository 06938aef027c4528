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
#include "engine/Text.h"

namespace engine {
namespace {

const std::pair<const char*, EventTriggerType> EventNames[] = {
    {"PointerDown", EventTriggerType::PointerDown}, {"PointerUp", EventTriggerType::PointerUp},
    {"PointerClick", EventTriggerType::PointerClick}, {"PointerEnter", EventTriggerType::PointerEnter},
    {"PointerExit", EventTriggerType::PointerExit}, {"BeginDrag", EventTriggerType::BeginDrag},
    {"Drag", EventTriggerType::Drag}, {"EndDrag", EventTriggerType::EndDrag}};

}  // namespace

// Built on the first call, so use during static initialisation does not depend on the order of
// source files.
ComponentRegistry& ComponentRegistry::Get() {
  static ComponentRegistry registry;
  return registry;
}

// The map's transparent comparison looks the name up without building a string. The returned
// pointer stays good when more kinds are registered, because map nodes do not move.
const ComponentRegistry::Kind* ComponentRegistry::Find(std::string_view name) const {
  auto it = kinds.find(name);
  return it == kinds.end() ? nullptr : &it->second;
}

ComponentRegistry::ComponentRegistry() {
  Register<RectTransform>("RectTransform", [](RectTransform& r, SceneSettings& j) {
    r.sizeDelta = j.Vector2Value("size", r.sizeDelta);
    r.pivot = j.Vector2Value("pivot", r.pivot);
    r.anchorMin = j.Vector2Value("anchorMin", r.anchorMin);
    r.anchorMax = j.Vector2Value("anchorMax", r.anchorMax);
    if (j.Value("stretch", false)) { r.anchorMin = {0, 0}; r.anchorMax = {1, 1}; r.sizeDelta = {0, 0}; }
  });
  Register<Image>("Image", [](Image& i, SceneSettings& j) {
    i.sprite = j.Value("sprite", i.sprite);
    i.color = j.ColorValue("color", i.color);
    i.fillMethod = j.Enum("fill", i.fillMethod,
                           {{"none", Image::FillMethod::None}, {"radial", Image::FillMethod::Radial360},
                            {"horizontal", Image::FillMethod::Horizontal}, {"vertical", Image::FillMethod::Vertical}});
    i.fillAmount = j.Value("fillAmount", i.fillAmount);
    i.raycastTarget = j.Value("raycastTarget", static_cast<bool>(i.raycastTarget));
    i.preserveAspect = j.Value("preserveAspect", i.preserveAspect);
  });
  Register<Text>("Text", [](Text& t, SceneSettings& j) {
    t.text = j.Value("text", t.text);
    t.fontSize = j.Value("fontSize", t.fontSize);
    t.bold = j.Value("bold", t.bold);
    t.color = j.ColorValue("color", t.color);
    using A = Text::Alignment;
    t.alignment = j.Enum("alignment", t.alignment,
                          {{"UpperLeft", A::UpperLeft}, {"UpperCenter", A::UpperCenter}, {"UpperRight", A::UpperRight},
                           {"MiddleLeft", A::MiddleLeft}, {"MiddleCenter", A::MiddleCenter},
                           {"MiddleRight", A::MiddleRight}, {"LowerLeft", A::LowerLeft},
                           {"LowerCenter", A::LowerCenter}, {"LowerRight", A::LowerRight}});
    t.bestFit = j.Value("bestFit", t.bestFit);
    t.outline = j.Value("outline", t.outline);
    t.outlineColor = j.ColorValue("outlineColor", t.outlineColor);
    t.raycastTarget = j.Value("raycastTarget", static_cast<bool>(t.raycastTarget));
  });
  Register<Button>("Button", [](Button& b, SceneSettings& j) {
    b.interactable = j.Value("interactable", b.interactable);
    if (const auto* list = j.Find("onClick")) {
      if (!list->is_array()) return j.Fail("'onClick' must be a list of bindings");
      for (const auto& entry : *list) b.bindings.push_back(j.ReadBinding(entry));
    }
  });
  Register<EventTrigger>("EventTrigger", [](EventTrigger& t, SceneSettings& j) {
    const auto* list = j.Find("entries");
    if (!list || !list->is_array()) return j.Fail("'entries' must be a list");
    for (const auto& entry : *list) {
      EventTrigger::Entry e{j.Within(entry).Enum("event", EventTriggerType::PointerDown, EventNames), {}, {}};
      e.bindings.push_back(j.ReadBinding(entry));
      t.entries.push_back(std::move(e));
    }
  });
  Register<HorizontalLayoutGroup>("HorizontalLayoutGroup", [](HorizontalLayoutGroup& l, SceneSettings& j) {
    l.spacing = j.Value("spacing", l.spacing);
    l.paddingLeft = j.Value("paddingLeft", l.paddingLeft);
  });
  Register<ScrollView>("ScrollView", [](ScrollView& v, SceneSettings& j) {
    v.horizontal = j.Value("horizontal", v.horizontal);
    v.vertical = j.Value("vertical", v.vertical);
    v.inertia = j.Value("inertia", v.inertia);
    v.decelerationRate = j.Value("decelerationRate", v.decelerationRate);
    const Vector2 origin = j.Vector2Value("contentOrigin", {v.contentOrigin.x, v.contentOrigin.y});
    v.contentOrigin = {origin.x, origin.y, 0};
  });
  Register<Collider2D>("Collider2D", [](Collider2D& c, SceneSettings& j) {
    const std::string shape = j.Value("shape", std::string("circle"));
    if (shape == "circle") c.shape = Collider2D::Shape::Circle;
    else if (shape == "box") c.shape = Collider2D::Shape::Box;
    else return j.Fail("unknown shape '" + shape + "'");
    c.radius = j.Value("radius", c.radius);
    c.size = j.Vector2Value("size", c.size);
    c.offset = j.Vector2Value("offset", c.offset);
    c.layer = j.Value("layer", c.layer);
  });
  Register<AudioChannel>("AudioChannel", [](AudioChannel& a, SceneSettings& j) {
    a.SetVolume(j.Value("volume", a.Volume()));
    a.SetLoop(j.Value("loop", a.Loop()));
    if (j.Find("clip")) {
      const std::string name = j.Value("clip", "");
      a.clip = Resources::Get().FindClip(name);
      if (!a.clip) j.Fail("no sound clip '" + name + "'");
    }
  });
  Register<Animator>("Animator", [](Animator& a, SceneSettings& j) {
    if (!j.Find("controller")) return j.Fail("an animator needs a \"controller\"");
    const std::string name = j.Value("controller", "");
    a.controller = Resources::Get().FindController(name);
    if (!a.controller) return j.Fail("no animator controller '" + name + "'");
    a.speed = j.Value("speed", a.speed);
  });
}

}  // namespace engine
