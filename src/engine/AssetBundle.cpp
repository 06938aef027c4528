#include "engine/AssetBundle.h"

#ifndef ORVALITH_NO_ASSET_PACKAGES
#include <zip.h>
#endif

#include <algorithm>
#include <cstdint>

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
  // The name is cut at the first dot, so "Sounds/Button.down.wav" gives "Button".
  const size_t dot = file.find('.');
  return dot == std::string::npos ? file : file.substr(0, dot);
}

std::string Damaged(const std::string& why) { return "Package data damaged: " + why; }

// The little-endian number of `size` bytes at `at`.
uint64_t ReadLe(std::string_view bytes, size_t at, int size) {
  uint64_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<size_t>(i)]);
  return value;
}

}  // namespace

int64_t AssetBundle::DeclaredEntryCount(std::string_view bytes) {
  // The end of central directory record: 22 bytes and a comment of at most 65,535, at the end.
  constexpr size_t EndSize = 22, Zip64LocatorSize = 20, Zip64EndSize = 56;
  if (bytes.size() < EndSize) return -1;
  const size_t lowest = bytes.size() > EndSize + 65535 ? bytes.size() - EndSize - 65535 : 0;
  for (size_t at = bytes.size() - EndSize + 1; at-- > lowest;) {
    if (bytes.compare(at, 4, "PK\x05\x06") != 0) continue;
    const uint64_t total = ReadLe(bytes, at + 10, 2);
    if (total != 0xFFFF) return static_cast<int64_t>(total);
    // A zip64 archive: the count is in the zip64 end record that the locator before it names.
    if (at < Zip64LocatorSize || bytes.compare(at - Zip64LocatorSize, 4, "PK\x06\x07") != 0) return static_cast<int64_t>(total);
    const uint64_t end64 = ReadLe(bytes, at - Zip64LocatorSize + 8, 8);
    if (bytes.size() < Zip64EndSize || end64 > bytes.size() - Zip64EndSize || bytes.compare(static_cast<size_t>(end64), 4, "PK\x06\x06") != 0) return -1;
    const uint64_t total64 = ReadLe(bytes, static_cast<size_t>(end64) + 32, 8);
    return total64 > static_cast<uint64_t>(INT64_MAX) ? INT64_MAX : static_cast<int64_t>(total64);
  }
  return -1;
}

std::unique_ptr<AssetBundle::Opening> AssetBundle::BeginOpen(std::string name, std::string_view bytes, size_t maxUnpackedBytes,
                                                             size_t maxEntries) {
  std::unique_ptr<Opening> opening(new Opening());
  opening->maxUnpackedBytes = maxUnpackedBytes;
  // The count is checked before the archive's directory is read: reading it is the cost.
  const int64_t declaredCount = DeclaredEntryCount(bytes);
  if (declaredCount > static_cast<int64_t>(maxEntries)) {
    core::LogError("AssetBundle.Open():: " + name + " declares " + std::to_string(declaredCount) + " entries; a package holds at most " +
                   std::to_string(maxEntries));
    opening->Fail(Damaged("more entries than a package may hold"));
    return opening;
  }
#ifdef ORVALITH_NO_ASSET_PACKAGES
  // A build without a zip reader (WebAssembly: there is no libzip for it) opens no package; the
  // asset pack manager reports it as a data error (ERR_DATA_ERROR), and the game plays on its
  // built-in assets. Nothing downloads a package there anyway: no address is configured.
  (void)maxUnpackedBytes;
  opening->Fail("Package data cannot be read: this build has no zip reader");
  return opening;
#else
  zip_error_t zipError;
  zip_error_init(&zipError);
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &zipError);
  if (!source) {
    opening->Fail(Damaged(ZipErrorText(&zipError)));
    zip_error_fini(&zipError);
    return opening;
  }
  zip_t* archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &zipError);
  if (!archive) {
    opening->Fail(Damaged(ZipErrorText(&zipError)));
    zip_source_free(source);
    zip_error_fini(&zipError);
    return opening;
  }
  zip_error_fini(&zipError);
  opening->archive = archive;
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  if (count < 0 || static_cast<uint64_t>(count) > maxEntries) {
    opening->Fail(Damaged("more entries than a package may hold"));
    return opening;
  }
  opening->count = static_cast<size_t>(count);
  opening->bundle.reset(new AssetBundle());
  static uint32_t lastId = 0;
  opening->bundle->id = ++lastId;
  opening->bundle->name = std::move(name);
  return opening;
#endif
}

std::unique_ptr<AssetBundle> AssetBundle::Open(std::string name, std::string_view bytes, size_t maxUnpackedBytes,
                                               std::string* error, size_t maxEntries) {
  auto opening = BeginOpen(std::move(name), bytes, maxUnpackedBytes, maxEntries);
  while (!opening->Step(static_cast<size_t>(-1), static_cast<size_t>(-1))) {}
  return opening->Take(error);
}

AssetBundle::Opening::~Opening() {
#ifndef ORVALITH_NO_ASSET_PACKAGES
  if (file) zip_fclose(static_cast<zip_file_t*>(file));
  if (archive) zip_discard(static_cast<zip_t*>(archive));
#endif
}

