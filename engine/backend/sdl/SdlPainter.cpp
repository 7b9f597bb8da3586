/*
 * Draws a list of commands in order through an SDL renderer, mapping logical corners to target
 * pixels with the letterbox. The public paint calls differ in what they clear and which commands
 * they take, and all end in DrawCommands. Triangles of consecutive shapes collect in one batch,
 * while images, particles, text and plain rectangles go to SDL directly, so Flush must come before
 * each of these and before a clip change, or the order or clipping would be wrong. clip_ mirrors
 * the renderer's clip only while clipSet_ is true, so code that sets the clip directly must reset
 * that flag.
 */
#include "engine/backend/sdl/SdlPainter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/backend/sdl/ShapeMesh.h"

namespace engine {

namespace {

SDL_Color ToSdl(Color c) {
    auto b = [](float f) { return static_cast<Uint8>(std::lround(std::clamp(f, 0.f, 1.f) * 255)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

// Whether a picture with these window corners may cover a pixel of the rectangle
// (its soft rim and filtering reach a little past the corners).
bool Touches(const Vector2 quad[4], const SDL_Rect& r) {
    // Compares the upright box around the corners, so a turned picture may pass without covering a
    // pixel, which only costs a draw. With r starting at x = 100, a picture ending at 97 is
    // skipped and one ending at 98 is kept.
    constexpr float kRim = 3;
    float x0 = quad[0].x, x1 = quad[0].x, y0 = quad[0].y, y1 = quad[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, quad[i].x);
        x1 = std::max(x1, quad[i].x);
        y0 = std::min(y0, quad[i].y);
        y1 = std::max(y1, quad[i].y);
    }
    return x1 + kRim > static_cast<float>(r.x) && x0 - kRim < static_cast<float>(r.x + r.w) &&
           y1 + kRim > static_cast<float>(r.y) && y0 - kRim < static_cast<float>(r.y + r.h);
}

}  // namespace

// Shapes are stamped only on SDL's software renderer; on others, or when the renderer cannot be
// queried, they are drawn as triangle meshes.
SdlPainter::SdlPainter(SDL_Renderer* renderer)
    : renderer_(renderer), textures_(renderer), text_(renderer), stamps_(renderer) {
    SDL_RendererInfo info{};
    stampShapes_ = SDL_GetRendererInfo(renderer, &info) == 0 && info.name && std::string(info.name) == "software";
}

// Sends the queued shape triangles as one untextured draw under the clip set at this moment, then
// empties the queue.
void SdlPainter::Flush() {
    if (shapeIndices_.empty()) return;
    SDL_RenderGeometry(renderer_, nullptr, shapeVertices_.data(), static_cast<int>(shapeVertices_.size()),
                       shapeIndices_.data(), static_cast<int>(shapeIndices_.size()));
    shapeVertices_.clear();
    shapeIndices_.clear();
}

// Empties the batch kept here first, as SDL_RenderFlush only knows of what SDL has already been
// given.
void SdlPainter::Submit() {
    Flush();
    SDL_RenderFlush(renderer_);
}

SDL_Rect SdlPainter::ClipOf(const DrawCommand& cmd, const Letterbox& box, const SDL_Rect& screen) const {
    SDL_Rect want = screen;
    if (cmd.clipped) {
        Vector2 a = box.LogicalToWindow({cmd.clip.x, cmd.clip.y});
        Vector2 b = box.LogicalToWindow({cmd.clip.x + cmd.clip.width, cmd.clip.y + cmd.clip.height});
        // Edges are rounded, not the width, so two clips sharing a logical edge meet without a gap
        // or overlap. Edges at 10.4 and 20.6 become 10 and 21, a width of 11.
        int x0 = static_cast<int>(std::lround(a.x)), y0 = static_cast<int>(std::lround(a.y));
        int x1 = static_cast<int>(std::lround(b.x)), y1 = static_cast<int>(std::lround(b.y));
        x0 = std::max(x0, screen.x);
        y0 = std::max(y0, screen.y);
        x1 = std::min(x1, screen.x + screen.w);
        y1 = std::min(y1, screen.y + screen.h);
        // A clip wholly off the screen gets size zero, never a negative one, and DrawCommands
        // skips its command.
        want = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }
    return want;
}

void SdlPainter::SetClip(const DrawCommand& cmd, const Letterbox& box, const SDL_Rect& screen) {
    // While a layer is painted its area stands in for every command's own clip.
    SDL_Rect want = layer_ ? *layer_ : ClipOf(cmd, box, screen);
    if (clipSet_ && SameRect(want, clip_)) return;
    // The queued shapes were added under the old clip, so they are drawn before it changes.
    Flush();
    clip_ = want;
    clipSet_ = true;
    SDL_RenderSetClipRect(renderer_, &clip_);
}

void SdlPainter::DrawImage(const DrawCommand& cmd, const Vector2 quad[4]) {
    if (!cmd.texture) return;
    SDL_Texture* t = textures_.Get(cmd.texture);
    if (!t) return;
    int tw = 0, th = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
    if (tw <= 0 || th <= 0) return;
    Rect src = cmd.sourceRect;
    // An empty source rectangle means the whole texture.
    if (src.width <= 0 || src.height <= 0) src = {0, 0, static_cast<float>(tw), static_cast<float>(th)};
    // Texels to texture fractions: a source at x = 32, 32 wide, in a texture 128 wide runs from
    // 0.25 to 0.5.
    float u0 = src.x / static_cast<float>(tw), v0 = src.y / static_cast<float>(th);
    float u1 = (src.x + src.width) / static_cast<float>(tw), v1 = (src.y + src.height) / static_cast<float>(th);
    SDL_Color c = ToSdl(cmd.color);
    SDL_Vertex v[4] = {
        {{quad[0].x, quad[0].y}, c, {u0, v0}},
        {{quad[1].x, quad[1].y}, c, {u1, v0}},
        {{quad[2].x, quad[2].y}, c, {u1, v1}},
        {{quad[3].x, quad[3].y}, c, {u0, v1}},
    };
    static const int kIdx[6] = {0, 1, 2, 0, 2, 3};
    Flush();
    SDL_RenderGeometry(renderer_, t, v, 4, kIdx, 6);
}

// Stretches the whole soft dot over the corners, tinted by the command's colour.
void SdlPainter::DrawParticle(const DrawCommand& cmd, const Vector2 quad[4]) {
    SDL_Texture* dot = textures_.SoftDot();
    if (!dot) return;
    SDL_Color c = ToSdl(cmd.color);
    SDL_Vertex v[4] = {
        {{quad[0].x, quad[0].y}, c, {0, 0}},
        {{quad[1].x, quad[1].y}, c, {1, 0}},
        {{quad[2].x, quad[2].y}, c, {1, 1}},
        {{quad[3].x, quad[3].y}, c, {0, 1}},
    };
    static const int kIdx[6] = {0, 1, 2, 0, 2, 3};
    Flush();
    SDL_RenderGeometry(renderer_, dot, v, 4, kIdx, 6);
}

namespace {
SDL_Rect ScreenOf(const Letterbox& box, int targetWidth, int targetHeight) {
    Rect vp = box.Viewport();
    SDL_Rect screen{static_cast<int>(std::lround(vp.x)), static_cast<int>(std::lround(vp.y)),
                    static_cast<int>(std::lround(vp.width)), static_cast<int>(std::lround(vp.height))};
    // Position and size are rounded separately and can overshoot by a pixel: x 0.5 and width 100.5
    // in a target 101 wide round to 1 and 101, so the width is cut to 100.
    screen.w = std::min(screen.w, targetWidth - screen.x);
    screen.h = std::min(screen.h, targetHeight - screen.y);
    return screen;
}

SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect r{};
    // Without an overlap SDL may leave a negative size in r, so a plain empty rectangle is
    // returned.
    if (!SDL_IntersectRect(&a, &b, &r)) return SDL_Rect{0, 0, 0, 0};
    return r;
}
}  // namespace

void SdlPainter::Paint(std::span<const DrawCommand> commands, Color clear, const Letterbox& box, int targetWidth,
                       int targetHeight) {
    PaintWithin(commands, clear, box, targetWidth, targetHeight, nullptr);
}

void SdlPainter::PaintRegion(std::span<const DrawCommand> commands, Color clear, const Letterbox& box, int targetWidth,
                             int targetHeight, const SDL_Rect& region) {
    PaintWithin(commands, clear, box, targetWidth, targetHeight, &region);
}

// The whole pixels a command may change, cut to its clip; empty when it lies outside. It errs on
// the large side, so a region built from it misses no edge.
SDL_Rect SdlPainter::Bounds(const DrawCommand& cmd, const Letterbox& box, int targetWidth, int targetHeight) {
    const SDL_Rect screen = ScreenOf(box, targetWidth, targetHeight);
    Vector2 quad[4];
    for (int i = 0; i < 4; ++i) quad[i] = box.LogicalToWindow(cmd.corners[i]);
    float x0 = quad[0].x, x1 = quad[0].x, y0 = quad[0].y, y1 = quad[0].y;
    auto take = [&](Vector2 p) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    };
    for (int i = 1; i < 4; ++i) take(quad[i]);
    if (cmd.kind == DrawKind::Text) {
        Vector2 lo, hi;
        // Text can reach past its command's corners, so the box grows to the extent the text
        // renderer measures.
        if (text_.Extent(cmd, quad, box.Scale(), &lo, &hi)) {
            take(lo);
            take(hi);
        }
    }
    // The soft rim, stamps' margins, filtering and rounding to whole pixels.
    constexpr float kRim = 3;
    // Rounds outwards: corners from 10.2 to 20.5 give 7 to 24 with the rim, a width of 17.
    SDL_Rect r{static_cast<int>(std::floor(x0 - kRim)), static_cast<int>(std::floor(y0 - kRim)), 0, 0};
    r.w = static_cast<int>(std::ceil(x1 + kRim)) - r.x;
    r.h = static_cast<int>(std::ceil(y1 + kRim)) - r.y;
    return Intersect(r, ClipOf(cmd, box, screen));
}

// Without a region the whole target is repainted, black bars included. With one, only its overlap
// with the screen is, and the other pixels stay as they were.
void SdlPainter::PaintWithin(std::span<const DrawCommand> commands, Color clear, const Letterbox& box, int targetWidth,
                             int targetHeight, const SDL_Rect* region) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    clipSet_ = false;
    // The background must replace the old pixels, not blend with them.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_Rect screen = ScreenOf(box, targetWidth, targetHeight);
    if (region) {
        screen = Intersect(screen, *region);
        if (screen.w <= 0 || screen.h <= 0) return;
    } else {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    FillOpaque(clear, screen);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    DrawCommands(commands, box, screen);
    // Must come before the clip is lifted, or the last queued shapes would be drawn unclipped.
    Flush();
    SDL_RenderSetClipRect(renderer_, nullptr);
    clipSet_ = false;
}

// The colour's own alpha is ignored, so a background is solid even when its colour is translucent.
void SdlPainter::FillOpaque(Color color, const SDL_Rect& rect) {
    SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    SDL_RenderFillRect(renderer_, &rect);
}

// Paints into whichever target the renderer has at the time. The commands' own clips are ignored
// in favour of area, so the layer also holds what those clips would have cut off.
void SdlPainter::PaintLayer(std::span<const DrawCommand> commands, Color clear, const Letterbox& box,
                            const SDL_Rect& area) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    clipSet_ = false;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    FillOpaque(clear, area);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // Points at the caller's rectangle, so it is valid only during this call and is reset below;
    // left set, it would override the clips of later paints.
    layer_ = &area;
    DrawCommands(commands, box, area);
    Flush();
    layer_ = nullptr;
    SDL_RenderSetClipRect(renderer_, nullptr);
    clipSet_ = false;
}

