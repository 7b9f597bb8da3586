#pragma once
// The engine on SDL2: a window (or, offscreen, a texture of the logical
// size), drawing of the frame's draw list, mouse/touch/keys, SDL2_mixer
// sound, message boxes and the device's services.
//
// Offscreen runs use SDL's dummy video and audio drivers and a software
// renderer drawing into a target texture, so they need no display.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl/Letterbox.h"
#include "engine/backend/sdl/SdlInput.h"
#include "engine/core/Backend.h"
#include "engine/render/DrawCommand.h"
#include "engine/render/DrawList.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class SdlPainter;

struct SdlBackendOptions {
    bool offscreen = false;
    int windowWidth = 450, windowHeight = 800;  // points; ignored offscreen
    std::string title = "Quadrelle";
    bool sound = true;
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
    // Installs the SDL mixer and message boxes in the current world (done
    // by the first PollEvents when not called before).
    void Attach();
    void PollEvents(World& world) override;
    void Render(World& world) override;
    void SetKeepScreenAwake(bool on) override;
    void OpenURL(const std::string& url) override;
    void SetClipboardText(const std::string& text) override;
    std::string SystemLanguage() override;
    float Dpi() override;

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

    SdlBackendOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* target_ = nullptr;  // the logical screen (offscreen, screenshots)
    SDL_Texture* fine_ = nullptr;    // the supersampled frame of a read-back
    std::unique_ptr<SdlPainter> painter_;
    SdlInput input_;
    Letterbox letterbox_ = Letterbox::Fit(720, 1280);
    int pixelW_ = 720, pixelH_ = 1280;
    DrawList drawList_;
    Color clear_ = Color::Black();
    bool attached_ = false;
    bool closeRequested_ = false;
    bool keepAwake_ = false;
    float dpi_ = 0;
};

}  // namespace engine
