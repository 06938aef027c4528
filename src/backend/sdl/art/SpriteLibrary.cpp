#include "backend/sdl/art/SpriteLibrary.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "backend/sdl/art/Drawings.h"

namespace art {

namespace {

// Numbering starts at 1, and count is the highest number of the family.
struct Family {
  std::string_view prefix;
  int count;
  std::optional<Picture> (*draw)(int);
};

constexpr Family Numbered[] = {
    {"Monster_", 150, DrawMonster},    {"Magic_", 110, DrawMagic},
    {"HeroMagic_", 10, DrawHeroMagic}, {"Hero_", 10, [](int n) { return DrawHero(n, false); }},
    {"Item_", 10, DrawItem},          {"UpgradeIcon_", 12, DrawUpgradeIcon},
    {"Story_", 17, DrawStory},
};

const char* const Named[] = {
    "Wizard_Idle",
    "Wizard_Attack",
    "Wizard_Aura",
    "Wizard_EnergyBall",
    "SpaceMonster",
    "SpaceMonster_Hit",
    "Spark",
    "Star",
    "Circle",
    "Glow",
    "Shadow",
    "Panel",
    "PanelDark",
    "Panel_Wide",
    "PanelDark_Wide",
    "Toast",
    "PopupFrame",
    "PopupFrame_Wide",
    "Button_Enable",
    "Button_Disable",
    "Button_Complete",
    "Button_Ad",
    "Button_Blue",
    "Button_Red",
    "Button_Enable_Wide",
    "Button_Disable_Wide",
    "Button_Complete_Wide",
    "Button_Ad_Wide",
    "Button_Blue_Wide",
    "Button_Red_Wide",
    "Button_Round",
    "Icon_Gold",
    "Icon_Ruby",
    "Icon_Crystal",
    "Icon_PowerStone",
    "Icon_HeroStone",
    "Icon_SuperPowerStone",
    "Icon_SuperAutoFire",
    "Icon_TimeStopper",
    "Icon_Upgrade",
    "Icon_Achievements",
    "Icon_Items",
    "Icon_Magics",
    "Icon_Heroes",
    "Icon_Monsters",
    "Icon_Home",
    "Icon_Options",
    "Icon_Close",
    "Icon_Play",
    "Icon_Lock",
    "Icon_Check",
    "Badge",
    "Bar_Back",
    "Bar_Fill",
    "Gauge_Ring",
    "Background_Title",
    "Background_Lobby",
    "Background_Battle",
    "Background_Space",
    "Logo",
    "Tap",
    "Frame_Special",
    "Rays",
    "Card_Upgrade",
    "Card_Medallion",
    "ShopFrame",
    "Tab_On",
    "Tab_Off",
    "Offer_Card",
    "Shop_Ruby_1",
    "Shop_Ruby_2",
    "Shop_Ruby_3",
    "Shop_Ruby_4",
    "Shop_Ruby_5",
    "Shop_Crystal_1",
    "Shop_Crystal_2",
    "Shop_Gold_1",
    "Shop_Gold_2",
    "Shop_Gold_3",
    "Video_Screen",
    "Icon_Leaderboard",
    "Icon_Medal",
};

// The number of a numbered name, which must be written as the templates write it: at
// least two digits and no extra leading zero ("Magic_07", "Monster_150").
int NumberOf(std::string_view name, std::string_view prefix, int count) {
  // Zero means no match, since valid numbers start at 1; Draw() uses the result directly as a
  // condition.
  if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) return 0;
  std::string_view digits = name.substr(prefix.size());
  int n = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  // The digits must reach the end of the name. "Hero_07_Attack" stops at the underscore after 07
  // and is refused here, which leaves it to the pose check in Draw().
  if (ec != std::errc() || end != digits.data() + digits.size() || n < 1 || n > count) return 0;
  char canonical[16];
  std::snprintf(canonical, sizeof canonical, "%02d", n);
  // "Magic_7" parses as 7 but is written back as "07", so it is refused.
  return digits == canonical ? n : 0;
}

constexpr std::string_view AttackSuffix = "_Attack";

std::optional<Picture> Draw(std::string_view name) {
  for (const Family& f : Numbered) {
    if (int n = NumberOf(name, f.prefix, f.count)) return f.draw(n);
  }
  // "Hero_07_Attack": the hero's shooting pose.
  if (name.size() > AttackSuffix.size() && name.substr(name.size() - AttackSuffix.size()) == AttackSuffix) {
    if (int n = NumberOf(name.substr(0, name.size() - AttackSuffix.size()), "Hero_", 10)) return DrawHero(n, true);
  }
  if (auto p = DrawWizard(name)) return p;
  if (auto p = DrawEffect(name)) return p;
  if (auto p = DrawUi(name)) return p;
  if (auto p = DrawProgression(name)) return p;
  if (auto p = DrawCollection(name)) return p;
  if (auto p = DrawShop(name)) return p;
  return DrawScene(name);
}

}  // namespace

