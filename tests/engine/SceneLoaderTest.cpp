#include <gtest/gtest.h>

#include "backend/headless/HeadlessRunner.h"
#include "engine/Button.h"
#include "engine/ComponentRegistry.h"
#include "engine/EventTrigger.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/SceneLoader.h"
#include "engine/Text.h"

using namespace engine;

namespace {

class Counter : public Behaviour {
 public:
  ENGINE_COMPONENT(Counter)
  int clicks = 0;
  // Starts at a value no test passes to Take, so a call with the argument 4 can be told from no
  // call at all.
  int last = -1;
  int start = 0;
  void Bump() { ++clicks; }
  void Take(int n) { last = n; }
};

struct Registered {
  Registered() {
    ComponentRegistry::Get()
        .Register<Counter>("Counter", [](Counter& c, SceneSettings& j) { c.start = j.Value("start", 0); })
        .Method<&Counter::Bump>("Bump")
        .MethodWithArgument<&Counter::Take>("Take");
  }
};

class SceneLoaderTest : public ::testing::Test {
 protected:
  // The function-local static registers Counter once per process, however many tests run, because
  // the registry outlives the fixture.
  void SetUp() override { static Registered once; Resources::Get().Clear(); }
  void TearDown() override { Resources::Get().Clear(); }
  bool Load(const std::string& text) { return SceneLoader::LoadText(text, "test.json", scene, &error); }
  Scene scene;
  backend::HeadlessRunner runner{scene};
  std::string error;
};

TEST_F(SceneLoaderTest, BuildsObjectsWidgetsAndBehaviours) {
  ASSERT_TRUE(Load(R"({"objects": [{"name": "Canvas2d", "scale": 0.01, "rect": [1280, 720], "children": [
      {"name": "Title", "position": [0, 200], "rect": {"size": [400, 80], "pivot": [0.5, 1]},
       "components": [{"type": "Text", "text": "Orvalith", "fontSize": 60, "color": "#FFCC00"},
                      {"type": "Counter", "start": 7}]},
      {"name": "Hidden", "active": false}]}]})"))
      << error;
  SceneObject* title = scene.Find("Canvas2d/Title");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->GetComponent<Text>()->text, "Orvalith");
  EXPECT_EQ(title->GetComponent<Text>()->fontSize, 60);
  EXPECT_FLOAT_EQ(title->GetComponent<RectTransform>()->pivot.y, 1);
  EXPECT_EQ(title->GetComponent<Counter>()->start, 7);
  // The local y of 200 is scaled by the canvas's 0.01, which gives 2.0 in world units.
  EXPECT_NEAR(title->GetTransform().Position().y, 2.0f, 1e-5f);
  EXPECT_FALSE(scene.Find("Canvas2d/Hidden")->ActiveSelf());
}

