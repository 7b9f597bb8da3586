#pragma once
// What every fuzz target shares: a quiet log, the source tree's resources,
// and a data folder of its own (on /dev/shm when there is one, so the
// preference store's writes cost no disk).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace fuzz {

// Once per process; later calls do nothing.
void Setup();

// The process's own folder: the data folder, and where targets write files.
const std::filesystem::path& ScratchDir();

// A resources folder of the process's own, for targets that feed a file to
// a loader that reads resources (made empty; targets write what they need).
const std::filesystem::path& ScratchResources();

// Writes text to path, replacing it.
void WriteFile(const std::filesystem::path& path, const std::string& text);

inline std::string Text(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// Stops the run with a message when a property that must hold does not;
// libFuzzer keeps the input that did it.
void Check(bool holds, const char* what);

}  // namespace fuzz
