/*
 * Turns a text command into textured quads on the renderer. Draw picks a raster size, gets the
 * placed pieces from LayoutFor, fetches a texture for each from StringTexture, and maps the piece
 * from layout pixels to the window through the command's quad. On a cache miss LayoutFor splits
 * the text into runs with Parse and breaks them into lines with Wrap. The caches are aged by a
 * frame counter that EndFrame advances, and fonts also by the clock given to Tick. Extent and
 * DrawsAnew work out what Draw would do without changing the size history it keeps per source.
 */
#include "engine/backend/sdl/SdlText.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {

namespace {

// Sizes computed from a command and its scale are clamped to 1..kMaxPx, so a strong zoom stops
// asking for larger glyphs: a font size that works out at 600 px is laid out at 400 in the
// full-size box.
constexpr int kMaxPx = 400;

// Takes six digits as colour, or eight with the last two as alpha: "ff800080" gives 0xff8000 with
// alpha 128/255, about 0.5. Any other length or a non-hex digit returns false with out untouched,
// and Parse then keeps the tag as plain text.
bool ParseHexColour(const std::string& hex, Color& out) {
    if (hex.size() != 6 && hex.size() != 8) return false;
    unsigned v = 0;
    for (char ch : hex) {
        int d = (ch >= '0' && ch <= '9')   ? ch - '0'
                : (ch >= 'a' && ch <= 'f') ? ch - 'a' + 10
                : (ch >= 'A' && ch <= 'F') ? ch - 'A' + 10
                                           : -1;
        if (d < 0) return false;
        v = v * 16 + static_cast<unsigned>(d);
    }
    if (hex.size() == 6) {
        out = Color::Hex(v);
    } else {
        out = Color::Hex(v >> 8, static_cast<float>(v & 0xff) / 255.f);
    }
    return true;
}

// Goes from layout pixels to window pixels using corners 0, 1 and 3, so the quad is taken as a
// parallelogram and may be rotated or skewed. Dividing by the box size means a box scaled for
// another raster size still lands on the same quad. x = 50 in a box 200 wide lies a quarter of the
// way along the top edge. A zero-sized box maps to corner 0 instead of dividing by zero.
Vector2 Map(const Vector2 quad[4], float w, float h, float x, float y) {
    float u = w != 0 ? x / w : 0, v = h != 0 ? y / h : 0;
    return quad[0] + (quad[1] - quad[0]) * u + (quad[3] - quad[0]) * v;
}

// Appends a number without making a string of it.
void AppendInt(std::string& out, long v) {
    // A 64-bit long needs at most 20 characters with its sign, so to_chars cannot run out of room.
    // It writes no terminator, hence the append by range.
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

SDL_Color ToSdl(Color c) {
    // Clamping comes first because a value above 1 would wrap round when narrowed to eight bits.
    // 0.5 becomes 127.5 and rounds to 128.
    auto b = [](float f) { return static_cast<Uint8>(std::lround(std::clamp(f, 0.f, 1.f) * 255)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

}  // namespace

SdlText::SdlText(SDL_Renderer* renderer) : renderer_(renderer) {
    if (TTF_Init() != 0)
        Log::Error(std::string("text: cannot start SDL_ttf: ") + TTF_GetError());
    else
        startedTtf_ = true;
}

// Must run while the renderer still exists, since destroying an SDL renderer frees its textures
// too. Fonts are closed before TTF_Quit, which is called only if this object's own TTF_Init
// succeeded, because SDL_ttf counts the two against each other.
SdlText::~SdlText() {
    for (auto& [k, c] : strings_)
        if (c.texture) SDL_DestroyTexture(c.texture);
    for (auto& [k, f] : fonts_)
        if (f.font) TTF_CloseFont(f.font);
    if (startedTtf_) TTF_Quit();
}

// Returns the open font for a size, weight and file, or null. The map keeps ownership: EndFrame
// and Tick may close the font, so callers fetch it again for each use instead of storing it.
TTF_Font* SdlText::Font(int px, bool bold, const std::string& file) {
    auto key = std::make_tuple(px, bold, file);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) {
        it->second.lastUsed = frame_;
        it->second.usedAt = now_;
        return it->second.font;
    }
    // The default path stays in place when a custom file cannot be resolved. In that case bold
    // text already uses the real bold file, which is why the style check further down compares the
    // path as well.
    std::string path = bold ? kBoldFont : kRegularFont;
    if (!file.empty()) {
        if (auto f = Resources::Resolve(file, {".ttf", ".otf"})) path = f->string();
    }
    TTF_Font* font = TTF_OpenFont(path.c_str(), px);
    if (!font) {
        // One flag covers all fonts, so the first failure is logged and later ones stay silent.
        if (!reportedMissingFont_) Log::Error("text: cannot open font '" + path + "': " + TTF_GetError());
        reportedMissingFont_ = true;
    } else {
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        // A custom font file has one weight: make it bold by the renderer.
        if (bold && !file.empty() && path != kBoldFont) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    }
    // A failed open is stored as null too, so the file is not tried again on every call while the
    // entry lives.
    fonts_.emplace(key, OpenFont{font, frame_, now_});
    return font;
}

// Returns 0 for an empty string, a missing font or a failed measurement. Without a font,
// therefore, every word seems to fit and Wrap breaks at explicit line breaks alone.
int SdlText::Width(const std::string& s, int px, bool bold, const std::string& font) {
    if (s.empty()) return 0;
    TTF_Font* f = Font(px, bold, font);
    int w = 0, h = 0;
    if (!f || TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

std::vector<SdlText::Run> SdlText::Parse(const DrawCommand& cmd) const {
    std::vector<Run> runs;
    if (!cmd.richText) {
        runs.push_back({cmd.text, cmd.bold, false, {}});
        return runs;
    }
    // Tags nest: a stack of bold and colour states.
    std::vector<bool> boldStack{cmd.bold};
    // The first member tells whether a colour tag is in force. The bottom entries of both stacks
    // stand for the command's own style and are not popped, so a closing tag with nothing open
    // counts as unknown.
    std::vector<std::pair<bool, Color>> colourStack{{false, {}}};
    std::string current;
    // Has to run before a stack changes, because the collected text belongs to the style that was
    // in force until then. Skipping empty text avoids empty runs between adjacent tags.
    auto flush = [&] {
        if (current.empty()) return;
        runs.push_back({current, boldStack.back(), colourStack.back().first, colourStack.back().second});
        current.clear();
    };
    const std::string& t = cmd.text;
    for (size_t i = 0; i < t.size();) {
        if (t[i] == '<') {
            size_t close = t.find('>', i);
            if (close != std::string::npos) {
                std::string tag = t.substr(i + 1, close - i - 1);
                bool known = true;
                Color c;
                if (tag == "b") {
                    flush();
                    boldStack.push_back(true);
                } else if (tag == "/b" && boldStack.size() > 1) {
                    flush();
                    boldStack.pop_back();
                } else if (tag.rfind("color=#", 0) == 0 && ParseHexColour(tag.substr(7), c)) {
                    flush();
                    colourStack.push_back({true, c});
                } else if (tag == "/color" && colourStack.size() > 1) {
                    flush();
                    colourStack.pop_back();
                } else {
                    // An unknown or malformed tag is not swallowed: control falls through, the '<'
                    // is copied like any character, and scanning goes on just after it, so a known
                    // tag further along is still found.
                    known = false;
                }
                if (known) {
                    i = close + 1;
                    continue;
                }
            }
        }
        current += t[i++];
    }
    flush();
    return runs;
}

std::vector<std::vector<SdlText::Piece>> SdlText::Wrap(const std::vector<Run>& runs, int px, float width,
                                                       const std::string& font, float* widest) {
    // Words are fragments of runs between spaces; a line takes words while they fit.
    struct Fragment {
        // Points into the caller's runs, which must stay in place while Wrap works. The pointer's
        // identity also tells where one run ends and the next begins within a word.
        const Run* run;
        std::string text;
    };
    struct Word {
        std::vector<Fragment> parts;
        bool breakBefore = false;  // an explicit line break precedes it
    };
    std::vector<Word> words(1);
    for (const Run& r : runs) {
        // Going byte by byte is sound for UTF-8, since a space or newline byte cannot occur inside
        // a multi-byte character.
        for (char ch : r.text) {
            if (ch == ' ' || ch == '\n') {
                // Repeated spaces collapse, as a space opens a new word only after a non-empty
                // one. A newline opens one regardless, so two in a row leave a blank line.
                if (!words.back().parts.empty() || ch == '\n') words.emplace_back();
                if (ch == '\n') words.back().breakBefore = true;
                continue;
            }
            auto& parts = words.back().parts;
            if (parts.empty() || parts.back().run != &r) parts.push_back({&r, {}});
            parts.back().text += ch;
        }
    }
    auto wordWidth = [&](const Word& w) {
        int sum = 0;
        for (auto& f : w.parts) sum += Width(f.text, px, f.run->bold, font);
        return sum;
    };
    std::vector<std::vector<Piece>> lines(1);
    std::vector<float> widths(1, 0.f);
    int space = Width(" ", px, false, font);
    bool lineEmpty = true;
    for (const Word& w : words) {
        if (w.breakBefore) {
            lines.emplace_back();
            widths.push_back(0);
            lineEmpty = true;
        }
        // Checked after the line break above, so an empty word that carries a newline still adds
        // its line.
        if (w.parts.empty()) continue;
        float ww = static_cast<float>(wordWidth(w));
        float needed = lineEmpty ? ww : widths.back() + static_cast<float>(space) + ww;
        // The half pixel absorbs rounding of the scaled box. With width 100, a line of 60, a space
        // of 5 and a word of 36 make 101 and wrap, while a word of 35 fits. A word too wide for an
        // empty line is left whole and runs past the box.
        if (!lineEmpty && needed > width + 0.5f) {
            lines.emplace_back();
            widths.push_back(0);
            lineEmpty = true;
        }
        auto& line = lines.back();
        for (size_t i = 0; i < w.parts.size(); ++i) {
            const Fragment& f = w.parts[i];
            std::string text = (i == 0 && !lineEmpty) ? " " + f.text : f.text;
            const Run* r = f.run;
            // Neighbours with equal weight and colour become one piece, and so one texture and one
            // draw. Colour is compared only for pieces that have their own, as the others take the
            // command's when drawn.
            if (!line.empty() && line.back().bold == r->bold && line.back().ownColor == r->ownColor &&
                (!r->ownColor || line.back().color == r->color)) {
                line.back().text += text;
            } else {
                line.push_back({text, r->bold, r->ownColor, r->color, px, 0, 0});
            }
        }
        lineEmpty = false;
        // Exact widths of the merged pieces place them.
        float x = 0;
        // The whole line is measured again after each word, because the width of joined text need
        // not equal the sum of its parts. The next word's fit test then starts from this exact
        // width.
        for (auto& p : line) {
            p.x = x;
            x += static_cast<float>(Width(p.text, px, p.bold, font));
        }
        widths.back() = x;
    }
    *widest = widths.empty() ? 0 : *std::max_element(widths.begin(), widths.end());
    for (size_t i = 0; i < lines.size(); ++i)
        for (auto& p : lines[i]) p.y = widths[i];  // carried to the caller for alignment
    return lines;
}

// Steps run 12, 14, 16, 18, 21, 24, 27 and so on, each rounded up, so 20 px gives 21. Sizes up to
// 12 are returned as they are, and the top is kMaxPx.
int SdlText::LadderSize(int px) {
    int v = 12;
    if (px <= v) return std::max(px, 1);
    while (v < px) v = static_cast<int>(std::ceil(static_cast<float>(v) * 1.12f));
    return std::min(v, kMaxPx);
}

// Returns a reference into layouts_, which stays valid when other layouts are added but not past
// an EndFrame that drops the entry.
const SdlText::Layout& SdlText::LayoutFor(const DrawCommand& cmd, float scale, int raster) {
    float boxW = cmd.size.x * scale, boxH = cmd.size.y * scale;
    int px = std::clamp(static_cast<int>(std::lround(cmd.fontSize * scale)), 1, kMaxPx);
    // Box and font grow by the same factor, which keeps line breaks close to those at the true
    // size: px 20 with raster 21 turns a 200 px box into 210. Best fit ignores raster, since it
    // searches for its own size.
    if (raster > 0 && raster != px && !cmd.bestFit) {
        float k = static_cast<float>(raster) / static_cast<float>(px);
        boxW *= k;
        boxH *= k;
        px = raster;
    }
    int minPx = std::clamp(static_cast<int>(std::lround(cmd.minFontSize * scale)), 1, kMaxPx);
    // Using minPx as the lower bound keeps the search range non-empty even if the command's
    // maximum is below its minimum.
    int maxPx = std::clamp(static_cast<int>(std::lround(cmd.maxFontSize * scale)), minPx, kMaxPx);

    // The key in a buffer kept from call to call: a cached layout costs no allocation.
    std::string& key = layoutKey_;
    key.clear();
    key += cmd.text;
    key += '\x1f';
    key += cmd.font;
    key += '\x1f';
    // The negative sign keeps best fit apart from fixed sizes, which are at least 1: a 10 to 20
    // range gives "-10,20," and a fixed 10 gives "10,0,". The command's colour is left out because
    // a layout does not depend on it.
    for (long v : {static_cast<long>(cmd.bestFit ? -minPx : px), static_cast<long>(cmd.bestFit ? maxPx : 0),
                   std::lround(boxW), std::lround(boxH), static_cast<long>(cmd.alignment)}) {
        AppendInt(key, v);
        key += ',';
    }
    if (cmd.bold) key += 'b';
    if (cmd.richText) key += 'r';
    auto it = layouts_.find(key);
    if (it != layouts_.end()) {
        it->second.lastUsed = frame_;
        return it->second;
    }

    auto runs = Parse(cmd);
    float widest = 0;
    auto fits = [&](int size, std::vector<std::vector<Piece>>& lines) {
        lines = Wrap(runs, size, boxW, cmd.font, &widest);
        TTF_Font* f = Font(size, false, cmd.font);
        float lineH = f ? static_cast<float>(TTF_FontLineSkip(f)) : static_cast<float>(size);
        return widest <= boxW + 0.5f && lineH * static_cast<float>(lines.size()) <= boxH + 0.5f;
    };
    std::vector<std::vector<Piece>> lines;
    if (cmd.bestFit) {
        // The largest size that fits, else the smallest allowed.
        int lo = minPx, hi = maxPx, best = minPx;
        // Bisection relies on smaller sizes fitting whenever a larger one does. From 10 to 20 with
        // 16 as the largest fit it tries 15, 18, 16 and 17. If nothing fits, best stays at minPx
        // and the text overflows.
        while (lo <= hi) {
            int mid = (lo + hi) / 2;
            if (fits(mid, lines)) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        px = best;
    }
    // Needed after the search as well, because lines then holds the last size tried, 17 in that
    // example, and not the chosen one.
    fits(px, lines);

    Layout layout;
    layout.px = px;
    layout.lastUsed = frame_;
    TTF_Font* f = Font(px, false, cmd.font);
    float lineH = f ? static_cast<float>(TTF_FontLineSkip(f)) : static_cast<float>(px);
    float total = lineH * static_cast<float>(lines.size());
    int a = static_cast<int>(cmd.alignment);
    int column = a % 3, row = a / 3;  // left/centre/right, upper/middle/lower
    // Text taller than its box gets a negative start: 60 px of lines in a 40 px box begin at -10
    // when centred and at -20 when set to the bottom.
    float y0 = row == 0 ? 0 : row == 1 ? (boxH - total) / 2 : boxH - total;
    for (size_t i = 0; i < lines.size(); ++i) {
        for (auto& p : lines[i]) {
            // Wrap left the line's width in y, so it must be read before y receives the real
            // position below.
            float lineW = p.y;
            float x0 = column == 0 ? 0 : column == 1 ? (boxW - lineW) / 2 : boxW - lineW;
            p.x += x0;
            p.y = y0 + lineH * static_cast<float>(i);
            layout.pieces.push_back(std::move(p));
        }
    }
    return layouts_.emplace(key, std::move(layout)).first->second;
}

// The result points into strings_ and holds until EndFrame drops the entry. A failed render is
// cached with a null texture, which callers must skip, and is not retried while the text stays in
// use.
SdlText::Cached* SdlText::StringTexture(const Piece& p, const std::string& font) {
    std::string& key = stringKey_;
    key.clear();
    key += p.text;
    key += '\x1f';
    key += font;
    key += '\x1f';
    AppendInt(key, p.px);
    key += p.bold ? 'b' : 'r';
    auto it = strings_.find(key);
    if (it == strings_.end()) {
        Cached c;
        TTF_Font* f = Font(p.px, p.bold, font);
        if (f) {
            SDL_Surface* s = TTF_RenderUTF8_Blended(f, p.text.c_str(), SDL_Color{255, 255, 255, 255});
            if (s) {
                c.texture = SDL_CreateTextureFromSurface(renderer_, s);
                c.w = s->w;
                c.h = s->h;
                SDL_FreeSurface(s);
                if (c.texture) {
                    SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
                    SDL_SetTextureScaleMode(c.texture, SDL_ScaleModeLinear);
                }
            }
        }
        it = strings_.emplace(key, c).first;
    }
    it->second.lastUsed = frame_;
    return &it->second;
}

int SdlText::PixelSize(const DrawCommand& cmd, float scale) const {
    return std::clamp(static_cast<int>(std::lround(cmd.fontSize * scale)), 1, kMaxPx);
}

// Mirrors the choice in Draw without recording anything, so the two must change together. A first
// sighting is not a size change and gets its exact size.
int SdlText::RasterNow(const DrawCommand& cmd, int px) const {
    if (!cmd.source || cmd.bestFit) return px;
    auto it = sizes_.find(cmd.source);
    if (it == sizes_.end()) return px;
    const SizeTrack& track = it->second;
    if (track.px != px) return track.px != 0 ? LadderSize(px) : px;
    return track.changed != 0 && frame_ - track.changed < kSettleFrames ? LadderSize(px) : px;
}

// Becomes true once a size settles. A text that went from 20 to 23 px in frame 100 is drawn at 24
// through frame 119; from frame 120 RasterNow says 23 while drawnRaster still holds 24. Texts
// without a source, with best fit or not yet drawn give false.
bool SdlText::DrawsAnew(const DrawCommand& cmd) const {
    if (!cmd.source || cmd.bestFit || cmd.text.empty()) return false;
    auto it = sizes_.find(cmd.source);
    if (it == sizes_.end() || it->second.drawnRaster == 0) return false;
    // The scale is the window's: the same for the command now and when drawn.
    const int px = it->second.px;
    return RasterNow(cmd, px) != it->second.drawnRaster;
}

bool SdlText::Extent(const DrawCommand& cmd, const Vector2 quad[4], float scale, Vector2* lo, Vector2* hi) {
    if (cmd.text.empty() || cmd.size.x <= 0 || cmd.size.y <= 0) return false;
    const int px = PixelSize(cmd, scale);
    int rasters[2] = {RasterNow(cmd, px), 0};
    if (cmd.source && !cmd.bestFit) {
        auto it = sizes_.find(cmd.source);
        // The previous raster is added only while the pixel size is the same, as the factor k
        // below relates it to the current px. A drawnRaster of 0 is skipped in the loop.
        if (it != sizes_.end() && it->second.drawnRaster != rasters[0] && it->second.px == px)
            rasters[1] = it->second.drawnRaster;
    }
    bool any = false;
    for (int raster : rasters) {
        if (raster <= 0) continue;
        const Layout& layout = LayoutFor(cmd, scale, raster);
        const float k = static_cast<float>(raster) / static_cast<float>(px);
        const float boxW = cmd.size.x * scale * k, boxH = cmd.size.y * scale * k;
        for (const Piece& p : layout.pieces) {
            if (p.text.empty() || p.text == " ") continue;
            Cached* c = StringTexture(p, cmd.font);
            if (!c || !c->texture) continue;
            const float w = static_cast<float>(c->w), h = static_cast<float>(c->h);
            for (Vector2 corner : {Map(quad, boxW, boxH, p.x, p.y), Map(quad, boxW, boxH, p.x + w, p.y),
                                   Map(quad, boxW, boxH, p.x + w, p.y + h), Map(quad, boxW, boxH, p.x, p.y + h)}) {
                // The first corner starts the box, so lo and hi are left unset when the result is
                // false.
                if (!any) *lo = *hi = corner;
                any = true;
                lo->x = std::min(lo->x, corner.x);
                lo->y = std::min(lo->y, corner.y);
                hi->x = std::max(hi->x, corner.x);
                hi->y = std::max(hi->y, corner.y);
            }
        }
    }
    return any;
}

void SdlText::Draw(const DrawCommand& cmd, const Vector2 quad[4], float scale) {
    if (cmd.text.empty() || cmd.size.x <= 0 || cmd.size.y <= 0) return;
    int px = PixelSize(cmd, scale);
    int raster = px;
    if (cmd.source && !cmd.bestFit) {
        SizeTrack& track = sizes_[cmd.source];
        if (track.px != px) {
            // The first draw leaves changed at 0, so a new text starts sharp at its own size. Each
            // later change restarts the wait of kSettleFrames.
            if (track.px != 0) track.changed = frame_;
            track.px = px;
        }
        track.seen = frame_;
        if (track.changed != 0 && frame_ - track.changed < kSettleFrames) raster = LadderSize(px);
        track.drawnRaster = raster;
    }
    const Layout& layout = LayoutFor(cmd, scale, raster);
    // The layout's box, and window pixels per layout pixel.
    const float k = static_cast<float>(raster) / static_cast<float>(px);
    float boxW = cmd.size.x * scale * k, boxH = cmd.size.y * scale * k;
    // Undoes the raster scaling for upright text, which sizes its quad straight from the texture.
    // The other branch needs no such factor, since Map divides by the scaled box.
    const float shrink = 1.f / k;
    // Upright text lands on whole pixels, which keeps the glyphs sharp.
    bool upright =
        std::fabs(quad[0].y - quad[1].y) < 0.01f && std::fabs(quad[0].x - quad[3].x) < 0.01f && quad[1].x > quad[0].x;
    for (const Piece& p : layout.pieces) {
        if (p.text.empty() || p.text == " ") continue;
        Cached* c = StringTexture(p, cmd.font);
        if (!c || !c->texture) continue;
        // A tag's colour is multiplied by the command's alpha, so coloured words fade with the
        // rest: 0.5 in the tag and 0.5 in the command give 0.25.
        Color col = p.ownColor ? p.color.WithAlpha(p.color.a * cmd.color.a) : cmd.color;
        SDL_Color sc = ToSdl(col);
        float x = p.x, y = p.y;
        Vector2 corners[4];
        if (upright) {
            Vector2 tl = Map(quad, boxW, boxH, x, y);
            tl = {std::round(tl.x), std::round(tl.y)};
            float w = static_cast<float>(c->w) * shrink, h = static_cast<float>(c->h) * shrink;
            corners[0] = tl;
            corners[1] = {tl.x + w, tl.y};
            corners[2] = {tl.x + w, tl.y + h};
            corners[3] = {tl.x, tl.y + h};
        } else {
            float w = static_cast<float>(c->w), h = static_cast<float>(c->h);  // layout pixels
            corners[0] = Map(quad, boxW, boxH, x, y);
            corners[1] = Map(quad, boxW, boxH, x + w, y);
            corners[2] = Map(quad, boxW, boxH, x + w, y + h);
            corners[3] = Map(quad, boxW, boxH, x, y + h);
        }
        const SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        SDL_Vertex v[4];
        for (int i = 0; i < 4; ++i) v[i] = {{corners[i].x, corners[i].y}, sc, uv[i]};
        static const int kIdx[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(renderer_, c->texture, v, 4, kIdx, 6);
    }
}

// Closing a font leaves its textures and layouts usable, because hits in those caches do not touch
// the font. Font opens the file again when something new must be measured or rendered.
void SdlText::Tick(double seconds) {
    now_ = seconds;
    std::erase_if(fonts_, [&](const auto& entry) {
        if (now_ - entry.second.usedAt <= kFontKeepSeconds) return false;
        if (entry.second.font) TTF_CloseFont(entry.second.font);
        return true;
    });
}

void SdlText::EndFrame() {
    ++frame_;
    // Sweeping every 60th frame keeps the cost low, so an entry goes after 121 to 180 unused
    // frames, depending on where its last use fell.
    if (frame_ % 60 != 0) return;
    for (auto it = strings_.begin(); it != strings_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = strings_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = layouts_.begin(); it != layouts_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames)
            it = layouts_.erase(it);
        else
            ++it;
    }
    // A text that returns after its entry is dropped counts as new and is drawn at its exact size
    // at once.
    std::erase_if(sizes_, [&](const auto& entry) { return frame_ - entry.second.seen > kKeepFrames; });
    // Sizes no text uses any more (a resize, a zoom) close their font file.
    std::erase_if(fonts_, [&](const auto& entry) {
        if (frame_ - entry.second.lastUsed <= kKeepFrames) return false;
        if (entry.second.font) TTF_CloseFont(entry.second.font);
        return true;
    });
}

}  // namespace engine
