/*
 * Downloads a picture and hands it on as a sprite key. Both routines start a transfer, wait a
 * frame at a time until it is done, and pass the result to Decode, which gives it to the current
 * scene's picture decoder. An empty key means failure: it has been logged, and the target keeps
 * what it had.
 */
#include "framework/AssetLoader.h"

#include "core/Log.h"
#include "engine/Image.h"
#include "engine/PictureDecoder.h"
#include "platform/HttpClient.h"
#include "platform/Services.h"

namespace {

std::shared_ptr<platform::HttpTransfer> StartDownload(const std::string& url) {
  core::Log("AssetLoader.LoadImage():: imageUrl=" + url);
  if (platform::HttpClient* http = platform::GetServices().http) return http->Start(platform::HttpRequest::Get(url));
  // A transfer already finished with an error lets callers use their usual wait and error path
  // without a network.
  auto none = std::make_shared<platform::HttpTransfer>();
  none->Finish("There is no network on this platform");
  return none;
}

// Decodes a finished download under a key of its own (the renderer keeps what it drew under a
// key); the key, or empty with the error logged.
std::string Decode(const platform::HttpTransfer& www, int& width, int& height) {
  std::string error = www.Error();
  engine::Scene* scene = engine::Scene::Current();
  engine::PictureDecoder* decoder = scene ? scene->GetPictureDecoder() : nullptr;
  if (error.empty() && !decoder) error = "there is no picture decoder";
  static unsigned lastKey = 0;
  // The counter moves on only after a successful decode: if download/1 succeeds and the next
  // picture fails, the one after it tries download/2 again.
  std::string key = "download/" + std::to_string(lastKey + 1);
  if (error.empty() && decoder->Decode(key, www.Body(), width, height, &error)) {
    ++lastKey;
    return key;
  }
  core::Log("AssetLoader.LoadImage():: Loading Error. message=" + error);
  return {};
}

}  // namespace

// The address is taken by value because the routine outlives the call that made it; a reference
// could dangle after the first wait.
engine::Routine AssetLoader::LoadImageFromURL(std::string url, engine::Image* image, int width, int height) {
  const engine::ObjectHandle owner = image ? image->GetObject()->Handle() : engine::ObjectHandle{};
  platform::HttpTransferGuard www(StartDownload(url));
  while (!www->IsDone()) co_await engine::WaitForFrames{1};
  const std::string key = Decode(*www, width, height);
  if (key.empty()) co_return;
  engine::Scene* scene = engine::Scene::Current();
  if (image && scene && scene->Resolve(owner) == image->GetObject()) image->sprite = key;
  core::Log("AssetLoader.LoadImage():: Loading Success. imageUrl=" + url + ", " + std::to_string(height));
}

// The texture is written after the wait, so it must stay alive until the routine ends. A null
// texture still downloads and decodes, but the key is dropped.
engine::Routine AssetLoader::LoadSpriteFromURL(std::string url, engine::Texture* texture, int width, int height) {
  (void)width, (void)height;
  platform::HttpTransferGuard www(StartDownload(url));
  while (!www->IsDone()) co_await engine::WaitForFrames{1};
  // Zeros ask for the whole picture; Decode takes them by reference, and they are stored as the
  // texture's size.
  int fullWidth = 0, fullHeight = 0;
  const std::string key = Decode(*www, fullWidth, fullHeight);
  if (key.empty()) co_return;
  if (texture) {
    texture->name = url;
    texture->sprite = key;
    texture->width = fullWidth;
    texture->height = fullHeight;
  }
  core::Log("AssetLoader.LoadImage():: Loading Success. imageUrl=" + url + ", " + std::to_string(fullHeight));
}
