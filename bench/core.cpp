// Cost of the engine core's frame and of instantiating templates.
#include <benchmark/benchmark.h>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"

namespace {

class Spinner : public engine::Component {
protected:
    void OnUpdate() override { transform().Rotate({0, 0, 10 * engine::Time::DeltaTime()}); }
};

void BM_FrameOf1000UpdatingObjects(benchmark::State& state) {
    engine::testing::Harness h;
    engine::SceneManager::Register("BenchEmpty", [](engine::Scene&) {});
    h.LoadScene("BenchEmpty");
    for (int i = 0; i < 1000; ++i) engine::GameObject::Create("o")->AddComponent<Spinner>();
    h.Step();
    for (auto _ : state) h.Step();
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_FrameOf1000UpdatingObjects)->Unit(benchmark::kMicrosecond);

void BM_Instantiate20ObjectTemplate(benchmark::State& state) {
    engine::testing::Harness h;
    engine::SceneManager::Register("BenchEmpty", [](engine::Scene&) {});
    h.LoadScene("BenchEmpty");
    engine::Templates::Register("Bench/Twenty", [](engine::GameObject& root) {
        root.AddComponent<Spinner>();
        engine::Transform* parent = &root.transform();
        for (int i = 0; i < 19; ++i) {
            auto* g = engine::GameObject::Create("part", parent);
            g->AddComponent<Spinner>();
            if (i % 4 == 3) parent = &g->transform();
        }
    });
    const engine::Template* t = engine::Resources::LoadTemplate("Bench/Twenty");
    int n = 0;
    for (auto _ : state) {
        auto* copy = engine::Instantiate(t);
        benchmark::DoNotOptimize(copy);
        if (++n % 256 == 0) {
            state.PauseTiming();
            h.Step();  // let the copies start, then clear them away
            for (auto* g : engine::SceneManager::GetActiveScene()->GetRootGameObjects()) engine::DestroyImmediate(g);
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_Instantiate20ObjectTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace
