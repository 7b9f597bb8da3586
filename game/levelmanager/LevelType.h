#pragma once
// The kind of a catalogue entry. Stored as int32 in the catalogue asset.
#include <cstdint>

namespace Tarn::LevelManager::Levels {

enum class LevelType : std::int32_t {
    EXTRA = 0,
    LEVEL = 1,
    OTHER = 2,
};

}  // namespace Tarn::LevelManager::Levels
