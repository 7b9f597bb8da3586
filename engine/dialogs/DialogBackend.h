#pragma once
// Shows native dialogs. Show() may answer at once or later, from any
// thread, by calling Dialogs::Post(dialog, result); the engine delivers the
// answer on the main thread, never in the frame the dialog was shown in.
#include <memory>

namespace engine {

class Dialog;

class DialogBackend {
public:
    virtual ~DialogBackend() = default;
    virtual void Show(std::shared_ptr<Dialog> dialog) = 0;
    // The window shows a frame drawn after the dialogs shown so far were
    // asked (a backend that holds them until the game is seen behind them
    // may show them now).
    virtual void FrameShown() {}
    // Each frame, on the main thread, before answers are delivered.
    virtual void Poll() {}
};

}  // namespace engine
