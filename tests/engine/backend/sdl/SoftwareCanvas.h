/*
 * Gives a test a hidden window, a software renderer and an RGBA texture that stays the render
 * target, so that drawing can be read back as bytes. A caller clears, draws through the shape
 * helper or the borrowed renderer, then reads. The object owns all three SDL handles and holds the
 * video subsystem for as long as it lives.
 */
#pragma once
// SDL's software renderer drawing into a texture of its own, for tests that
// look at the pixels the painter's triangles make.
#include <SDL.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/backend/sdl/ShapeMesh.h"

namespace sdltest {

class SoftwareCanvas {
public:
    SoftwareCanvas(int width, int height) : width_(width), height_(height) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw std::runtime_error(SDL_GetError());
        window_ = SDL_CreateWindow("canvas", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
        if (window_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
        if (renderer_)
            target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
        // Catches a failure of any of the three steps, since each later handle stays null when an
        // earlier one is missing.
        if (!target_) {
            // Copied before Release, because the SDL calls made there may replace the message.
            std::string error = SDL_GetError();
            // A constructor that throws never gets its destructor run, so what was already made
            // has to be released here.
            Release();
            throw std::runtime_error("no software canvas: " + error);
        }
        SDL_SetRenderTarget(renderer_, target_);
    }
    ~SoftwareCanvas() { Release(); }
    // A copy would hold the same handles and destroy them a second time.
    SoftwareCanvas(const SoftwareCanvas&) = delete;
    SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;

    SDL_Renderer* Renderer() const { return renderer_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

    // Every pixel this opaque colour; later drawing blends.
    void Clear(SDL_Color c) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
        SDL_RenderClear(renderer_);
        // The inner rectangle in Triangles is filled with this mode, so a translucent colour mixes
        // with the background.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
    // RGBA, rows from the top.
    std::vector<std::uint8_t> Read() const {
        std::vector<std::uint8_t> px(static_cast<size_t>(width_) * height_ * 4);
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), width_ * 4);
        return px;
    }
    // A shape drawn the way the painter draws it without stamps: its
    // triangles in one call, then the inner rectangle.
    void Triangles(engine::ImageShape shape, const engine::Vector2 quad[4], engine::Vector2 size, float radius,
                   float thickness, float pixelsPerUnit, SDL_Color c) {
        std::vector<SDL_Vertex> v;
        std::vector<int> i;
        // Starts with zero width, so nothing is filled unless Append sets an inner rectangle.
        SDL_Rect inner{};
        engine::ShapeMesh::Append(shape, quad, size, radius, thickness, pixelsPerUnit, c, v, i, &inner);
        SDL_RenderGeometry(renderer_, nullptr, v.data(), static_cast<int>(v.size()), i.data(),
                           static_cast<int>(i.size()));
        if (inner.w > 0) {
            SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
            SDL_RenderFillRect(renderer_, &inner);
        }
    }

private:
    void Release() {
        // Goes in reverse order of creation: the texture belongs to the renderer and the renderer
        // to the window. The null checks allow for a canvas that was only partly built.
        if (target_) SDL_DestroyTexture(target_);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        target_ = nullptr;
        renderer_ = nullptr;
        window_ = nullptr;
        // Balances the constructor's SDL_InitSubSystem. SDL counts these calls, so another user of
        // video keeps it running.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    int width_, height_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* target_ = nullptr;
};

}  // namespace sdltest
