/*
 * Finds the current world's main camera and converts points between screen and world, each
 * conversion undoing the other about the screen's centre.
 */
#include "engine/core/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

Camera* Camera::Main() {
    auto* w = World::CurrentOrNull();
    return w ? w->MainCamera() : nullptr;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Vector3 cam = transform().Position();
    float u = UnitsPerPixel();
    // At size 18, u is 36 / 1280 = 0.028125, so screen x 720 lies 360 * u = 10.125 units right of
    // the camera.
    return {cam.x + (screen.x - kLogicalWidth / 2) * u, cam.y + (screen.y - kLogicalHeight / 2) * u, cam.z + screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 cam = transform().Position();
    float u = UnitsPerPixel();
    return {(world.x - cam.x) / u + kLogicalWidth / 2, (world.y - cam.y) / u + kLogicalHeight / 2, world.z - cam.z};
}

}  // namespace engine
