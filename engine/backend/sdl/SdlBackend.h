#pragma once
// The engine on SDL2: a window (or, offscreen, a hidden one), drawing of the
// frame's draw list, mouse/touch/keys, SDL2_mixer sound, the in-game dialogs and
// the device's services.
//
// A window draws only frames that differ from the one on screen (or that the
// window needs again: shown, exposed, resized, focus changed), so a still
// game costs nothing; it is made hidden and shown with its first picture.
// Offscreen runs use SDL's dummy video and audio drivers and draw nothing:
// they keep each frame's draw list for ReadPixels and screenshots, which
// draw it with a software renderer, so they need no display.
#include <SDL_rect.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/backend/sdl/Letterbox.h"
#include "engine/backend/sdl/PresentGauge.h"
#include "engine/backend/sdl/SdlInput.h"
#include "engine/backend/sdl/WindowBackdrop.h"
#include "engine/backend/sdl/WindowPlace.h"
#include "engine/core/Backend.h"
#include "engine/render/DrawCommand.h"
#include "engine/render/DrawList.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class SdlMixer;
class SdlPainter;
class ScrollLayer;

struct SdlBackendOptions {
    bool offscreen = false;
    int windowWidth = 450, windowHeight = 800;  // points (0: the kept or default size); ignored offscreen
    // A window opens where the last one closed (its size unless one is
    // asked for, position and fullscreen, kept in the preference store) and
    // keeps its own place there when it closes.
    bool rememberPlace = false;
    std::string title = "Quadrelle";
    bool sound = true;
    // Offscreen: keep each frame's draw list so that ReadPixels can draw it
    // (off, an offscreen frame does no drawing work at all).
    bool readBack = true;
    // Offscreen: draw every frame into the logical screen, as a window would
    // (benchmarks of the whole frame).
    bool drawOffscreen = false;
    // A window redraws only the pixels that changed where the renderer keeps
    // its picture between presents (off: every frame is drawn whole).
    bool redrawOnlyChanges = true;
    // A scrolled view's content that only moves is copied from a picture of
    // itself kept between frames (off: drawn command by command).
    bool keepScrolledPicture = true;
    // Read-backs and screenshots draw the frame this many times larger and
    // scale it down, which smooths the edges a software renderer leaves stepped.
    int screenshotSupersample = 2;
};

class SdlBackend : public Backend {
public:
    // Starts SDL; throws std::runtime_error when no window or renderer can be made.
    explicit SdlBackend(const SdlBackendOptions& options);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    const char* Name() const override { return "sdl"; }
    // Installs the SDL mixer (its device opens in the background) and message
    // boxes in the current world (done by the first PollEvents when not
    // called before).
    void Attach();
    void PollEvents(World& world) override;
    void Render(World& world) override;
    void SetKeepScreenAwake(bool on) override;
    void OpenURL(const std::string& url) override;
    void SetClipboardText(const std::string& text) override;
    std::string SystemLanguage() override;
    float Dpi() override;
    // Fullscreen at the display's own size (F11 switches it), else a window.
    void SetFullscreen(bool on) override;
    bool Fullscreen() const override;
    // The window's place to keep: its last size and position as a plain
    // window, and whether it is fullscreen.
    WindowPlace Place() const;

    // The next Render draws the window whatever the frame holds.
    void RequestRedraw() { redraw_ = true; }
    // Waits until an event arrives or timeoutMs pass; true when one is there.
    bool WaitForEvents(int timeoutMs);
    // Whether the last Render drew a changed picture (so the next may change too).
    bool DrewChange() const { return drewChange_; }
    // Whether the last Render put a picture on screen (changed or needed again).
    bool Presented() const { return presented_; }
    // Whether presenting waits for the display (vsync), pacing the loop:
    // reported by the renderer and seen in the time presents take.
    bool PresentWaitsForDisplay() const { return presentGauge_.Waits(); }
    // Whether the renderer says its present waits for the display.
    bool ReportsVsync() const { return vsync_; }
    // The display's refresh rate in Hz (60 when it does not say).
    int RefreshRate() const { return refreshRate_; }
    // Frames drawn into the window so far.
    std::uint64_t DrawnFrames() const { return drawnFrames_; }
    // Window pixels the last drawn frame painted (all of them for a whole frame).
    std::int64_t DrawnPixels() const { return drawnPixels_; }
    // Whether a renderer keeps the picture between presents, so that a frame
    // may paint only what changed: SDL's software renderer draws into the
    // window's own pixels; a GPU's back buffer is undefined after a present.
    static bool KeepsPictureBetweenPresents(const std::string& rendererName) { return rendererName == "software"; }
    // The scrolled content's picture (null where the renderer has no targets).
    const ScrollLayer* Layer() const { return layer_.get(); }
    // Whether this window paints only what changed.
    bool RedrawsOnlyChanges() const { return partialRedraw_; }
    // "software" or the accelerated driver's name.
    const std::string& RendererName() const { return rendererName_; }

