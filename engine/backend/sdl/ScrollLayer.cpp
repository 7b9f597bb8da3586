/*
 * Draws a gliding run of clipped commands into a texture, then shows it by copying, shifted by as
 * far as the run has moved. Prepare finds the run and reuses the picture, extends it through
 * Recentre or starts one through Build. Once it returns true, run_, src_ and dst_ hold what
 * OnlyViewChanged, PaintView and Paint read. Shifts are measured from drawn_, the commands as they
 * stood when the picture was built, so rounding does not add up over frames. band_ is the window
 * area a texture covers, in the coordinates of that moment, and held_ the part of it painted so
 * far.
 */
#include "engine/backend/sdl/ScrollLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/backend/sdl/SdlPainter.h"

namespace engine {

namespace {
// Logical pixels: what the transforms' rounding leaves of one offset.
constexpr float kSlack = 0.01f;

bool Near(Vector2 a, Vector2 b) { return std::fabs(a.x - b.x) <= kSlack && std::fabs(a.y - b.y) <= kSlack; }
// Sizes scaled by the placed rectangle's (a radius, a font size): as near as its rounding leaves them.
bool NearSize(float a, float b) { return std::fabs(a - b) <= 1e-4f * std::max(1.f, std::fabs(a)); }

bool Inside(const SDL_Rect& inner, const SDL_Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// Compared exactly: under another scale or offset the picture's pixels would no longer line up
// with the window's.
bool SameFit(const Letterbox& a, const Letterbox& b) {
    Rect va = a.Viewport(), vb = b.Viewport();
    return a.Scale() == b.Scale() && va.x == vb.x && va.y == vb.y && va.width == vb.width && va.height == vb.height;
}
}  // namespace

ScrollLayer::ScrollLayer(SDL_Renderer* renderer) : renderer_(renderer) {
    supported_ = renderer_ && SDL_RenderTargetSupported(renderer_);
}

ScrollLayer::~ScrollLayer() { Drop(); }

void ScrollLayer::Drop() {
    valid_ = false;
    drawn_.clear();
    // By reference, so that each slot is nulled and a second Drop destroys nothing twice.
    for (SDL_Texture*& t : textures_) {
        if (t) SDL_DestroyTexture(t);
        t = nullptr;
    }
    texW_ = texH_ = 0;
}

bool ScrollLayer::MakeTextures(int w, int h) {
    // Textures of the right size are kept, even when the picture in them is no longer valid.
    if (textures_[0] && textures_[1] && texW_ == w && texH_ == h) return true;
    Drop();
    for (SDL_Texture*& t : textures_) {
        t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!t) {
            // Both or neither: a first texture is let go when the second cannot be made.
            Drop();
            return false;
        }
        // Copies replace pixels, alpha included, instead of mixing with what the target held
        // before.
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    }
    texW_ = w;
    texH_ = h;
    return true;
}

// Whether b is a shifted by d and otherwise the same. The clip has to be equal without the shift:
// the view stands still while its contents move.
bool ScrollLayer::MovedBy(const DrawCommand& a, const DrawCommand& b, Vector2 d) {
    if (a.kind != b.kind || !(a.color == b.color) || a.texture != b.texture || !(a.sourceRect == b.sourceRect) ||
        a.shape != b.shape || !NearSize(a.cornerRadius, b.cornerRadius) || !NearSize(a.thickness, b.thickness) ||
        a.text != b.text || !NearSize(a.fontSize, b.fontSize) || a.bold != b.bold || a.alignment != b.alignment ||
        a.richText != b.richText || a.bestFit != b.bestFit || !NearSize(a.minFontSize, b.minFontSize) ||
        !NearSize(a.maxFontSize, b.maxFontSize) || a.font != b.font || a.clipped != b.clipped || !(a.clip == b.clip) ||
        a.source != b.source)
        return false;
    if (!Near(a.size, b.size) || std::fabs(a.rotation - b.rotation) > kSlack) return false;
    for (int i = 0; i < 4; ++i)
        if (!Near(a.corners[i] + d, b.corners[i])) return false;
    return Near(a.center + d, b.center);
}

// Finds the longest stretch of neighbouring commands under one clip, last being one past its end.
// Clips A A B B B give 2 to 5; equal lengths leave the earlier one, and no clipped command gives
// an empty run.
ScrollLayer::Run ScrollLayer::LongestRun(std::span<const DrawCommand> cmds) {
    Run best;
    for (size_t i = 0; i < cmds.size();) {
        size_t j = i + 1;
        if (cmds[i].clipped)
            while (j < cmds.size() && cmds[j].clipped && cmds[j].clip == cmds[i].clip) ++j;
        if (cmds[i].clipped && j - i > best.last - best.first) best = {i, j};
        i = j;
    }
    return best;
}

// The picture is painted on the clear colour alone, so a visible command before the run that
// reaches into the view would be lost under the copy. Commands after the run do not matter here,
// as they go on top.
bool ScrollLayer::NothingUnder(SdlPainter& painter, std::span<const DrawCommand> now, Run run, const SDL_Rect& clip,
                               const Letterbox& box, int pixelW, int pixelH) const {
    for (size_t i = 0; i < run.first; ++i) {
        if (now[i].color.a <= 0) continue;
        SDL_Rect b = painter.Bounds(now[i], box, pixelW, pixelH), overlap;
        if (b.w > 0 && b.h > 0 && SDL_IntersectRect(&b, &clip, &overlap)) return false;
    }
    return true;
}

bool ScrollLayer::Build(SdlPainter& painter, std::span<const DrawCommand> run, Vector2 moved, Color clear,
                        const Letterbox& box, const SDL_Rect& clip) {
    // A quarter of the view more on each side it moves along, less where
    // the two textures would outgrow their budget (none past it at all).
    const std::int64_t room = kMostPixels / 2 - static_cast<std::int64_t>(clip.w) * clip.h;
    if (room < 0) return false;
    int mx = moved.x != 0 ? std::max(clip.w / 4, 1) : 0, my = moved.y != 0 ? std::max(clip.h / 4, 1) : 0;
    // A 400 x 800 view moving up or down asks for 200 rows on each side, 160000 pixels more.
    // Halving ends at zero margins, which fit because room is not negative.
    while ((mx > 0 || my > 0) &&
           static_cast<std::int64_t>(clip.w + 2 * mx) * (clip.h + 2 * my) - static_cast<std::int64_t>(clip.w) * clip.h >
               room)
        mx /= 2, my /= 2;
    const SDL_Rect band{clip.x - mx, clip.y - my, clip.w + 2 * mx, clip.h + 2 * my};
    if (!MakeTextures(band.w, band.h)) return false;
    // Copied only after MakeTextures, which may call Drop and empty drawn_.
    drawn_.assign(run.begin(), run.end());
    clear_ = clear;
    box_ = box;
    SDL_Texture* before = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, textures_[current_]) != 0) return false;
    // What the view shows now; the rest of the band as it comes into view,
    // so that no frame draws more than a whole view.
    painter.PaintLayer(drawn_, clear_, box_.Shifted(static_cast<float>(-band.x), static_cast<float>(-band.y)),
                       SDL_Rect{clip.x - band.x, clip.y - band.y, clip.w, clip.h});
    // Before the target is put back, so that the painter's work lands in the texture.
    painter.Submit();
    SDL_SetRenderTarget(renderer_, before);
    band_ = band;
    // Only the view is painted yet; the margins hold nothing usable until Recentre extends this.
    held_ = clip;
    pixelsDrawn_ += static_cast<std::int64_t>(clip.w) * clip.h;
    return true;
}

