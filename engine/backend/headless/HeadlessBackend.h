#pragma once
// The backend without a device: nothing is drawn, time steps are fixed, and
// input comes from a script (engine::testing::Harness or --headless runs).
#include "engine/core/Backend.h"

namespace engine {

class HeadlessBackend : public Backend {
public:
    const char* Name() const override { return "headless"; }
    void Render(World&) override { ++frames_; }
    int RenderedFrames() const { return frames_; }

private:
    int frames_ = 0;
};

}  // namespace engine
