#pragma once
#include <functional>
#include <vector>

#include "engine/Binding.h"
#include "engine/Component.h"

namespace engine {

/// A pressable widget. A press that starts and ends over the button while it is interactable
/// is a click; the listeners run in the order they were added.
class Button : public Component {
 public:
  ENGINE_COMPONENT(Button)

  bool interactable = true;

  void AddListener(std::function<void()> listener) { listeners.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners.clear(); }
  size_t ListenerCount() const { return listeners.size(); }
  /// Runs the listeners as a click does (only when interactable).
  void Click() {
    if (!interactable) return;
    for (size_t i = 0; i < bindings.size(); ++i) bindings[i].Invoke(*GetObject());
    for (size_t i = 0; i < listeners.size(); ++i) listeners[i]();
  }
  /// Handlers bound in the scene data; they run before the listeners added in code.
  std::vector<Binding> bindings;
  /// True while a pointer that went down on the button is held (for the pressed look).
  bool IsPressed() const { return pressed; }

 private:
  friend class Input;
  std::vector<std::function<void()>> listeners;
  bool pressed = false;
};

}  // namespace engine
