#pragma once
// Native dialogs as SDL message boxes. SDL's box is modal: Show() waits for
// the answer and posts it, and the engine hands it to the game in the next
// frame. A box that cannot be shown answers as if it had been closed.
#include <SDL.h>

#include "engine/dialogs/DialogBackend.h"

namespace engine {

class SdlDialogs : public DialogBackend {
public:
    explicit SdlDialogs(SDL_Window* parent) : parent_(parent) {}
    void Show(std::shared_ptr<Dialog> dialog) override;

    // The result a dialog gets when it is closed without a button.
    static int ClosedResult(const Dialog& dialog);

private:
    SDL_Window* parent_;
};

}  // namespace engine