// Moves the band by painting into the other texture, since a texture cannot be copied onto itself.
// Both rectangles are in the coordinates of band_, not where the view is in the window now. The
// band must have the size of the textures.
bool ScrollLayer::Recentre(SdlPainter& painter, const SDL_Rect& band, const SDL_Rect& view) {
    SDL_Texture* before = SDL_GetRenderTarget(renderer_);
    const int next = 1 - current_;
    if (SDL_SetRenderTarget(renderer_, textures_[next]) != 0) return false;
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Kept: what the old picture holds of the new band. Drawn: only what the
    // view needs besides, so that a fast glide draws no more than a view a
    // frame; what was kept stays while it joins the view in one rectangle.
    SDL_Rect kept{}, want = view;
    bool keep = SDL_IntersectRect(&band, &held_, &kept);
    if (keep) {
        SDL_Rect both{}, common{};
        SDL_UnionRect(&kept, &view, &both);
        const auto area = [](const SDL_Rect& r) { return static_cast<std::int64_t>(r.w) * r.h; };
        const std::int64_t shared = SDL_IntersectRect(&kept, &view, &common) ? area(common) : 0;
        // held_ is a single rectangle, so the two parts must fill their bounding box without
        // holes. Kept rows 0 to 300 and view rows 200 to 400, both 100 wide, give 30000 + 20000 -
        // 10000 = 40000, the whole box. After a diagonal move corners are missing, and the view is
        // painted afresh.
        keep = area(kept) + area(view) - shared == area(both);
        if (keep) want = both;
    }
    if (keep) {
        // Read relative to the old band_ and written relative to the new band, so band_ may change
        // only after this copy.
        const SDL_Rect src{kept.x - band_.x, kept.y - band_.y, kept.w, kept.h};
        const SDL_Rect dst{kept.x - band.x, kept.y - band.y, kept.w, kept.h};
        SDL_RenderCopy(renderer_, textures_[current_], &src, &dst);
    }
    // What came into view: what is wanted less what was kept, as up to four strips.
    std::vector<SDL_Rect> fresh;
    if (!keep) {
        fresh.push_back(want);
    } else {
        const int wx1 = want.x + want.w, wy1 = want.y + want.h, kx1 = kept.x + kept.w, ky1 = kept.y + kept.h;
        // Top and bottom strips take the full width and side strips only the kept height, so no
        // corner is painted twice. Kept rows 100 to 300 of wanted rows 100 to 400 leave one strip,
        // 300 to 400.
        if (kept.y > want.y) fresh.push_back({want.x, want.y, want.w, kept.y - want.y});
        if (ky1 < wy1) fresh.push_back({want.x, ky1, want.w, wy1 - ky1});
        if (kept.x > want.x) fresh.push_back({want.x, kept.y, kept.x - want.x, kept.h});
        if (kx1 < wx1) fresh.push_back({kx1, kept.y, wx1 - kx1, kept.h});
    }
    const Letterbox box = box_.Shifted(static_cast<float>(-band.x), static_cast<float>(-band.y));
    for (const SDL_Rect& r : fresh) {
        painter.PaintLayer(drawn_, clear_, box, SDL_Rect{r.x - band.x, r.y - band.y, r.w, r.h});
        pixelsDrawn_ += static_cast<std::int64_t>(r.w) * r.h;
    }
    painter.Submit();
    SDL_SetRenderTarget(renderer_, before);
    // Switched only once the new picture is complete; the early return above leaves the old one as
    // it was.
    current_ = next;
    band_ = band;
    held_ = want;
    return true;
}

