#include "front/GameBoot.h"

#include <algorithm>
#include <vector>

#include "battle/BattleComponents.h"
#include "battle/Hero.h"
#include "battle/HeroComponents.h"
#include "data/DataComponents.h"
#include "data/Item.h"
#include "engine/Resources.h"
#include "engine/SceneLoader.h"
#include "framework/Config.h"
#include "framework/FrameworkComponents.h"
#include "framework/ServiceSettings.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "front/FrontComponents.h"
#include "progression/ProgressionComponents.h"
#include "shop/ShopComponents.h"

namespace {

void RegisterAllComponents() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterFrameworkComponents();
  RegisterDataComponents();
  RegisterBattleComponents();
  RegisterHeroComponents();
  RegisterProgressionComponents();
  RegisterShopComponents();
  RegisterFrontComponents();
}

}  // namespace

std::string DefaultAssetDir() { return ORVALITH_ASSET_DIR; }

bool BootGame(engine::Scene& scene, const std::string& assetDir, std::string* error) {
  RegisterAllComponents();
  // Templates made in code go into the resources on every boot: a test may have emptied them.
  AddBattleTemplates();
  Item::AddTemplates();
  Hero::AddTemplates();
  const std::string folder = platform::JoinPath(assetDir, "scenes");
  std::vector<std::string> names, files;
  const int listed = platform::ListFolder(folder, names);
  for (const std::string& name : names)
    if (platform::ExtensionOf(name) == ".json") files.push_back(platform::JoinPath(folder, name));
  if (listed < 0 || files.empty()) {
    if (error) *error = assetDir + "/scenes: no scene files";
    return false;
  }
  // The server layer's settings, read by Config at its first use.
  if (std::string settings, readError;
      platform::ReadWholeFile(platform::JoinPath(assetDir, "SettingData.json"), settings, readError))
    engine::Resources::Get().AddText("SettingData", std::move(settings));
  Config::Reset();
  std::sort(files.begin(), files.end());
  // The managers read their service identifiers when the first scene file makes them.
  if (!ServiceSettings::Get().Load(platform::JoinPath(assetDir, ServiceSettings::FileName), error)) return false;
  for (const auto& f : files)
    if (!engine::SceneLoader::LoadFile(f, scene, error)) return false;
  return true;
}