bool AssetBundle::Opening::Fail(std::string why) {
#ifndef ORVALITH_NO_ASSET_PACKAGES
  if (file) zip_fclose(static_cast<zip_file_t*>(file));
  if (archive) zip_discard(static_cast<zip_t*>(archive));
#endif
  file = nullptr;
  archive = nullptr;
  bundle.reset();
  failure = std::move(why);
  done = true;
  return true;
}

std::string AssetBundle::Opening::TooLarge() const {
  return "Package data unpacks past the limit of " + std::to_string(maxUnpackedBytes) + " bytes";
}

std::unique_ptr<AssetBundle> AssetBundle::Opening::Take(std::string* error) {
  if (!done) {
    if (error) *error = "Package data is still being unpacked";
    return nullptr;
  }
  if (!bundle && error) *error = failure;
  return std::move(bundle);
}

bool AssetBundle::Opening::Step(size_t sliceBytes, size_t sliceEntries) {
  if (done) return true;
#ifdef ORVALITH_NO_ASSET_PACKAGES
  (void)sliceBytes, (void)sliceEntries;
  return true;
#else
  zip_t* zip = static_cast<zip_t*>(archive);
  // The sizes the archive declares are checked before anything is unpacked...
  for (; !checked && sliceEntries > 0; --sliceEntries) {
    if (next == count) {
      checked = true;
      next = 0;
      break;
    }
    zip_stat_t stat;
    if (zip_stat_index(zip, static_cast<zip_uint64_t>(next), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
      return Fail(Damaged(zip_strerror(zip)));
    if (stat.size > maxUnpackedBytes - declared) return Fail(TooLarge());
    declared += static_cast<size_t>(stat.size);
    ++next;
  }
  // ...and the bytes actually unpacked are counted against the same limit.
  size_t budget = sliceBytes;
  while (checked && (file || (sliceEntries > 0 && next < count)) && budget > 0) {
    if (!file) --sliceEntries;
    if (!StepEntry(budget)) return true;
  }
  if (checked && !file && next == count) {
    zip_discard(zip);
    archive = nullptr;
    done = true;
  }
  return done;
#endif
}

// Opens the next entry, or goes on reading the open one, within `budget` bytes; false once the
// opening failed.
bool AssetBundle::Opening::StepEntry(size_t& budget) {
#ifdef ORVALITH_NO_ASSET_PACKAGES
  (void)budget;
  return false;
#else
  zip_t* zip = static_cast<zip_t*>(archive);
  if (!file) {
    const zip_uint64_t index = static_cast<zip_uint64_t>(next++);
    const char* name = zip_get_name(zip, index, 0);
    if (!name) return !Fail(Damaged(zip_strerror(zip)));
    entryName = name;
    if (entryName.empty() || entryName.back() == '/') return true;  // a folder
    file = zip_fopen_index(zip, index, 0);
    if (!file) return !Fail(Damaged(entryName + ": " + zip_strerror(zip)));
    content.clear();
  }
  zip_file_t* open = static_cast<zip_file_t*>(file);
  char buffer[65536];
  while (budget > 0) {
    const zip_int64_t got = zip_fread(open, buffer, sizeof buffer);
    if (got < 0) return !Fail(Damaged(entryName + ": " + zip_file_strerror(open)));
    if (got == 0) {
      zip_fclose(open);
      file = nullptr;
      bundle->stems.emplace(Stem(entryName), entryName);
      bundle->entries.emplace(entryName, std::move(content));
      content = std::string();
      return true;
    }
    if (static_cast<size_t>(got) > maxUnpackedBytes - bundle->unpackedBytes)
      return !Fail(TooLarge());
    content.append(buffer, static_cast<size_t>(got));
    bundle->unpackedBytes += static_cast<size_t>(got);
    budget -= std::min(budget, static_cast<size_t>(got));
  }
  return true;
#endif
}

AssetBundle::~AssetBundle() { Unload(); }

// An exact entry name comes first, followed by entries whose stem matches. The inequality test
// stops an entry without folder or extension, such as "Button", from being listed twice. The
// pointers refer to strings inside the maps and hold until Unload.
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
  // The lookup cannot miss, because Open fills stems and entries together.
  return names.empty() ? nullptr : &entries.find(*names.front())->second;
}

// All candidates are checked in the cache before any is decoded. Asking for the sound "Button"
// with "Pictures/Button.png" and "Sounds/Button.wav" present may fail on the picture first, then
// caches the sound under its full entry name; the next request finds it without retrying the
// picture. Failures are not cached, so an unreadable asset is decoded and logged again on each
// request, with the reason from the last candidate tried.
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
    // For bundle 3 this gives "package3/Sounds/Button.wav".
    const std::string key = "package" + std::to_string(id) + "/" + *entry;
    if (decode(*asset, Stem(*entry), key, entries.find(*entry)->second, error)) return made.emplace(*entry, std::move(asset)).first->second.get();
  }
  core::LogError("AssetBundle.Load():: " + std::string(assetName) + " of " + name + " is not a " + kind + ": " + error);
  return nullptr;
}

// The device is looked up on each call, so a request that failed without one can succeed later.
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
    // The same key is handed to Release when the package is unloaded.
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

// The backends are told before the maps are cleared, since they need the keys stored in the
// assets. A second call, such as the destructor's after an explicit unload, finds the maps empty
// and does nothing more.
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
