#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "backend/headless/HeadlessRunner.h"
#include "engine/Scene.h"

using namespace engine;

namespace {

// Shared by the behaviours below and kept outside the fixture. The fixture's scene is torn down
// after the test body and may still add lines then, so a test must start by clearing it.
std::vector<std::string> journal;

// Writes its tag and the hook's name for six hooks. The tag travels with a copy, so copies made
// from a template log under the template's tag.
class Recorder : public Behaviour {
 public:
  ENGINE_COMPONENT(Recorder)
  explicit Recorder(std::string tag) : tag(std::move(tag)) {}
  std::string tag;
  void Awake() override { journal.push_back(tag + ".Awake"); }
  void OnEnable() override { journal.push_back(tag + ".OnEnable"); }
  void Start() override { journal.push_back(tag + ".Start"); }
  void Update() override { journal.push_back(tag + ".Update"); }
  void OnDisable() override { journal.push_back(tag + ".OnDisable"); }
  void OnDestroy() override { journal.push_back(tag + ".OnDestroy"); }
};

Recorder* AddRecorder(SceneObject* o, const std::string& tag) { return o->AddComponent<Recorder>(tag); }

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override { journal.clear(); }
  Scene scene;
  backend::HeadlessRunner runner{scene};
};

TEST_F(SceneTest, HooksRunInLifecycleOrder) {
  SceneObject* o = scene.CreateObject("A");
  // Hooks of a component added to a shown object run at once, except Start.
  AddRecorder(o, "a");
  EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  runner.Frame();
  runner.Frame();
  // Hiding logs OnDisable at once; the later destruction then adds only OnDestroy, not a second
  // OnDisable.
  o->SetActive(false);
  scene.Destroy(o);
  // Reading o here is valid only because the object is not freed until the next frame has run.
  EXPECT_EQ(scene.Resolve(o->Handle()), o) << "destruction waits for the end of the frame";
  EXPECT_EQ(scene.Find("A"), nullptr) << "an object on its way out is not found";
  runner.Frame();
  EXPECT_EQ(scene.RootCount(), 0u);
  EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.Update",
                                               "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(SceneTest, HiddenObjectWakesOnlyWhenFirstShown) {
  SceneObject* parent = scene.CreateObject("Parent");
  parent->SetActive(false);
  SceneObject* child = parent->CreateChild("Child");
  AddRecorder(child, "c");
  EXPECT_TRUE(journal.empty());
  // The child's own flag stays true; it is hidden only through its parent, so showing the parent
  // is enough to wake it.
  EXPECT_TRUE(child->ActiveSelf());
  EXPECT_FALSE(child->ActiveInHierarchy());
  runner.Frame();
  EXPECT_TRUE(journal.empty()) << "a hidden object gets no Update";
  parent->SetActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
  parent->SetActive(false);
  parent->SetActive(true);
  EXPECT_EQ(journal.back(), "c.OnEnable");
  // Showing the object a second time repeats OnEnable but not Awake, which runs once in a
  // behaviour's life.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "c.Awake"), 1);
}

// Hooks come in pairs: a behaviour that never had Awake gets no OnDestroy either, so code in
// OnDestroy may count on what Awake set up.
TEST_F(SceneTest, DestroyingAnUnshownObjectSkipsOnDestroy) {
  SceneObject* o = scene.CreateObject("Never");
  o->SetActive(false);
  AddRecorder(o, "n");
  scene.Destroy(o);
  runner.Frame();
  EXPECT_TRUE(journal.empty());
}

TEST_F(SceneTest, FindsChildrenByNameAndPath) {
  SceneObject* root = scene.CreateObject("Canvas2d");
  SceneObject* game = root->CreateChild("Game");
  SceneObject* buttons = game->CreateChild("Buttons");
  SceneObject* item = buttons->CreateChild("Bt_Item1");
  EXPECT_EQ(root->Find("Game"), game);
  EXPECT_EQ(root->Find("Game/Buttons/Bt_Item1"), item);
  EXPECT_EQ(root->Find("Buttons"), nullptr) << "Find looks at direct children only";
  EXPECT_EQ(root->FindDeep("Bt_Item1"), item);
  EXPECT_EQ(scene.Find("Canvas2d/Game/Buttons"), buttons);
  EXPECT_EQ(root->Find("Game/Nothing"), nullptr);
}