// True means the picture holds the whole view for this frame; false means there is none to copy.
// The checks go from cheap to costly, and each that rules the picture out also clears valid_, so a
// later frame cannot take up an outdated one.
bool ScrollLayer::Prepare(SdlPainter& painter, std::span<const DrawCommand> before, std::span<const DrawCommand> now,
                          Color clear, const Letterbox& box, int pixelW, int pixelH) {
    if (!supported_) return false;
    const Run run = LongestRun(now);
    const size_t n = run.last - run.first;
    if (n < kMinRun) {
        valid_ = false;
        return false;
    }
    auto cmds = now.subspan(run.first, n);
    const SDL_Rect clip = painter.ClipRect(cmds[0], box, pixelW, pixelH);
    if (clip.w <= 0 || clip.h <= 0 || !NothingUnder(painter, now, run, clip, box, pixelW, pixelH)) {
        valid_ = false;
        return false;
    }
    // A text drawn again at its own size would not match its old picture.
    for (const DrawCommand& c : cmds)
        if (painter.DrawsAnew(c)) {
            valid_ = false;
            return false;
        }
    auto movedFrom = [&](std::span<const DrawCommand> old, Vector2& d) {
        if (old.size() != n) return false;
        // The first corner of the first command sets the shift, and the rest must agree with it
        // within the slack.
        d = cmds[0].corners[0] - old[0].corners[0];
        for (size_t i = 0; i < n; ++i)
            if (!MovedBy(old[i], cmds[i], d)) return false;
        return true;
    };
    Vector2 d;
    if (valid_ && clear == clear_ && SameFit(box, box_) && pixelW == pixelW_ && pixelH == pixelH_ &&
        movedFrom(drawn_, d)) {
        const float scale = box.Scale();
        // Whole pixels, so the copy is not resampled. With d.y = -30 and a scale of 0.5, sy is -15
        // and the view reads the picture 15 rows further down.
        const int sx = static_cast<int>(std::lround(d.x * scale)), sy = static_cast<int>(std::lround(d.y * scale));
        // The window pixel p shows the picture's pixel p - shift - band's corner.
        SDL_Rect src{clip.x - sx - band_.x, clip.y - sy - band_.y, clip.w, clip.h};
        bool held = Inside(SDL_Rect{clip.x - sx, clip.y - sy, clip.w, clip.h}, held_);
        if (!held) {
            // The band again, centred on what the view shows now.
            const SDL_Rect band{clip.x - sx - (band_.w - clip.w) / 2, clip.y - sy - (band_.h - clip.h) / 2, band_.w,
                                band_.h};
            held = Recentre(painter, band, SDL_Rect{clip.x - sx, clip.y - sy, clip.w, clip.h});
            // Worked out again because Recentre has moved band_.
            src = {clip.x - sx - band_.x, clip.y - sy - band_.y, clip.w, clip.h};
        }
        if (held) {
            run_ = run;
            src_ = src;
            dst_ = clip;
            return true;
        }
    }
    // Reached when the old picture does not match or could not be extended.
    valid_ = false;
    // Only a run that moved since the last frame is worth a picture: it is gliding.
    const Run old = LongestRun(before);
    Vector2 step;
    // A run that stands still, or whose commands changed in number or content, gives no picture.
    if (!movedFrom(before.subspan(old.first, old.last - old.first), step) || (step.x == 0 && step.y == 0)) return false;
    if (!Build(painter, cmds, step, clear, box, clip)) return false;
    // Set after Build, as MakeTextures may clear it through Drop.
    valid_ = true;
    pixelW_ = pixelW;
    pixelH_ = pixelH;
    run_ = run;
    // A new picture shows the run where it is now, so there is no shift to take off.
    src_ = {clip.x - band_.x, clip.y - band_.y, clip.w, clip.h};
    dst_ = clip;
    return true;
}

