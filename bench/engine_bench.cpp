// Frames of the engine with many live behaviours: the cost of one frame, and heap allocations
// per frame once every object exists (target 0).
#include <benchmark/benchmark.h>

#include "backend/headless/HeadlessRunner.h"
#include "engine/Collider2D.h"
#include "engine/Scene.h"
#include "engine/Time.h"

#include "core/AllocationCounter.h"

namespace {

class Mover : public engine::Behaviour {
 public:
  ENGINE_COMPONENT(Mover)
  float speed = 0.01f;
  void Update() override {
    engine::Vector3 p = GetTransform().LocalPosition();
    p.x += speed * 50 * engine::Time::deltaTime();
    if (p.x > 6) {
      p.x = -6;
      // A short routine per wrap, as effects start them.
      StartRoutine(Blink());
    }
    GetTransform().SetLocalPosition(p);
  }
  engine::Routine Blink() {
    co_await engine::WaitForSeconds{0.1f};
    GetObject()->SetActive(true);
  }
};

void BM_FrameWithActiveBehaviours(benchmark::State& state) {
  engine::Scene scene;
  backend::HeadlessRunner runner(scene);
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    engine::SceneObject* o = scene.CreateObject("Mover");
    o->GetTransform().SetLocalPosition({-6.0f + 12.0f * static_cast<float>(i) / count, 0, 0});
    o->AddComponent<Mover>()->speed = 0.02f + 0.0001f * static_cast<float>(i % 100);
    if (i % 10 == 0) o->AddComponent<engine::Collider2D>()->layer = i % 20 == 0 ? 1 : 2;
  }
  for (int i = 0; i < 600; ++i) runner.Frame();  // warm-up: pools and lists reach their sizes
  const long before = core::AllocationCounter::Count();
  long frames = 0;
  for (auto _ : state) {
    runner.Frame();
    ++frames;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(core::AllocationCounter::Count() - before) / static_cast<double>(frames);
  state.counters["frames_per_s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FrameWithActiveBehaviours)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
