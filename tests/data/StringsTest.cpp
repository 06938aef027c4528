#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <cctype>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "data/StringTable.h"
#include "data/Strings.h"
#include "data/StringsEN.h"
#include "data/StringsKO.h"
#include "platform/Services.h"
#include "platform/SystemService.h"
#include "support/LogCapture.h"

namespace {

// The placeholders of a composite format in order, as written between the braces
// ("0", "0:N0", ...). A brace without its partner is reported as "unbalanced".
std::vector<std::string> Placeholders(std::string_view text) {
  // Looks for the next brace of either kind, so a stray or nested one cannot be skipped. In "Gold:
  // {0:N0}" the braces are at 6 and 11, and substr(7, 4) gives "0:N0".
  std::vector<std::string> found;
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t open = text.find_first_of("{}", pos);
    if (open == std::string_view::npos) break;
    // Drops whatever was found so far, so a broken text yields exactly one element. A doubled "{{"
    // also ends up here or in the check below, because the search for a partner stops at the
    // second brace.
    if (text[open] == '}') return {"unbalanced"};
    const size_t close = text.find_first_of("{}", open + 1);
    if (close == std::string_view::npos || text[close] != '}') return {"unbalanced"};
    found.emplace_back(text.substr(open + 1, close - open - 1));
    pos = close + 1;
  }
  return found;
}

// Counts line breaks plus one: an empty text is one line, and a trailing '\n' adds another.
int Lines(std::string_view text) {
  return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// Walks from lead byte to lead byte. The high bits of the lead say how many continuation bytes
// follow: 0xEA, which starts many Hangul syllables, has 0xE in its upper half and so needs two
// more.
bool IsUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int extra = lead < 0x80           ? 0
                      : (lead >> 5) == 0x6  ? 1
                      : (lead >> 4) == 0xE  ? 2
                      : (lead >> 3) == 0x1E ? 3
                                            : -1;
    // The negative case must be refused here: with extra at -1 the step 1 + extra is 0 and the
    // loop could stand still. The second half refuses a sequence cut off by the end of the text,
    // before its missing bytes are read.
    if (extra < 0 || i + extra >= text.size()) return false;
    for (int k = 1; k <= extra; ++k) {
      // A continuation byte has the form 10xxxxxx, so its top two bits must equal 2.
      if ((static_cast<unsigned char>(text[i + k]) >> 6) != 0x2) return false;
    }
    i += 1 + extra;
  }
  return true;
}

