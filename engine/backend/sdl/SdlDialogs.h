#pragma once
// Native dialogs as SDL message boxes.
//
// A box waits until the window shows a frame drawn after it was asked, so
// one asked while a scene is built shows over that scene, never over a
// black or hidden window. One box at a time, in the order asked.
//
// SDL's box holds the thread that shows it until the player answers. So
// each box is shown by the box program (quadrelle-box beside the game), in
// a process of its own: the game goes on drawing behind it, and a close
// request ends the game as usual, taking the box down with it. Its answer
// is collected each frame. Where the program cannot start, the box is shown
// here and the game waits for it. A box that cannot be shown answers as if
// it had been closed.
#include <SDL.h>
#include <sys/types.h>

#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/backend/sdl/SdlMessageBox.h"
#include "engine/dialogs/DialogBackend.h"

namespace engine {

class SdlDialogs : public DialogBackend {
public:
    static constexpr const char* kBoxProgram = "quadrelle-box";

    // Boxes shown by the box program beside this executable.
    explicit SdlDialogs(SDL_Window* parent);
    // Boxes shown by boxProgram (empty: shown here).
    SdlDialogs(SDL_Window* parent, std::filesystem::path boxProgram);
    // A box still open is taken down; its dialog stays unanswered.
    ~SdlDialogs() override;
    SdlDialogs(const SdlDialogs&) = delete;
    SdlDialogs& operator=(const SdlDialogs&) = delete;

    void Show(std::shared_ptr<Dialog> dialog) override;
    void FrameShown() override;
    void Poll() override;

    // The process of the box on screen, or -1.
    pid_t BoxProcess() const { return box_ ? box_->pid : -1; }
    // Waits until the box on screen has said all it will (tests; the answer
    // is collected by the next Poll).
    void WaitForAnswer();

    // The box a dialog asks for.
    static SdlMessageBox BoxFor(const Dialog& dialog);
    // The result a dialog gets when it is closed without a button.
    static int ClosedResult(const Dialog& dialog);
    // Text broken at spaces into lines of at most width characters (UTF-8
    // code points; a longer word keeps its own line). SDL's box on X11 does
    // not wrap, so a long message would run past the window.
    static std::string Wrap(const std::string& text, size_t width);
    static constexpr size_t kLineWidth = 46;
    // The box program beside this executable (empty where there is none).
    static std::filesystem::path BoxProgramBesideThisExecutable();

private:
    struct OpenBox {
        std::shared_ptr<Dialog> dialog;
        pid_t pid = -1;
        int answer = -1;  // its standard output
        int keep = -1;    // its standard input: open while the box is wanted
        std::string said;
    };
    bool Start(const std::shared_ptr<Dialog>& dialog);
    void ShowHere(const std::shared_ptr<Dialog>& dialog);
    // The box process has said all it will: its answer goes to the dialog.
    void Finish();
    // Takes the box process down and reaps it.
    void End(OpenBox& box);

    SDL_Window* parent_;
    std::filesystem::path program_;
    std::deque<std::shared_ptr<Dialog>> waiting_;
    std::optional<OpenBox> box_;
};

}  // namespace engine
