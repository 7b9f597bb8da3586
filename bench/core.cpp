// Cost of the engine core's frame, of building the draw list and of
// instantiating templates; heap allocations per iteration as a counter.
#include <benchmark/benchmark.h>

#include "bench/Allocations.h"
#include "engine/core/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/Harness.h"

namespace {

// Each benchmark builds its own harness, loads the empty scene "BenchEmpty", fills it with objects
// in code and only then enters the timed loop. The two frame benchmarks hand their harness to
// StepFrames, which times whole steps and averages their allocations; the draw list benchmark does
// the same count around its own loop. Spinner supplies the per-frame work and Idle the components
// without any. The template benchmark times copying and keeps its clearing away outside the clock.
class Spinner : public engine::Component {
protected:
    void OnUpdate() override { transform().Rotate({0, 0, 10 * engine::Time::DeltaTime()}); }
};

// Steps frames and reports the heap allocations of one.
void StepFrames(benchmark::State& state, engine::testing::Harness& h) {
    // Read after the caller's setup, so the difference below covers the timed steps alone. The
    // counter is shared by the whole process and never reset, hence a difference and not its plain
    // value.
    long long before = bench::Allocations();
    for (auto _ : state) h.Step();
    state.counters["allocs/frame"] = static_cast<double>(bench::Allocations() - before) / state.iterations();
}

class Idle : public engine::Component {};

// 10,000 components of which 1 in 100 updates, on 100 roots of 100 children
// (active: 1), or with every tree but one inactive (active: 0).
void BM_FrameOf10000MostlyIdleComponents(benchmark::State& state) {
    const bool allActive = state.range(0) != 0;
    engine::testing::Harness h;
    engine::SceneManager::Register("BenchEmpty", [](engine::Scene&) {});
    h.LoadScene("BenchEmpty");
    for (int r = 0; r < 100; ++r) {
        auto* root = engine::GameObject::Create("root");
        for (int i = 0; i < 100; ++i) {
            auto* g = engine::GameObject::Create("o", &root->transform());
            // One Spinner per root gives 100 updating components among the 10,000.
            if (i == 0)
                g->AddComponent<Spinner>();
            else
                g->AddComponent<Idle>();
        }
        // Root 0 stays active, so with the argument 0 a single Spinner and 99 Idles remain in
        // active trees.
        if (!allActive && r > 0) root->SetActive(false);
    }
    // The first frames after building run here, untimed, so that one-time work in them does not
    // count towards a steady frame.
    h.Step(2);
    StepFrames(state, h);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_FrameOf10000MostlyIdleComponents)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_DrawListOf1000Sprites(benchmark::State& state) {
    engine::testing::Harness h;
    engine::SceneManager::Register("BenchEmpty", [](engine::Scene&) {});
    h.LoadScene("BenchEmpty");
    engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    for (int r = 0; r < 10; ++r) {
        auto* root = engine::GameObject::Create("board");
        root->transform().SetLocalEulerAngles({0, 0, 10.f * r});
        for (int i = 0; i < 100; ++i) {
            auto* g = engine::GameObject::Create("sprite", &root->transform());
            g->transform().SetLocalPosition({0.1f * i, 0.05f * i, 0});
            auto* sr = g->AddComponent<engine::SpriteRenderer>();
            // Orders cycle 0, 1, 2, 0 and so on, so neighbouring siblings always differ in sorting
            // order.
            sr->sortingOrder = i % 3;
        }
    }
    h.Step(2);
    engine::DrawList list;
    // The same list is rebuilt in the loop, so what this first build allocates stays out of the
    // count.
    list.Rebuild(h.world());
    long long before = bench::Allocations();
    for (auto _ : state) {
        list.Rebuild(h.world());
        benchmark::DoNotOptimize(list.Commands().data());
    }
    state.counters["allocs/build"] = static_cast<double>(bench::Allocations() - before) / state.iterations();
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(list.Commands().size()));
}
BENCHMARK(BM_DrawListOf1000Sprites)->Unit(benchmark::kMicrosecond);

void BM_FrameOf1000UpdatingObjects(benchmark::State& state) {
    engine::testing::Harness h;
    engine::SceneManager::Register("BenchEmpty", [](engine::Scene&) {});
    h.LoadScene("BenchEmpty");
    for (int i = 0; i < 1000; ++i) engine::GameObject::Create("o")->AddComponent<Spinner>();
    h.Step();
    StepFrames(state, h);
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
            // Parts 3, 7, 11 and 15 each become the parent of those after them: groups of 4, 4, 4,
            // 4 and 3 nest five levels below the root, 20 objects with it.
            if (i % 4 == 3) parent = &g->transform();
        }
    });
    const engine::Template* t = engine::Resources::LoadTemplate("Bench/Twenty");
    int n = 0;
    for (auto _ : state) {
        auto* copy = engine::Instantiate(t);
        benchmark::DoNotOptimize(copy);
        // Clearing once per 256 copies bounds the scene at 5,120 copied objects and keeps the
        // pauses rare.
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
