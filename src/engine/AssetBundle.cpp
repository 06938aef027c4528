#include "engine/AssetBundle.h"

#ifndef ORVALITH_NO_ASSET_PACKAGES
#include <zip.h>
#endif

#include "core/Log.h"
#include "engine/AudioDevice.h"
#include "engine/Scene.h"

namespace engine {
namespace {

#ifndef ORVALITH_NO_ASSET_PACKAGES
std::string ZipErrorText(zip_error_t* error) {
  const char* text = zip_error_strerror(error);
  return text ? text : "unknown error";
}
#endif

// "Sounds/Button.wav" -> "Button".
std::string Stem(const std::string& entryName) {
  const size_t slash = entryName.rfind('/');
  std::string file = slash == std::string::npos ? entryName : entryName.substr(slash + 1);
  const size_t dot = file.find('.');
  return dot == std::string::npos ? file : file.substr(0, dot);
}

#ifndef ORVALITH_NO_ASSET_PACKAGES
std::string Damaged(const std::string& why) { return "Package data damaged: " + why; }

// Closes an archive opened from memory (and with it its source).
struct ArchiveCloser {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct FileCloser {
  void operator()(zip_file_t* file) const { zip_fclose(file); }
};
#endif

}  // namespace

#ifdef ORVALITH_NO_ASSET_PACKAGES
// A build without a zip reader (WebAssembly: there is no libzip for it) opens no package; the
// asset pack manager reports it as a data error (ERR_DATA_ERROR), and the game plays
// on its built-in assets. Nothing downloads a package there anyway: no address is configured.
std::unique_ptr<AssetBundle> AssetBundle::Open(std::string, std::string_view, size_t, std::string* error) {
  if (error) *error = "Package data cannot be read: this build has no zip reader";
  return nullptr;
}
#else

std::unique_ptr<AssetBundle> AssetBundle::Open(std::string name, std::string_view bytes, size_t maxUnpackedBytes,
                                               std::string* error) {
  auto fail = [error](std::string why) {
    if (error) *error = std::move(why);
    return std::unique_ptr<AssetBundle>();
  };
  zip_error_t zipError;
  zip_error_init(&zipError);
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &zipError);
  if (!source) {
    std::string why = ZipErrorText(&zipError);
    zip_error_fini(&zipError);
    return fail(Damaged(why));
  }
  std::unique_ptr<zip_t, ArchiveCloser> archive(zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &zipError));
  if (!archive) {
    std::string why = ZipErrorText(&zipError);
    zip_source_free(source);
    zip_error_fini(&zipError);
    return fail(Damaged(why));
  }
  zip_error_fini(&zipError);

  const std::string tooLarge = "Package data unpacks past the limit of " + std::to_string(maxUnpackedBytes) + " bytes";
  const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
  // The sizes the archive declares are checked before anything is unpacked...
  size_t declared = 0;
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t stat;
    if (zip_stat_index(archive.get(), static_cast<zip_uint64_t>(i), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
      return fail(Damaged(zip_strerror(archive.get())));
    if (stat.size > maxUnpackedBytes - declared) return fail(tooLarge);
    declared += static_cast<size_t>(stat.size);
  }
  // ...and the bytes actually unpacked are counted against the same limit.
  std::unique_ptr<AssetBundle> bundle(new AssetBundle());
  static uint32_t lastId = 0;
  bundle->id = ++lastId;
  bundle->name = std::move(name);
  char buffer[65536];
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* entryName = zip_get_name(archive.get(), static_cast<zip_uint64_t>(i), 0);
    if (!entryName) return fail(Damaged(zip_strerror(archive.get())));
    const std::string entry = entryName;
    if (entry.empty() || entry.back() == '/') continue;  // a folder
    std::unique_ptr<zip_file_t, FileCloser> file(zip_fopen_index(archive.get(), static_cast<zip_uint64_t>(i), 0));
    if (!file) return fail(Damaged(entry + ": " + zip_strerror(archive.get())));
    std::string content;
    for (;;) {
      const zip_int64_t got = zip_fread(file.get(), buffer, sizeof buffer);
      if (got < 0) return fail(Damaged(entry + ": " + zip_file_strerror(file.get())));
      if (got == 0) break;
      if (static_cast<size_t>(got) > maxUnpackedBytes - bundle->unpackedBytes) return fail(tooLarge);
      content.append(buffer, static_cast<size_t>(got));
      bundle->unpackedBytes += static_cast<size_t>(got);
    }
    bundle->stems.emplace(Stem(entry), entry);
    bundle->entries.emplace(entry, std::move(content));
  }
  return bundle;
}
#endif

