#pragma once
#include <string>

#include "backend/desktop/LocalGameService.h"
#include "backend/desktop/TestAds.h"
#include "backend/desktop/TestStore.h"

namespace platform {
struct Services;
class SystemService;
}  // namespace platform

namespace app {

/// The desktop's stand-ins for the phone's store, videos and game service, set up from the
/// service settings of the asset folder. They must outlive the scene they draw in.
class DesktopServices {
 public:
  /// The file of the services' screen templates, in the asset folder.
  static constexpr const char* TemplateFile = "desktop/screens.json";
  /// Set to 1, no video is ever ready.
  static constexpr const char* AdsNotReadyVariable = "ORVALITH_ADS_NOT_READY";

  /// `folder` keeps the store's unfinished purchases and the game service's records beside
  /// the save ("" keeps them in memory).
  DesktopServices(const std::string& assetDir, const platform::SystemService& system, const std::string& folder,
                  std::string userName, bool adsNotReady);

  /// Makes these the platform's store, videos and game service.
  void Install(platform::Services& services);

  /// The achievements and leaderboards of the settings' id table, titled in `language`.
  static backend::LocalGameService::Catalogue ReadCatalogue(platform::SystemLanguage language);
  /// The name the system user logs in with; "Player" when there is none.
  static std::string SystemUserName();
  /// Whether the environment asks for videos that are never ready.
  static bool AdsNotReadyFromEnvironment();

  backend::TestStore store;
  backend::TestAds ads;
  backend::LocalGameService gameService;
};

}  // namespace app
