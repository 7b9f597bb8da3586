#pragma once
// Which button a layout brings into view when the screen opens.
#include <cstdint>

namespace Tarn::LevelManager::UI::Layout {

enum class LookLevelType : std::int32_t {
    FIRST = 0,          // the first button of the list
    lAST_COMPLETE = 1,  // the progress record's last completed level
    LAST_UNLOCK = 2,    // the progress record's last unlocked level
    LAST_PLAYED = 3,    // the progress record's last played level
    LAST = 4,           // the last button of the list
};

}  // namespace Tarn::LevelManager::UI::Layout
