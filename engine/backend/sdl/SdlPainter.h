#pragma once
// Draws the frame's draw list into the renderer's current target, placed by
// a letterbox: pictures from cached textures, built-in shapes as soft-edged
// triangles, texts through SdlText, particles as soft dots; clip rectangles
// become the renderer's clip.
#include <SDL.h>

#include <vector>

#include <span>
#include "engine/backend/sdl/Letterbox.h"
#include "engine/backend/sdl/SdlText.h"
#include "engine/backend/sdl/SdlTextureCache.h"
#include "engine/backend/sdl/ShapeStamps.h"

#include "engine/render/DrawCommand.h"

namespace engine {

class SdlPainter {
public:
    explicit SdlPainter(SDL_Renderer* renderer);

    // Clears the target (bars black, the logical screen in clear) and draws.
    void Paint(std::span<const DrawCommand> commands, Color clear, const Letterbox& box, int targetWidth,
               int targetHeight);
    // The same within one rectangle of the target (window pixels, inside the
    // logical screen), leaving every other pixel as it was.
    void PaintRegion(std::span<const DrawCommand> commands, Color clear, const Letterbox& box, int targetWidth,
                     int targetHeight, const SDL_Rect& region);
    // Draws commands into the current target as if it were the window
    // pixels of area (a texture whose top-left is area's), over clear, opaque,
    // clipped to area alone (the commands' own clips are not applied).
    void PaintLayer(std::span<const DrawCommand> commands, Color clear, const Letterbox& box, const SDL_Rect& area);
    // Paint, but with the commands [first, last) drawn as the copy of src of
    // layer (opaque) into dst instead.
    void PaintAround(std::span<const DrawCommand> commands, Color clear, const Letterbox& box, int targetWidth,
                     int targetHeight, size_t first, size_t last, SDL_Texture* layer, const SDL_Rect& src,
                     const SDL_Rect& dst);
    // Within dst alone, the copy of src of layer (opaque), then the commands
    // [last, end) over it; every other pixel stays as it was.
    void PaintOver(std::span<const DrawCommand> commands, const Letterbox& box, int targetWidth, int targetHeight,
                   size_t last, SDL_Texture* layer, const SDL_Rect& src, const SDL_Rect& dst);
    // The window pixels a command's clip leaves it (the logical screen when unclipped).
    SDL_Rect ClipRect(const DrawCommand& cmd, const Letterbox& box, int targetWidth, int targetHeight) const;
    // The pixels of the target a command may change when drawn there (its
    // soft rim, a text's overflow and its clip included); empty when none.
    SDL_Rect Bounds(const DrawCommand& cmd, const Letterbox& box, int targetWidth, int targetHeight);
    // Whether an unchanged command would now be drawn otherwise than last
    // time (a text whose size settled is drawn at its own size again).
    bool DrawsAnew(const DrawCommand& cmd) { return cmd.kind == DrawKind::Text && text_.DrawsAnew(cmd); }
    // Hands everything drawn so far to the renderer (a software renderer
    // draws it then and there).
    void Submit();
    // Called once per presented frame (cache upkeep).
    void EndFrame() {
        text_.EndFrame();
        stamps_.EndFrame();
    }

    SdlTextureCache& Textures() { return textures_; }
    SdlText& Text() { return text_; }
    // Small shapes are drawn from stamps where the renderer is SDL's software one.
    bool StampsShapes() const { return stampShapes_; }
    ShapeStamps& Stamps() { return stamps_; }

private:
    void PaintWithin(std::span<const DrawCommand> commands, Color clear, const Letterbox& box, int targetWidth,
                     int targetHeight, const SDL_Rect* region);
    void DrawCommands(std::span<const DrawCommand> commands, const Letterbox& box, const SDL_Rect& screen);
    SDL_Rect ClipOf(const DrawCommand& cmd, const Letterbox& box, const SDL_Rect& screen) const;
    void SetClip(const DrawCommand& cmd, const Letterbox& box, const SDL_Rect& screen);
    void Flush();
    // The background: the colour without its alpha over the rectangle.
    void FillOpaque(Color color, const SDL_Rect& rect);
    void DrawImage(const DrawCommand& cmd, const Vector2 quad[4]);
    void DrawParticle(const DrawCommand& cmd, const Vector2 quad[4]);

    SDL_Renderer* renderer_;
    SdlTextureCache textures_;
    SdlText text_;
    ShapeStamps stamps_;
    bool stampShapes_ = false;
    // Untextured triangles gather here and go out in one call.
    std::vector<SDL_Vertex> shapeVertices_;
    std::vector<int> shapeIndices_;
    SDL_Rect clip_{};
    bool clipSet_ = false;
    const SDL_Rect* layer_ = nullptr;  // PaintLayer's area: the one clip
};

}  // namespace engine
