#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/AssetBundle.h"
#include "framework/ManagerSingleton.h"

/// Downloads versioned asset packages (zip archives) from the asset server, keeps them in the
/// platform's download cache and hands out their assets by name. Holds two packages: the
/// lobby package and the slot package. Idle while the asset address (Config::ASSET_URL) is
/// empty: nothing is downloaded, and the cache is not touched.
class AssetPackManager : public ManagerSingleton<AssetPackManager> {
 public:
  ENGINE_NAMED_COMPONENT(AssetPackManager)

  enum class AssetType { Lobby = 0, Slot = 1 };
  using ProgressCallback = std::function<void(float fraction)>;
  using CompleteCallback = std::function<void()>;

  static constexpr const char* soundPath = "Sounds/";
  /// The file extension of this engine's packages.
  static constexpr const char* PackageExtension = ".zip";
  /// The cache version every package is kept under (the requested version is in the address).
  static constexpr int CacheVersion = 1;
  /// Seconds of frame time a download may go without receiving a byte before it is given up,
  /// as a server request's attempt is. A download that keeps coming has no deadline.
  static constexpr float TIMEOUT = 15.0f;

  void Init() override;
  void Dispose() override;

  /// Downloads a package into the lobby or slot place (unloading what was there first):
  /// `OnProgress` hears the progress from 0 to 1, `OnComplete` the success. A failure is only
  /// logged, as "ASSETBUNDLE:" and an error code; a download stalled for TIMEOUT seconds fails
  /// as "ASSETBUNDLE:ERR_CLIENT_TIMEDOUT".
  void LoadAssetPack(AssetType type, std::string assetName, int version, ProgressCallback OnProgress,
                     CompleteCallback OnComplete);
  /// For Lobby whether the lobby package is loaded; for any other value the slot package.
  bool IsLoadingComplete(AssetType type) const { return (type == AssetType::Lobby ? lobbyAssetPack : slotAssetPack) != nullptr; }

  /// The asset of the slot package as a T (engine::AudioClip, engine::Texture, or std::string
  /// for its bytes), or nullptr. `subPath` is not used.
  template <class T>
  const T* GetAsset(std::string_view assetName, std::string_view subPath = {}) {
    (void)subPath;
    return slotAssetPack ? slotAssetPack->LoadAsset<T>(assetName) : nullptr;
  }
  /// The same from the lobby package.
  template <class T>
  const T* GetLobbyAsset(std::string_view assetName, std::string_view subPath = {}) {
    (void)subPath;
    return lobbyAssetPack ? lobbyAssetPack->LoadAsset<T>(assetName) : nullptr;
  }
  /// A sound of the slot package by its name cut at the first period ("Button.mp3" asks for
  /// "Button").
  template <class T>
  const T* GetSoundAsset(std::string_view assetName) {
    return GetAsset<T>(assetName.substr(0, assetName.find('.')));
  }
  template <class T>
  const T* GetTextureAsset(std::string_view assetName) {
    return GetAsset<T>(assetName);
  }

  void UnloadAssetPack();
  void UnloadLobbyAssetPack();
  void UnloadAllAssetPack();

  /// path := localAssetPath + name + "/".
  void SetPath(const std::string& name);
  const std::string& Path() const { return path; }
  /// The first character in upper case, the rest in lower case, trimmed.
  static std::string Capitalize(const std::string& text);
  /// Logs the message.
  void ResponseError(int errorCode, const std::string& errorMessage);

  /// The package's address: "{0}android/{1}/{2}_{3}" and the extension, with the base
  /// address, the name twice (lower case, as given) and the version.
  static std::string AssetAddress(const std::string& baseUrl, const std::string& name, int version);

  const engine::AssetBundle* LobbyAssetPack() const { return lobbyAssetPack.get(); }
  const engine::AssetBundle* SlotAssetPack() const { return slotAssetPack.get(); }

  /// A fixed local folder of the project's packages; only SetPath uses it.
  std::string localAssetPath = "AssetPacks/";
  /// The largest package downloaded, read from the cache or unpacked: larger ones are refused.
  size_t maxPackageBytes = size_t{64} << 20;
  /// The most entries a package may have: one that declares more is refused unread.
  size_t maxPackageEntries = engine::AssetBundle::DefaultMaxEntries;
  /// What one frame unpacks of a package at most: a package is opened over as many frames as
  /// it takes, so no frame waits for a whole one.
  size_t sliceBytes = size_t{2} << 20;
  size_t sliceEntries = 512;

 private:
  engine::Routine Download(AssetType type, std::string url, int version, ProgressCallback OnProgress,
                           CompleteCallback OnComplete);
  void Unload(std::unique_ptr<engine::AssetBundle>& pack, const char* which);
  void Fail(const std::string& why);

  std::string path;
  AssetType assetType = AssetType::Lobby;
  std::unique_ptr<engine::AssetBundle> lobbyAssetPack;
  std::unique_ptr<engine::AssetBundle> slotAssetPack;
};
