#pragma once
#include <functional>
#include <vector>

#include "engine/Binding.h"
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

/// What a pointer event tells its listeners. Positions are canvas units from the centre of the
/// reference canvas, y up.
struct PointerEventData {
  int pointerId = 0;
  Vector2 position;
  Vector2 pressPosition;
  Vector2 delta;
};

enum class EventTriggerType { PointerDown, PointerUp, PointerClick, PointerEnter, PointerExit,
                              BeginDrag, Drag, EndDrag };

/// Calls listeners for chosen pointer events on its object.
class EventTrigger : public Component {
 public:
  ENGINE_COMPONENT(EventTrigger)

  using Callback = std::function<void(const PointerEventData&)>;
  struct Entry {
    EventTriggerType eventID;
    std::vector<Callback> callbacks;
    /// Handlers bound in the scene data.
    std::vector<Binding> bindings;
  };

  /// Adds an entry for the event with one listener; entries already there stay.
  void AddEntry(EventTriggerType type, Callback callback) {
    entries.push_back({type, {std::move(callback)}, {}});
  }
  bool Handles(EventTriggerType type) const {
    for (const auto& e : entries) if (e.eventID == type) return true;
    return false;
  }
  void Invoke(EventTriggerType type, const PointerEventData& data) {
    for (size_t i = 0; i < entries.size(); ++i)
      if (entries[i].eventID == type) {
        for (size_t j = 0; j < entries[i].bindings.size(); ++j) entries[i].bindings[j].Invoke(*GetObject());
        for (size_t j = 0; j < entries[i].callbacks.size(); ++j) entries[i].callbacks[j](data);
      }
  }

  std::vector<Entry> entries;
};

}  // namespace engine
