#include "data/StringsEN.h"

#include <string>

#include "data/StringTable.h"

namespace {

// 150 monsters at five per family make 30 families.
constexpr int FamilyCount = StringTable::MonsterCount / 5;

// Each family gives five monsters: the name with 1 to 4, then its boss.
constexpr const char* MonsterFamilies[FamilyCount] = {
    "Giant Wild boar",  "Wild Crab",
    "Monster fly",      "large treasure chest",
    "Five Eyes Alien",  "WingPig",
    "Giant worm",       "Big eyes",
    "Shield Skeleton Soldier", "Ugly Zombies",
    "Ancient Snowman",  "Fallen werewolf",
    "Twin Hand Skeleton Warrior", "Bighead Tatters",
    "Monster Snake Warrior", "Space Monster",
    "Monster Wing Fairy", "Fourhand earwig",
    "Horned Gatekeeper", "Spider Leg Warrior",
    "Whip Tail Dragon", "Monster bat",
    "Destroyer",        "poor shaman",
    "Fire Head Warrior", "Space Kentauros",
    "Giant Skeleton Warrior", "Princess Harpy",
    "steel Kentauros",  "Medusa Dragon",
};

// The position is the magic look number less one, so inserting or moving a name renames the looks
// after it. Too many names do not compile, but one too few leaves a null pointer at the end.
constexpr const char* MagicNames[StringTable::MagicCount] = {
    "Little ghost", "Wooden chair", "Paper cup", "Corn", "Roll toilet paper", "Jumbo eraser",
    "Rubber duck", "Sock", "Banana", "Toothbrush", "Coffee mug", "Pencil", "Tin can", "Slipper",
    "Alarm clock", "Light bulb", "Baby chick", "Goldfish", "Snail", "Frog", "Carrot",
    "Watermelon", "Donut", "Hamburger", "Pizza slice", "Cupcake", "Ice cream cone", "Hot dog",
    "Tennis ball", "Soccer ball", "Bowling ball", "Teddy bear", "Paper plane", "Umbrella",
    "Hair dryer", "Tea kettle", "Sneaker", "Backpack", "Old TV", "Mobile phone",
    "Game controller", "Electric fan", "Piggy bank", "Fire extinguisher", "Traffic cone",
    "Mailbox", "Toy robot", "Pufferfish", "Penguin", "Hamster", "Puppy", "Kitten", "Rabbit",
    "Hedgehog", "Octopus", "Squid", "Starfish", "Turtle", "Parrot", "Owl", "Monkey", "Panda",
    "Koala", "Sheep", "Cow", "Pony", "Camel", "Kangaroo", "Crocodile", "Hippo", "Giraffe",
    "Elephant", "Polar bear", "Lion", "Tiger", "Shark", "Whale", "Scarecrow", "Clown", "Pirate",
    "Ninja", "Cowboy", "Chef", "Mailman", "Police officer", "Grandma", "Grandpa", "Baby",
    "Teacher", "Astronaut", "Knight", "Queen", "King", "Robot vacuum", "Washing machine",
    "Refrigerator", "Piano", "Drum set", "Guitar", "Trumpet", "Bicycle", "Scooter",
    "Shopping cart", "Bathtub", "Toilet", "Rocket", "Hot air balloon", "Frying pan",
    "NikoNiko~jjang", "lol2",
};

StringTable Build() {
  StringTable t;
  t.Caution = "Cautions";
  t.CautionDesc =
      "Saving data may be lost if the power is turned off during the game play. "
      "If you delete the game, all saved data will also be deleted.";
  t.GameTitle = "Orvalith";
  t.SubTitle = "Tamberlyn";
  t.GamePlay = "Game Play";
  t.Shop = "SHOP";
  t.Rank = "RANK";
  t.Options = "OPTIONS";
  t.RateReview = "Rate&\nReview";
  t.RateAndReview = "Rate&Review";
  t.GameQuit = "Game Quit";
  t.TapToPlay = "Tap or multi touch to play.";
  t.QuitTitle = "Quit Game";
  t.QuitDesc = "Are you sure you want to quit?";
  t.Ok = "OK";
  t.Cancel = "Cancel";
  t.Upgrade = "Upgrade";
  t.Retry = "Play Again";
  t.NoticeTitle = "Notice";
  t.UpgradePowerStone = "Upgrade the power stone first\nin the upgrade popup.";
  t.CreateHero = "Create a hero first\nin the heroes popup.";
  t.NotEnoughPowerStone = "You need a power stone item first.";
  t.NotEnoughHeroStone = "You need a hero stone item first.";
  t.NotEnoughRuby = "Ruby is not enough.";
  t.WinTitle = "Monster Hunting Success";
  t.WinDesc = "Defeat a {0}.";
  t.GetGold = "Gold Bonus";
  t.GetItem = "Items Acquired";
  t.NoneItem = "No items have been acquired.";
  t.LoseTitle = "Monster Hunting Fail";
  t.LoseDesc = "A {0} hunting failed.\nUpgrade your magic and challenge again.";
  t.AdsDesc =
      "You can watch up to\n25 times a day.\nBe wary of using mobile data.\n"
      "WiFi connection is recommended.";
  t.TimeLimit = "Time Limit";
  t.MonsterStage = "Monster {0} Stage";
  t.UpgradesTitle = "Upgrade";
  t.AchievementsTitle = "Achievements";
  t.ItemInventory = "Item Inventory";
  t.MagicsTitle = "Magics";
  t.HeroesTitle = "Heroes";
  t.MonstersTitle = "Monsters";
  t.RubyShopButton = "Ruby\nShop";
  t.ItemShopButton = "Item\nShop";
  t.Buy = "Buy";
  t.BuyRuby = "Purchase {0} Rubies";
  t.SuperAutoFire = "Super auto fire {0} EA";
  t.ArousalCrystal = "Arousal Crystal {0} EA";
  t.UseRuby = "Use {0}";
  t.MoneyUnit1 = "{0}0 billion";
  t.MoneyUnit2 = "{0}00 billion";
  t.Level = "(Current Level: {0})";
  t.Stage = "(Current Stage: {0})";
  t.Gold = "Gold: {0:N0}";
  t.CrystalArousal = "Acquire Arousal Crystal +10";
  t.AutoFireItem = "Acquire Super Auto Fire +1";
  t.NotEnoughGold = "There is not enough gold.";
  t.NotMagicCritical = "Upgrade the magic critical first.";
  t.NotHero = "Create a hero first.";
  t.ButtonUpgrade = "Upgrade";
  t.ButtonShowAds = "Show Ads";
  t.ButtonCompleted = "Completed";
  t.ButtonItemShop = "Item Shop";
  t.GooglePlay = "Google Play\nAchievements";
  t.GameCenter = "Game Center\nAchievements";
  t.MonsterHunting = "Monster Hunting";
  t.HeroCreating = "Hero Creating";
  t.LevelLabel = "Level";
  t.StageLabel = "Stage";
  t.HeroLabel = "Hero";
  t.CurrentProgress = "({0}: {1}/{2}, Whole progress: {3}%)";
  t.Progress = "Mission progress";
  t.Complete = "Mission complete";
  t.Mission = "Mission: Achieve level {0}\nRewards: {1} +{2:N0}";
  t.MonsterMission = "Mission: Hunt {0} monsters\nRewards: {1} +{2:N0}";
  t.HeroMission = "Mission: Create a hero\nRewards: {0} +{1:N0}";
  t.GoldReward = "Gold";
  t.PowerStoneReward = "Power stone";
  t.HeroStoneReward = "Hero's stone";
  t.ArousalCrystalReward = "Arousal crystal";
  t.AutoFireReward = "Super auto fire";
  t.GetRewarded = "Get rewarded";
  t.Completed = "Completed";
  t.MagicTitle = "Magic\nLevel {0}";
  t.MonsterTitle = "Monster\n{0} Stage";
  t.ButtonCreate = "Create";

  // Saving notices: every one that says saving stopped begins the same way.
  t.SaveFailedReadOnly =
      "Your progress cannot be saved: the save folder is read-only.\n"
      "The game goes on and saves again when it can.";
  t.SaveFailedDiskFull =
      "Your progress cannot be saved: the disk is full.\n"
      "Free some space; the game saves again by itself.";
  t.SaveFailedError =
      "Your progress cannot be saved: {0}.\n"
      "The game goes on and saves again when it can.";
  t.SaveFailedUnreadable =
      "Your progress cannot be saved: the saved game cannot be read ({0}).\n"
      "This run is not saved, so the file stays as it is.";
  t.SecondCopy =
      "Your progress cannot be saved: Orvalith is already running.\n"
      "This copy plays without saving.";
  t.SaveRestored = "Your saved game was damaged.\nThe last good copy has been restored.";
  t.ExportSave = "Export";
  t.ImportSave = "Import";
  t.ExportCopied = "Your saved game was copied to the clipboard.";
  t.ExportNoClipboard = "The clipboard cannot be used here.";
  t.ExportWritten = "It was also written to:\n{0}";
  t.ExportNotWritten = "It could not be written to a file: {0}";
  t.ExportFailed = "Your saved game cannot be exported:\nit does not read back.";
  t.ImportConfirm = "Replace your game with this saved game?\nStage {0}, Gold {1:N0}";
  t.ImportEmpty = "The clipboard holds no text.\nCopy an exported saved game first.";
  t.ImportNotSave = "This text is not an Orvalith saved game.";
  t.ImportCutShort = "This saved game text is incomplete.\nCopy the whole text and try again.";
  t.ImportChanged = "This saved game text was changed or damaged.\nCopy it again and try again.";
  t.ImportBadRecord = "The saved game in this text cannot be read.";
  t.ImportNotSaving = "Nothing was imported, because your progress cannot be saved now.";
  t.ImportDone = "The saved game was imported.\nOrvalith closes now; start it again to play it.";
  // Saving notices of a game that lost its saved game or has nowhere to save, and the import's
  // refusal of a text longer than any saved game.
  t.SaveLost =
      "Your saved game was damaged, and no good copy was left.\n"
      "The game starts anew. The damaged files are kept in:\n{0}";
  t.SaveFailedNoFolder =
      "Your progress cannot be saved: there is no folder to save it in ({0}).\n"
      "The game goes on without saving.";
  t.ImportTooLong = "This text is far too long to be an Orvalith saved game.";
  // Toasts: outcomes without a screen of their own.
  t.ToastVideoReward = "Thanks for watching! +{0} Arousal Crystals";
  t.ToastRubiesCredited = "Purchase complete: +{0} Rubies";
  t.ToastHeroNeedsItems = "Collect all the materials to create this hero.";
  t.ToastHeroNeedsCrystals = "Not enough Arousal Crystals to buy this hero.";
  t.ToastRateReview = "Thank you! Opening the store page to rate Orvalith.";

  // The more-games popup.
  t.MoreGamesTitle = "MORE GAMES";

  const char* upgrades[StringTable::UpgradeCount][2] = {
      {"Magic Upgrade", "Acquire new magic.\nGold acquisition amount:\n{0:N0}"},  // 0 MagicUpgrade
      {"Magic Power",  // 1 MagicPower
       "Fire a more powerful magic.\nPower +{0}% up.\n(heroes excepted)"},
      {"Magic Critical",  // 2 MagicCritical
       "A 10% chance to fire {0}%\n more magical power.\n(heroes excepted)"},
      {"Power Stone",  // 3 StonePower
       "Increases the duration\nof Stone's duration by 1sec. Increases the magical power\n"
       "by 1.5times for {0}seconds.\n(heroes excepted)"},
      {"Magic Auto Fire", "Increased magic auto fire rate by 20%."},  // 4 AutoAttack
      {"Wizard Arousal",  // 5 MagicArousal
       "Activate Arousal Mode every\ntime you touch {0}times.\n"
       "Arousal:Critical activation at 100% chance for {1}seconds.\n(heroes excepted)"},
      {"Wizard Arousal Upgrade",  // 6 MagicArousalUpgrade
       "Arousal duration increases by 1sec.\n({0}seconds)"},
      {"Heroes Power", "Heroes' power is increased by {0}%."},  // 7 HeroPower
      {"Heroes Auto Fire", "Hero auto-fire rate increased by 20%."},  // 8 HeroUpgrade
      {"Hero's Stone",  // 9 HeroStonePower
       "Hero's Stone duration\nincreased by 1sec.\nAutomatic continuous firing for {0}seconds."},
      {"Arousal Crystal",  // 10 CrystalArousal
       "You can activate Super Power\nStone, Space Monster Attack,\nSuper Auto Fire using\n"
       "Arousal Crystal."},
      {"Monster Upgrade", "Upgrade a monster\nto get more gold."},  // 11 MonsterUpgrade
  };
  for (int row = 0; row < StringTable::UpgradeCount; ++row) {
    t.Upgrades[row][0] = upgrades[row][0];
    t.Upgrades[row][1] = upgrades[row][1];
  }

  for (int i = 0; i < StringTable::MagicCount; ++i) t.MagicNames[i] = MagicNames[i];

  // The names live as long as the table, which is never destroyed before exit.
  static std::string monsters[StringTable::MonsterCount];
  for (int family = 0; family < FamilyCount; ++family) {
    const std::string name = MonsterFamilies[family];
    for (int n = 0; n < 4; ++n) monsters[family * 5 + n] = name + std::to_string(n + 1);
    // The first family's boss goes without "Giant".
    monsters[family * 5 + 4] = family == 0 ? std::string("Boss Wild boar") : "Boss " + name;
  }
  for (int i = 0; i < StringTable::MonsterCount; ++i) t.MonsterNames[i] = monsters[i].c_str();

  const char* heroes[StringTable::HeroCount] = {
      "Bomberman", "Fireman",    "Iron Shield", "Goliath", "Iceman",
      "Thunderman", "Supergirl", "Axeman",      "Waterman", "Bowman",
  };
  for (int i = 0; i < StringTable::HeroCount; ++i) t.HeroNames[i] = heroes[i];

  const char* items[StringTable::ItemCount] = {
      "Gold Pouch", "Power Stone", "Hero's Stone", "Metal",        "Crystal",
      "Blueprint",  "Life Stone",  "Biburalnum",   "Angdamantium", "Antimetal",
  };
  for (int i = 0; i < StringTable::ItemCount; ++i) t.ItemNames[i] = items[i];
  return t;
}

}  // namespace

const StringTable& StringsEN::Table() {
  // The static runs Build once, even when first calls come from several threads. A second run
  // would rewrite the shared monster names under the pointers already handed out.
  static const StringTable table = Build();
  return table;
}