SpriteLibrary::~SpriteLibrary() {
  stop = true;
#if ORVALITH_THREADS
  {
    platform::Lock hold(lock);
    aheadWake.notify_all();
  }
  if (aheadDrawer.joinable()) aheadDrawer.join();
  if (prefetcher.joinable()) prefetcher.join();
#endif
}

void SpriteLibrary::Clear() {
  platform::Lock hold(lock);
  cache.clear();
}

void SpriteLibrary::Forget(std::string_view name) {
  platform::Lock hold(lock);
  if (auto it = cache.find(name); it != cache.end()) cache.erase(it);
}

bool SpriteLibrary::Claim(std::string_view name) {
  platform::Lock hold(lock);
  if (drawing.count(name)) {
    done.wait(hold, [&] { return !drawing.count(name); });
    return false;
  }
  if (cache.count(name) || missing.count(name)) return false;
  drawing.emplace(name);
  return true;
}

void SpriteLibrary::Store(std::string_view name, std::optional<Picture> picture) {
  {
    platform::Lock hold(lock);
    if (picture) cache.emplace(std::string(name), std::move(*picture));
    else missing.emplace(name);
    drawing.erase(drawing.find(name));
  }
  done.notify_all();
}

const Picture* SpriteLibrary::Get(std::string_view name) {
  if (Claim(name)) Store(name, Draw(name));
  platform::Lock hold(lock);
  auto it = cache.find(name);
  return it == cache.end() ? nullptr : &it->second;
}

bool SpriteLibrary::DrawAhead(std::string_view name) {
  {
    platform::Lock hold(lock);
    if (cache.count(name) || missing.count(name)) return true;
    if (drawing.count(name)) return false;
#if ORVALITH_THREADS
    if (std::find(aheadNames.begin(), aheadNames.end(), name) == aheadNames.end()) aheadNames.emplace_back(name);
    if (!aheadDrawer.joinable()) {
      aheadDrawer = platform::Thread([this] {
        platform::Lock wait(lock);
        while (!stop) {
          if (aheadNames.empty()) {
            aheadWake.wait(wait, [this] { return stop || !aheadNames.empty(); });
            continue;
          }
          const std::string next = std::move(aheadNames.front());
          aheadNames.erase(aheadNames.begin());
          wait.unlock();
          if (Claim(next)) Store(next, Draw(next));
          wait.lock();
        }
      });
    } else {
      aheadWake.notify_all();
    }
    return false;
#endif
  }
#if !ORVALITH_THREADS
  if (Claim(name)) Store(name, Draw(name));
#endif
  return true;
}

void SpriteLibrary::Prefetch(std::vector<std::string> names) {
  if (prefetched) return;
  prefetched = true;
  auto drawAll = [this, names = std::move(names)] {
    for (const std::string& name : names) {
      if (stop) return;
      if (Claim(name)) Store(name, Draw(name));
    }
  };
#if ORVALITH_THREADS
  prefetcher = platform::Thread(std::move(drawAll));
#else
  drawAll();
#endif
}

const std::vector<std::string>& SpriteLibrary::Names() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> v;
    for (const Family& f : Numbered) {
      for (int i = 1; i <= f.count; ++i) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.*s%02d", static_cast<int>(f.prefix.size()), f.prefix.data(), i);
        v.emplace_back(buf);
      }
    }
    for (int i = 1; i <= 10; ++i) {
      char buf[32];
      std::snprintf(buf, sizeof buf, "Hero_%02d_Attack", i);
      v.emplace_back(buf);
    }
    for (const char* n : Named) v.emplace_back(n);
    for (const std::string& n : CollectionNames()) v.push_back(n);
    return v;
  }();
  return names;
}

}  // namespace art