TEST_F(SceneTest, HandlesSayWhenAnObjectIsGone) {
  SceneObject* o = scene.CreateObject("Gone");
  const ObjectHandle h = o->Handle();
  EXPECT_EQ(scene.Resolve(h), o);
  scene.Destroy(o);
  runner.Frame();
  EXPECT_EQ(scene.Resolve(h), nullptr);
  // A handle must not match by slot alone, or h would now resolve to this unrelated object.
  SceneObject* reuse = scene.CreateObject("Reuse");
  EXPECT_EQ(scene.Resolve(h), nullptr) << "a reused slot has a new generation";
  EXPECT_EQ(scene.Resolve(reuse->Handle()), reuse);
}

TEST_F(SceneTest, CopiesCarryChildrenAndBehaviours) {
  auto templ = SceneObject::CreateDetached("Template");
  templ->GetTransform().SetLocalScale({2, 2, 1});
  AddRecorder(templ.get(), "t");
  SceneObject* child = templ->CreateChild("Part");
  AddRecorder(child, "p");
  EXPECT_TRUE(journal.empty()) << "templates are not alive";

  // Instantiating brings the copy to life at once, without a frame: the parent's Awake and
  // OnEnable run first, then the child's.
  SceneObject* copy = scene.Instantiate(*templ);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, templ.get());
  EXPECT_EQ(copy->GetTransform().LocalScale(), (Vector3{2, 2, 1}));
  ASSERT_NE(copy->Find("Part"), nullptr);
  EXPECT_NE(copy->Find("Part")->GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(journal, (std::vector<std::string>{"t.Awake", "t.OnEnable", "p.Awake", "p.OnEnable"}));
  SceneObject* second = scene.Instantiate(*templ);
  EXPECT_NE(second, copy);
}

TEST_F(SceneTest, WorldPositionComposesParentScaleAndRotation) {
  SceneObject* canvas = scene.CreateObject("Canvas");
  canvas->GetTransform().SetLocalScale({0.01f, 0.01f, 1});
  SceneObject* item = canvas->CreateChild("Item");
  item->GetTransform().SetLocalPosition({442, 48, 0});
  // The parent's scale applies to the child's offset: 442 * 0.01 = 4.42 and 48 * 0.01 = 0.48.
  const Vector3 p = item->GetTransform().Position();
  EXPECT_NEAR(p.x, 4.42f, 1e-5f);
  EXPECT_NEAR(p.y, 0.48f, 1e-5f);

  SceneObject* arm = scene.CreateObject("Arm");
  arm->GetTransform().SetLocalRotation(90);
  SceneObject* hand = arm->CreateChild("Hand");
  hand->GetTransform().SetLocalPosition({1, 0, 0});
  // A quarter turn of the parent carries the local offset (1, 0) to (0, 1).
  EXPECT_NEAR(hand->GetTransform().Position().x, 0, 1e-5f);
  EXPECT_NEAR(hand->GetTransform().Position().y, 1, 1e-5f);
  hand->GetTransform().SetPosition({3, 4, 0});
  // Setting a world position stores the local one that leads to it: turning (3, 4) back by 90
  // degrees gives (4, -3).
  EXPECT_NEAR(hand->GetTransform().LocalPosition().x, 4, 1e-5f);
  EXPECT_NEAR(hand->GetTransform().LocalPosition().y, -3, 1e-5f);
}

TEST_F(SceneTest, FrameTimeIsClampedAndScaled) {
  runner.Frame(5.0);
  // A 5 s frame is cut to a third of a second, so a long stall cannot push the scene forward in
  // one huge step. The scale then acts on deltaTime alone: 0.1 s at 0.5 gives 0.05 s, and
  // unscaledDeltaTime stays 0.1 s.
  EXPECT_FLOAT_EQ(scene.Clock().deltaTime, 1.0f / 3.0f);
  scene.Clock().timeScale = 0.5f;
  runner.Frame(0.1);
  EXPECT_FLOAT_EQ(scene.Clock().deltaTime, 0.05f);
  EXPECT_FLOAT_EQ(scene.Clock().unscaledDeltaTime, 0.1f);
}

