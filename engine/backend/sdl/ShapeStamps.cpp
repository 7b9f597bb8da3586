#include "engine/backend/sdl/ShapeStamps.h"

#include <algorithm>
#include <cmath>

#include "engine/backend/sdl/ShapeMesh.h"

namespace engine {

namespace {
// Room around the shape for its soft edge.
constexpr int kMargin = 2;

std::int32_t Eighths(float v) { return static_cast<std::int32_t>(std::lround(v * 8.f)); }

bool Upright(const Vector2 q[4]) {
    constexpr float e = 1e-3f;
    return std::abs(q[0].y - q[1].y) < e && std::abs(q[3].y - q[2].y) < e && std::abs(q[0].x - q[3].x) < e &&
           std::abs(q[1].x - q[2].x) < e && q[1].x > q[0].x && q[3].y > q[0].y;
}
}  // namespace

size_t ShapeStamps::KeyHash::operator()(const Key& k) const {
    size_t h = static_cast<size_t>(k.shape);
    for (std::int32_t v : {k.w, k.h, k.lw, k.lh, k.radius, k.thickness, k.detail, k.fx, k.fy})
        h = h * 1000003u ^ static_cast<size_t>(static_cast<std::uint32_t>(v));
    return h;
}

ShapeStamps::~ShapeStamps() {
    for (auto& [k, s] : stamps_)
        if (s.texture) SDL_DestroyTexture(s.texture);
}

bool ShapeStamps::Draw(ImageShape shape, const Vector2 quad[4], Vector2 localSize, float cornerRadius, float thickness,
                       float pixelsPerUnit, SDL_Color colour) {
    if (shape == ImageShape::Rectangle || !Upright(quad)) return false;
    const float w = quad[1].x - quad[0].x, h = quad[3].y - quad[0].y;
    if (w > kMaxSide || h > kMaxSide || localSize.x <= 0 || localSize.y <= 0) return false;
    // The stamp's pixel grid starts at the whole pixel left of and above the
    // shape. A large shape goes to the nearest whole pixel instead: each
    // quarter-pixel place of it would be a large stamp to make while it
    // moves, and its edge is too long for a quarter pixel to show.
    const bool fine = w <= kFineSide && h <= kFineSide;
    const float ox = fine ? std::floor(quad[0].x) : std::round(quad[0].x);
    const float oy = fine ? std::floor(quad[0].y) : std::round(quad[0].y);
    const float fx = fine ? std::round((quad[0].x - ox) * 4.f) / 4.f : 0.f;
    const float fy = fine ? std::round((quad[0].y - oy) * 4.f) / 4.f : 0.f;
    Key key{shape,
            Eighths(w),
            Eighths(h),
            Eighths(localSize.x),
            Eighths(localSize.y),
            Eighths(cornerRadius),
            Eighths(thickness),
            static_cast<std::int32_t>(std::lround(pixelsPerUnit * 1024.f)),
            static_cast<std::int32_t>(fx * 4),
            static_cast<std::int32_t>(fy * 4)};
    auto it = stamps_.find(key);
    if (it == stamps_.end() && !fine) {
        // A large stamp is dear to make: only for a shape that stays as it
        // is, seen in an earlier frame. One that grows or shrinks as it
        // moves stays triangles.
        auto seen = seen_.try_emplace(key, frame_).first;
        if (seen->second == frame_) return false;
        seen_.erase(seen);
        ++largeMade_;
    }
    if (it == stamps_.end()) {
        const int tw = static_cast<int>(std::ceil(fx + key.w / 8.f)) + 2 * kMargin;
        const int th = static_cast<int>(std::ceil(fy + key.h / 8.f)) + 2 * kMargin;
        SDL_Texture* t = Make(key, shape, localSize, cornerRadius, thickness, pixelsPerUnit, tw, th);
        if (!t) return false;
        recent_.push_front(key);
        it = stamps_.emplace(key, Stamp{t, tw, th, frame_, recent_.begin()}).first;
    }
    Stamp& s = it->second;
    s.lastUsed = frame_;
    if (s.place != recent_.begin()) recent_.splice(recent_.begin(), recent_, s.place);
    SDL_SetTextureColorMod(s.texture, colour.r, colour.g, colour.b);
    SDL_SetTextureAlphaMod(s.texture, colour.a);
    SDL_Rect to{static_cast<int>(ox) - kMargin, static_cast<int>(oy) - kMargin, s.w, s.h};
    SDL_RenderCopy(renderer_, s.texture, nullptr, &to);
    return true;
}

void ShapeStamps::Edges(const std::vector<Vector2>& pts, std::vector<Edge>& out) {
    out.clear();
    float area = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        const Vector2 &p = pts[i], &q = pts[(i + 1) % pts.size()];
        area += p.x * q.y - q.x * p.y;
    }
    const float sign = area >= 0 ? 1.f : -1.f;
    for (size_t i = 0; i < pts.size(); ++i) {
        Vector2 d = pts[(i + 1) % pts.size()] - pts[i];
        if (Vector2::Dot(d, d) < 1e-12f) continue;
        Vector2 n = Vector2{d.y * sign, -d.x * sign}.Normalized();
        out.push_back({n, Vector2::Dot(n, pts[i])});
    }
}

