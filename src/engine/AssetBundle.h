#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/PictureDecoder.h"

namespace engine {

/// A loaded asset package: a zip archive unpacked in memory. An asset is found by its entry's
/// full name ("Sounds/Button.wav") or by the entry's file name without folder and extension
/// ("Button"; of several such entries, the first of the kind asked for); entry names are only
/// ever looked up, never opened as files. Sounds and pictures are decoded at their first
/// request, through the scene's audio device and picture decoder, and kept until the package
/// is unloaded.
class AssetBundle {
 public:
  /// The most entries an archive may have by default; one with more is refused unread.
  static constexpr size_t DefaultMaxEntries = 10000;

  /// An archive being unpacked a slice at a time, so that a large package is opened over
  /// several frames rather than in one. Holds the archive's bytes by reference: they stay as
  /// they are until the opening is finished or dropped.
  class Opening {
   public:
    ~Opening();
    Opening(const Opening&) = delete;
    Opening& operator=(const Opening&) = delete;

    /// Goes on unpacking until about `sliceBytes` more bytes are unpacked or `sliceEntries`
    /// more entries are looked at, whichever comes first. True once finished, well or not.
    bool Step(size_t sliceBytes, size_t sliceEntries);
    bool IsDone() const { return done; }
    /// The package once finished, or nothing with the reason (taken once).
    std::unique_ptr<AssetBundle> Take(std::string* error);

   private:
    friend class AssetBundle;
    Opening() = default;
    bool Fail(std::string why);
    bool StepEntry(size_t& budget);
    std::string TooLarge() const;

    std::unique_ptr<AssetBundle> bundle;
    void* archive = nullptr;  // zip_t
    void* file = nullptr;     // zip_file_t of the entry being unpacked
    std::string entryName;
    std::string content;
    size_t maxUnpackedBytes = 0;
    // Unused in a build without a zip reader.
    [[maybe_unused]] size_t count = 0;
    [[maybe_unused]] size_t next = 0;
    [[maybe_unused]] size_t declared = 0;
    [[maybe_unused]] bool checked = false;  // the declared sizes were all looked at
    bool done = false;
    std::string failure;
  };

  /// Starts unpacking an archive: nothing is unpacked yet, and an archive that declares more
  /// than `maxEntries` entries, or is not a readable zip archive, is refused at once (the
  /// opening then reads as finished, with the reason). Refused too, while stepping, is one
  /// whose entries would unpack to more than `maxUnpackedBytes` together.
  static std::unique_ptr<Opening> BeginOpen(std::string name, std::string_view bytes, size_t maxUnpackedBytes,
                                            size_t maxEntries = DefaultMaxEntries);
  /// Unpacks an archive whole, at once: BeginOpen stepped to its end. A build without a zip
  /// reader (ORVALITH_NO_ASSET_PACKAGES, as in WebAssembly) opens none, with the reason.
  static std::unique_ptr<AssetBundle> Open(std::string name, std::string_view bytes, size_t maxUnpackedBytes,
                                           std::string* error, size_t maxEntries = DefaultMaxEntries);
  /// The entry count an archive's end record declares, read without unpacking anything; -1
  /// when it has none that can be read.
  static int64_t DeclaredEntryCount(std::string_view bytes);
  ~AssetBundle();
  AssetBundle(const AssetBundle&) = delete;
  AssetBundle& operator=(const AssetBundle&) = delete;

  const std::string& Name() const { return name; }
  size_t EntryCount() const { return entries.size(); }
  size_t UnpackedBytes() const { return unpackedBytes; }

  /// The bytes of an asset, or nullptr.
  const std::string* LoadBytes(std::string_view assetName) const;
  /// An asset decoded as a sound, or nullptr (with a log line when it is there but unreadable).
  const AudioClip* LoadAudioClip(std::string_view assetName);
  /// An asset decoded as a picture, or nullptr (with a log line when it is there but unreadable).
  const Texture* LoadTexture(std::string_view assetName);

  /// The asset as a T: AudioClip, Texture, or std::string for its bytes.
  template <class T>
  const T* LoadAsset(std::string_view assetName) {
    if constexpr (std::is_same_v<T, AudioClip>) return LoadAudioClip(assetName);
    else if constexpr (std::is_same_v<T, Texture>) return LoadTexture(assetName);
    else {
      static_assert(std::is_same_v<T, std::string>, "a package holds sounds, pictures and bytes");
      return LoadBytes(assetName);
    }
  }

  /// The sounds decoded so far (those that go away with the package).
  std::vector<const AudioClip*> LoadedClips() const;
  /// Frees every entry and every decoded asset, and their data in the backend.
  void Unload();

 private:
  AssetBundle() = default;
  /// The entries an asset name can mean, in the archive's order.
  std::vector<const std::string*> Candidates(std::string_view assetName) const;
  /// The first of those entries that `decode` makes an Asset of, kept in `made`.
  template <class Asset, class Decode>
  const Asset* LoadDecoded(std::string_view assetName, std::map<std::string, std::unique_ptr<Asset>, std::less<>>& made,
                           const char* kind, Decode decode);

  std::string name;
  uint32_t id = 0;
  size_t unpackedBytes = 0;
  std::map<std::string, std::string, std::less<>> entries;  // entry name -> bytes
  std::multimap<std::string, std::string, std::less<>> stems;  // file name without extension -> entry name
  std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips;
  std::map<std::string, std::unique_ptr<Texture>, std::less<>> textures;
};

}  // namespace engine
