#pragma once
#include <deque>

namespace backend {

/// How a scripted service answers one request: with success, a failure, a cancel, or never;
/// `frames` polls late (0: at the next poll).
struct ScriptedAnswer {
  enum class Kind { Succeed, Fail, Cancel, Never };
  Kind kind = Kind::Succeed;
  int frames = 0;

  static ScriptedAnswer Succeed(int frames = 0) { return {Kind::Succeed, frames}; }
  static ScriptedAnswer Fail(int frames = 0) { return {Kind::Fail, frames}; }
  static ScriptedAnswer Cancel(int frames = 0) { return {Kind::Cancel, frames}; }
  static ScriptedAnswer Never() { return {Kind::Never, 0}; }
};

/// The answers of the next requests in order, then `usual` for every later one.
struct AnswerScript {
  ScriptedAnswer usual;
  std::deque<ScriptedAnswer> next;

  ScriptedAnswer Take() {
    if (next.empty()) return usual;
    ScriptedAnswer a = next.front();
    next.pop_front();
    return a;
  }
};

}  // namespace backend
