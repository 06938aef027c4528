#include "app/StartupTiming.h"

namespace app {
namespace {

// Taken while the program's static data is set up, before main().
const StartupTiming::Clock::time_point ProgramStart = StartupTiming::Clock::now();

}  // namespace

double StartupTiming::SinceStart() {
  return std::chrono::duration<double, std::milli>(Clock::now() - ProgramStart).count();
}

void StartupTiming::Mark(const char* name) {
  if (enabled) stages.push_back({name, SinceStart()});
}

void StartupTiming::Note(std::string text) {
  if (enabled) notes.push_back(std::move(text));
}

void StartupTiming::Print(std::FILE* out) const {
  if (!enabled) return;
  double last = 0;
  std::fprintf(out, "orvalith: start-up, stage by stage (ms)\n");
  for (const Stage& s : stages) {
    std::fprintf(out, "  %-34s %8.1f  (at %7.1f)\n", s.name, s.at - last, s.at);
    last = s.at;
  }
  std::fprintf(out, "orvalith: first lobby frame presented after %.1f ms\n", last);
  for (const std::string& note : notes) std::fprintf(out, "orvalith: %s\n", note.c_str());
  std::fflush(out);
}

}  // namespace app
