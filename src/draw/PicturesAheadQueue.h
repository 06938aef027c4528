#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/PicturesAhead.h"
#include "platform/Threads.h"

namespace draw {

/// The pictures the game said it will show soon (PicturesAhead), waiting to be drawn ahead and
/// taken in by the renderer before the frame that shows them, so that frame allocates nothing
/// and draws nothing but the frame. Every renderer's loop calls Step once a frame, between
/// frames.
class PicturesAheadQueue : public engine::PicturesAhead {
 public:
  /// Starts drawing a picture ahead; true once it is drawn (or is no picture at all).
  using DrawAhead = std::function<bool(std::string_view name)>;
  /// The renderer takes a drawn picture in (as when a frame first shows it).
  using TakeIn = std::function<void(std::string_view name)>;

  /// Pictures taken in a frame at most (a copy of its pixels each). Without threads a picture
  /// is drawn where it is asked for, in that frame, so they are drawn one a frame.
  static constexpr int TakenPerFrame = platform::HasThreads ? 4 : 1;

  void ShowSoon(const engine::SceneObject& object) override;

  /// Asks for the waiting pictures to be drawn ahead (every one of them where they are drawn on
  /// a thread, so they are drawn one after another behind the frames; only the first where
  /// they are drawn here) and takes in, in the order told, those that are drawn.
  void Step(const DrawAhead& drawAhead, const TakeIn& takeIn);

  /// Pictures told and not taken in yet.
  size_t Waiting() const { return names.size() - next; }

 private:
  void Collect(const engine::SceneObject& object);

  std::vector<std::string> names;
  size_t next = 0;  // the first not taken in
};

}  // namespace draw
