// Pictures told ahead are drawn and taken in between frames, so the frame that first shows
// one draws no picture and fetches nothing from the library.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SdlTestSupport.h"
#include "backend/sdl/art/SpriteLibrary.h"
#include "draw/PicturesAheadQueue.h"
#include "support/LogCapture.h"

namespace {

struct AheadScene {
  AheadScene()
      : s(1280, 720, [this](std::string_view name) {
          fetched.emplace_back(name);
          return library.Get(name);
        }) {}

  // Steps the queue between frames until everything told is taken in (a thread may be drawing).
  void TakeInAll() {
    for (int i = 0; i < 100000 && queue.Waiting() > 0; ++i) {
      queue.Step([this](std::string_view name) { return library.DrawAhead(name); },
                 [this](std::string_view name) { s.drawer.Sprites().Get(name); });
      if (queue.Waiting() > 0) platform::SleepFor(std::chrono::milliseconds(1));
    }
  }

  art::SpriteLibrary library;
  std::vector<std::string> fetched;  // what the renderer asked the library for
  sdltest::CanvasScene s;
  draw::PicturesAheadQueue queue;
};

TEST(PicturesAhead, AToldMonsterAndItsHiddenPartsShowWithoutBeingFetchedInTheirFrame) {
  AheadScene a;
  engine::SceneObject* monster = a.s.AddImage("Monster", {200, 0}, {256, 256}, {1, 1, 1, 1});
  monster->GetComponent<engine::Image>()->sprite = "Monster_01";
  a.s.Draw();
  ASSERT_EQ(a.fetched, std::vector<std::string>{"Monster_01"});

  // The next monster, as a template outside the scene, with a hidden part below it.
  engine::Scene templates;
  engine::SceneObject* next = templates.CreateObject("Monster_02");
  next->AddComponent<engine::Image>()->sprite = "Monster_02";
  engine::SceneObject* pose = next->CreateChild("Attack");
  pose->AddComponent<engine::Image>()->sprite = "Wizard_Attack";
  pose->SetActive(false);
  a.queue.ShowSoon(*next);
  a.queue.ShowSoon(*next);  // told twice, taken in once
  EXPECT_EQ(a.queue.Waiting(), 2u);
  a.TakeInAll();
  ASSERT_EQ(a.queue.Waiting(), 0u);
  EXPECT_EQ(a.fetched, (std::vector<std::string>{"Monster_01", "Monster_02", "Wizard_Attack"}));

  a.fetched.clear();
  monster->GetComponent<engine::Image>()->sprite = "Monster_02";
  a.s.Draw();
  a.s.AddImage("Pose", {-300, 0}, {256, 256}, {1, 1, 1, 1})->GetComponent<engine::Image>()->sprite = "Wizard_Attack";
  a.s.Draw();
  EXPECT_TRUE(a.fetched.empty()) << a.fetched.front();
  EXPECT_EQ(a.s.drawer.LastFrame().images, 2);
  EXPECT_FALSE(a.s.IsBackground(840, 360)) << "the monster is drawn";
}

TEST(PicturesAhead, APictureTakenInIsLetGoByTheLibraryAndDrawnAgainWhenAskedFor) {
  AheadScene a;
  engine::Scene templates;
  engine::SceneObject* next = templates.CreateObject("Item");
  next->AddComponent<engine::Image>()->sprite = "Item_03";
  a.queue.ShowSoon(*next);
  a.TakeInAll();
  ASSERT_EQ(a.fetched, std::vector<std::string>{"Item_03"});
  // The renderer keeps the pixels; the library's own copy went (the cache's release), so a
  // picture the renderer lets go is drawn again rather than lost.
  const art::Picture* again = a.library.Get("Item_03");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->width, 96);
  // A name that is no picture is taken in as the missing picture it is.
  LogCapture log;
  next->GetComponent<engine::Image>()->sprite = "NoSuchPicture";
  a.queue.ShowSoon(*next);
  a.TakeInAll();
  EXPECT_EQ(a.queue.Waiting(), 0u);
  EXPECT_FALSE(a.s.drawer.Sprites().Get("NoSuchPicture").Exists());
}

}  // namespace
