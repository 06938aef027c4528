#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/FrameClock.h"
#include "engine/Input.h"
#include "engine/PauseReason.h"
#include "engine/Physics2D.h"
#include "engine/RoutineScheduler.h"
#include "engine/SceneObject.h"

namespace engine {

class Animator;
class AudioChannel;
class AudioDevice;
class Behaviour;
class HorizontalLayoutGroup;
class PictureDecoder;
class PicturesAhead;
class ScrollView;

/// The one scene of the run: owns every live object, runs the frame and applies destruction at
/// a fixed point of it. Frame order: the platform's HTTP requests moved along, input,
/// Start/Update of behaviours in creation order, routines, trigger contacts, animators and
/// audio, pending destructions.
class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  /// The scene game code talks to: the most recently made one still alive.
  static Scene* Current();

  /// A new, active object under `parent` (nullptr: the root).
  SceneObject* CreateObject(std::string_view name, SceneObject* parent = nullptr);
  /// Puts a detached object tree into the scene under `parent`; its behaviours wake up now.
  SceneObject* Adopt(std::unique_ptr<SceneObject> object, SceneObject* parent = nullptr);
  /// A copy of an object or template, placed under `parent`.
  SceneObject* Instantiate(const SceneObject& original, SceneObject* parent = nullptr);
  /// Destroys the object and its children at the end of the frame.
  void Destroy(SceneObject* object);
  SceneObject* Resolve(ObjectHandle handle) const;

  /// A root object by name, or a path from the root ("Canvas2d/Game/Buttons").
  SceneObject* Find(std::string_view path) const;
  size_t RootCount() const { return roots.size(); }
  SceneObject* Root(size_t index) const { return index < roots.size() ? roots[index].get() : nullptr; }

  /// The first behaviour of kind T on any object, shown or hidden, in creation order.
  template <class T>
  T* FindObjectOfType() const {
    for (Behaviour* b : behaviours)
      if (b && !b->GetObject()->IsDestroyed())
        if (T* t = ComponentTypes::Cast<T>(b)) return t;
    return nullptr;
  }

  /// Runs one frame with the given elapsed real time (clamped to a third of a second); its last
  /// step hands the frame's saves to the preference store (PrefsStore::Commit).
  void Step(double elapsedSeconds);
  /// The application was sent to the background (true) or came back (false). Going to the
  /// background returns once what was saved is on the disk (PrefsStore::Flush).
  void ApplicationPause(bool paused);
  /// Counts a pause for `reason`. The first pause of any reason is the application's pause
  /// (ApplicationPause(true): the pause hooks save, the store is flushed) and stops the game's
  /// time (time scale 0; unscaled time, which the covering screen counts, goes on).
  void Pause(PauseReason reason);
  /// Takes back one pause of `reason` (none counted: nothing); when no pause is left, the time
  /// scale comes back and the application resumes (ApplicationPause(false)).
  void Resume(PauseReason reason);
  bool IsPaused() const { return pauseTotal > 0; }
  int PauseCount(PauseReason reason) const { return pauses[static_cast<size_t>(reason)]; }
  /// The application quits: every behaviour hears it, then every object is destroyed, and it
  /// returns once what was saved is on the disk.
  void ApplicationQuit();

  FrameClock& Clock() { return clock; }
  const FrameClock& Clock() const { return clock; }
  RoutineScheduler& Routines() { return routines; }
  Input& GetInput() { return input; }
  Physics2D& Physics() { return physics; }
  /// Where audio channels send their sound; existing channels switch to it too.
  void SetAudioDevice(AudioDevice* device);
  AudioDevice* GetAudioDevice() const { return audioDevice; }
  /// What turns downloaded pictures into ones the renderer draws; none: they are not decoded.
  void SetPictureDecoder(PictureDecoder* decoder) { pictureDecoder = decoder; }
  PictureDecoder* GetPictureDecoder() const { return pictureDecoder; }
  /// Who draws pictures ahead of the frames that show them; none: they are drawn when shown.
  void SetPicturesAhead(PicturesAhead* ahead) { picturesAhead = ahead; }
  PicturesAhead* GetPicturesAhead() const { return picturesAhead; }
  bool HasQuit() const { return quit; }

  /// Every behaviour ever registered and not destroyed, in creation order (for tests and tools).
  size_t BehaviourCount() const;

  /// Brings every object's knowledge of the widgets below it that take pointer events up to
  /// date after a widget's raycast flag changed (input picking calls it).
  void RefreshInputKinds();

 private:
  friend class SceneObject;
  friend class Behaviour;
  void Register(SceneObject& object);
  void RegisterComponent(Component& component);
  void Unregister(SceneObject& object);
  void RunUpdates();
  /// Brings the behaviour's entry in `updateFlags` in line with whether it runs this frame.
  void RefreshRuns(Behaviour& behaviour);
  /// The same for every behaviour on the object, and its colliders' entries in the physics.
  void RefreshFlags(SceneObject& object);
  void FlushDestroyed();
  void DestroyNow(SceneObject* object);
  void DeliverOnDestroy(SceneObject& object);
  void Compact();

  struct Slot {
    SceneObject* object = nullptr;
    uint32_t generation = 0;
  };

  FrameClock clock;
  RoutineScheduler routines;
  Input input;
  Physics2D physics;
  std::vector<std::unique_ptr<SceneObject>> roots;
  std::vector<Behaviour*> behaviours;
  // Beside each behaviour, what the update pass needs to know about it, so the pass reads one
  // byte for every behaviour that does nothing this frame (most are on hidden pooled objects)
  // instead of the behaviour and its object: `Runs` while it is enabled, its object shown and
  // not being destroyed; `Idle` once its kind was found to have no Update of its own.
  enum UpdateFlag : uint8_t { Runs = 1, Idle = 2 };
  std::vector<uint8_t> updateFlags;
  std::vector<Animator*> animators;
  std::vector<AudioChannel*> audioChannels;
  std::vector<ScrollView*> scrollViews;
  std::vector<HorizontalLayoutGroup*> layoutGroups;
  std::vector<ObjectHandle> destroyQueue;
  std::vector<Slot> slots;
  std::vector<uint32_t> freeSlots;
  AudioDevice* audioDevice = nullptr;
  PictureDecoder* pictureDecoder = nullptr;
  PicturesAhead* picturesAhead = nullptr;
  Scene* previous = nullptr;
  bool needsCompact = false;
  bool quit = false;
  int pauses[PauseReasonCount] = {};
  int pauseTotal = 0;
  float timeScaleBeforePause = 1;
  uint32_t raycastChanges = 0;  // RaycastTarget::Changes() when input kinds were last worked out
};

}  // namespace engine