// Paints a full frame in which the layer stands in for the commands from first up to, but not
// including, last. With 10 commands, first 3 and last 7, it draws 0 to 2, the layer, then 7 to 9.
void SdlPainter::PaintAround(std::span<const DrawCommand> commands, Color clear, const Letterbox& box, int targetWidth,
                             int targetHeight, size_t first, size_t last, SDL_Texture* layer, const SDL_Rect& src,
                             const SDL_Rect& dst) {
    first = std::min(first, commands.size());
    // Keeps last between first and the end, so both subspans below stay within the list.
    last = std::clamp(last, first, commands.size());
    SDL_RenderSetClipRect(renderer_, nullptr);
    clipSet_ = false;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    const SDL_Rect screen = ScreenOf(box, targetWidth, targetHeight);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    FillOpaque(clear, screen);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    DrawCommands(commands.subspan(0, first), box, screen);
    Flush();
    // The last command's clip may still be set and would cut the layer's copy.
    SDL_RenderSetClipRect(renderer_, nullptr);
    clipSet_ = false;
    // The copy replaces what lies under dst, so the layer has to bring its own background.
    SDL_SetTextureBlendMode(layer, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, layer, &src, &dst);
    DrawCommands(commands.subspan(last), box, screen);
    Flush();
    SDL_RenderSetClipRect(renderer_, nullptr);
    clipSet_ = false;
}