// Tells whether the frames differ at most inside the view. It relies on run_ from a Prepare that
// returned true for the same commands.
bool ScrollLayer::OnlyViewChanged(SdlPainter& painter, std::span<const DrawCommand> before,
                                  std::span<const DrawCommand> now) const {
    if (before.size() != now.size() || run_.last > now.size()) return false;
    const DrawCommand& viewed = now[run_.first];
    for (size_t i = 0; i < now.size(); ++i) {
        if (i >= run_.first && i < run_.last) {
            // Contents are not compared, as the copy covers the view anyway; the old commands need
            // only have kept to the same clip.
            if (!before[i].clipped || !(before[i].clip == viewed.clip)) return false;
        } else if (!(before[i] == now[i]) || painter.DrawsAnew(now[i])) {
            return false;
        }
    }
    return true;
}

// For frames that pass OnlyViewChanged: what comes before the run is left alone, so only the run's
// end is handed on.
void ScrollLayer::PaintView(SdlPainter& painter, std::span<const DrawCommand> now, const Letterbox& box, int pixelW,
                            int pixelH) {
    painter.PaintOver(now, box, pixelW, pixelH, run_.last, textures_[current_], src_, dst_);
    ++framesCopied_;
}

// For frames with changes outside the view too: both ends of the run are handed on, so the picture
// stands in for its commands between those before and after.
void ScrollLayer::Paint(SdlPainter& painter, std::span<const DrawCommand> now, Color clear, const Letterbox& box,
                        int pixelW, int pixelH) {
    painter.PaintAround(now, clear, box, pixelW, pixelH, run_.first, run_.last, textures_[current_], src_, dst_);
    ++framesCopied_;
}

}  // namespace engine
