#pragma once
#include <cstdint>

namespace engine {

/// Why the game is paused. A phone pauses an app that goes to the background and also while a
/// screen of another app covers it (a full-screen video, the store's payment sheet, the game
/// service's screens); each reason is counted on its own, and the game runs again only when
/// no reason is left.
enum class PauseReason : uint8_t { Background, Video, StoreSheet, GameServiceScreen };

inline constexpr int PauseReasonCount = 4;

const char* ToString(PauseReason reason);

}  // namespace engine
