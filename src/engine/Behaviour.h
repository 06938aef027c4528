#pragma once
#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {

class Collider2D;
class Scene;

/// Base of every scripted component. The scene calls the hooks; a behaviour never calls its
/// base's hook. Order: Awake on creation (once the object is first active), OnEnable when shown,
/// Start before its first Update, Update every frame while shown, OnDisable when hidden,
/// OnDestroy when its object is destroyed.
class Behaviour : public Component {
 public:
  ~Behaviour() override;

  /// On creation: runs once, the first time the object is active in the hierarchy.
  virtual void Awake() {}
  /// When shown (object active in the hierarchy and the behaviour enabled).
  virtual void OnEnable() {}
  /// Before the first frame this behaviour is updated.
  virtual void Start() {}
  /// Every frame while shown. The base's is empty: a kind that keeps it is not called again
  /// once it ran (so an override never calls it).
  virtual void Update() { idleUpdate = true; }
  /// When hidden.
  virtual void OnDisable() {}
  /// When the object is destroyed (at the end of the frame that asked for it).
  virtual void OnDestroy() {}
  /// The application went to the background (true) or came back (false).
  virtual void OnApplicationPause(bool paused) { (void)paused; }
  /// The application is about to quit.
  virtual void OnApplicationQuit() {}
  /// A trigger contact began between this object's collider and another.
  virtual void OnTriggerEnter2D(Collider2D& other) { (void)other; }
  /// A trigger contact goes on (every frame after the first).
  virtual void OnTriggerStay2D(Collider2D& other) { (void)other; }

  bool IsEnabled() const { return enabled; }
  void SetEnabled(bool value);
  bool IsActiveAndEnabled() const;

  /// Starts a routine owned by this behaviour; it runs at once up to its first wait and is
  /// stopped when the object is hidden or destroyed. `name` (a literal) lets StopRoutine find it.
  RoutineHandle StartRoutine(Routine routine, const char* name = nullptr);
  void StopRoutine(RoutineHandle handle);
  void StopRoutine(const char* name);
  void StopAllRoutines();
  bool IsRoutineRunning(RoutineHandle handle) const;

 protected:
  Behaviour() = default;
  Behaviour(const Behaviour& other) : Component(other), enabled(other.enabled) {}
  Behaviour& operator=(const Behaviour&) = delete;

 private:
  friend class Scene;
  friend class SceneObject;
  bool enabled = true;
  bool awoken = false;
  bool started = false;
  bool shown = false;  // OnEnable delivered without a matching OnDisable
  bool idleUpdate = false;  // the base's Update ran: the kind has none of its own
  int32_t sceneIndex = -1;
};

}  // namespace engine
