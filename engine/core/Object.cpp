/*
 * Supplies one shared fallback name for objects that do not override GuardName.
 */
#include "engine/core/Object.h"

namespace engine {

SharedName Object::GuardName() const {
    static const SharedName unnamed = std::make_shared<const std::string>("(object)");
    return unnamed;
}

}  // namespace engine
