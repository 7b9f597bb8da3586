// The same scripted run twice draws the same frames: a hash of every frame's
// draw list, through taps, turns, link effects and the solved mark.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/DrawList.h"
#include "engine/testing/Harness.h"
#include "game/app/LaunchOptions.h"
#include "game/scenes/SceneRegistry.h"

namespace {

struct Hash {
    // The running hash. Each byte is xored in and the result multiplied, so byte order matters:
    // the same values fed in another order give another hash.
    std::uint64_t h = 1469598103934665603ull;
    void Bytes(const void* p, size_t n) {
        auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    // Hashes the object's own bytes, so it suits plain numbers without padding or pointers. That
    // is why a draw command is fed field by field.
    template <class T>
    void Of(const T& v) {
        Bytes(&v, sizeof v);
    }
    // Chosen over the template for strings, whose object bytes hold an address that can differ
    // between equal texts. The length is not mixed in.
    void Of(const std::string& s) { Bytes(s.data(), s.size()); }
};

std::uint64_t FrameHash(engine::World& world, engine::DrawList& list) {
    list.Rebuild(world);
    Hash h;
    for (const engine::DrawCommand& c : list.Commands()) {
        h.Of(static_cast<int>(c.kind));
        for (auto& p : c.corners) {
            h.Of(p.x);
            h.Of(p.y);
        }
        h.Of(c.color.r);
        h.Of(c.color.g);
        h.Of(c.color.b);
        h.Of(c.color.a);
        h.Of(static_cast<int>(c.shape));
        h.Of(c.text);
        h.Of(c.fontSize);
        h.Of(c.clipped);
        // Textures and sources go in by file path and name, since their addresses may change from
        // run to run.
        if (c.texture) h.Of(c.texture->File().string());
        if (c.source) h.Of(c.source->Name());
    }
    return h.h;
}

// Every frame's hash of a scripted run of a level preview.
std::vector<std::uint64_t> ScriptedRun() {
    // Each run builds its own harness, while the launch options are shared, so the level is set
    // before the scene loads and cleared at the end.
    engine::testing::Harness h;
    RegisterGameContent();
    LaunchOptions::Current().level = "1-4";
    h.LoadScene("Preview");
    engine::DrawList list;
    std::vector<std::uint64_t> frames;
    auto step = [&](int n) {
        for (int i = 0; i < n; ++i) {
            h.Step();
            frames.push_back(FrameHash(h.world(), list));
        }
    };
    step(10);
    const float cells[4] = {-6.6f, -2.2f, 2.2f, 6.6f};
    // Two rounds of 16 taps at 14 frames each make 448 frames; with the 10 before and 60 after, a
    // run yields 518 hashes.
    for (int round = 0; round < 2; ++round)
        for (float y : cells)
            for (float x : cells) {
                auto at = engine::testing::Harness::WorldToScreen({x, y, 0});
                engine::Input::Get().PointerDown(0, at);
                step(2);
                engine::Input::Get().PointerUp(0, at);
                step(12);
            }
    step(60);
    LaunchOptions::Current().level.clear();
    return frames;
}

TEST(DeterminismTest, TheSameScriptedRunDrawsTheSameFrames) {
    auto first = ScriptedRun();
    auto second = ScriptedRun();
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "frame " << i << " differs";
    // The run is not a still picture: the board moved.
    size_t changes = 0;
    for (size_t i = 1; i < first.size(); ++i) changes += first[i] != first[i - 1];
    EXPECT_GT(changes, 50u);
}

}  // namespace
