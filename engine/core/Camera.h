#pragma once
// The orthographic camera that looks at the world, and the logical screen.
//
// Screen coordinates (everywhere in the engine: input, Camera, Harness):
// logical pixels of a 720 x 1280 portrait screen, origin at the BOTTOM-LEFT
// corner, x to the right, y UP. The backend letterboxes the logical screen
// into its window and maps device positions onto it.
//
// The camera shows 2 x orthographicSize world units vertically (default 18,
// so 36 units over 1280 px: 1 unit = 35.56 px), centred on its transform's
// (x, y). Its z is ignored for drawing.
//
// The input layer: while it is disabled no gesture reaches a world object
// (UI widgets still take the pointer).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Camera : public Component {
public:
    Camera() : Component(ComponentKind::Camera) {}
    static constexpr float kLogicalWidth = 720.f;
    static constexpr float kLogicalHeight = 1280.f;
    static constexpr float kDefaultOrthographicSize = 18.f;

    // The first active and enabled camera of the loaded scenes (kept ones
    // last), or null.
    static Camera* Main();

    float orthographicSize = kDefaultOrthographicSize;
    Color backgroundColor = Color::Black();

    // World units per logical pixel.
    float UnitsPerPixel() const { return 2.f * orthographicSize / kLogicalHeight; }

    // screen: logical pixels, bottom-left origin, y up. The result's z is the
    // camera's z plus screen.z.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // The result's z is world.z minus the camera's z.
    Vector3 WorldToScreenPoint(Vector3 world) const;

    bool InputLayerEnabled() const { return inputLayerEnabled_; }
    void SetInputLayerEnabled(bool on) { inputLayerEnabled_ = on; }

private:
    bool inputLayerEnabled_ = true;
};

}  // namespace engine