std::string Lower(std::string text) {
  // std::tolower is undefined for negative values other than EOF, and char may be signed, hence
  // the cast to unsigned char. In the default C locale the bytes of Korean letters pass through
  // unchanged.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Every text of a table with a name for failure messages.
std::vector<std::pair<std::string, const char*>> AllTexts(const StringTable& t) {
  // The order depends on the key list and the counts, not on the table's contents, so two tables
  // give lists that match index by index. The tests that compare languages rely on this.
  std::vector<std::pair<std::string, const char*>> all;
// The key list calls this macro once per key, and #key turns the member's name into the label. A
// key added to the list is therefore covered by the tests here without further work.
#define ORVALITH_COLLECT(key) all.emplace_back(#key, t.key);
  ORVALITH_STRING_KEYS(ORVALITH_COLLECT)
#undef ORVALITH_COLLECT
  for (int r = 0; r < StringTable::UpgradeCount; ++r) {
    for (int c = 0; c < 2; ++c) {
      const std::string name = "Upgrades[" + std::to_string(r) + "][" + std::to_string(c) + "]";
      all.emplace_back(name, t.Upgrades[r][c]);
    }
  }
  // The arrays arrive as plain pointers and lose their length, so each call has to pass the count
  // that belongs to its array.
  auto add = [&all](const char* name, const char* const* entries, int count) {
    for (int i = 0; i < count; ++i) {
      all.emplace_back(std::string(name) + "[" + std::to_string(i) + "]", entries[i]);
    }
  };
  add("MagicNames", t.MagicNames, StringTable::MagicCount);
  add("MonsterNames", t.MonsterNames, StringTable::MonsterCount);
  add("HeroNames", t.HeroNames, StringTable::HeroCount);
  add("ItemNames", t.ItemNames, StringTable::ItemCount);
  return all;
}

class FakeSystem : public platform::SystemService {
 public:
  explicit FakeSystem(platform::SystemLanguage language) : language(language) {}
  double UtcNowSeconds() const override { return 0; }
  platform::SystemLanguage Language() const override { return language; }
  void SetSleepTimeout(int) override {}
  void SetResolution(int, int, bool) override {}
  void Quit() override {}
  void OpenUrl(const std::string&) override {}
  int SystemMemorySize() const override { return 0; }
  bool SetClipboardText(const std::string&) override { return false; }
  std::optional<std::string> GetClipboardText() const override { return std::nullopt; }
  void SetBusyIndicator(bool) override {}
  std::string GetCountryCode() const override { return ""; }

  platform::SystemLanguage language;
};

// Installs a system service (or none) and lets Strings choose again; restores both afterwards.
class StringsChoiceTest : public ::testing::Test {
 protected:
  void SetUp() override { saved = platform::GetServices().system; }
  void TearDown() override {
    // The old service goes back before the reset, so a later choice cannot reach a fake that is
    // destroyed together with this fixture.
    platform::GetServices().system = saved;
    Strings::ResetForTest();
  }
  // Accepts null to stand for a platform without a system service. The pointer is set first
  // because the choice made after the reset reads it.
  const Strings& ChooseWith(platform::SystemService* system) {
    platform::GetServices().system = system;
    Strings::ResetForTest();
    return Strings::Get();
  }

  // Borrowed, not owned: it is put back in TearDown and never deleted here.
  platform::SystemService* saved = nullptr;
  FakeSystem english{platform::SystemLanguage::English};
  FakeSystem korean{platform::SystemLanguage::Korean};
  FakeSystem other{platform::SystemLanguage::Other};
};

}  // namespace

TEST(StringTableTest, KoreanFormatsMatchEnglishPlaceholdersAndLines) {
  const StringTable& en = StringsEN::Table();
  const StringTable& ko = StringsKO::Table();
  const auto enTexts = AllTexts(en);
  const auto koTexts = AllTexts(ko);
  // Stops the test on a mismatch, since the loop below uses one index for both lists.
  ASSERT_EQ(enTexts.size(), koTexts.size());
  for (size_t i = 0; i < enTexts.size(); ++i) {
    SCOPED_TRACE(enTexts[i].first);
    const std::string_view e = enTexts[i].second;
    const std::string_view k = koTexts[i].second;
    // The lists are compared in order, so a translation that swaps {0} and {1} fails even though
    // it uses the same arguments.
    EXPECT_EQ(Placeholders(e), Placeholders(k)) << e << " | " << k;
    // Two broken texts would both give "unbalanced" and pass the comparison above. Checking the
    // English side is enough, because the Korean list has to equal it.
    EXPECT_NE(Placeholders(e), std::vector<std::string>{"unbalanced"});
    EXPECT_EQ(Lines(e), Lines(k)) << e << " | " << k;
  }
}

TEST(StringTableTest, PlaceholdersOfKeyFormats) {
  const StringTable& en = StringsEN::Table();
  using V = std::vector<std::string>;
  EXPECT_EQ(Placeholders(en.Gold), (V{"0:N0"}));
  // The parentheses around V{...} are required: the preprocessor would otherwise take the commas
  // inside the braces as separators between macro arguments.
  EXPECT_EQ(Placeholders(en.CurrentProgress), (V{"0", "1", "2", "3"}));
  EXPECT_EQ(Placeholders(en.Mission), (V{"0", "1", "2:N0"}));
  EXPECT_EQ(Placeholders(en.HeroMission), (V{"0", "1:N0"}));
  EXPECT_EQ(Placeholders(en.Upgrades[0][1]), (V{"0:N0"}));
  EXPECT_TRUE(Placeholders(en.Upgrades[4][1]).empty());
  EXPECT_EQ(Placeholders(en.Upgrades[5][1]), (V{"0", "1"}));
  EXPECT_TRUE(Placeholders(en.Upgrades[10][1]).empty());
  EXPECT_EQ(Placeholders(en.ImportConfirm), (V{"0", "1:N0"}));
  EXPECT_EQ(Placeholders(en.SaveFailedError), (V{"0"}));
}

