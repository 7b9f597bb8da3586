#pragma once
// A text on a UI rectangle. The backend lays it out: fontSize in the
// canvas's units (logical px on an overlay canvas); with best fit the size
// shrinks between resizeTextMinSize and resizeTextMaxSize to fit the rect.
// Rich text tags (<b>, <color=#rrggbb>) are honoured only when
// supportRichText is set.
#include <string>

#include "engine/render/TextAnchor.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Text : public Graphic {
public:
    Text() : Graphic(ComponentKind::Text) {}
    std::string text;
    int fontSize = 14;
    bool bold = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool supportRichText = false;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    // A font resource path; empty for the default font.
    std::string font;
};

}  // namespace engine