// Refreshes only the part of the screen under dst: the layer, then the commands from last on.
// Everything else in the target is kept, so it must already hold a painted frame.
void SdlPainter::PaintOver(std::span<const DrawCommand> commands, const Letterbox& box, int targetWidth,
                           int targetHeight, size_t last, SDL_Texture* layer, const SDL_Rect& src,
                           const SDL_Rect& dst) {
    last = std::min(last, commands.size());
    const SDL_Rect region = Intersect(ScreenOf(box, targetWidth, targetHeight), dst);
    if (region.w <= 0 || region.h <= 0) return;
    SDL_RenderSetClipRect(renderer_, &region);
    // clip_ does not know of the region set above, so the first command must set its clip afresh.
    clipSet_ = false;
    SDL_SetTextureBlendMode(layer, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, layer, &src, &dst);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // Passing the region as the screen cuts every command's clip to it, so nothing is blended a
    // second time onto the kept pixels around it.
    DrawCommands(commands.subspan(last), box, region);
    Flush();
    SDL_RenderSetClipRect(renderer_, nullptr);
    clipSet_ = false;
}

SDL_Rect SdlPainter::ClipRect(const DrawCommand& cmd, const Letterbox& box, int targetWidth, int targetHeight) const {
    return ClipOf(cmd, box, ScreenOf(box, targetWidth, targetHeight));
}

