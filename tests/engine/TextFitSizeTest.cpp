// Best fit's choice of size, shared by every renderer: the first size from the asked one down
// that fits, never below the floor, with the layout asked for last at the size chosen.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Text.h"

namespace {

TEST(TextFitSize, TheFirstSizeThatFitsFromTheAskedOneDownToTheFloor) {
  struct Case {
    const char* name;
    int asked, floor, largestFitting;
    int expected;
  };
  for (const Case& c : {Case{"fits as asked", 30, 10, 99, 30}, Case{"shrinks to the first fit", 30, 10, 21, 21},
                        Case{"steps past the exact fit", 30, 10, 25, 24}, Case{"stops at the floor", 30, 10, 4, 10},
                        Case{"a floor above the asked size", 8, 12, 4, 8}}) {
    std::vector<int> asked;
    const int size = engine::Text::FitSize(c.asked, c.floor, [&](int s) {
      asked.push_back(s);
      return s <= c.largestFitting;
    });
    EXPECT_EQ(size, c.expected) << c.name;
    ASSERT_FALSE(asked.empty()) << c.name;
    EXPECT_EQ(asked.back(), size) << c.name << ": the last layout is the one drawn";
    for (size_t i = 1; i < asked.size(); ++i) EXPECT_LT(asked[i], asked[i - 1]) << c.name;
  }
}

}  // namespace
