#include "framework/FrameworkComponents.h"

#include <string>

#include "engine/ComponentRegistry.h"
#include "engine/SceneLoader.h"
#include "framework/ApplicationManager.h"
#include "framework/AssetPackManager.h"
#include "framework/GUIManager.h"
#include "framework/GameManager.h"
#include "framework/NetManager.h"
#include "framework/Popup.h"
#include "framework/PopupManager.h"
#include "framework/SaveMonitor.h"
#include "framework/SoundManager.h"
#include "framework/UIFadeInOut.h"
#include "framework/UIToast.h"

void RegisterFrameworkComponents() {
  auto& registry = engine::ComponentRegistry::Get();
  registry.Register<ApplicationManager>("ApplicationManager", [](ApplicationManager& m, const nlohmann::json& j) {
    m.isDontDestroy = j.value("isDontDestroy", true);
  });
  registry.Register<GameManager>("GameManager", [](GameManager& m, const nlohmann::json& j) {
    m.isDontDestroy = j.value("isDontDestroy", true);
  });
  registry.Register<SoundManager>("SoundManager", [](SoundManager& m, const nlohmann::json& j) {
    m.isDontDestroy = j.value("isDontDestroy", true);
    m.isDebugLog = j.value("isDebugLog", false);
  });
  registry.Register<GUIManager>("GUIManager", [](GUIManager& m, const nlohmann::json& j) {
    m.isDontDestroy = j.value("isDontDestroy", true);
    m.canvasPath = j.value("canvas", m.canvasPath);
    if (auto it = j.find("layers"); it != j.end()) {
      if (!it->is_array() || it->size() != GUIManager::LayerCount)
        throw engine::SceneDataError("'layers' must list the six layer paths");
      for (int i = 0; i < GUIManager::LayerCount; ++i) m.layerPaths[i] = (*it)[i].get<std::string>();
    }
  });
  registry.Register<PopupManager>("PopupManager", [](PopupManager& m, const nlohmann::json& j) {
    m.isDontDestroy = j.value("isDontDestroy", true);
  });
  registry.Register<NetManager>("NetManager", [](NetManager& m, const nlohmann::json& j) {
    m.isDontDestroy = j.value("isDontDestroy", true);
  });
  registry.Register<AssetPackManager>("AssetPackManager", [](AssetPackManager& m, const nlohmann::json& j) {
    m.isDontDestroy = j.value("isDontDestroy", true);
    m.maxPackageBytes = j.value("maxPackageBytes", m.maxPackageBytes);
  });
  registry.Register<UIFadeInOut>("UIFadeInOut");
  registry.Register<SaveMonitor>("SaveMonitor");
  registry.Register<UIToast>("UIToast");
  // Every popup's close button binds to this kind, which finds any popup on its object.
  registry.Register<Popup>("Popup").Method<&Popup::OnClickCloseButton>("OnClickCloseButton");
}