TEST(StringTableTest, EveryNoticeThatSavingStoppedSaysSoFirst) {
  const StringTable& en = StringsEN::Table();
  const StringTable& ko = StringsKO::Table();
  const char* const enTexts[] = {en.SaveFailedReadOnly, en.SaveFailedDiskFull, en.SaveFailedError,
                                 en.SaveFailedUnreadable, en.SecondCopy, en.SaveFailedNoFolder};
  const char* const koTexts[] = {ko.SaveFailedReadOnly, ko.SaveFailedDiskFull, ko.SaveFailedError,
                                 ko.SaveFailedUnreadable, ko.SecondCopy, ko.SaveFailedNoFolder};
  for (const char* text : enTexts) EXPECT_EQ(std::string_view(text).rfind("Your progress cannot be saved: ", 0), 0u) << text;
  for (const char* text : koTexts) EXPECT_EQ(std::string_view(text).rfind("진행 상황을 저장할 수 없습니다: ", 0), 0u) << text;
}

TEST(StringTableTest, EveryEntryIsPresentAndValidUtf8) {
  for (const StringTable* table : {&StringsEN::Table(), &StringsKO::Table()}) {
    const auto texts = AllTexts(*table);
    // The 84 keys of the game's table and 5 for the notices of outcomes, then 21 for the saving
    // notices, export and import, 3 for a saved game lost to damage, no folder to save in and an
    // import text far too long, and the more-games title.
    EXPECT_EQ(texts.size(), 89u + 21u + 3u + 1u + 24u + 110u + 150u + 10u + 10u);
    for (const auto& [name, text] : texts) {
      SCOPED_TRACE(name);
      ASSERT_NE(text, nullptr);
      EXPECT_GT(std::string_view(text).size(), 0u);
      EXPECT_TRUE(IsUtf8(text));
    }
  }
}

TEST(StringTableTest, KoreanIsTranslatedExceptTheTitle) {
  const StringTable& en = StringsEN::Table();
  const StringTable& ko = StringsKO::Table();
  EXPECT_STREQ(ko.GameTitle, "Orvalith");
  EXPECT_STREQ(ko.SubTitle, "Tamberlyn");
  // A text copied over untranslated would show English on a Korean phone.
  const auto enTexts = AllTexts(en);
  const auto koTexts = AllTexts(ko);
  for (size_t i = 0; i < enTexts.size(); ++i) {
    // These labels come from the stringified key names, so renaming either member means changing
    // the literal here as well.
    if (enTexts[i].first == "GameTitle" || enTexts[i].first == "SubTitle") continue;
    EXPECT_STRNE(enTexts[i].second, koTexts[i].second) << enTexts[i].first;
  }
}

TEST(StringTableTest, KoreanTextsCarryNoSlang) {
  // Syllables that read as vulgar slang on a Korean phone, whatever the word around them.
  const char* const slang[] = {"부랄", "불알", "씨발", "시발", "좆", "병신", "새끼", "니미"};
  // Searching bytes is enough for Korean: UTF-8 lead and continuation bytes never overlap, so a
  // match cannot begin in the middle of a character. A hit inside a longer word counts as well.
  for (const auto& [name, text] : AllTexts(StringsKO::Table()))
    for (const char* word : slang) EXPECT_EQ(std::string_view(text).find(word), std::string_view::npos) << name << ": " << text;
}

TEST(StringTableTest, KoreanNamesAHeroWithOneWord) {
  // Two words for one thing on the same card read as two things.
  std::set<std::string> used;
  for (const auto& [name, text] : AllTexts(StringsKO::Table()))
    for (const char* word : {"영웅", "히어로"})
      if (std::string_view(text).find(word) != std::string_view::npos) used.insert(word);
  EXPECT_EQ(used, std::set<std::string>{"영웅"});
}

