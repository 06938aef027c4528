#pragma once
#include <memory>
#include <string>

#include "core/Log.h"
#include "engine/Behaviour.h"
#include "engine/Scene.h"

/// Base of every manager: one registered instance per manager type, reached through Instance(),
/// which finds the scene's instance or makes one on demand. Init runs exactly once, when the
/// instance is registered, whether by its own creation or by the first Instance() before it.
/// A manager that overrides Awake, OnDestroy or OnApplicationQuit replaces the base's step.
template <class T>
class ManagerSingleton : public engine::Behaviour {
 public:
  /// The registered instance; found or made on first use. Nothing when it cannot be made.
  static T* Instance();
  /// The registered instance, without finding or making one.
  static T* Registered() { return instance; }

  /// Set-up; runs once per registered instance.
  virtual void Init() {}
  /// Tear-down.
  virtual void Dispose() {}

  /// Set in the scene: keep the manager's object for the whole run.
  bool isDontDestroy = true;

  ~ManagerSingleton() override {
    if (instance == this) instance = nullptr;
  }

 protected:
  void Awake() override;
  void OnDestroy() override;
  void OnApplicationQuit() override;

  static inline T* instance = nullptr;

 private:
  static std::string Describe(T* t) {
    return t->GetObject()->Name() + " (" + t->TypeName() + ")";
  }
};

template <class T>
T* ManagerSingleton<T>::Instance() {
  if (instance) return instance;
  engine::Scene* scene = engine::Scene::Current();
  T* found = scene ? scene->FindObjectOfType<T>() : nullptr;
  if (!found && scene) {
    auto made = std::make_unique<T>();
    const std::string typeName = made->TypeName();
    core::LogWarning("ManagerSingleton::No instance of " + typeName + ", a temporary one is created.");
    // Made hidden so its own creation step runs only after registration, and so finds it done.
    engine::SceneObject* object = scene->CreateObject(typeName);
    object->SetActive(false);
    found = made.get();
    object->AddComponent(std::move(made));
    instance = found;
    instance->Init();
    object->SetActive(true);
    return instance;
  }
  if (!found) {
    core::LogError("ManagerSingleton::Problem during the creation of " + std::string(T().TypeName()));
    return nullptr;
  }
  instance = found;
  instance->Init();
  return instance;
}

template <class T>
void ManagerSingleton<T>::Awake() {
  if (instance) return;
  instance = static_cast<T*>(this);
  instance->Init();
  if (isDontDestroy) GetObject()->MarkPersistent();
}

template <class T>
void ManagerSingleton<T>::OnDestroy() {
  if (!instance) return;
  T* registered = instance;
  core::Log("ManagerSingleton::OnDestroy():: instance=" + Describe(registered));
  registered->Dispose();
  instance = nullptr;
  if (engine::Scene* scene = registered->GetObject()->GetScene()) scene->Destroy(registered->GetObject());
}

template <class T>
void ManagerSingleton<T>::OnApplicationQuit() {
  if (!instance) return;
  T* registered = instance;
  registered->Dispose();
  instance = nullptr;
  if (engine::Scene* scene = registered->GetObject()->GetScene()) scene->Destroy(registered->GetObject());
}
