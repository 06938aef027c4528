#include "framework/AssetPackManager.h"

#include <algorithm>
#include <cctype>

#include "engine/EngineInfo.h"
#include "engine/Time.h"
#include "framework/Config.h"
#include "framework/NetError.h"
#include "framework/NetManager.h"
#include "framework/SoundManager.h"
#include "platform/DownloadCache.h"
#include "platform/HttpClient.h"
#include "platform/Services.h"

namespace {

std::string Lower(std::string text) {
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which a
  // plain char can hold for non-ASCII bytes.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

}  // namespace

void AssetPackManager::Init() {
  core::Log(std::string("AssetPackManager.Init():: engine version=") + engine::EngineVersion +
            ", platform=" + engine::PlatformName());
  ManagerSingleton::Init();
}

void AssetPackManager::Dispose() {
  core::Log("AssetPackManager.Dispose():: Unload all asset packages");
  UnloadLobbyAssetPack();
  UnloadAssetPack();
}

// Joins the parts as they come: baseUrl must already end in a slash and the name must already be
// lower case. For example "host/", "lobby" and 3 give "host/android/lobby/lobby_3.zip".
std::string AssetPackManager::AssetAddress(const std::string& baseUrl, const std::string& name, int version) {
  return baseUrl + "android/" + name + "/" + name + "_" + std::to_string(version) + PackageExtension;
}

void AssetPackManager::LoadAssetPack(AssetType type, std::string assetName, int version, ProgressCallback OnProgress,
                                     CompleteCallback OnComplete) {
  assetType = type;
  // The old package goes before the new one is requested, so asset look-ups in this place return
  // nullptr while the download runs, and still do if it fails.
  if (type == AssetType::Lobby) UnloadLobbyAssetPack();
  else if (type == AssetType::Slot) UnloadAssetPack();
  // Lower-casing comes before the address is built, so "Lobby" and "lobby" share one URL and
  // therefore one cache entry.
  assetName = Lower(std::move(assetName));
  const std::string& baseUrl = Config::ASSET_URL();
  const std::string url = AssetAddress(baseUrl, assetName, version);
  if (NetManager* net = NetManager::Instance()) net->SetRetryCount(net->RetryCount() + 1);
  core::Log("AssetPackManager.LoadAssetPack():: url=" + url + ", version=" + std::to_string(version));
  // Without an asset address there is nothing to ask for: no cache look-up, no request.
  if (baseUrl.empty()) {
    Fail("no asset address is set");
    return;
  }
  StartRoutine(Download(type, url, CacheVersion, std::move(OnProgress), std::move(OnComplete)), "Download");
}

engine::Routine AssetPackManager::Download(AssetType type, std::string url, int version, ProgressCallback OnProgress,
                                           CompleteCallback OnComplete) {
  const platform::Services& services = platform::GetServices();
  platform::DownloadCache* cache = services.downloadCache;
  while (cache && !cache->IsReady()) co_await engine::WaitForFrames{1};

  std::string bytes;
  bool fromCache = false;
  if (cache)
    if (auto kept = cache->Read(url, version, maxPackageBytes)) {
      bytes = std::move(*kept);
      fromCache = true;
    }
  std::unique_ptr<engine::AssetBundle> bundle;
  for (;;) {
    if (!fromCache) {
      if (!services.http) {
        Fail("There is no network on this platform");
        co_return;
      }
      platform::HttpTransferGuard www(services.http->Start(platform::HttpRequest::Get(url, maxPackageBytes)));
      size_t received = 0;
      double delay = 0;
      while (!www->IsDone() && delay < TIMEOUT) {
        if (OnProgress) OnProgress(www->Progress());
        co_await engine::WaitForFrames{1};
        if (www->BytesReceived() > received) {
          received = www->BytesReceived();
          delay = 0;
        }
        delay += engine::Time::unscaledDeltaTime();
      }
      if (!www->IsDone()) {
        // Given up; the guard drops the request.
        core::LogError("AssetPackManager.Download():: client side timed out.(timeout=" + std::to_string(static_cast<int>(TIMEOUT)) +
                       ", received=" + std::to_string(received) + ", url=" + url + ")");
        ResponseError(1, "ASSETBUNDLE:" + NetError::GetErrorCode("Requesting client timed out"));
        co_return;
      }
      const std::string error = www->Error();
      if (!error.empty()) {
        core::LogError("AssetPackManager.Download():: " + error + " (url=" + url + ")");
        ResponseError(1, "ASSETBUNDLE:" + NetError::GetErrorCode(error));
        co_return;
      }
      if (www->Progress() != 1.0f) {
        ResponseError(1, std::string("ASSETBUNDLE:") + NetError::ERR_NET_FAILED);
        co_return;
      }
      bytes = www->TakeBody();  // a package can be tens of megabytes: moved, not copied
    }
    core::Log("AssetPackManager.Download():: progress=1 (url=" + url + (fromCache ? ", from the cache)" : ")"));
    std::string failure;
    auto opening = engine::AssetBundle::BeginOpen(url, bytes, maxPackageBytes, maxPackageEntries);
    while (!opening->Step(sliceBytes, sliceEntries)) co_await engine::WaitForFrames{1};
    bundle = opening->Take(&failure);
    if (bundle) break;
    if (!fromCache) {
      Fail(failure);
      co_return;
    }
    // A damaged cache file is dropped and the package fetched again.
    core::LogWarning("AssetPackManager.Download():: the cached package is unreadable (" + failure + "); downloading it again");
    cache->Remove(url, version);
    fromCache = false;
  }
  // Kept only once it has proved readable, so the cache never holds a damaged package.
  if (!fromCache && cache) cache->Store(url, version, bytes);
  (type == AssetType::Lobby ? lobbyAssetPack : slotAssetPack) = std::move(bundle);
  if (OnProgress) OnProgress(1.0f);
  if (OnComplete) OnComplete();
}

void AssetPackManager::Fail(const std::string& why) {
  core::LogError("AssetPackManager.Download():: " + why);
  ResponseError(1, "ASSETBUNDLE:" + NetError::GetErrorCode(why));
}

// Takes the owning pointer by reference, so the reset at the end empties the member itself and a
// second call returns at once. Registered() is used for the sound manager because Instance() could
// create one merely to release clips.
void AssetPackManager::Unload(std::unique_ptr<engine::AssetBundle>& pack, const char* which) {
  if (!pack) return;
  core::Log(std::string("AssetPackManager.Unload():: Unload the ") + which + " package " + pack->Name());
  // Sounds taken from the package stop and are forgotten before they go.
  if (SoundManager* sound = SoundManager::Registered())
    for (const engine::AudioClip* clip : pack->LoadedClips()) sound->ReleaseClip(clip);
  pack->Unload();
  pack.reset();
}

void AssetPackManager::UnloadAssetPack() { Unload(slotAssetPack, "slot"); }
void AssetPackManager::UnloadLobbyAssetPack() { Unload(lobbyAssetPack, "lobby"); }
void AssetPackManager::UnloadAllAssetPack() {
  UnloadLobbyAssetPack();
  UnloadAssetPack();
}

void AssetPackManager::SetPath(const std::string& name) { path = localAssetPath + name + "/"; }

std::string AssetPackManager::Capitalize(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  // Text that is empty or all whitespace leaves here; otherwise substr would throw on npos, and
  // out[0] below relies on at least one character.
  if (first == std::string::npos) return {};
  // The length runs from the first to the last non-blank character: " hELLO wORLD " has them at 1
  // and 11, so 11 characters are kept and the result is "Hello world".
  std::string out = Lower(text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1));
  out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
  return out;
}

void AssetPackManager::ResponseError(int errorCode, const std::string& errorMessage) {
  core::LogError("AssetPackManager.ResponseError():: " + errorMessage + " (code=" + std::to_string(errorCode) + ")");
}