ShapeStamps::Span ShapeStamps::Within(const std::vector<Edge>& edges, float py, float limit) {
    // Each edge bounds x on one side: n.x * x + (n.y * py - c) <= limit.
    Span s{-1e30f, 1e30f};
    for (const Edge& e : edges) {
        const float rest = limit - (e.n.y * py - e.c);
        if (std::fabs(e.n.x) < 1e-6f) {
            if (rest < 0) return Span{1, 0};
        } else if (e.n.x > 0) {
            s.hi = std::min(s.hi, rest / e.n.x);
        } else {
            s.lo = std::max(s.lo, rest / e.n.x);
        }
    }
    return s;
}

// The largest of the edges' distances: what the mesh's mitred rim follows.
float ShapeStamps::Outside(const std::vector<Edge>& edges, Vector2 p, float enough) {
    float d = -1e30f;
    for (const Edge& e : edges) {
        d = std::max(d, Vector2::Dot(e.n, p) - e.c);
        if (d >= enough) break;  // outside for sure: the rest cannot change the answer
    }
    return d;
}

// The stamp is computed, not rasterised: each pixel's alpha is the shape's
// cover with the mesh's rim, from full half a pixel inside the outline to
// none half a pixel outside, so no seam between triangles can show. A pixel
// takes the cover at its far corner, where SDL's software renderer tests it
// (its triangles land half a pixel up and left of their vertices): so a
// stamp covers the pixels the triangles would.
SDL_Texture* ShapeStamps::Make(const Key& key, ImageShape shape, Vector2 localSize, float cornerRadius, float thickness,
                               float pixelsPerUnit, int w, int h) {
    Evict(static_cast<std::int64_t>(w) * h);
    const float x0 = kMargin + key.fx / 4.f, y0 = kMargin + key.fy / 4.f;
    const float sx = key.w / 8.f / localSize.x, sy = key.h / 8.f / localSize.y;
    auto toPixels = [&](Vector2 p) { return Vector2{x0 + p.x * sx, y0 + p.y * sy}; };
    const bool ring = shape == ImageShape::Ring && thickness > 0 && thickness * 2 < std::min(localSize.x, localSize.y);
    const ImageShape filled = shape == ImageShape::Ring ? ImageShape::Circle : shape;
    std::vector<Vector2> local = ShapeMesh::Outline(filled, localSize, cornerRadius, pixelsPerUnit);
    if (local.size() < 3) return nullptr;
    outline_.clear();
    for (auto& p : local) outline_.push_back(toPixels(p));
    Edges(outline_, edges_);
    holeEdges_.clear();
    if (ring) {
        // The hole: the same ellipse made smaller by the thickness, as the mesh makes it.
        const float rx = localSize.x / 2, ry = localSize.y / 2;
        outline_.clear();
        for (auto& p : local)
            outline_.push_back(
                toPixels({rx + (p.x - rx) / rx * (rx - thickness), ry + (p.y - ry) / ry * (ry - thickness)}));
        Edges(outline_, holeEdges_);
    }
    pixelsBuf_.assign(static_cast<size_t>(w) * h, 0xffffffu);
    for (int y = 0; y < h; ++y) {
        const float py = y + 1.f;
        // Along the row, the pixels certainly full and those with any cover
        // (and, in a ring, those certainly clear of the hole and those in it);
        // only the few between are worked out one by one.
        const Span full = Within(edges_, py, -0.5f), any = Within(edges_, py, 0.5f);
        const Span notClear = ring ? Within(holeEdges_, py, 0.5f) : Span{},
                   hole = ring ? Within(holeEdges_, py, -0.5f) : Span{};
        std::uint32_t* row = &pixelsBuf_[static_cast<size_t>(y) * w];
        for (int x = 0; x < w; ++x) {
            const float px = x + 1.f;
            float a;
            if (!any.Holds(px))
                a = 0;
            else if (full.Holds(px))
                a = 1;
            else
                a = std::clamp(0.5f - Outside(edges_, {px, py}, 0.5f), 0.f, 1.f);
            if (ring && a > 0 && notClear.Holds(px))
                a = hole.Holds(px) ? 0.f
                                   : std::min(a, std::clamp(0.5f + Outside(holeEdges_, {px, py}, 0.5f), 0.f, 1.f));
            row[x] = (static_cast<std::uint32_t>(std::lround(a * 255.f)) << 24) | 0xffffffu;
        }
    }
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) return nullptr;
    SDL_UpdateTexture(t, nullptr, pixelsBuf_.data(), w * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    pixels_ += static_cast<std::int64_t>(w) * h;
    ++made_;
    return t;
}

void ShapeStamps::Drop(Key key) {
    auto it = stamps_.find(key);
    if (it == stamps_.end()) return;
    pixels_ -= static_cast<std::int64_t>(it->second.w) * it->second.h;
    SDL_DestroyTexture(it->second.texture);
    recent_.erase(it->second.place);
    stamps_.erase(it);
}

void ShapeStamps::Evict(std::int64_t room) {
    while (!recent_.empty() && pixels_ + room > kPixelBudget) Drop(recent_.back());
}

void ShapeStamps::EndFrame() {
    ++frame_;
    std::erase_if(seen_, [&](const auto& entry) { return frame_ - entry.second > kSeenFrames; });
    while (!recent_.empty()) {
        auto it = stamps_.find(recent_.back());
        if (frame_ - it->second.lastUsed <= kKeepFrames) break;
        Drop(recent_.back());
    }
}

}  // namespace engine
