#pragma once
#include <string>

/// The bridge to the native side of the phone build. On Android the system service answers
/// through the static methods of `JavaClass`; elsewhere through its own platform's calls. No
/// code of the game calls it.
class AndroidPlugins {
 public:
  static constexpr const char* JavaClass = "com.velmarn.VelmarnMainActivity";

  /// The device region's two-letter country ("getCountryCode" on Android); "" when the
  /// platform cannot tell or no system service is installed.
  static std::string GetCountryCode();
};