    // Which renderer a window should use: "software" where the only OpenGL
    // is itself software (no GPU device to draw with, or Mesa told to draw in
    // software), which costs less memory and start-up than that OpenGL; else
    // empty, for SDL's best accelerated one. A driver the user named in
    // SDL_RENDER_DRIVER is left to SDL (the result is empty).
    static std::string ChooseRenderer(bool gpuDevice, const char* libglAlwaysSoftware, const char* renderDriver);

    bool Offscreen() const { return options_.offscreen; }
    // The window closed (the game is asked to quit as well).
    bool CloseRequested() const { return closeRequested_; }
    const Letterbox& CurrentLetterbox() const { return letterbox_; }
    SdlInput& InputTranslator() { return input_; }
    SdlPainter& Painter() { return *painter_; }
    SDL_Window* Window() const { return window_; }

    // The last rendered frame at the logical size, RGBA bytes, rows from the
    // top (drawn again from the frame's draw list, supersampled).
    std::vector<std::uint8_t> ReadPixels();
    // Writes it as a PNG; false (and logged) on failure.
    bool SaveScreenshot(const std::filesystem::path& file);

private:
    void UpdateGeometry();
    WindowPlace OpeningPlace() const;
    // Notes the window's size and position, when it is a plain window.
    void NoteWindowedPlace();
    void DrawFrame(World& world);
    void SetFocus(bool focused, Input& input);
    void Present(bool whole);
    // Where the picture on screen and the new one may differ: damage_, or
    // false when most of the screen (or all of it) is to be drawn.
    bool FindDamage(std::span<const DrawCommand> before, std::span<const DrawCommand> now);
    void AddDamage(SDL_Rect r);
    bool MakeTarget();

    SdlBackendOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* target_ = nullptr;  // the logical screen of a read-back
    SDL_Texture* fine_ = nullptr;    // the supersampled frame of a read-back
    std::unique_ptr<SdlPainter> painter_;
    std::unique_ptr<ScrollLayer> layer_;
    WindowBackdrop backdrop_;    // the first picture, until the window has its own
    bool layerFrame_ = false;    // this frame is painted with layer_
    bool viewFrame_ = false;     // ... and only its view: the window keeps the rest
    SdlMixer* mixer_ = nullptr;  // owned by the world's audio
    SdlInput input_;
    Letterbox letterbox_ = Letterbox::Fit(720, 1280);
    int pixelW_ = 720, pixelH_ = 1280;
    DrawList drawList_;
    std::vector<DrawCommand> onScreen_;  // what the window shows
    std::vector<SDL_Rect> damage_;       // window pixels to paint again
    Color clear_ = Color::Black(), onScreenClear_ = Color::Black();
    std::string rendererName_;
    int refreshRate_ = 60;
    std::uint64_t drawnFrames_ = 0;
    std::int64_t drawnPixels_ = 0;
    bool partialRedraw_ = false;
    bool vsync_ = false;
    PresentGauge presentGauge_{false};
    std::uint64_t lastPresentEnd_ = 0;  // performance counter
    SDL_Rect windowed_{0, 0, 0, 0};     // the last place as a plain window
    bool placed_ = false;               // windowed_ holds a position
    bool shown_ = false;
    bool visible_ = true;  // not hidden or minimised
    bool redraw_ = true;   // the window needs a picture whatever the frame holds
    bool drewChange_ = false;
    bool presented_ = false;
    bool focused_ = true;
    bool attached_ = false;
    bool closeRequested_ = false;
    bool keepAwake_ = false;
    float dpi_ = 0;
};

}  // namespace engine
