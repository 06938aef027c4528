#pragma once
#include "backend/headless/DecodedPictures.h"
#include "backend/headless/HeadlessAudio.h"
#include "engine/Scene.h"

namespace backend {

/// Runs a scene without a window: frames with exact elapsed times given by the caller, audio
/// recorded, downloaded pictures decoded and kept, nothing ever sleeps.
class HeadlessRunner {
 public:
  explicit HeadlessRunner(engine::Scene& scene) : scene(scene) {
    scene.SetAudioDevice(&audio);
    scene.SetPictureDecoder(&pictures);
  }
  ~HeadlessRunner() {
    scene.SetAudioDevice(nullptr);
    scene.SetPictureDecoder(nullptr);
  }

  void Frame(double elapsedSeconds = 1.0 / 60.0) { scene.Step(elapsedSeconds); }
  /// Runs frames of `step` seconds until `seconds` have passed.
  void Run(double seconds, double step = 1.0 / 60.0) {
    const long frames = static_cast<long>(seconds / step + 0.5);
    for (long i = 0; i < frames; ++i) scene.Step(step);
  }

  engine::Scene& scene;
  HeadlessAudio audio;
  DecodedPictures pictures;
};

}  // namespace backend
