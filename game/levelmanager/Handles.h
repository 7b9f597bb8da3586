#pragma once
// Shared handles to catalogue objects. Groups and levels are shared by
// reference between the catalogue, the progress record and the level
// manager's current entries.
#include <memory>

namespace Tarn::LevelManager {
class LevelConfig;
namespace Groups {
class Group;
}
namespace Levels {
class Level;
}

using GroupPtr = std::shared_ptr<Groups::Group>;
using LevelPtr = std::shared_ptr<Levels::Level>;

}  // namespace Tarn::LevelManager