class Spawner : public Behaviour {
 public:
  ENGINE_COMPONENT(Spawner)
  int updates = 0;
  void Update() override {
    ++updates;
    // Spawns on the first update only, so the second frame adds nothing but the newcomer's Start
    // and Update. Awake and OnEnable run inside this call, in the middle of the scene's update.
    if (updates == 1) AddRecorder(GetObject()->GetScene()->CreateObject("Born"), "b");
  }
};

TEST_F(SceneTest, BehaviourMadeDuringUpdateStartsNextFrame) {
  scene.CreateObject("S")->AddComponent<Spawner>();
  runner.Frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"b.Awake", "b.OnEnable"}));
  runner.Frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"b.Awake", "b.OnEnable", "b.Start", "b.Update"}));
}

TEST_F(SceneTest, QuitTellsBehavioursThenDestroysEverything) {
  struct Quitter : Behaviour {
    ENGINE_COMPONENT(Quitter)
    void OnApplicationQuit() override { journal.push_back("quit"); }
    void OnApplicationPause(bool p) override { journal.push_back(p ? "paused" : "resumed"); }
    void OnDestroy() override { journal.push_back("destroyed"); }
  };
  scene.CreateObject("Q")->AddComponent<Quitter>();
  scene.ApplicationPause(true);
  scene.ApplicationPause(false);
  // The objects are gone when this returns; unlike Destroy, it needs no further frame.
  scene.ApplicationQuit();
  EXPECT_EQ(journal, (std::vector<std::string>{"paused", "resumed", "quit", "destroyed"}));
  EXPECT_EQ(scene.RootCount(), 0u);
}

TEST_F(SceneTest, PausesAreCountedByReasonAndTheGameResumesWhenNoneIsLeft) {
  struct Pausable : Behaviour {
    ENGINE_COMPONENT(Pausable)
    void OnApplicationPause(bool p) override { journal.push_back(p ? "paused" : "resumed"); }
  };
  scene.CreateObject("P")->AddComponent<Pausable>();
  scene.Clock().timeScale = 0.5f;
  runner.Frame(0.1);
  const double before = scene.Clock().time;

  scene.Pause(PauseReason::Video);
  scene.Pause(PauseReason::Background);
  scene.Pause(PauseReason::Video);
  EXPECT_EQ(journal, (std::vector<std::string>{"paused"})) << "the application pauses once";
  EXPECT_EQ(scene.PauseCount(PauseReason::Video), 2);
  runner.Frame(0.25);
  EXPECT_EQ(scene.Clock().deltaTime, 0.0f) << "the game's time stands";
  EXPECT_EQ(scene.Clock().time, before);
  EXPECT_FLOAT_EQ(scene.Clock().unscaledDeltaTime, 0.25f) << "a covering screen counts real time";

  scene.Resume(PauseReason::StoreSheet);  // never paused for it: nothing
  scene.Resume(PauseReason::Video);
  scene.Resume(PauseReason::Background);
  EXPECT_TRUE(scene.IsPaused()) << "one video pause is left";
  EXPECT_EQ(journal, (std::vector<std::string>{"paused"}));
  scene.Resume(PauseReason::Video);
  EXPECT_FALSE(scene.IsPaused());
  EXPECT_EQ(journal, (std::vector<std::string>{"paused", "resumed"}));
  EXPECT_EQ(scene.Clock().timeScale, 0.5f) << "the time scale from before the pause";
  scene.Resume(PauseReason::Background);
  EXPECT_EQ(journal.size(), 2u) << "a resume too many changes nothing";
  runner.Frame(0.2);
  EXPECT_FLOAT_EQ(scene.Clock().deltaTime, 0.1f);
}

}  // namespace

