#pragma once
// A scrolled view's content kept as a picture between frames, so that a
// frame in which it only moved copies the picture instead of drawing every
// shape of it (the level select's map as it glides).
//
// The content is the longest run of commands clipped by one rectangle (a
// mask's). When that run is, command for command, last frame's moved by one
// offset, it is drawn into a texture a little larger than its clip, over
// the background (what the view shows at once, the rest as it comes in);
// while it goes on only moving, a frame copies the texture at the offset
// rounded to whole window pixels. When the offset
// leaves the texture, the part still in it moves to a second texture and
// only the strip that came into view is drawn, from the same commands at
// the same place within a pixel, so the picture is one drawing throughout.
// Anything else (a command of the run added, removed or changed, another
// window size or background, something drawn under it) and the frame is
// drawn as always.
#include <SDL.h>

#include <cstdint>
#include <span>
#include <vector>

#include "engine/backend/sdl/Letterbox.h"
#include "engine/render/DrawCommand.h"

namespace engine {

class SdlPainter;

class ScrollLayer {
public:
    // Runs shorter than this are drawn as always: copying buys them little.
    static constexpr size_t kMinRun = 24;
    // Window pixels of the two textures together (32 MB); a view larger
    // than half of it is drawn as always.
    static constexpr std::int64_t kMostPixels = std::int64_t{1} << 23;

    explicit ScrollLayer(SDL_Renderer* renderer);
    ~ScrollLayer();
    ScrollLayer(const ScrollLayer&) = delete;
    ScrollLayer& operator=(const ScrollLayer&) = delete;

    // Decides whether the frame `now` (after `before` on screen) can be
    // painted with the picture, drawing the picture again when needed.
    bool Prepare(SdlPainter& painter, std::span<const DrawCommand> before, std::span<const DrawCommand> now,
                 Color clear, const Letterbox& box, int pixelW, int pixelH);
    // Paints the frame Prepare accepted.
    void Paint(SdlPainter& painter, std::span<const DrawCommand> now, Color clear, const Letterbox& box, int pixelW,
               int pixelH);
    // Whether, in the frame Prepare accepted, only the view differs from
    // before: every command outside the run is the one before it, and
    // before's commands in the run's place were clipped to the same view.
    // Then PaintView paints the frame: the window keeps the rest.
    bool OnlyViewChanged(SdlPainter& painter, std::span<const DrawCommand> before,
                         std::span<const DrawCommand> now) const;
    void PaintView(SdlPainter& painter, std::span<const DrawCommand> now, const Letterbox& box, int pixelW, int pixelH);
    // The window pixels the view covers in the frame Prepare accepted.
    const SDL_Rect& View() const { return dst_; }
    // Forgets the picture (the renderer lost its textures, or they may be stale).
    void Drop();

    bool Holds() const { return valid_; }
    // Window pixels drawn into the picture so far.
    std::int64_t PixelsDrawn() const { return pixelsDrawn_; }
    // Frames painted from the picture so far.
    std::uint64_t FramesCopied() const { return framesCopied_; }

    // Whether b is a drawn as a, moved by d (logical pixels).
    static bool MovedBy(const DrawCommand& a, const DrawCommand& b, Vector2 d);

private:
    struct Run {
        size_t first = 0, last = 0;
    };
    static Run LongestRun(std::span<const DrawCommand> cmds);
    // Whether the commands before the run leave its clip to the background.
    bool NothingUnder(SdlPainter& painter, std::span<const DrawCommand> now, Run run, const SDL_Rect& clip,
                      const Letterbox& box, int pixelW, int pixelH) const;
    bool Build(SdlPainter& painter, std::span<const DrawCommand> run, Vector2 moved, Color clear, const Letterbox& box,
               const SDL_Rect& clip);
    // The picture again around band (same size), holding view (window
    // pixels of the drawing) and what the old one holds next to it.
    bool Recentre(SdlPainter& painter, const SDL_Rect& band, const SDL_Rect& view);
    bool MakeTextures(int w, int h);

    SDL_Renderer* renderer_;
    bool supported_ = false;
    SDL_Texture* textures_[2] = {nullptr, nullptr};
    int current_ = 0;  // the one that holds the picture
    int texW_ = 0, texH_ = 0;
    bool valid_ = false;
    // What the picture holds: these commands, drawn over clear by box; its
    // pixel (u, v) is the window's (band_.x + u, band_.y + v) of that drawing.
    std::vector<DrawCommand> drawn_;
    Color clear_;
    Letterbox box_;
    int pixelW_ = 0, pixelH_ = 0;
    SDL_Rect band_{};
    SDL_Rect held_{};  // the part of band_ drawn so far
    // This frame's copy.
    Run run_;
    SDL_Rect src_{}, dst_{};
    std::int64_t pixelsDrawn_ = 0;
    std::uint64_t framesCopied_ = 0;
};

}  // namespace engine
