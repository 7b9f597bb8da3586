#pragma once
// Upright built-in shapes drawn from pictures of themselves, for SDL's
// software renderer. It blends every triangle through a temporary surface of
// its own, so a soft-edged dot of a few dozen triangles costs it many times
// the blit of the dot's picture, and the level select draws hundreds (the
// figures: docs/performance.md). A stamp is the shape's cover, white,
// computed once for its size and its offset within a pixel (to an eighth and
// a quarter of a pixel); drawing it tints it with the command's colour.
#include <SDL.h>

#include <cstdint>
#include <list>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Image.h"

namespace engine {

class ShapeStamps {
public:
    // px; larger shapes are drawn as triangles. A screen's halos, cards and
    // buttons fit: drawn as triangles, each region a confetti's fall painted
    // again cost their triangles whole.
    static constexpr float kMaxSide = 320;
    // px; larger shapes are placed to whole pixels, smaller to a quarter,
    // and get a stamp when drawn the same in a later frame, within
    // kSeenFrames (until then, and if never, triangles).
    static constexpr float kFineSide = 96;
    static constexpr std::uint64_t kSeenFrames = 30;
    static constexpr std::int64_t kPixelBudget = 1 << 20;  // px of stamps kept (4 MB)
    static constexpr std::uint64_t kKeepFrames = 120;

    explicit ShapeStamps(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~ShapeStamps();
    ShapeStamps(const ShapeStamps&) = delete;
    ShapeStamps& operator=(const ShapeStamps&) = delete;

    // Draws the shape whose window-pixel corners are quad from its stamp (as
    // ShapeMesh::Append would with these arguments) and returns true, or
    // returns false when the caller must draw its triangles: a turned or
    // large shape, a plain rectangle, or no stamp could be made.
    bool Draw(ImageShape shape, const Vector2 quad[4], Vector2 localSize, float cornerRadius, float thickness,
              float pixelsPerUnit, SDL_Color colour);
    // Ends a frame: drops stamps unused for kKeepFrames frames.
    void EndFrame();
    size_t Count() const { return stamps_.size(); }
    // Stamps computed so far (a stamp dropped and needed again counts twice).
    std::uint64_t Made() const { return made_; }
    // Large stamps made so far: each one for a shape until then drawn as
    // triangles, whose pixels on screen a stamp would not match exactly.
    std::uint64_t LargeMade() const { return largeMade_; }

private:
    struct Key {
        ImageShape shape;
        std::int32_t w, h;                       // eighths of a window pixel
        std::int32_t lw, lh, radius, thickness;  // eighths of a unit of the box
        std::int32_t detail;                     // pixels per unit, in 1/1024
        std::int32_t fx, fy;                     // quarters of a pixel
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Stamp {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        std::uint64_t lastUsed = 0;
        std::list<Key>::iterator place;  // in recent_
    };
    SDL_Texture* Make(const Key& key, ImageShape shape, Vector2 localSize, float cornerRadius, float thickness,
                      float pixelsPerUnit, int w, int h);
    void Evict(std::int64_t room);
    void Drop(Key key);

    SDL_Renderer* renderer_;
    std::unordered_map<Key, Stamp, KeyHash> stamps_;
    std::unordered_map<Key, std::uint64_t, KeyHash> seen_;  // large shapes without a stamp: the frame seen
    std::list<Key> recent_;                                 // most recently used first: the oldest goes first, at once
    std::int64_t pixels_ = 0;
    std::uint64_t made_ = 0;
    std::uint64_t largeMade_ = 0;
    std::uint64_t frame_ = 0;
    // An edge of a convex outline as a line: outward unit normal n and
    // offset c, so that n . p - c is how far p lies outside it.
    struct Edge {
        Vector2 n;
        float c = 0;
    };
    static void Edges(const std::vector<Vector2>& outline, std::vector<Edge>& out);
    // An interval of x, empty when lo > hi.
    struct Span {
        float lo = 1, hi = 0;
        bool Holds(float x) const { return x >= lo && x <= hi; }
    };
    // The x of the row at py where every edge's distance is at most limit.
    static Span Within(const std::vector<Edge>& edges, float py, float limit);
    // How far p lies outside (negative inside); any answer from `enough` up may be short.
    static float Outside(const std::vector<Edge>& edges, Vector2 p, float enough);

    // Working space of Make.
    std::vector<Vector2> outline_;
    std::vector<Edge> edges_, holeEdges_;
    std::vector<std::uint32_t> pixelsBuf_;
};

}  // namespace engine
