#pragma once
// One SDL message box: what it asks, shown here or by the box program (which
// takes it as its command line).
#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

namespace engine {

struct SdlMessageBox {
    std::string title;
    std::string message;
    std::vector<std::string> buttons;  // a button's id is its index
    int returnButton = 0;              // the button Return presses (-1: none)
    int escapeButton = -1;             // the button Escape presses (-1: none)

    // Shows the box; the calling thread waits for the player. The id of the
    // button pressed, -1 when it was closed without one, nothing when it
    // could not be shown (SDL_GetError() tells why).
    std::optional<int> Show(SDL_Window* parent) const;

    // As the box program's arguments, and back (nothing when they are not a box).
    std::vector<std::string> Arguments() const;
    static std::optional<SdlMessageBox> FromArguments(const std::vector<std::string>& arguments);
};

}  // namespace engine