TEST(StringTableTest, MagicNamesAreAllDifferent) {
  for (const StringTable* table : {&StringsEN::Table(), &StringsKO::Table()}) {
    std::set<std::string> seen;
    for (const char* name : table->MagicNames) {
      // insert reports false in .second when the name is already in the set. Lowering first makes
      // names that differ only in ASCII case count as duplicates.
      EXPECT_TRUE(seen.insert(Lower(name)).second) << name;
    }
  }
}

TEST(StringTableTest, EnglishQuotedEntries) {
  const StringTable& en = StringsEN::Table();
  const char* first[] = {"Little ghost", "Wooden chair",      "Paper cup",
                         "Corn",         "Roll toilet paper", "Jumbo eraser"};
  for (int i = 0; i < 6; ++i) EXPECT_STREQ(en.MagicNames[i], first[i]);
  EXPECT_STREQ(en.MagicNames[107], "Frying pan");
  EXPECT_STREQ(en.MagicNames[108], "NikoNiko~jjang");
  EXPECT_STREQ(en.MagicNames[109], "lol2");

  EXPECT_STREQ(en.UpgradePowerStone, "Upgrade the power stone first\nin the upgrade popup.");
  EXPECT_STREQ(en.Gold, "Gold: {0:N0}");
  EXPECT_STREQ(en.RateReview, "Rate&\nReview");
  EXPECT_STREQ(en.Upgrades[3][1],
               "Increases the duration\nof Stone's duration by 1sec. Increases the magical power\n"
               "by 1.5times for {0}seconds.\n(heroes excepted)");
  EXPECT_STREQ(en.Upgrades[11][0], "Monster Upgrade");
}

TEST(StringTableTest, MonsterNamesFollowTheirFamilies) {
  struct Case { const StringTable* table; const char* boss; };
  for (const Case& c : {Case{&StringsEN::Table(), "Boss "}, Case{&StringsKO::Table(), "보스 "}}) {
    // A family takes five slots in a row: four numbered monsters, then the boss. Family 3 covers
    // 15 to 19, and the last one, 29, ends at 149.
    for (int family = 0; family < 30; ++family) {
      const std::string base = c.table->MonsterNames[family * 5];
      // back() on an empty string is undefined, so emptiness has to be ruled out before the last
      // character is read.
      ASSERT_FALSE(base.empty());
      ASSERT_EQ(base.back(), '1');
      // Cuts off the "1" to get the stem that the other members share: "Wild Crab1" gives "Wild
      // Crab", to which 2, 3 and 4 are added below.
      const std::string name = base.substr(0, base.size() - 1);
      for (int n = 1; n < 4; ++n) {
        EXPECT_EQ(c.table->MonsterNames[family * 5 + n], name + std::to_string(n + 1));
      }
      const std::string boss = c.table->MonsterNames[family * 5 + 4];
      EXPECT_EQ(boss.rfind(c.boss, 0), 0u) << boss;
      // Family 0 is exempt because its boss does not carry the full stem: the English monsters are
      // "Giant Wild boar1" to "4", while the boss is "Boss Wild boar".
      if (family > 0) {
        EXPECT_EQ(boss, c.boss + name);
      }
    }
  }
  const StringTable& en = StringsEN::Table();
  EXPECT_STREQ(en.MonsterNames[0], "Giant Wild boar1");
  EXPECT_STREQ(en.MonsterNames[3], "Giant Wild boar4");
  EXPECT_STREQ(en.MonsterNames[5], "Wild Crab1");
  EXPECT_STREQ(en.MonsterNames[19], "Boss large treasure chest");
  EXPECT_STREQ(en.MonsterNames[145], "Medusa Dragon1");
}

// Reads the first and last valid entries through the accessors: 0 and 9 for items and heroes, 149
// for monsters, where an off-by-one in a bound would show.
TEST_F(StringsChoiceTest, EnglishLookUpEdgeCases) {
  const Strings& s = ChooseWith(&english);
  EXPECT_STREQ(s.GetItemNames(0), "Gold Pouch");
  EXPECT_STREQ(s.GetItemNames(9), "Antimetal");
  EXPECT_STREQ(s.GetHeroNames(0), "Bomberman");
  EXPECT_STREQ(s.GetHeroNames(9), "Bowman");
  EXPECT_STREQ(s.GetMonsterNames(4), "Boss Wild boar");
  EXPECT_STREQ(s.GetMonsterNames(149), "Boss Medusa Dragon");
  EXPECT_STREQ(s.GetMagicNames(0), "Little ghost");
  EXPECT_STREQ(s.GetUpgrades(10, 0), "Arousal Crystal");
  EXPECT_STREQ(s.GetUpgrades(4, 1), "Increased magic auto fire rate by 20%.");
  EXPECT_TRUE(Placeholders(s.GetUpgrades(4, 1)).empty());
  EXPECT_EQ(Placeholders(s.GetUpgrades(5, 1)), (std::vector<std::string>{"0", "1"}));
}

