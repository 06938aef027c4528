#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {

/// The states and transitions an animator runs; shared by every copy of a template.
struct AnimatorController {
  struct State {
    std::string name;
    float length = 1;          // seconds of its clip
    bool loop = false;
    std::string next;          // state entered when a non-looping clip ends ("" stays)
  };
  struct Transition {
    std::string from;          // "" = from any state
    std::string to;
    std::string trigger;       // fires on this trigger, or
    std::string boolName;      // when this boolean has `boolValue`
    bool boolValue = true;
  };
  std::vector<State> states;   // the first is the entry state
  std::vector<Transition> transitions;

  int StateIndex(std::string_view name) const;
};

/// A small state machine of named animation states, driven by triggers and booleans, and
/// able to play any state or clip by name. Renderers read the current state and its time.
class Animator : public Component {
 public:
  ENGINE_COMPONENT(Animator)

  std::shared_ptr<const AnimatorController> controller;
  float speed = 1;

  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  /// Enters the named state from its start (a clip played by name).
  void Play(std::string_view stateName);

  const std::string& CurrentStateName() const;
  bool IsInState(std::string_view name) const { return CurrentStateName() == name; }
  /// Seconds spent in the current state; normalised time is this over the state's length.
  float StateTime() const { return stateTime; }
  float NormalizedTime() const;
  /// True while a non-looping state has not reached its end.
  bool IsPlaying() const;

  /// Advances time and applies transitions; called once per frame by the scene.
  void Tick(float deltaTime);

 private:
  struct Param {
    std::string name;
    bool value;
    bool isTrigger;
  };
  Param* FindParam(std::string_view name, bool isTrigger);
  void Enter(int state);
  void ApplyTransitions();

  std::vector<Param> params;
  int state = -1;
  float stateTime = 0;
};

}  // namespace engine
