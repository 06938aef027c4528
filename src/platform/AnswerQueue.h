#pragma once
#include <cstddef>
#include <functional>
#include <vector>

namespace platform {

/// A service's answers waiting for their frame. An answer pushed with `frames` = n runs at the
/// (n + 1)-th Poll after it was pushed, so even an immediate answer reaches the game on a
/// later frame, as a phone SDK's does. Answers pushed while answers run wait for the next Poll.
class AnswerQueue {
 public:
  void Push(std::function<void()> answer, int frames = 0);
  /// Runs the answers that are due, in the order they were pushed.
  void Poll();
  /// Drops every waiting answer.
  void Clear() { entries.clear(); }
  bool Empty() const { return entries.empty(); }
  size_t Size() const { return entries.size(); }

 private:
  struct Entry {
    int framesLeft;
    std::function<void()> answer;
  };
  std::vector<Entry> entries;
};

}  // namespace platform
