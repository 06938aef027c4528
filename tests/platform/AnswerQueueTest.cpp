/*
 * Pushes callbacks that append to a string or raise a counter, then polls by hand, so the tests
 * show exactly which poll runs which callback.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/AnswerQueue.h"

namespace {

TEST(AnswerQueueTest, AnswersWaitForTheirPollInOrderAndOnesPushedWhileAnsweringWaitForTheNext) {
  platform::AnswerQueue queue;
  std::string heard;
  // The delay of 2 lets two polls pass: this answer, though pushed first, is heard at the third.
  queue.Push([&] { heard += "late;"; }, 2);
  queue.Push([&] {
    heard += "first;";
    queue.Push([&] { heard += "pushed while answering;"; });
  });
  queue.Push([&] { heard += "second;"; });
  EXPECT_EQ(heard, "") << "nothing before a poll";
  queue.Poll();
  EXPECT_EQ(heard, "first;second;");
  queue.Poll();
  EXPECT_EQ(heard, "first;second;pushed while answering;");
  queue.Poll();
  EXPECT_EQ(heard, "first;second;pushed while answering;late;");
  EXPECT_TRUE(queue.Empty());
}

TEST(AnswerQueueTest, AnAnswerMayClearTheQueue) {
  platform::AnswerQueue queue;
  int heard = 0;
  queue.Push([&] { ++heard; queue.Clear(); });
  queue.Push([&] { ++heard; }, 1);
  queue.Poll();
  queue.Poll();
  EXPECT_EQ(heard, 1);
}

}  // namespace
