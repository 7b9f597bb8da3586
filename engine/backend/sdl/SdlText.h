#pragma once
// Text drawing with SDL2_ttf: lays a text out in its rectangle (word wrap,
// explicit line breaks, alignment, best fit, <b> and <color=#rrggbb> when
// rich text is on) and draws it from cached textures. Each cached texture is
// one run of text of one size and weight, rendered white and tinted by the
// vertex colour, so a colour change or a fade reuses it. Layouts and
// textures that go unused for a while are dropped.
#include <SDL.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawCommand.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class SdlText {
public:
    static constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    // Frames a cached texture, layout or open font size may go unused before
    // it is dropped (a font file stays open for each size in use).
    static constexpr std::uint64_t kKeepFrames = 120;
    // A text whose size keeps changing (a pop, a zoom) is drawn from a few
    // rasterised sizes, the next step of a ladder about 12 % apart, scaled
    // down to fit, rather than from a new texture per pixel size; once its
    // size has held for this many frames it is drawn at its own size again.
    static constexpr std::uint64_t kSettleFrames = 20;
    // The smallest ladder size at or above px.
    static int LadderSize(int px);

    explicit SdlText(SDL_Renderer* renderer);
    ~SdlText();
    SdlText(const SdlText&) = delete;
    SdlText& operator=(const SdlText&) = delete;

    // quad: the window-pixel corners of the command's rectangle; scale:
    // window pixels per logical pixel.
    void Draw(const DrawCommand& cmd, const Vector2 quad[4], float scale);
    // Ends a frame: drops what went unused for kKeepFrames frames.
    void EndFrame();
    // The window pixels the command's text covers when drawn now or as it
    // was last drawn (a text may run past its rectangle): false for none.
    bool Extent(const DrawCommand& cmd, const Vector2 quad[4], float scale, Vector2* lo, Vector2* hi);
    // Whether the same command would now be drawn at another raster size
    // than last time (its size has settled, or has begun to change).
    bool DrawsAnew(const DrawCommand& cmd) const;

    size_t CachedTextures() const { return strings_.size(); }
    size_t CachedLayouts() const { return layouts_.size(); }
    size_t OpenFonts() const { return fonts_.size(); }
    // The wall clock, in seconds, for fonts: a still window presents no
    // frames, so a size unused for kFontKeepSeconds is closed here as well.
    void Tick(double seconds);
    static constexpr double kFontKeepSeconds = 10;

    struct Piece {
        std::string text;
        bool bold = false;
        bool ownColor = false;  // rich text colour instead of the command's
        Color color;
        int px = 0;
        float x = 0, y = 0;  // top-left in the rectangle, window px
    };
    struct Layout {
        std::vector<Piece> pieces;
        int px = 0;  // the size chosen (best fit)
        std::uint64_t lastUsed = 0;
    };
    // The width in window pixels of a run of text at px (font: a file, or
    // empty for the default).
    int Width(const std::string& s, int px, bool bold, const std::string& font);
    // Lays out a command's text in a box of width x height window pixels;
    // raster > 0 lays it out at that font size in a box scaled to match.
    const Layout& LayoutFor(const DrawCommand& cmd, float scale, int raster = 0);

private:
    struct Run {
        std::string text;
        bool bold = false;
        bool ownColor = false;
        Color color;
    };
    struct Cached {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        std::uint64_t lastUsed = 0;
    };
    TTF_Font* Font(int px, bool bold, const std::string& file);
    std::vector<Run> Parse(const DrawCommand& cmd) const;
    // Lines of pieces for one size: x from the line's start, y holding the
    // line's width until the caller places the lines; the widest line's width.
    std::vector<std::vector<Piece>> Wrap(const std::vector<Run>& runs, int px, float width, const std::string& font,
                                         float* widest);
    Cached* StringTexture(const Piece& p, const std::string& font);

    SDL_Renderer* renderer_;
    struct OpenFont {
        TTF_Font* font = nullptr;  // null: the file could not be opened
        std::uint64_t lastUsed = 0;
        double usedAt = 0;  // seconds, as Tick tells
    };
    double now_ = 0;
    std::map<std::tuple<int, bool, std::string>, OpenFont> fonts_;
    std::unordered_map<std::string, Cached> strings_;
    std::unordered_map<std::string, Layout> layouts_;
    std::vector<SDL_Vertex> vertices_;
    std::string layoutKey_, stringKey_;
    struct SizeTrack {
        int px = 0;
        int drawnRaster = 0;  // the raster size it was last drawn at
        std::uint64_t changed = 0, seen = 0;
    };
    // The raster size Draw would take for the command now, without noting it.
    int RasterNow(const DrawCommand& cmd, int px) const;
    int PixelSize(const DrawCommand& cmd, float scale) const;
    std::unordered_map<const void*, SizeTrack> sizes_;  // by the object that draws the text
    std::uint64_t frame_ = 0;
    bool reportedMissingFont_ = false;
    bool startedTtf_ = false;
};

}  // namespace engine
