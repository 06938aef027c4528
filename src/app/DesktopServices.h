#pragma once
#include <string>

#include "backend/desktop/LocalGameService.h"
#include "backend/desktop/TestAds.h"
#include "backend/desktop/TestStore.h"

namespace platform {
class FileSystem;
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
  /// Each set to 1 plays a failure a phone meets, as the services' test modes do: no video is
  /// ever ready; the ads service, or the store, fails to start; sign-in fails.
  static constexpr const char* AdsNotReadyVariable = "ORVALITH_ADS_NOT_READY";
  static constexpr const char* AdsFailStartVariable = "ORVALITH_ADS_FAIL_START";
  static constexpr const char* StoreFailStartVariable = "ORVALITH_STORE_FAIL_START";
  static constexpr const char* SignInFailsVariable = "ORVALITH_SIGN_IN_FAILS";

  /// The failures the services are set to play.
  struct Settings {
    bool adsNotReady = false;
    bool adsFailStart = false;
    bool storeFailStart = false;
    bool signInFails = false;
  };

  /// `folder` keeps the store's unfinished purchases and the game service's records beside
  /// the save ("" keeps them in memory), in `files` (the operating system's when null; the
  /// page's storage in the browser).
  DesktopServices(const std::string& assetDir, const platform::SystemService& system, const std::string& folder,
                  std::string userName, Settings settings, platform::FileSystem* files = nullptr);
  /// The services with no failure set.
  DesktopServices(const std::string& assetDir, const platform::SystemService& system, const std::string& folder,
                  std::string userName);

  /// Makes these the platform's store, videos and game service.
  void Install(platform::Services& services);

  /// The achievements and leaderboards of the settings' id table, titled in `language`.
  static backend::LocalGameService::Catalogue ReadCatalogue(platform::SystemLanguage language);
  /// The name the system user logs in with; "Player" when there is none.
  static std::string SystemUserName();
  /// The failures the environment asks for (the variables above).
  static Settings SettingsFromEnvironment();

  backend::TestStore store;
  backend::TestAds ads;
  backend::LocalGameService gameService;
};

}  // namespace app
