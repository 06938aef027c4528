#include "platform/AnswerQueue.h"

#include <utility>

namespace platform {

void AnswerQueue::Push(std::function<void()> answer, int frames) {
  if (answer) entries.push_back({frames < 0 ? 0 : frames, std::move(answer)});
}

void AnswerQueue::Poll() {
  if (entries.empty()) return;
  // Take the due ones out first: an answer may push new ones or clear the queue.
  std::vector<std::function<void()>> due;
  size_t kept = 0;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].framesLeft == 0) {
      due.push_back(std::move(entries[i].answer));
      continue;
    }
    --entries[i].framesLeft;
    if (kept != i) entries[kept] = std::move(entries[i]);
    ++kept;
  }
  entries.resize(kept);
  for (auto& answer : due) answer();
}

}  // namespace platform