TEST_F(SceneLoaderTest, BadFilesLoadNothingAndSayWhere) {
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      {R"({"objects": [{"name": "A",}]})", "test.json: line 1, column 27: malformed JSON"},
      {R"({"objects": [{"name": "A", "children": [{"components": [{"type": "Nope"}]}]}]})",
       "test.json: objects[0].children[0].components[0]: unknown behaviour 'Nope'"},
      {R"({"objects": [{"components": [{"type": "Image", "color": "red"}]}]})",
       "test.json: objects[0].components[0]: Image: 'color' must be a colour"},
      {R"({"objects": [{"name": "A", "positon": [1, 2]}]})", "test.json: objects[0]: unknown key 'positon'"},
      {R"({"templates": [{"object": {}}]})", "test.json: templates[0]: a template needs a \"path\""},
      {R"([1, 2])", "test.json: a scene file must be a JSON object"},
      // Values of the wrong type are errors too, found before they are read.
      {R"({"objects": [{"name": 5}]})", "test.json: objects[0]: 'name' must be a text"},
      {R"({"objects": [{"name": "A", "active": 1}]})", "test.json: objects[0]: 'active' must be true or false"},
      {R"({"objects": [{"position": [1, "a"]}]})", "test.json: objects[0].position: expected [x, y] or [x, y, z]"},
      {R"({"objects": [{"rect": 5}]})", "test.json: objects[0].rect: expected [w, h] or an object"},
      {R"({"objects": [{"rect": {"size": "wide"}}]})", "test.json: objects[0].rect: RectTransform: 'size': expected [x, y]"},
      {R"({"objects": [{"components": [{"type": "Text", "fontSize": "big"}]}]})",
       "test.json: objects[0].components[0]: Text: 'fontSize' must be a number"},
      {R"({"objects": [{"components": [{"type": "Image", "fill": 3}]}]})",
       "test.json: objects[0].components[0]: Image: unknown fill 3"},
      {R"({"objects": [{"components": [{"type": "Counter", "start": true}]}]})",
       "test.json: objects[0].components[0]: Counter: 'start' must be a number"},
      {R"({"objects": [{"components": [{"type": "Button", "onClick": [{"method": "Bump"}]}]}]})",
       "test.json: objects[0].components[0]: Button: a binding needs a \"component\""},
      {R"({"objects": [{"components": [{"type": "Button", "onClick": {"method": "Bump"}}]}]})",
       "test.json: objects[0].components[0]: Button: 'onClick' must be a list of bindings"},
      {R"({"objects": [{"children": [{"components": [{"type": "EventTrigger", "entries": [{"event": "Tap",
           "component": "Counter", "method": "Bump"}]}]}]}]})",
       "test.json: objects[0].children[0].components[0]: EventTrigger: unknown event 'Tap'"},
      {R"({"objects": [{"components": [{"type": "Animator"}]}]})",
       "test.json: objects[0].components[0]: Animator: an animator needs a \"controller\""},
      {R"({"objects": {"name": "A"}})", "test.json: objects: must be a list"},
      {R"({"parent": 3})", "test.json: parent: must be the path of an object"},
      {R"({"templates": [{"path": "Prefabs/A"}]})", "test.json: templates[0]: a template needs an \"object\""},
      {R"({"animators": {"Walk": {"states": [{"name": 1}]}}})", "test.json: animators.Walk.states[0]: 'name' must be a text"},
      {R"({"animators": {"Walk": {"states": [{"name": "A"}], "transitions": [{"to": "B"}]}}})",
       "test.json: animators.Walk: transition to unknown state 'B'"},
      {R"({"animators": [1]})", "test.json: animators: must be an object of animators by name"},
  };
  for (const auto& c : cases) {
    error.clear();
    EXPECT_FALSE(Load(c.text)) << c.text;
    EXPECT_EQ(error.rfind(c.expected, 0), 0u) << "got: " << error;
  }
  EXPECT_EQ(scene.RootCount(), 0u);
  std::string fileError;
  EXPECT_FALSE(SceneLoader::LoadFile("no/such/file.json", scene, &fileError));
  EXPECT_EQ(fileError, "no/such/file.json: cannot be opened");
}

TEST_F(SceneLoaderTest, TemplateBindingsCallTheCopysOwnBehaviour) {
  ASSERT_TRUE(Load(R"({"templates": [{"path": "Prefabs/Row", "object": {"name": "Row", "components": [{"type": "Counter"}],
      "children": [{"name": "Button1", "rect": [100, 40], "components": [{"type": "Image"},
          {"type": "Button", "onClick": [{"target": "..", "component": "Counter", "method": "Bump"},
                                         {"target": "..", "component": "Counter", "method": "Take", "argument": 4}]}]}]}}]})"))
      << error;
  const SceneObject* templ = Resources::Get().FindTemplate("Prefabs/Row");
  ASSERT_NE(templ, nullptr);
  SceneObject* a = scene.Instantiate(*templ);
  SceneObject* b = scene.Instantiate(*templ);
  b->GetTransform().SetLocalPosition({5, 0, 0});
  // The target ".." is looked up from the button, so it means the parent in the same copy. Both
  // bindings run on one click: Bump raises clicks to 1 and Take stores 4, while the other copy and
  // the template stay at 0.
  a->Find("Button1")->GetComponent<Button>()->Click();
  EXPECT_EQ(a->GetComponent<Counter>()->clicks, 1);
  EXPECT_EQ(a->GetComponent<Counter>()->last, 4);
  EXPECT_EQ(b->GetComponent<Counter>()->clicks, 0);
  EXPECT_EQ(templ->GetComponent<Counter>()->clicks, 0);

  // A tap through the input system reaches the button under the pointer (b sits at x = 5 world).
  scene.GetInput().Tap({500, 0});
  runner.Frame();
  EXPECT_EQ(b->GetComponent<Counter>()->clicks, 1);
  // This 1 is still from the direct Click() above, so the tap reached only b.
  EXPECT_EQ(a->GetComponent<Counter>()->clicks, 1);
}

}  // namespace
