#include "engine/runtime.hpp"

#include <benchmark/benchmark.h>

namespace {

// Stands in for a chip or cell: a little arithmetic every frame.
class Mover : public engine::ComponentOf<Mover> {
public:
  float phase = 0.0f;

protected:
  void OnUpdate() override {
    phase += engine::TheTime().deltaTime;
    auto p = Object().LocalPosition();
    p.y += 0.001f * phase;
    Object().SetLocalPosition(p);
  }
};

engine::Routine Waiter(int i) {
  for (;;) {
    if (i % 2 == 0)
      co_await engine::NextFrame{};
    else
      co_await engine::Seconds{0.05f};
  }
}

// One frame of a scene shaped like a full board: 1,500 updating components on 500
// objects (cells and chips under a board root) and 300 live routines.
void BM_FrameOfBusyScene(benchmark::State& state) {
  engine::Runtime rt;
  rt.log.SetEcho(false);
  auto* board = rt.scene.CreateObject("Board");
  for (int i = 0; i < 500; ++i) {
    auto* o = rt.scene.CreateObject("Slot_" + std::to_string(i), board);
    for (int k = 0; k < 3; ++k)
      o->AddComponent<Mover>();
  }
  auto* host = rt.scene.CreateObject("Session")->AddComponent<Mover>();
  for (int i = 0; i < 300; ++i)
    host->StartRoutine(Waiter(i));
  rt.Step();
  for (auto _ : state)
    rt.Step();
  state.counters["components"] = static_cast<double>(rt.scene.ComponentCount());
  state.counters["routines"] = static_cast<double>(rt.scene.Routines().RunningCount());
}
BENCHMARK(BM_FrameOfBusyScene)->Unit(benchmark::kMicrosecond);

void BM_FindByName(benchmark::State& state) {
  engine::Runtime rt;
  for (int x = 0; x < 12; ++x)
    for (int y = 0; y < 12; ++y)
      rt.scene.CreateObject("Slot_" + std::to_string(x) + "x" + std::to_string(y));
  for (auto _ : state)
    benchmark::DoNotOptimize(rt.scene.Find("Slot_7x9"));
}
BENCHMARK(BM_FindByName);

} // namespace
