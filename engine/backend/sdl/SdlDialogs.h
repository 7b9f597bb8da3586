#pragma once
// Native dialogs as SDL message boxes. SDL's box is modal: Show() waits for
// the answer and posts it, and the engine hands it to the game in the next
// frame. A box that cannot be shown answers as if it had been closed.
#include <SDL.h>

#include <string>

#include "engine/dialogs/DialogBackend.h"

namespace engine {

class SdlDialogs : public DialogBackend {
public:
    explicit SdlDialogs(SDL_Window* parent) : parent_(parent) {}
    void Show(std::shared_ptr<Dialog> dialog) override;

    // The result a dialog gets when it is closed without a button.
    static int ClosedResult(const Dialog& dialog);
    // Text broken at spaces into lines of at most width characters (UTF-8
    // code points; a longer word keeps its own line). SDL's box on X11 does
    // not wrap, so a long message would run past the window.
    static std::string Wrap(const std::string& text, size_t width);
    static constexpr size_t kLineWidth = 46;

private:
    SDL_Window* parent_;
};

}  // namespace engine