// Expects blending to be on and screen to be the limit of every clip. It may return with shapes
// still queued, so callers flush afterwards.
void SdlPainter::DrawCommands(std::span<const DrawCommand> commands, const Letterbox& box, const SDL_Rect& screen) {
    float scale = box.Scale();
    for (const DrawCommand& cmd : commands) {
        if (cmd.color.a <= 0) continue;
        SetClip(cmd, box, screen);
        if (clip_.w <= 0 || clip_.h <= 0) continue;
        Vector2 quad[4];
        for (int i = 0; i < 4; ++i) quad[i] = box.LogicalToWindow(cmd.corners[i]);
        // What lies wholly outside the clip (a scrolled map's far parts) costs nothing.
        if (cmd.kind != DrawKind::Text && !Touches(quad, clip_)) continue;
        switch (cmd.kind) {
            case DrawKind::Image: DrawImage(cmd, quad); break;
            case DrawKind::Particle: DrawParticle(cmd, quad); break;
            case DrawKind::Text:
                Flush();
                text_.Draw(cmd, quad, scale);
                break;
            case DrawKind::Shape: {
                Vector2 size = cmd.size;
                // Without a stated size, the shape is measured along its top and left edges in
                // logical units, which also holds when it is turned.
                if (size.x <= 0 || size.y <= 0)
                    size = {Vector2::Distance(cmd.corners[0], cmd.corners[1]),
                            Vector2::Distance(cmd.corners[0], cmd.corners[3])};
                SDL_Color colour = ToSdl(cmd.color);
                // A stamp is drawn at once, so meshes queued earlier go first. When Draw declines
                // a shape, it falls through to the mesh.
                if (stampShapes_) {
                    Flush();
                    if (stamps_.Draw(cmd.shape, quad, size, cmd.cornerRadius, cmd.thickness, scale, colour)) break;
                }
                SDL_Rect inner;
                ShapeMesh::Append(cmd.shape, quad, size, cmd.cornerRadius, cmd.thickness, scale, colour, shapeVertices_,
                                  shapeIndices_, &inner);
                // The fill goes straight to SDL, so the shape's own triangles, just queued, are
                // flushed along with those before it.
                if (inner.w > 0) {
                    // The middle as a plain rectangle, after everything queued before it.
                    Flush();
                    SDL_SetRenderDrawColor(renderer_, colour.r, colour.g, colour.b, colour.a);
                    SDL_RenderFillRect(renderer_, &inner);
                }
                break;
            }
        }
    }
}

}  // namespace engine
