#include "app/DesktopServices.h"

#if !defined(__wasi__)
#include <pwd.h>
#include <unistd.h>
#endif

#include <cstdlib>
#include <string_view>

#include "core/Log.h"
#include "framework/ServiceSettings.h"
#include "platform/Services.h"
#include "platform/SystemService.h"
#include "progression/GameServiceIds.h"

namespace app {
namespace {

// The settings must be read before the game service's catalogue is made from them.
backend::LocalGameService::Catalogue LoadCatalogue(const std::string& assetDir, platform::SystemLanguage language) {
  std::string error;
  // A failed load is logged and the start goes on, so the catalogue is then read from whatever the
  // settings hold.
  if (!ServiceSettings::Get().Load(assetDir + "/" + ServiceSettings::FileName, &error))
    core::LogError("DesktopServices():: " + error);
  ReloadGameServiceIds();
  return DesktopServices::ReadCatalogue(language);
}

}  // namespace

DesktopServices::DesktopServices(const std::string& assetDir, const platform::SystemService& system,
                                 const std::string& folder, std::string userName, Settings settings,
                                 platform::FileSystem* files)
    : store(assetDir + "/" + TemplateFile, system.Language(), folder, files),
      ads(assetDir + "/" + TemplateFile, system.Language(), {settings.adsNotReady, settings.adsFailStart}),
      gameService(assetDir + "/" + TemplateFile, system.Language(), std::move(userName), folder,
                  LoadCatalogue(assetDir, system.Language()), &system, files) {
  store.SetFailStartUp(settings.storeFailStart);
  gameService.SetFailSignIn(settings.signInFails);
}

DesktopServices::DesktopServices(const std::string& assetDir, const platform::SystemService& system,
                                 const std::string& folder, std::string userName)
    : DesktopServices(assetDir, system, folder, std::move(userName), Settings{}) {}

// The services keep bare addresses of this object's members, so it must stay in place until they
// are cleared.
void DesktopServices::Install(platform::Services& services) {
  services.store = &store;
  services.ads = &ads;
  services.gameService = &gameService;
}

backend::LocalGameService::Catalogue DesktopServices::ReadCatalogue(platform::SystemLanguage language) {
  const nlohmann::json& titles = ServiceSettings::Get().Section("LocalGameService").value("titles", nlohmann::json::object());
  // Each title is an array with English first and Korean second; any language but Korean uses the
  // first.
  const size_t column = language == platform::SystemLanguage::Korean ? 1 : 0;
  backend::LocalGameService::Catalogue catalogue;
  for (const auto& [name, id] : PlatformIds().Entries()) {
    if (id->empty()) continue;
    // The entry's own name stands in when the title is missing, too short an array or not a
    // string.
    std::string title(name);
    auto it = titles.find(name);
    if (it != titles.end() && it->is_array() && it->size() > column && (*it)[column].is_string())
      title = (*it)[column].get<std::string>();
    // The prefix is 12 characters long; a name without it, even a shorter one, counts as a
    // leaderboard.
    auto& list = name.substr(0, 12) == "achievement_" ? catalogue.achievements : catalogue.leaderboards;
    list.push_back({*id, title});
  }
  return catalogue;
}

std::string DesktopServices::SystemUserName() {
  for (const char* variable : {"USER", "USERNAME", "LOGNAME"})
    if (const char* value = std::getenv(variable); value && *value) return value;
#if !defined(__wasi__)  // WASI has no user accounts
  if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_name && *entry->pw_name) return entry->pw_name;
#endif
  return "Player";
}

DesktopServices::Settings DesktopServices::SettingsFromEnvironment() {
  auto set = [](const char* variable) {
    const char* value = std::getenv(variable);
    return value && std::string_view(value) == "1";
  };
  Settings settings;
  settings.adsNotReady = set(AdsNotReadyVariable);
  settings.adsFailStart = set(AdsFailStartVariable);
  settings.storeFailStart = set(StoreFailStartVariable);
  settings.signInFails = set(SignInFailsVariable);
  return settings;
}

}  // namespace app
