#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <string_view>

#include "backend/sdl/art/Canvas.h"
#include "backend/sdl/art/SpriteLibrary.h"

namespace {

using art::Canvas;
using art::Hex;
using art::Path;
using art::Picture;
using art::SpriteLibrary;

// Copies the packed pixel into bytes and picks one by its place in memory, so the result does not
// depend on shifts or on the machine's byte order. There is no bounds check: x, y and channel must
// lie inside the picture. The cast makes the row offset a size_t product.
uint8_t Byte(const Picture& p, int x, int y, int channel) {
  uint8_t b[4];
  std::memcpy(b, &p.rgba[static_cast<size_t>(y) * p.width + x], 4);
  return b[channel];
}

uint8_t Alpha(const Picture& p, int x, int y) { return Byte(p, x, y, 3); }

struct Size {
  int width, height;
};

// The size every name must come in, by the rule that names it.
Size ExpectedSize(std::string_view n) {
  auto starts = [&](std::string_view p) { return n.substr(0, p.size()) == p; };
  auto ends = [&](std::string_view s) { return n.size() >= s.size() && n.substr(n.size() - s.size()) == s; };
  if (starts("Monster_")) return {256, 256};
  if (starts("HeroMagic_")) return {96, 96};
  if (starts("Magic_")) return {128, 128};
  if (starts("Hero_")) return {192, 192};
  if (starts("Item_")) return {96, 96};
  if (starts("UpgradeIcon_")) return {96, 96};
  if (starts("Story_")) return {960, 540};
  if (starts("Wizard_")) return {256, 256};
  if (starts("Icon_")) return {96, 96};
  if (starts("Background_")) return {1280, 720};
  if (n == "Button_Round") return {112, 112};
  if (starts("Button_")) return ends("_Wide") ? Size{400, 96} : Size{240, 96};
  if (n == "SpaceMonster" || n == "SpaceMonster_Hit") return {512, 512};
  if (n == "Spark" || n == "Star" || n == "Circle") return {64, 64};
  if (n == "Glow" || n == "Gauge_Ring" || n == "Tap") return {128, 128};
  if (n == "Shadow") return {128, 48};
  if (n == "Panel" || n == "PanelDark") return {256, 256};
  if (n == "Panel_Wide" || n == "PanelDark_Wide") return {512, 128};
  if (n == "Toast") return {820, 84};
  if (n == "PopupFrame") return {640, 480};
  if (n == "PopupFrame_Wide") return {1220, 716};
  if (n == "Badge") return {48, 48};
  if (starts("Bar_")) return {400, 40};
  if (n == "Logo") return {512, 384};
  if (n == "Frame_Special") return {640, 384};
  if (n == "Rays") return {256, 256};
  if (n == "Card_Upgrade") return {416, 520};
  if (n == "Card_Medallion") return {150, 150};
  if (n == "Frame_Collection") return {1280, 720};
  if (n == "Card_Question") return {256, 256};
  if (starts("Card_")) return {436, 540};
  if (starts("Grade_") || starts("Reward_")) return {128, 128};
  if (n == "ShopFrame") return {1120, 640};
  if (starts("Tab_")) return {168, 100};
  if (n == "Offer_Card") return {196, 376};
  if (starts("Shop_")) return {160, 160};
  if (n == "Video_Screen") return {1280, 720};
  return {0, 0};
}

TEST(SpriteLibraryTest, NamesCoverEveryNumberedFamilyAndTheNamedPictures) {
  // The set drops repeats, so it is smaller than the list as soon as one name occurs twice. Both
  // iterators have to belong to the same container, so this relies on Names() handing out the same
  // list on both calls.
  std::set<std::string> names(SpriteLibrary::Names().begin(), SpriteLibrary::Names().end());
  EXPECT_EQ(names.size(), SpriteLibrary::Names().size()) << "a name is listed twice";
  // A numbered family is checked at its two ends and one step past the last: Monster_150 must be
  // listed and Monster_151 must not. Gaps in the middle would not be noticed here.
  struct Family {
    const char* first;
    const char* last;
    const char* beyond;
  };
  for (const Family& f :
       {Family{"Monster_01", "Monster_150", "Monster_151"}, Family{"Magic_01", "Magic_110", "Magic_111"},
        Family{"HeroMagic_01", "HeroMagic_10", "HeroMagic_11"}, Family{"Hero_01", "Hero_10", "Hero_11"},
        Family{"Item_01", "Item_10", "Item_11"}, Family{"Story_01", "Story_17", "Story_18"}}) {
    EXPECT_TRUE(names.count(f.first)) << f.first;
    EXPECT_TRUE(names.count(f.last)) << f.last;
    EXPECT_FALSE(names.count(f.beyond)) << f.beyond;
  }
  // Names outside the table above, one by one. For numbered groups such as Grade_00 to Grade_20
  // just the two ends are asked for, with no check of what lies beyond them.
  for (const char* n : {"Wizard_Idle",
                        "Wizard_Attack",
                        "Wizard_Aura",
                        "Wizard_EnergyBall",
                        "SpaceMonster",
                        "Spark",
                        "Star",
                        "Circle",
                        "Glow",
                        "Shadow",
                        "Panel",
                        "PanelDark",
                        "PopupFrame",
                        "Button_Enable",
                        "Button_Disable",
                        "Button_Complete",
                        "Button_Ad",
                        "Button_Blue",
                        "Button_Red",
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
                        "Hero_01_Attack",
                        "Hero_10_Attack",
                        "SpaceMonster_Hit",
                        "Button_Enable_Wide",
                        "Panel_Wide",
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
                        "UpgradeIcon_01",
                        "UpgradeIcon_12",
                        "Frame_Collection",
                        "Card_Magic",
                        "Card_Monster",
                        "Card_Hero",
                        "Card_Achievement",
                        "Card_Question",
                        "Grade_00",
                        "Grade_20",
                        "Reward_Gold",
                        "Reward_PowerStone",
                        "Reward_HeroStone",
                        "Reward_AutoFire",
                        "Reward_ArousalCrystal"})
    EXPECT_TRUE(names.count(n)) << n;
}

// Which edges of a picture its drawing must stay clear of: figures, shots, items and icons
// float free, though a figure that stands may reach the bottom edge, its ground.
struct ClearEdges {
  // All three start as false, so an empty value means that the drawing may touch any edge.
  bool sides = false, top = false, bottom = false;
};

// The underscore is part of each prefix and matters: HeroMagic_01 does not match Hero_ and so must
// keep clear of the bottom as well, and UpgradeIcon_01 does not match Icon_ and is not checked.
// Names that match nothing, such as backgrounds, panels and SpaceMonster, have no edge to keep
// clear.
ClearEdges EdgesOf(std::string_view n) {
  auto starts = [&](std::string_view p) { return n.substr(0, p.size()) == p; };
  if (starts("Monster_") || starts("Hero_") || starts("Wizard_")) return {true, true, false};
  if (starts("Magic_") || starts("HeroMagic_") || starts("Item_") || starts("Icon_")) return {true, true, true};
  return {};
}

// Edge pixels more than half opaque: a drawing cut off straight by the picture's bounds.
int CutPixels(const Picture& p, ClearEdges edges) {
  // A corner pixel counts twice when both its edges are asked for. That does not matter as long as
  // callers compare the result with zero. Alpha of exactly 128 still passes, which leaves room for
  // a soft, half covered rim.
  int cut = 0;
  if (edges.sides)
    for (int y = 0; y < p.height; ++y) cut += (Alpha(p, 0, y) > 128) + (Alpha(p, p.width - 1, y) > 128);
  for (int x = 0; x < p.width; ++x) {
    if (edges.top) cut += Alpha(p, x, 0) > 128;
    if (edges.bottom) cut += Alpha(p, x, p.height - 1) > 128;
  }
  return cut;
}

TEST(SpriteLibraryTest, EveryListedNameDrawsAPictureOfItsSizeWithOpaquePixels) {
  SpriteLibrary library;
  for (const std::string& name : SpriteLibrary::Names()) {
    // Adds the name to every failure reported below, since the checks themselves do not print it.
    SCOPED_TRACE(name);
    const Picture* p = library.Get(name);
    // This has to be an ASSERT, as the lines below read through the pointer; one missing picture
    // therefore ends the whole test.
    ASSERT_NE(p, nullptr);
    Size want = ExpectedSize(name);
    EXPECT_EQ(p->width, want.width);
    EXPECT_EQ(p->height, want.height);
    // Also an ASSERT: the loops below index the pixels by width and height and would read past the
    // end of a shorter buffer.
    ASSERT_EQ(p->rgba.size(), static_cast<size_t>(p->width) * p->height);
    // Two measures of how solid a picture is: the number of fully opaque pixels, and the highest
    // alpha found. Most names need at least one opaque pixel. The see-through ones, among them
    // both PanelDark sizes, need an alpha of 128 somewhere, so an almost empty picture still
    // fails.
    size_t opaque = 0;
    int strongest = 0;
    for (int y = 0; y < p->height; ++y)
      for (int x = 0; x < p->width; ++x) {
        opaque += Alpha(*p, x, y) == 255;
        strongest = std::max<int>(strongest, Alpha(*p, x, y));
      }
    // The ground shadow, the dark panel and the burst of rays are see-through by design.
    if (name == "Shadow" || name.substr(0, 9) == "PanelDark" || name == "Rays")
      EXPECT_GE(strongest, 128);
    else
      EXPECT_GT(opaque, 0u);
    EXPECT_EQ(CutPixels(*p, EdgesOf(name)), 0) << "cut off by the picture's edge";
  }
}

TEST(SpriteLibraryTest, UnknownOrMisspelledNamesGiveNothing) {
  SpriteLibrary library;
  // Near misses of real names: numbers just outside a family, too few or too many digits, a stray
  // space, wrong case, bare prefixes, and an _Attack suffix where no such picture exists. They pin
  // down that a name must match in full, so a lookup that merely parsed the number would accept
  // Monster_1 or Monster_001 and fail here.
  for (const char* n : {"",
                        "Monster_00",
                        "Monster_1",
                        "Monster_001",
                        "Monster_151",
                        "Monster_x1",
                        "Monster_01 ",
                        "Magic_111",
                        "HeroMagic_00",
                        "Hero_11",
                        "Item_11",
                        "Wizard",
                        "Wizard_Run",
                        "Button_Green",
                        "Button_Enable_Wider",
                        "Icon_",
                        "Icon_Sword",
                        "Background_",
                        "Panel2",
                        "monster_01",
                        "Hero_11_Attack",
                        "Hero_1_Attack",
                        "Hero__Attack",
                        "Monster_01_Attack",
                        "_Attack",
                        "Grade_21",
                        "Grade_1",
                        "Grade_001",
                        "Reward_",
                        "Reward_Ruby",
                        "Card_"}) {
    EXPECT_EQ(library.Get(n), nullptr) << '"' << n << '"';
  }
}

TEST(SpriteLibraryTest, PicturesAreCachedAndDrawnTheSameEveryTime) {
  SpriteLibrary a, b;
  const Picture* first = a.Get("Monster_17");
  // Compares addresses, not pixels: the second call must return the picture already kept.
  EXPECT_EQ(a.Get("Monster_17"), first);
  // The same names are asked of two library objects, so equal pixels show that a drawing follows
  // from its name and not from chance or from which object drew it.
  for (const char* n : {"Monster_17", "Magic_42", "Hero_03", "Background_Space", "Wizard_Attack", "Icon_Options"}) {
    const Picture* x = a.Get(n);
    const Picture* y = b.Get(n);
    ASSERT_TRUE(x && y) << n;
    EXPECT_EQ(x->rgba, y->rgba) << n;
  }
}

TEST(SpriteLibraryTest, DifferentMonstersLookDifferent) {
  SpriteLibrary library;
  // Variants of one family, two families, a boss and its family's first entry.
  for (auto [p, q] : {std::pair{"Monster_01", "Monster_02"}, std::pair{"Monster_01", "Monster_06"},
                      std::pair{"Monster_146", "Monster_150"}, std::pair{"Magic_01", "Magic_02"},
                      std::pair{"Hero_01", "Hero_02"}, std::pair{"Hero_04", "Hero_04_Attack"}}) {
    ASSERT_TRUE(library.Get(p) && library.Get(q));
    EXPECT_NE(library.Get(p)->rgba, library.Get(q)->rgba) << p << " vs " << q;
  }
  // Every monster differs from every other one.
  std::set<std::vector<uint32_t>> seen;
  // insert reports false when an identical picture is already in the set. The comparison is exact,
  // so one differing pixel is enough to pass; it does not measure how different two monsters look.
  // The set keeps a copy of all 150 pictures, about 39 MB at 256 by 256 pixels of four bytes.
  for (int i = 1; i <= 150; ++i) {
    char name[32];
    // The width of two is a minimum: 7 gives Monster_07 and 150 gives Monster_150.
    std::snprintf(name, sizeof name, "Monster_%02d", i);
    EXPECT_TRUE(seen.insert(library.Get(name)->rgba).second) << name;
  }
}

TEST(CanvasTest, PixelBytesAreRedGreenBlueAlphaInMemoryOrderWithStraightAlpha) {
  Canvas c(4, 4);
  // Half opacity tells straight from premultiplied alpha: red must stay 0x33 (51), where
  // premultiplying would leave about 26. The alpha of 0.5 * 255 = 127.5 is expected to round up to
  // 128.
  c.FillAll(Hex(0x336699, 0.5f));
  Picture p = c.ToPicture();
  EXPECT_EQ(Byte(p, 1, 1, 0), 0x33);
  EXPECT_EQ(Byte(p, 1, 1, 1), 0x66);
  EXPECT_EQ(Byte(p, 1, 1, 2), 0x99);
  EXPECT_EQ(Byte(p, 1, 1, 3), 128);
}

TEST(CanvasTest, CoverageIsExactForAlignedAndHalfPixelEdges) {
  Canvas c(10, 10);
  // Pixel n spans n to n + 1. The right edge at 6.5 therefore covers half of column 6, and the
  // bottom edge at 8 leaves row 8 empty.
  c.Fill(Path().Polygon({{2, 2}, {6.5f, 2}, {6.5f, 8}, {2, 8}}), Hex(0xFFFFFF));
  Picture p = c.ToPicture();
  EXPECT_EQ(Alpha(p, 1, 4), 0);
  EXPECT_EQ(Alpha(p, 2, 4), 255);
  EXPECT_EQ(Alpha(p, 5, 4), 255);
  EXPECT_EQ(Alpha(p, 6, 4), 128);  // half covered
  EXPECT_EQ(Alpha(p, 7, 4), 0);
  EXPECT_EQ(Alpha(p, 4, 1), 0);
  EXPECT_EQ(Alpha(p, 4, 8), 0);
}

TEST(CanvasTest, ShapesReachingPastTheEdgesKeepTheirCoverage) {
  // A slanted edge leaving the canvas on the right: a pixel beside the edge is covered by the
  // area under the true line, not by a line bent onto the border.
  Canvas c(20, 10);
  // Only the top at (10, 2) lies inside the canvas; the other corners are beyond its borders. If
  // the right corner were pulled in to (20, 4), the edge at x = 19.5 would sit at y = 3.9 and
  // pixel (19, 3) would get an alpha near 25. The true line passes at 3.27 and gives about 187. On
  // the left, pixel (0, 2) comes to about 94.
  c.Fill(Path().Polygon({{-5, 12}, {-5, 3}, {10, 2}, {25, 4}, {25, 12}}), Hex(0xFFFFFF));
  Picture p = c.ToPicture();
  // Line y = 2 + (x - 10) * 2 / 15; pixel (19, 3) spans y 3..4 below it: covered 1 - 0.2667.
  EXPECT_NEAR(Alpha(p, 19, 3), 255 * (1 - (2 + 9.5f * 2 / 15 - 3)), 2);
  // Left side: line from (-5, 3) to (10, 2); pixel (0, 2) is covered below y = 2.633.
  EXPECT_NEAR(Alpha(p, 0, 2), 255 * (3 - (3 - 5.5f / 15)), 2);
  EXPECT_EQ(Alpha(p, 10, 6), 255);
}

TEST(CanvasTest, EvenOddLeavesTheHoleOfARingAndNonZeroFillsUnions) {
  Path ring = Path().Circle(32, 32, 28);
  // Both circles sit in one path, so the centre is enclosed twice. Even-odd treats two as outside
  // and leaves a hole; non-zero fills it, provided both circles wind the same way, as the last
  // check requires. Pixel (32, 10) is about 21.5 from the centre, between the radii 14 and 28.
  ring.Append(Path().Circle(32, 32, 14));
  Canvas evenOdd(64, 64), nonZero(64, 64);
  evenOdd.Fill(ring, Hex(0xFFFFFF), art::Blend::Normal, art::FillRule::EvenOdd);
  nonZero.Fill(ring, Hex(0xFFFFFF), art::Blend::Normal, art::FillRule::NonZero);
  EXPECT_EQ(Alpha(evenOdd.ToPicture(), 32, 32), 0);
  EXPECT_EQ(Alpha(evenOdd.ToPicture(), 32, 10), 255);
  EXPECT_EQ(Alpha(nonZero.ToPicture(), 32, 32), 255);
}

TEST(CanvasTest, StrokedOpenLineHasRoundCapsAndItsWidth) {
  Canvas c(40, 20);
  // A width of 6 around y = 10 covers 7 to 13, so row 13 is already outside. The cap has a radius
  // of 3 and ends at x = 33, which puts pixel 31 inside and pixel 34 outside.
  c.Line(10, 10, 30, 10, 6, Hex(0xFFFFFF));
  Picture p = c.ToPicture();
  EXPECT_EQ(Alpha(p, 20, 10), 255);
  EXPECT_EQ(Alpha(p, 20, 7), 255);  // pixel 7 spans 7..8, inside the half width of 3
  EXPECT_EQ(Alpha(p, 20, 13), 0);
  EXPECT_GT(Alpha(p, 31, 10), 200);  // the round cap reaches past the end point
  EXPECT_EQ(Alpha(p, 34, 10), 0);
}

TEST(CanvasTest, OutlineRingsTheContentsBehindThem) {
  Canvas c(40, 40);
  c.Fill(Path().Polygon({{15, 15}, {25, 15}, {25, 25}, {15, 25}}), Hex(0xFFFFFF));
  // Has to follow the fill, because it works from what is already on the canvas. The square starts
  // at 15, so a ring of 3 reaches out to 12: pixel 13 is in it and pixel 8 is not. Alpha is
  // checked along with red there, since red 0 alone does not prove that black was drawn.
  c.Outline(3, Hex(0x000000));
  Picture p = c.ToPicture();
  EXPECT_EQ(Byte(p, 20, 20, 0), 255);  // the contents stay on top
  EXPECT_EQ(Alpha(p, 13, 20), 255);
  EXPECT_EQ(Byte(p, 13, 20, 0), 0);
  EXPECT_EQ(Alpha(p, 8, 20), 0);
}

TEST(SpriteLibraryTest, PicturesDrawnAheadOnAnotherThreadAreTheSameAndDrawnOnce) {
  art::SpriteLibrary ahead, plain;
  // The unknown name stands in the middle on purpose: it must neither stop the drawing of Magic_12
  // after it nor leave an entry behind.
  ahead.Prefetch({"Background_Lobby", "Monster_07", "Nonsense_99", "Magic_12"});
  // Asked for at once, while the thread is still drawing: waited for, not drawn twice.
  for (const char* name : {"Magic_12", "Background_Lobby", "Monster_07"}) {
    const art::Picture* a = ahead.Get(name);
    const art::Picture* b = plain.Get(name);
    ASSERT_NE(a, nullptr) << name;
    ASSERT_NE(b, nullptr) << name;
    EXPECT_EQ(a->width, b->width) << name;
    EXPECT_TRUE(a->rgba == b->rgba) << name;
    EXPECT_EQ(ahead.Get(name), a) << "kept";
  }
  EXPECT_EQ(ahead.Get("Nonsense_99"), nullptr);
  // No pointer taken in the loop is used after this. The new picture is compared by its pixels and
  // not by its address, as fresh memory may happen to lie where the old picture was.
  ahead.Forget("Monster_07");
  const art::Picture* again = ahead.Get("Monster_07");
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->rgba == plain.Get("Monster_07")->rgba) << "drawn again after it was forgotten";
}

}  // namespace
