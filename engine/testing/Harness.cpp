#include "engine/testing/Harness.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "engine/core/Platform.h"
#include "engine/core/Resources.h"

namespace engine::testing {

namespace fs = std::filesystem;

static fs::path MakeTempDir() {
    std::string tmpl = (fs::temp_directory_path() / "quadrelle-test-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("cannot make a temporary data folder");
    return tmpl;
}

Harness::Harness() : dataDir_(MakeTempDir()) {
    Platform::ResetForTests();
    Platform::SetDataDir(dataDir_);
    Resources::SetRoot(QUADRELLE_RESOURCE_DIR);
    Log::SetPrintLevel(LogLevel::Warning);
    auto b = std::make_unique<HeadlessBackend>();
    backend_ = b.get();
    world_ = std::make_unique<World>(std::move(b));
}

Harness::~Harness() {
    world_.reset();
    Platform::ResetForTests();
    Resources::ClearCache();
    std::error_code ec;
    fs::remove_all(dataDir_, ec);
}

void Harness::LoadScene(const std::string& name) { world_->LoadScene(name, LoadSceneMode::Single); }

void Harness::Step(int frames) {
    for (int i = 0; i < frames; ++i) world_->Step(dt);
}

void Harness::StepSeconds(float seconds) {
    double until = world_->unscaledTime + seconds - 1e-6;
    while (world_->unscaledTime < until) world_->Step(dt);
}

}  // namespace engine::testing
