/*
 * Builds a boost button in a headless scene, calls the StoneItem methods and reads the result from
 * the scene objects: stock text, clock text, fill, colour and burst effect. The methods are given
 * the current stock and the remaining time, and the button only displays them. A boost runs from
 * UseItem or ResetTimer through UpdateTimer to EndTimer, and the button is not usable in between.
 * The burst is animated by the scene, so those tests run frames.
 */
#include "data/BoostButtonObject.h"
#include "data/PlayerFixture.h"
#include "data/StoneItem.h"

namespace {

constexpr float Grey = 200.0f / 255.0f;
const engine::Color GreyColor{Grey, Grey, Grey, 1};

class StoneItemTest : public PlayerFixture {
 protected:
  // Starts the managers, then builds a button and calls Init with its index. The scene owns the
  // button, so the pointer is valid only as long as the scene.
  StoneItem* Button(int index, bool withEffect = true) {
    Start();
    StoneItem* stone = MakeBoostButton<StoneItem>(*scene, withEffect);
    stone->Init(index);
    return stone;
  }
  static engine::Color Colour(const StoneItem& s) { return s.GetObject()->GetComponent<engine::Image>()->color; }
  static bool ClockShown(const StoneItem& s) { return s.GetObject()->Find("Image_Time")->ActiveSelf(); }
  static float Fill(const StoneItem& s) { return s.GetObject()->Find("Image_Time")->GetComponent<engine::Image>()->fillAmount; }
  static const std::string& Clock(const StoneItem& s) { return TextAt(*s.GetObject(), "Image_Time/Count"); }
  static const std::string& Stock(const StoneItem& s) { return TextAt(*s.GetObject(), "Count"); }
  static engine::SceneObject* Effect(const StoneItem& s) { return s.GetObject()->Find("Effect"); }
};

struct StockCase {
  int count;
  bool isArousalCrystal;
  const char* shown;
  bool grey;
};

// StoneItemTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class StoneStockTest : public StoneItemTest, public ::testing::WithParamInterface<StockCase> {};

TEST_P(StoneStockTest, ShowsTheStockAndGreysOutWithoutOne) {
  const StockCase& c = GetParam();
  StoneItem* stone = Button(c.isArousalCrystal ? 2 : 0);
  stone->UpdateItem(c.count, c.isArousalCrystal);
  EXPECT_EQ(Stock(*stone), c.shown);
  EXPECT_EQ(Colour(*stone), c.grey ? GreyColor : engine::Color::White());
  EXPECT_TRUE(stone->UsableItem());
  EXPECT_FALSE(ClockShown(*stone));
}

// Zero and negative stocks are grey. The crystal rows show no number at all, so only the colour
// tells whether any are left.
INSTANTIATE_TEST_SUITE_P(Stocks, StoneStockTest,
                         ::testing::Values(StockCase{0, false, "0", true}, StockCase{3, false, "3", false},
                                           StockCase{0, true, "", true}, StockCase{5, true, "", false},
                                           StockCase{-1, false, "-1", true}));

TEST_F(StoneItemTest, ABoostShowsADrainingClockAndBlocksASecondUse) {
  StoneItem* stone = Button(0);
  stone->UpdateItem(3, false);
  // The arguments are the stock left after the use and the length of the boost in seconds. The
  // text becomes the given 2.
  stone->UseItem(2, 6, false);
  EXPECT_EQ(Stock(*stone), "2");
  EXPECT_TRUE(ClockShown(*stone));
  EXPECT_FALSE(stone->UsableItem());
  EXPECT_EQ(Clock(*stone), "6");
  EXPECT_EQ(Fill(*stone), 1);
  // The argument is the time left, not the time passed: 4.5 of 6 seconds fills 0.75 of the clock.
  // The full time was shown as 6, and updates show one decimal.
  stone->UpdateTimer(4.5f);
  EXPECT_EQ(Clock(*stone), "4.5");
  EXPECT_FLOAT_EQ(Fill(*stone), 0.75f);
  // A remainder that rounds to 0.0 does not end the boost; the clock stays until EndTimer is
  // called.
  stone->UpdateTimer(0.04f);
  EXPECT_EQ(Clock(*stone), "0.0");
  stone->EndTimer();
  EXPECT_FALSE(ClockShown(*stone));
  EXPECT_TRUE(stone->UsableItem());
  EXPECT_EQ(Colour(*stone), engine::Color::White());
}

TEST_F(StoneItemTest, ABoostEndingWithNoStockLeftTurnsTheButtonGreyAgain) {
  StoneItem* stone = Button(1);
  stone->UpdateItem(1, false);
  stone->UseItem(0, 6, false);
  // Using the last stone leaves the colour until the boost ends.
  EXPECT_EQ(Colour(*stone), engine::Color::White());
  EXPECT_EQ(Stock(*stone), "0");
  // Ending the boost sets the colour again from the last stock given, here 0.
  stone->EndTimer();
  EXPECT_EQ(Colour(*stone), GreyColor);
}

TEST_F(StoneItemTest, AResumedBoostShowsTheTimeAlreadySpent) {
  StoneItem* stone = Button(4);
  // ResetTimer takes the time left and the full length. The length is remembered, so 30 seconds
  // left later fills half of the clock.
  stone->ResetTimer(59.5f, 60);
  EXPECT_TRUE(ClockShown(*stone));
  EXPECT_FALSE(stone->UsableItem());
  EXPECT_EQ(Clock(*stone), "59.5");
  EXPECT_FLOAT_EQ(Fill(*stone), 59.5f / 60);
  stone->UpdateTimer(30);
  EXPECT_EQ(Clock(*stone), "30.0");
  EXPECT_FLOAT_EQ(Fill(*stone), 0.5f);
}

TEST_F(StoneItemTest, ACrystalBoostBurstsForOneSecond) {
  StoneItem* stone = Button(2);
  EXPECT_FALSE(Effect(*stone)->ActiveSelf());
  stone->UseItem(4, 10, true);
  EXPECT_EQ(Stock(*stone), "");
  EXPECT_EQ(Clock(*stone), "10");
  ASSERT_TRUE(Effect(*stone)->ActiveSelf());
  float largest = 0;
  // 54 frames of 1/60 second are 0.9 seconds, so the burst is still visible. The further 0.2
  // seconds below carry it past its one second.
  for (int i = 0; i < 54; ++i) {
    runner->Frame(1.0 / 60);
    largest = std::max(largest, Effect(*stone)->GetTransform().LocalScale().x);
  }
  EXPECT_TRUE(Effect(*stone)->ActiveSelf());
  EXPECT_GT(largest, 1.0f);  // the elastic overshoot
  runner->Run(0.2);
  EXPECT_FALSE(Effect(*stone)->ActiveSelf());
  // The scale is back at 1, so the next burst does not start from a size left over from this one.
  EXPECT_FLOAT_EQ(Effect(*stone)->GetTransform().LocalScale().x, 1.0f);
}

TEST_F(StoneItemTest, StoneButtonsHaveNoBurstAndHidingEndsOne) {
  StoneItem* stone = Button(1);
  stone->UseItem(2, 6, false);
  EXPECT_FALSE(Effect(*stone)->ActiveSelf());

  StoneItem* crystal = Button(3);
  crystal->UseItem(1, 15, true);
  ASSERT_TRUE(Effect(*crystal)->ActiveSelf());
  // Hiding the button ends the burst, and showing it again must not resume it. The 1.5 seconds run
  // afterwards are longer than a whole burst, so a leftover animation would have had time to show.
  crystal->GetObject()->SetActive(false);
  crystal->GetObject()->SetActive(true);
  EXPECT_FALSE(Effect(*crystal)->ActiveSelf());
  runner->Run(1.5);
  EXPECT_FALSE(Effect(*crystal)->ActiveSelf());
}

}  // namespace
