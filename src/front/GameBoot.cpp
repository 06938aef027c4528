#include "front/GameBoot.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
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
  namespace fs = std::filesystem;
  std::vector<fs::path> files;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(fs::path(assetDir) / "scenes", ec))
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  if (ec || files.empty()) {
    if (error) *error = assetDir + "/scenes: no scene files";
    return false;
  }
  // The server layer's settings, read by Config at its first use.
  if (std::ifstream settings(fs::path(assetDir) / "SettingData.json", std::ios::binary); settings)
    engine::Resources::Get().AddText("SettingData", std::string(std::istreambuf_iterator<char>(settings), {}));
  Config::Reset();
  std::sort(files.begin(), files.end());
  // The managers read their service identifiers when the first scene file makes them.
  if (!ServiceSettings::Get().Load((fs::path(assetDir) / ServiceSettings::FileName).string(), error)) return false;
  for (const auto& f : files)
    if (!engine::SceneLoader::LoadFile(f.string(), scene, error)) return false;
  return true;
}
