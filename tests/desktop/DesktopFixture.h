#pragma once
#include <unistd.h>

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/DesktopServices.h"
#include "backend/headless/HeadlessRunner.h"
#include "backend/headless/HeadlessSystem.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "front/GameBoot.h"
#include "platform/Paths.h"
#include "support/GameHarness.h"

/// A folder of its own for each test, for the files the desktop services keep beside the save.
class DesktopFixture : public ::testing::Test {
 protected:
  DesktopFixture() {
    static int counter = 0;
    folder = platform::JoinPath(platform::TemporaryFolder(),
                                "orvalith-desktop-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    platform::RemoveTree(folder);
  }
  ~DesktopFixture() override { platform::RemoveTree(folder); }

  static std::string TemplateFile() { return DefaultAssetDir() + "/" + app::DesktopServices::TemplateFile; }

  /// A bare scene for a service's screens, driven frame by frame.
  struct BareScene {
    BareScene() { engine::Resources::Get().Clear(); }
    ~BareScene() { engine::Resources::Get().Clear(); }
    engine::Scene scene;
    backend::HeadlessRunner runner{scene};

    void Frame(double seconds = 1.0 / 60) { runner.Frame(seconds); }
    void Run(double seconds) { runner.Run(seconds, 1.0 / 60); }
    /// A tap at the middle of the object at `path`, delivered in the frame this runs.
    bool Tap(std::string_view path) {
      engine::SceneObject* o = scene.Find(path);
      if (!o) return false;
      scene.GetInput().Tap(GameHarness::CanvasCentre(*o));
      Frame();
      return true;
    }
    std::string TextAt(std::string_view path) const {
      engine::SceneObject* o = scene.Find(path);
      engine::Text* t = o ? o->GetComponent<engine::Text>() : nullptr;
      return t ? t->text : "<none>";
    }
  };

  std::string folder;
};
