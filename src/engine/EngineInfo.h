#pragma once

namespace engine {

/// The engine's version, as the asset packages made for it carry it.
inline constexpr const char* EngineVersion = "1.0";

/// The name of the platform the program was built for.
constexpr const char* PlatformName() {
#if defined(__ANDROID__)
  return "Android";
#elif defined(__APPLE__)
  return "Apple";
#elif defined(_WIN32)
  return "Windows";
#elif defined(__linux__)
  return "Linux";
#else
  return "Other";
#endif
}

}  // namespace engine
