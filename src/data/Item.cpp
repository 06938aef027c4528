/*
 * Runs one drop from its generated template to its return for reuse. ItemManager calls Init to
 * reset the object and Appear to launch it; Flying then moves it along an arc and a bounce and
 * sets isShow, after which Update counts the rest. The rest running out or a tap sets isGet and
 * calls GetItem, which pays through the battle and starts Collecting. That routine hands the
 * object back to the manager. The two flags decide who may act: isShow means resting, isGet means
 * already paid, and Init clears both.
 */
#include "data/Item.h"

#include <algorithm>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "battle/BattleMath.h"
#include "battle/Easing.h"
#include "battle/Game.h"
#include "core/Format.h"
#include "core/Log.h"
#include "data/DataManager.h"
#include "data/ItemManager.h"
#include "data/ItemType.h"
#include "data/Strings.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Resources.h"
#include "engine/SceneLoader.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "framework/SoundManager.h"

namespace {

// The picture fades while the "+N" text jumps away.
constexpr float FadeTime = 0.25f;

nlohmann::json ItemObject(const std::string& name) {
  using Json = nlohmann::json;
  return Json{
      {"name", name},
      {"rect", {90, 90}},
      {"components",
       {{{"type", "Image"}, {"sprite", name}, {"preserveAspect", true}},
        {{"type", "Button"}, {"onClick", {{{"target", "."}, {"component", "Item"}, {"method", "OnClickItemButton"}}}}},
        {{"type", "Animator"}, {"controller", "Item"}},
        {{"type", "Item"}}}},
      {"children",
       {{{"name", "Text"},
         {"rect", {260, 50}},
         {"components", {{{"type", "Text"}, {"fontSize", 34}, {"bold", true}, {"outline", true}, {"color", "#FFE14A"}}}}},
        {{"name", "Item_Name"},
         {"position", {0, -54}},
         {"rect", {170, 28}},
         {"components", {{{"type", "Text"}, {"fontSize", 20}, {"bold", true}, {"outline", true}}}}}}}};
}

}  // namespace

// The paths must match the ones ItemManager formats: n = 3 gives the name "Item_03" and the path
// "Prefabs/Item_03". A template that fails to build is logged and the remaining ones are still
// added.
void Item::AddTemplates() {
  auto controller = std::make_shared<engine::AnimatorController>();
  // Init plays the first state in this list, so Item_Idle has to stay ahead of Item_Get.
  controller->states.push_back({"Item_Idle", 1, true, ""});
  controller->states.push_back({"Item_Get", 1, false, ""});
  engine::Resources::Get().AddController("Item", controller);
  for (int n = 1; n <= DataManager::TotalItemCount; ++n) {
    const std::string name = core::Format("Item_{0:00}", n);
    const std::string path = "Prefabs/" + name;
    std::string error;
    auto built = engine::SceneLoader::BuildObject(ItemObject(name), path, &error);
    if (!built) {
      core::LogError("Item.AddTemplates():: " + error);
      continue;
    }
    engine::Resources::Get().AddTemplate(path, std::move(built));
  }
}

// At 0.02 s a frame the factor is 1, so a speed of 8 moves 8 units; a 0.04 s frame moves 16, which
// keeps the pace independent of the frame rate.
float Item::GetSpeed(float value) { return engine::Time::deltaTime() * 50.0f * value; }

void Item::Awake() {
  engine::SceneObject* o = GetObject();
  ani = o->GetComponent<engine::Animator>();
  image = o->GetComponent<engine::Image>();
  button = o->GetComponent<engine::Button>();
  if (engine::SceneObject* t = o->Find("Text")) text = t->GetComponent<engine::Text>();
  if (engine::SceneObject* t = o->Find("Item_Name")) nameText = t->GetComponent<engine::Text>();
  // GetItem formats the gold into this string in place. The largest 64-bit amount with separators
  // and the plus sign takes 27 characters, so 32 leaves room.
  if (text) text->text.reserve(32);
  // These looks must be read before the first collection fades the picture, moves the text and
  // disables the button; Init restores them from here.
  if (image) imageColor = image->color;
  if (text) textPosition = text->GetTransform().LocalPosition();
  if (button) buttonInteractable = button->interactable;
}

void Item::Init(engine::SceneObject* parent, Game* battle, int itemType, uint64_t itemGold) {
  game = battle;
  type = itemType;
  gold = itemGold;
  engine::SceneObject* o = GetObject();
  // Routines of the previous use go first, or they could still move the item or change its flags
  // after the reset.
  StopAllRoutines();
  o->SetParent(parent);
  o->GetTransform().SetLocalPosition({StartX, StartY, 0});
  o->GetTransform().SetLocalScale({1, 1, 1});
  if (text) {
    text->SetText("");
    text->GetTransform().SetLocalPosition(textPosition);
  }
  // The name shows once the item rests, where it covers no other name (ItemManager).
  if (nameText) {
    // Types start at 1 and the names at 0, so type 1 reads name 0.
    nameText->SetText(Strings::Get().GetItemNames(type - 1));
    nameText->GetObject()->SetActive(false);
  }
  if (image) image->color = imageColor;
  if (button) button->interactable = buttonInteractable;
  if (ani && ani->controller && !ani->controller->states.empty()) ani->Play(ani->controller->states.front().name);
  timer = 0;
  speed = {};
  v = {};
  isShow = false;
  isGet = false;
}

void Item::SetActive(bool active) { GetObject()->SetActive(active); }

