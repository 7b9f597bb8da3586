#pragma once
// Boots scenes on the headless backend for tests: a fresh world, a
// temporary data folder, a fixed frame time and the captured log.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine::testing {

class Harness {
public:
    static constexpr float kDefaultDt = 1.f / 60.f;

    Harness();
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    World& world() { return *world_; }
    HeadlessBackend& backend() { return *backend_; }
    const Log::Capture& log() const { return log_; }
    Log::Capture& log() { return log_; }
    const std::filesystem::path& DataDir() const { return dataDir_; }

    // Loads a registered scene at once (single mode).
    void LoadScene(const std::string& name);
    // Steps frames with the fixed frame time.
    void Step(int frames = 1);
    // Steps whole frames until at least seconds of unscaled time have passed.
    void StepSeconds(float seconds);

    float dt = kDefaultDt;

private:
    std::filesystem::path dataDir_;
    HeadlessBackend* backend_ = nullptr;
    Log::Capture log_;
    std::unique_ptr<World> world_;
};

}  // namespace engine::testing