TEST_F(StringsChoiceTest, KoreanSystemGetsKoreanEverywhere) {
  const Strings& s = ChooseWith(&korean);
  const StringTable& ko = StringsKO::Table();
  EXPECT_TRUE(s.isKorean);
// Expands to one assertion per key, which catches a member of Strings that was not filled from the
// chosen table.
#define ORVALITH_EXPECT_KEY(key) EXPECT_EQ(s.key, ko.key) << #key;
  ORVALITH_STRING_KEYS(ORVALITH_EXPECT_KEY)
#undef ORVALITH_EXPECT_KEY
  EXPECT_EQ(s.NotEnoughGold, "골드가 부족합니다.");
  EXPECT_STREQ(s.GetItemNames(0), ko.ItemNames[0]);
  EXPECT_STREQ(s.GetHeroNames(9), ko.HeroNames[9]);
  EXPECT_STREQ(s.GetMonsterNames(4), "보스 멧돼지");
  EXPECT_STREQ(s.GetMagicNames(109), ko.MagicNames[109]);
  EXPECT_STREQ(s.GetUpgrades(5, 1), ko.Upgrades[5][1]);
}

TEST_F(StringsChoiceTest, EveryOtherCaseGetsEnglish) {
  const StringTable& en = StringsEN::Table();
  // The casts give the list a single element type; two FakeSystem pointers and a nullptr would not
  // deduce to one.
  for (platform::SystemService* system : {static_cast<platform::SystemService*>(&english),
                                          static_cast<platform::SystemService*>(&other),
                                          static_cast<platform::SystemService*>(nullptr)}) {
    const Strings& s = ChooseWith(system);
    EXPECT_FALSE(s.isKorean);
#define ORVALITH_EXPECT_KEY(key) EXPECT_EQ(s.key, en.key) << #key;
    ORVALITH_STRING_KEYS(ORVALITH_EXPECT_KEY)
#undef ORVALITH_EXPECT_KEY
    EXPECT_STREQ(s.GetMonsterNames(149), "Boss Medusa Dragon");
  }
}

TEST_F(StringsChoiceTest, ChoiceIsKeptUntilReset) {
  ChooseWith(&korean);
  // Changes the service without a reset, on purpose: the Korean choice has to survive it.
  platform::GetServices().system = &english;
  EXPECT_TRUE(Strings::Get().isKorean);
  EXPECT_STREQ(Strings::Get().GetItemNames(0), StringsKO::Table().ItemNames[0]);
}

TEST_F(StringsChoiceTest, IndexOutsideTableIsLoggedAndEmpty) {
  const Strings& s = ChooseWith(&english);
  // Created after the choice, so the six lines counted below come from the six bad lookups and not
  // from the setup.
  LogCapture log;
  EXPECT_STREQ(s.GetMagicNames(110), "");
  EXPECT_STREQ(s.GetMonsterNames(-1), "");
  EXPECT_STREQ(s.GetHeroNames(10), "");
  EXPECT_STREQ(s.GetItemNames(10), "");
  EXPECT_STREQ(s.GetUpgrades(12, 0), "");
  // Row 0 exists but column 2 does not, so the column needs a bound of its own beside the row
  // check above.
  EXPECT_STREQ(s.GetUpgrades(0, 2), "");
  EXPECT_EQ(log.lines.size(), 6u);
  EXPECT_TRUE(log.Contains("Strings.GetMonsterNames():: "));
  // The last valid index still works after the failures. It stands after the line count, so it
  // plays no part in it.
  EXPECT_STREQ(s.GetMagicNames(109), "lol2");
}