void Item::Appear(engine::Vector2 end) {
  vStart = {StartX, StartY};
  vEnd = end;
  // The control point halfway across and high above.
  vBezier = {end.x + (StartX - end.x) * 0.5f, 348};
  Place(vStart);
  // An item taken from the idle store is still hidden, and hiding stops routines, so it is shown
  // before the flight starts.
  SetActive(true);
  isShow = false;
  StartRoutine(Flying(), "Flying");
}

void Item::Place(engine::Vector2 position) { GetTransform().SetLocalPosition({position.x, position.y, 0}); }

engine::Routine Item::Flying() {
  // Progress is timer / duration, so a template's longer duration slows the same path.
  timer = 0;
  // The timer runs at double speed: with duration 1, a 0.02 s frame adds 0.04, so the arc takes
  // about 25 frames, or half a second.
  while (timer < duration) {
    timer += 2 * engine::Time::deltaTime();
    const engine::Vector3 p = Easing::QuadBezInterp({vStart.x, vStart.y, 0}, {vEnd.x, vEnd.y, 0},
                                                    {vBezier.x, vBezier.y, 0}, timer / duration);
    Place({p.x, p.y});
    co_await engine::WaitForFrames{1};
  }
  timer = 0;
  while (timer < duration) {
    timer += 2 * engine::Time::deltaTime();
    const float t = timer / duration;
    // The bounce starts 10 units above the end point and slides left, so the item comes to rest
    // about 15 units left of vEnd.
    Place({Easing::Linear(vEnd.x, vEnd.x - 15, t), Easing::EaseOutBounce(vEnd.y + 10, vEnd.y, t)});
    co_await engine::WaitForFrames{1};
  }
  // Update counts the rest with this same timer, so it has to start from zero before isShow is
  // set.
  timer = 0;
  // An item tapped in flight is already collected and must not rest and pay again.
  if (!isGet) {
    isShow = true;
    ArrangeNames();
  }
}

engine::SceneObject* Item::NameObject() const { return nameText ? nameText->GetObject() : nullptr; }

// Does nothing when the item has no parent, the parent is destroyed or it carries no ItemManager.
void Item::ArrangeNames() {
  engine::SceneObject* parent = GetObject()->Parent();
  if (ItemManager* manager = parent && !parent->IsDestroyed() ? parent->GetComponent<ItemManager>() : nullptr)
    manager->ArrangeNames();
}

void Item::Update() {
  if (!isShow || isGet) return;
  timer += engine::Time::deltaTime();
  if (timer >= WaitTime) {
    // The flags change before GetItem because GetItem has the names laid out again, and that
    // layout skips items that are not resting or are already collected.
    isShow = false;
    isGet = true;
    GetItem();
  }
}

// Unlike Update this does not ask for isShow, so a tap during the flight also collects; isGet
// turns away a second tap.
void Item::OnClickItemButton() {
  if (isGet) return;
  isShow = false;
  isGet = true;
  GetItem();
}

// Does not test isGet itself, so a caller must check and set it first or the item would pay twice.
void Item::GetItem() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayLocal("ItemTake", false);
  if (type == static_cast<int>(ItemType::GoldPouch)) {
    if (game) game->AddItem(type, gold);
    if (text) core::FormatTo(text->text, "+{0:N0}", gold);
  } else {
    if (game) game->AddItem(type, 1);
    if (text) text->SetText("+1");
    // Types 4 to 10 are hero materials and light the Items icon; the Heroes icon follows only if
    // the inventory now completes some hero.
    if (type > static_cast<int>(ItemType::HeroStone) && game) {
      game->ShowIcon(Game::IconType::Items, true);
      if (DataManager* data = DataManager::Instance(); data && data->IsActiveHero())
        game->ShowIcon(Game::IconType::Heroes, true);
    }
  }
  if (button) button->interactable = false;
  // Its name goes with it; names it covered may show now.
  ArrangeNames();
  StartRoutine(Collecting(), "Collecting");
}

engine::Routine Item::Collecting() {
  if (ani) ani->Play("Item_Get");
  platform::RandomSource& random = BattleMath::Random();
  // The text starts upwards, because speed.y lies between -10 and -8 and is subtracted from the
  // position. With gravity 0.4 it turns after 20 to 25 fiftieths of a second, then falls.
  speed.x = random.Range(-4.0f, 5.0f);
  // A draw of exactly zero is replaced so that the text still drifts sideways.
  if (speed.x == 0) speed.x = 2;
  speed.y = random.Range(-2.0f, 0.0f) - 8;
  v = {};
  engine::Transform* textTransform = text ? &text->GetTransform() : nullptr;
  // Kept apart from timer, which Flying may still be using when the item was tapped in flight.
  float elapsed = 0;
  while (true) {
    elapsed += engine::Time::deltaTime();
    speed.y += GetSpeed(gravity);
    v.x += GetSpeed(speed.x);
    v.y -= GetSpeed(speed.y);
    if (textTransform) textTransform->SetLocalPosition({v.x, v.y, 0});
    // At 0.1 s the opacity is 1 - 0.1 / 0.25 = 0.6; from 0.25 s it stays 0 while the text moves on
    // until one second has passed.
    if (image) image->color.a = std::max(0.0f, 1 - elapsed / FadeTime);
    if (elapsed >= 1) break;
    co_await engine::WaitForFrames{1};
  }
  engine::SceneObject* parent = GetObject()->Parent();
  ItemManager* manager = parent && !parent->IsDestroyed() ? parent->GetComponent<ItemManager>() : nullptr;
  // ReturnItem hides the object, which stops its routines, so this has to be the last step here.
  if (manager) manager->ReturnItem(*this);
  else if (engine::Scene* scene = GetObject()->GetScene()) scene->Destroy(GetObject());
}
