#pragma once
// One thing to draw in a frame, already placed on the logical screen.
//
// Coordinates here are the backend's: logical screen pixels (720 x 1280),
// origin at the TOP-LEFT, x right, y DOWN. corners[] are the picture's own
// top-left, top-right, bottom-right and bottom-left corners (so a turned
// picture has turned corners; map texture coordinates (0,0) (1,0) (1,1)
// (0,1) onto them). center/size/rotation say the same as a transform:
// size unrotated in px, rotation in degrees clockwise on screen.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/ImageShape.h"
#include "engine/render/TextAnchor.h"
#include "engine/render/Texture.h"

namespace engine {

class GameObject;

enum class DrawKind {
    Image,     // texture (sourceRect of it) stretched over the corners
    Shape,     // built-in shape filled with colour
    Text,      // text laid out in the corners' rectangle
    Particle,  // a small round soft quad
};

struct DrawCommand {
    DrawKind kind = DrawKind::Shape;
    Vector2 corners[4];
    Vector2 center;
    Vector2 size;
    float rotation = 0;
    Color color = Color::White();

    // Image: the texture and the part of it, in texture pixels, origin at the
    // texture's top-left, y down.
    std::shared_ptr<const Texture> texture;
    Rect sourceRect;

    // Shape (and Particle: Circle).
    ImageShape shape = ImageShape::Rectangle;
    float cornerRadius = 0;  // px
    float thickness = 0;     // px

    // Text.
    std::string text;
    float fontSize = 0;  // px
    bool bold = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = false;
    bool bestFit = false;
    float minFontSize = 0, maxFontSize = 0;  // px
    std::string font;

    // Clip rectangle in the same coordinates (x, y of the top-left, size).
    bool clipped = false;
    Rect clip;

    const GameObject* source = nullptr;  // the object that asked for it

    // The same picture from the same object (a window redraws only on a change).
    bool operator==(const DrawCommand&) const = default;

    // Back to a fresh command, keeping the strings' storage for reuse.
    void Clear() {
        std::string t = std::move(text), f = std::move(font);
        t.clear();
        f.clear();
        *this = DrawCommand{};
        text = std::move(t);
        font = std::move(f);
    }
};

}  // namespace engine
