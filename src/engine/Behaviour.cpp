#include "engine/Behaviour.h"

#include "engine/Scene.h"

namespace engine {
namespace {

RoutineScheduler* SchedulerOf(const Behaviour& b) {
  SceneObject* o = b.GetObject();
  Scene* scene = o ? o->GetScene() : nullptr;
  return scene ? &scene->Routines() : nullptr;
}

}  // namespace

Behaviour::~Behaviour() {
  if (RoutineScheduler* s = SchedulerOf(*this)) s->StopAll(this);
}

void Behaviour::SetEnabled(bool value) {
  if (enabled == value) return;
  enabled = value;
  SceneObject* o = GetObject();
  if (o && o->GetScene()) o->GetScene()->RefreshRuns(*this);
  if (!o || !o->GetScene() || !o->ActiveInHierarchy()) return;
  if (enabled && !shown) { shown = true; OnEnable(); }
  else if (!enabled && shown) { shown = false; OnDisable(); }
}

bool Behaviour::IsActiveAndEnabled() const {
  const SceneObject* o = GetObject();
  return enabled && o && o->ActiveInHierarchy();
}

RoutineHandle Behaviour::StartRoutine(Routine routine, const char* name) {
  RoutineScheduler* s = SchedulerOf(*this);
  // Like the engine it stands for, a routine cannot start on a hidden object.
  if (!s || !IsActiveAndEnabled()) return {};
  return s->Start(this, std::move(routine), name);
}

void Behaviour::StopRoutine(RoutineHandle handle) {
  if (RoutineScheduler* s = SchedulerOf(*this)) s->Stop(handle);
}

void Behaviour::StopRoutine(const char* name) {
  if (RoutineScheduler* s = SchedulerOf(*this)) s->Stop(this, name);
}

void Behaviour::StopAllRoutines() {
  if (RoutineScheduler* s = SchedulerOf(*this)) s->StopAll(this);
}

bool Behaviour::IsRoutineRunning(RoutineHandle handle) const {
  const RoutineScheduler* s = SchedulerOf(*this);
  return s && s->IsRunning(handle);
}

}  // namespace engine
