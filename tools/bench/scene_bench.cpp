#include <benchmark/benchmark.h>

#include "scenes/scenes.h"
#include "tools/drive/session.h"

namespace sixfold {
namespace {

/// One scene opened into a game that has loaded nothing yet, up to its first drawn frame. The account and
/// the window are made beforehand, outside the timing.
void scene_load(benchmark::State& state) {
    const SceneEntry& scene = allScenes()[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(scene.name);
    for ([[maybe_unused]] auto iteration : state) {
        state.PauseTiming();
        {
            drive::Session session;
            session.signUp("bench1");
            session.window();
            state.ResumeTiming();
            session.engine().openScene(scene.name);
            session.step();
            session.window().draw();
            session.window().finish();
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(scene_load)
    ->DenseRange(0, static_cast<int>(allScenes().size()) - 1)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace sixfold
