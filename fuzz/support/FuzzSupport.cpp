/*
 * Gives each process a scratch folder named by its process ID and points the engine's data and
 * resource roots at their places. Setup must run before the folder accessors, since the shared
 * scratch path is empty until then. Check ends the process, so a target needs no failure path of
 * its own.
 */
#include "fuzz/support/FuzzSupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/Resources.h"

namespace fuzz {

namespace {

std::filesystem::path& Scratch() {
    static std::filesystem::path dir;
    return dir;
}

void RemoveScratch() {
    std::error_code ec;
    std::filesystem::remove_all(Scratch(), ec);
}

}  // namespace

void Setup() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::Log::SetPrinting(false);
    std::filesystem::path base = std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                                           : std::filesystem::temp_directory_path();
    Scratch() = base / ("quadrelle-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(Scratch() / "data");
    std::filesystem::create_directories(Scratch() / "resources");
    // Scratch() has already built its static path by now, so that path is destroyed only after
    // this handler has used it.
    std::atexit(RemoveScratch);
    engine::Platform::SetDataDir(Scratch() / "data");
    engine::Resources::SetRoot(QUADRELLE_RESOURCE_DIR);
}

const std::filesystem::path& ScratchDir() { return Scratch(); }

const std::filesystem::path& ScratchResources() {
    // Fixed at the first call, so that call must come after Setup.
    static std::filesystem::path dir = Scratch() / "resources";
    return dir;
}

void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

void Check(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "fuzz: a property does not hold: %s\n", what);
    std::abort();
}

}  // namespace fuzz
