#include "framework/FrameworkComponents.h"

#include <string>

#include "engine/ComponentRegistry.h"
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

void RegisterFrameworkComponents() {
  auto& registry = engine::ComponentRegistry::Get();
  registry.Register<ApplicationManager>("ApplicationManager", [](ApplicationManager& m, engine::SceneSettings& j) {
    m.isDontDestroy = j.Value("isDontDestroy", true);
  });
  registry.Register<GameManager>("GameManager", [](GameManager& m, engine::SceneSettings& j) {
    m.isDontDestroy = j.Value("isDontDestroy", true);
  });
  registry.Register<SoundManager>("SoundManager", [](SoundManager& m, engine::SceneSettings& j) {
    m.isDontDestroy = j.Value("isDontDestroy", true);
    m.isDebugLog = j.Value("isDebugLog", false);
  });
  registry.Register<GUIManager>("GUIManager", [](GUIManager& m, engine::SceneSettings& j) {
    m.isDontDestroy = j.Value("isDontDestroy", true);
    m.canvasPath = j.Value("canvas", m.canvasPath);
    if (j.Find("layers")) {
      const std::vector<std::string> layers = j.Strings("layers", {});
      if (layers.size() != GUIManager::LayerCount) return j.Fail("'layers' must list the six layer paths");
      for (int i = 0; i < GUIManager::LayerCount; ++i) m.layerPaths[i] = layers[i];
    }
  });
  registry.Register<PopupManager>("PopupManager", [](PopupManager& m, engine::SceneSettings& j) {
    m.isDontDestroy = j.Value("isDontDestroy", true);
  });
  registry.Register<NetManager>("NetManager", [](NetManager& m, engine::SceneSettings& j) {
    m.isDontDestroy = j.Value("isDontDestroy", true);
  });
  registry.Register<AssetPackManager>("AssetPackManager", [](AssetPackManager& m, engine::SceneSettings& j) {
    m.isDontDestroy = j.Value("isDontDestroy", true);
    m.maxPackageBytes = j.Value("maxPackageBytes", m.maxPackageBytes);
  });
  registry.Register<UIFadeInOut>("UIFadeInOut");
  registry.Register<SaveMonitor>("SaveMonitor");
  // Every popup's close button binds to this kind, which finds any popup on its object.
  registry.Register<Popup>("Popup").Method<&Popup::OnClickCloseButton>("OnClickCloseButton");
}