AssetBundle::~AssetBundle() { Unload(); }

std::vector<const std::string*> AssetBundle::Candidates(std::string_view assetName) const {
  std::vector<const std::string*> names;
  if (auto it = entries.find(assetName); it != entries.end()) names.push_back(&it->first);
  const auto [first, last] = stems.equal_range(assetName);
  for (auto it = first; it != last; ++it)
    if (it->second != assetName) names.push_back(&it->second);
  return names;
}

const std::string* AssetBundle::LoadBytes(std::string_view assetName) const {
  const auto names = Candidates(assetName);
  return names.empty() ? nullptr : &entries.find(*names.front())->second;
}

template <class Asset, class Decode>
const Asset* AssetBundle::LoadDecoded(std::string_view assetName, std::map<std::string, std::unique_ptr<Asset>, std::less<>>& made,
                                      const char* kind, Decode decode) {
  const auto names = Candidates(assetName);
  if (names.empty()) return nullptr;
  for (const std::string* entry : names)
    if (auto it = made.find(*entry); it != made.end()) return it->second.get();
  std::string error;
  for (const std::string* entry : names) {
    auto asset = std::make_unique<Asset>();
    const std::string key = "package" + std::to_string(id) + "/" + *entry;
    if (decode(*asset, Stem(*entry), key, entries.find(*entry)->second, error)) return made.emplace(*entry, std::move(asset)).first->second.get();
  }
  core::LogError("AssetBundle.Load():: " + std::string(assetName) + " of " + name + " is not a " + kind + ": " + error);
  return nullptr;
}

const AudioClip* AssetBundle::LoadAudioClip(std::string_view assetName) {
  Scene* scene = Scene::Current();
  AudioDevice* device = scene ? scene->GetAudioDevice() : nullptr;
  return LoadDecoded(assetName, clips, "sound", [device](AudioClip& clip, std::string stem, const std::string& key,
                                                          const std::string& bytes, std::string& error) {
    clip.name = std::move(stem);
    clip.source = key;
    if (device) return device->LoadClip(clip, bytes, &error);
    error = "there is no audio device";
    return false;
  });
}

const Texture* AssetBundle::LoadTexture(std::string_view assetName) {
  Scene* scene = Scene::Current();
  PictureDecoder* decoder = scene ? scene->GetPictureDecoder() : nullptr;
  return LoadDecoded(assetName, textures, "picture", [decoder](Texture& texture, std::string stem, const std::string& key,
                                                                const std::string& bytes, std::string& error) {
    texture.name = std::move(stem);
    texture.sprite = key;
    if (decoder) return decoder->Decode(key, bytes, texture.width, texture.height, &error);
    error = "there is no picture decoder";
    return false;
  });
}

std::vector<const AudioClip*> AssetBundle::LoadedClips() const {
  std::vector<const AudioClip*> out;
  for (const auto& [entry, clip] : clips) out.push_back(clip.get());
  return out;
}

void AssetBundle::Unload() {
  // The backend that decoded an asset may be gone by now; the scene's present one is asked.
  Scene* scene = Scene::Current();
  if (AudioDevice* device = scene ? scene->GetAudioDevice() : nullptr)
    for (const auto& [entry, clip] : clips) device->UnloadClip(*clip);
  if (PictureDecoder* decoder = scene ? scene->GetPictureDecoder() : nullptr)
    for (const auto& [entry, texture] : textures) decoder->Release(texture->sprite);
  clips.clear();
  textures.clear();
  entries.clear();
  stems.clear();
  unpackedBytes = 0;
}

}  // namespace engine