namespace {

// Reads another root's behaviour when hidden and when destroyed, as a popup's rows read the
// upgrades a manager owns.
class Reader : public Behaviour {
 public:
  ENGINE_COMPONENT(Reader)
  Recorder* other = nullptr;
  void OnDisable() override { journal.push_back("read " + other->tag + " when hidden"); }
  void OnDestroy() override { journal.push_back("read " + other->tag + " when destroyed"); }
};

// The scene is destroyed at the end of the inner block. Hiding goes over all roots before any
// OnDestroy runs, and memory is freed only after that, so a hook may still read a behaviour on
// another root, even one that has had its own OnDestroy.
TEST(SceneTeardown, EveryObjectIsHiddenAndToldItGoesBeforeAnyIsFreed) {
  journal.clear();
  {
    Scene scene;
    Recorder* owner = nullptr;
    SceneObject* reader = scene.CreateObject("Rows");
    // The owner comes after its reader, so it is the first root the scene takes down.
    owner = AddRecorder(scene.CreateObject("Manager"), "manager");
    reader->AddComponent<Reader>()->other = owner;
    // Drops the Awake and OnEnable lines, so that only the teardown is compared.
    journal.clear();
  }
  EXPECT_EQ(journal, (std::vector<std::string>{"manager.OnDisable", "read manager when hidden", "manager.OnDestroy",
                                               "read manager when destroyed"}));
}

class Base : public Behaviour {
 public:
  ENGINE_COMPONENT(Base)
};
class Derived : public Base {
 public:
  ENGINE_COMPONENT(Derived)
};
// Without its own copy operation: a copy of it is a Base.
class Unnamed : public Base {};

TEST_F(SceneTest, TypedLookUpsFindAKindAndEveryKindMadeFromIt) {
  SceneObject* o = scene.CreateObject("O");
  o->AddComponent<Recorder>("r");
  Derived* derived = o->AddComponent<Derived>();
  EXPECT_EQ(o->GetComponent<Base>(), derived);
  EXPECT_EQ(o->GetComponent<Derived>(), derived);
  // With several matches the one added first is returned; here the Recorder was added before the
  // Derived.
  EXPECT_EQ(o->GetComponent<Behaviour>(), o->GetComponent<Recorder>());
  SceneObject* plain = scene.CreateObject("P");
  Base* base = plain->AddComponent<Base>();
  // The match goes one way: a Base is not found when a Derived is asked for.
  EXPECT_EQ(plain->GetComponent<Derived>(), nullptr);
  EXPECT_EQ(plain->GetComponent<Base>(), base);
  EXPECT_EQ(scene.FindObjectOfType<Derived>(), derived);

  SceneObject* odd = scene.CreateObject("U");
  odd->AddComponent<Unnamed>();
  // Unnamed inherits the copy operation that ENGINE_COMPONENT gave Base, so the copy loses the
  // derived type. A behaviour that is to be instantiated needs the macro in its own class.
  SceneObject* copy = scene.Instantiate(*odd);
  ASSERT_NE(copy->GetComponent<Base>(), nullptr);
  EXPECT_EQ(dynamic_cast<Unnamed*>(copy->GetComponent<Base>()), nullptr) << "copied as the base it copies itself as";
  EXPECT_NE(odd->GetComponent<Unnamed>(), nullptr);
  EXPECT_EQ(copy->GetComponent<Unnamed>(), nullptr);
}

// Counts its frames; `act` runs in its own Update (on the behaviours after it in the pass).
class Counter : public Behaviour {
 public:
  ENGINE_COMPONENT(Counter)
  int starts = 0, updates = 0;
  int* tally = nullptr;  // counted outside too: read after the object is gone
  std::function<void()> act;
  void Start() override { ++starts; }
  void Update() override {
    ++updates;
    if (tally) ++*tally;
    if (act) act();
  }
};

// Only a Start: the pass finds out that its kind does nothing each frame.
class StartOnly : public Behaviour {
 public:
  ENGINE_COMPONENT(StartOnly)
  int starts = 0;
  void Start() override { ++starts; }
};

// The update pass passes over what is hidden, disabled or on its way out by flags it keeps
// beside the behaviours; each change, also one made by a behaviour earlier in the same pass,
// counts for the behaviours after it in that very pass, as a look at each object would.
TEST_F(SceneTest, EveryChangeOfShownEnabledOrDestroyedCountsAtOnceInThePass) {
  struct Case {
    const char* what;
    bool startShown;
    std::function<void(Scene&, SceneObject* target, SceneObject* hiddenParent, SceneObject* shownParent)> change;
    int updatesThisFrame;  // of the target, in the frame the change is made in
    int updatesNextFrame;
  };
  const Case cases[] = {
      {"hidden", true, [](Scene&, SceneObject* t, SceneObject*, SceneObject*) { t->SetActive(false); }, 0, 0},
      {"shown", false, [](Scene&, SceneObject* t, SceneObject*, SceneObject*) { t->SetActive(true); }, 1, 1},
      {"disabled", true,
       [](Scene&, SceneObject* t, SceneObject*, SceneObject*) { t->GetComponent<Counter>()->SetEnabled(false); }, 0, 0},
      {"disabled and enabled again", true,
       [](Scene&, SceneObject* t, SceneObject*, SceneObject*) {
         t->GetComponent<Counter>()->SetEnabled(false);
         t->GetComponent<Counter>()->SetEnabled(true);
       },
       1, 1},
      {"destroyed", true, [](Scene& s, SceneObject* t, SceneObject*, SceneObject*) { s.Destroy(t); }, 0, 0},
      {"moved under a hidden parent", true,
       [](Scene&, SceneObject* t, SceneObject* hidden, SceneObject*) { t->SetParent(hidden); }, 0, 0},
      {"moved from a hidden parent to a shown one", false,
       [](Scene&, SceneObject* t, SceneObject*, SceneObject* shown) {
         t->SetActive(true);
         t->SetParent(shown);
       },
       1, 1},
      {"destroyed, then moved under a shown parent", true,
       [](Scene& s, SceneObject* t, SceneObject*, SceneObject* shown) {
         s.Destroy(t);
         t->SetParent(shown);
       },
       0, 0},
      {"its parent hidden", true,
       [](Scene&, SceneObject* t, SceneObject*, SceneObject*) { t->Parent()->SetActive(false); }, 0, 0},
  };
  for (const Case& c : cases) {
    Scene scene;
    backend::HeadlessRunner runner(scene);
    SceneObject* hiddenParent = scene.CreateObject("Hidden");
    hiddenParent->SetActive(false);
    SceneObject* shownParent = scene.CreateObject("Shown");
    SceneObject* actor = scene.CreateObject("Actor");
    Counter* acting = actor->AddComponent<Counter>();
    SceneObject* holder = scene.CreateObject("Holder");
    SceneObject* target = holder->CreateChild("Target");
    Counter* counted = target->AddComponent<Counter>();
    int updates = 0;
    counted->tally = &updates;
    if (!c.startShown) target->SetActive(false);
    runner.Frame();
    const int before = updates;
    bool done = false;
    acting->act = [&] {
      if (done) return;
      done = true;
      c.change(scene, target, hiddenParent, shownParent);
    };
    runner.Frame();  // a destroyed target is gone after it: only `updates` is read
    EXPECT_EQ(updates - before, c.updatesThisFrame) << c.what;
    if (c.updatesThisFrame > 0 || c.updatesNextFrame > 0) {
      runner.Frame();
      EXPECT_EQ(updates - before, c.updatesThisFrame + c.updatesNextFrame) << c.what;
      EXPECT_EQ(counted->starts, 1) << c.what;
    }
  }
}

TEST_F(SceneTest, AKindWithoutUpdateStartsOnceAndTheOthersGoOn) {
  SceneObject* o = scene.CreateObject("O");
  StartOnly* quiet = o->AddComponent<StartOnly>();
  Counter* counter = o->AddComponent<Counter>();
  for (int i = 0; i < 3; ++i) runner.Frame();
  o->SetActive(false);
  runner.Frame();
  o->SetActive(true);
  quiet->SetEnabled(false);
  quiet->SetEnabled(true);
  runner.Frame();
  EXPECT_EQ(quiet->starts, 1);
  EXPECT_EQ(counter->starts, 1);
  EXPECT_EQ(counter->updates, 4);
  // A copy is a new behaviour of the same kind (its counts copied): it starts too.
  SceneObject* copy = scene.Instantiate(*o);
  runner.Frame();
  EXPECT_EQ(copy->GetComponent<StartOnly>()->starts, 2);
  EXPECT_EQ(copy->GetComponent<Counter>()->starts, 2);
  EXPECT_EQ(copy->GetComponent<Counter>()->updates, 5);
}

}  // namespace
