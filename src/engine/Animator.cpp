/*
 * Runs a state machine over a shared, read-only controller, while each animator keeps its own
 * parameters, state index and state time. Setting a parameter applies transitions at once, and
 * Tick does so again after advancing the clock. Every state change goes through Enter, which
 * restarts the time at zero. A state index of -1 means nothing has been entered yet; the first
 * Tick or transition pass with states present enters state 0.
 */
#include "engine/Animator.h"

namespace engine {
namespace {
const std::string NoState;
}  // namespace

int AnimatorController::StateIndex(std::string_view name) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

// A trigger and a boolean may share a name, since the kind is part of the match. The pointer goes
// into the params vector, so a later push_back can invalidate it.
Animator::Param* Animator::FindParam(std::string_view name, bool isTrigger) {
  for (auto& p : params)
    if (p.isTrigger == isTrigger && p.name == name) return &p;
  return nullptr;
}

void Animator::SetTrigger(std::string_view name) {
  if (Param* p = FindParam(name, true)) p->value = true;
  else params.push_back({std::string(name), true, true});
  ApplyTransitions();
}

void Animator::ResetTrigger(std::string_view name) {
  if (Param* p = FindParam(name, true)) p->value = false;
}

void Animator::SetBool(std::string_view name, bool value) {
  if (Param* p = FindParam(name, false)) p->value = value;
  else params.push_back({std::string(name), value, false});
  ApplyTransitions();
}

bool Animator::GetBool(std::string_view name) const {
  for (const auto& p : params)
    if (!p.isTrigger && p.name == name) return p.value;
  return false;
}

void Animator::Play(std::string_view stateName) {
  if (!controller) return;
  const int index = controller->StateIndex(stateName);
  if (index >= 0) Enter(index);
}

const std::string& Animator::CurrentStateName() const {
  if (!controller || state < 0 || state >= static_cast<int>(controller->states.size())) return NoState;
  return controller->states[static_cast<size_t>(state)].name;
}

float Animator::NormalizedTime() const {
  if (!controller || state < 0) return 0;
  const float length = controller->states[static_cast<size_t>(state)].length;
  // Looping states are not wrapped, so 5 seconds into a 2-second loop gives 2.5. A zero length
  // counts as finished and avoids the division.
  return length > 0 ? stateTime / length : 1;
}

bool Animator::IsPlaying() const {
  if (!controller || state < 0) return false;
  const auto& s = controller->states[static_cast<size_t>(state)];
  return s.loop || stateTime < s.length;
}

void Animator::Enter(int index) {
  state = index;
  stateTime = 0;
}

void Animator::ApplyTransitions() {
  if (!controller) return;
  if (state < 0 && !controller->states.empty()) Enter(0);
  // A transition consumes its trigger; at most a few hops per call.
  for (int hop = 0; hop < 4; ++hop) {
    bool moved = false;
    for (const auto& t : controller->transitions) {
      // Each hop rescans from the first transition, so list order is priority.
      if (!t.from.empty() && t.from != CurrentStateName()) continue;
      bool fire = false;
      if (!t.trigger.empty()) {
        Param* p = FindParam(t.trigger, true);
        if (p && p->value) { p->value = false; fire = true; }
      } else if (!t.boolName.empty()) {
        // The target check keeps a boolean that stays set from re-entering its state on every pass
        // and resetting its time.
        fire = GetBool(t.boolName) == t.boolValue && t.to != CurrentStateName();
      }
      if (!fire) continue;
      const int to = controller->StateIndex(t.to);
      if (to >= 0) { Enter(to); moved = true; break; }
    }
    if (!moved) return;
  }
}

void Animator::Tick(float dt) {
  if (!controller || controller->states.empty()) return;
  if (state < 0) Enter(0);
  stateTime += dt * speed;
  const auto& s = controller->states[static_cast<size_t>(state)];
  // Overshoot is dropped: a 1-second state reaching 1.05 starts the next one at 0.
  if (!s.loop && stateTime >= s.length && !s.next.empty()) {
    const int next = controller->StateIndex(s.next);
    if (next >= 0) Enter(next);
  }
  ApplyTransitions();
}

}  // namespace engine
