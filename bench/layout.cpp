// The authoring step of the level map (`quadrelle-levels layout`) over the
// shipped catalogue, as its layout description's paths grow, and the
// comparison of a stored map with a built one as the road grows. Both must
// grow linearly: a description of megabytes is laid out in seconds.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "game/levelmanager/LevelConfig.h"
#include "game/scenes/SceneRegistry.h"
#include "game/select/LevelMapAuthoring.h"

namespace {

struct Shipped {
    Shipped() {
        engine::Resources::SetRoot(QUADRELLE_RESOURCE_DIR);
        engine::Log::SetPrintLevel(engine::LogLevel::Error);
        RegisterGameContent();
    }
    std::unique_ptr<engine::World> world = std::make_unique<engine::World>(std::make_unique<engine::HeadlessBackend>());
};

// A description whose one path zigzags through `points` control points.
LevelMapDescription Zigzag(int points) {
    LevelMapDescription d = LevelMapDescription::LoadShipped();
    d.paths.assign(1, {});
    for (int i = 0; i < points; ++i)
        d.paths[0].push_back({i % 2 ? 0.9f : -0.9f, static_cast<float>(i) / static_cast<float>(points - 1)});
    return d;
}

void BM_BuildLevelMap(benchmark::State& state) {
    static Shipped shipped;
    auto catalogue = Tarn::LevelManager::LevelConfig::FindActive();
    const auto description = Zigzag(static_cast<int>(state.range(0)));
    size_t dots = 0;
    for (auto _ : state) {
        LevelMap map = BuildLevelMap(catalogue, description);
        dots = map.path.size();
        benchmark::DoNotOptimize(map);
    }
    state.counters["dots"] = static_cast<double>(dots);
    state.SetComplexityN(state.range(0));
}

void BM_LevelMapDifferences(benchmark::State& state) {
    nlohmann::json stored = {{"path", nlohmann::json::array()}}, built = {{"path", nlohmann::json::array()}};
    for (int64_t i = 0; i < state.range(0); ++i) stored["path"].push_back({i, i});
    for (int64_t i = 0; i < state.range(0) / 2; ++i) built["path"].push_back({i, i});
    for (auto _ : state) benchmark::DoNotOptimize(LevelMapDifferences(stored, built));
    state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(BM_BuildLevelMap)->RangeMultiplier(4)->Range(64, 16384)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_LevelMapDifferences)->RangeMultiplier(8)->Range(512, 262144)->Unit(benchmark::kMicrosecond)->Complexity();
