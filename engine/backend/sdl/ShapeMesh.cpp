#include "engine/backend/sdl/ShapeMesh.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_map>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kFeather = 0.5f;  // window px on each side of an edge

int ArcSegments(float radiusPx, float turn) {
    // About one segment per 3 px of arc, within sane bounds.
    int n = static_cast<int>(std::ceil(radiusPx * turn / 3.f));
    return std::clamp(n, 2, 64);
}

void Ellipse(std::vector<Vector2>& out, Vector2 c, float rx, float ry, float pixelsPerUnit) {
    int n = std::clamp(ArcSegments(std::max(rx, ry) * pixelsPerUnit, 2 * kPi), 12, 128);
    for (int i = 0; i < n; ++i) {
        float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
        out.push_back({c.x + rx * std::cos(a), c.y + ry * std::sin(a)});
    }
}

struct Spoke {
    float angle;
    Vector2 outer, inner;
};

// Working space kept from call to call, so that meshing a frame's shapes
// allocates nothing once the buffers have grown.
struct Scratch {
    std::vector<Vector2> outer, hole, miters, holeMiters, inset, dedupe;
    std::vector<Spoke> spokes;
};
Scratch& Work() {
    static thread_local Scratch s;
    return s;
}

Vector2 Map(const Vector2 quad[4], Vector2 size, Vector2 p) {
    float u = size.x != 0 ? p.x / size.x : 0, v = size.y != 0 ? p.y / size.y : 0;
    return quad[0] + (quad[1] - quad[0]) * u + (quad[3] - quad[0]) * v;
}

float SignedArea(const std::vector<Vector2>& pts) {
    float a = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        const Vector2& p = pts[i];
        const Vector2& q = pts[(i + 1) % pts.size()];
        a += p.x * q.y - q.x * p.y;
    }
    return a / 2;
}

// Outward miter directions of a convex outline (length >= 1, capped).
void Miters(const std::vector<Vector2>& pts, std::vector<Vector2>& out) {
    size_t n = pts.size();
    out.resize(n);
    float sign = SignedArea(pts) >= 0 ? 1.f : -1.f;
    auto edgeNormal = [&](size_t i) {  // edge from i to i+1
        Vector2 d = pts[(i + 1) % n] - pts[i];
        return Vector2{d.y * sign, -d.x * sign}.Normalized();
    };
    for (size_t i = 0; i < n; ++i) {
        Vector2 n1 = edgeNormal((i + n - 1) % n), n2 = edgeNormal(i);
        Vector2 m = (n1 + n2).Normalized();
        float d = Vector2::Dot(m, n1);
        out[i] = d > 0.35f ? m / d : m * 2.8f;
    }
}

SDL_Vertex V(Vector2 p, SDL_Color c) {
    SDL_Vertex v;
    v.position = {p.x, p.y};
    v.color = c;
    v.tex_coord = {0, 0};
    return v;
}

void Dedupe(std::vector<Vector2>& pts) {
    std::vector<Vector2>& out = Work().dedupe;
    out.clear();
    for (auto& p : pts)
        if (out.empty() || Vector2::Distance(out.back(), p) > 1e-4f) out.push_back(p);
    while (out.size() > 1 && Vector2::Distance(out.front(), out.back()) <= 1e-4f) out.pop_back();
    pts.swap(out);
}

// The soft rim of a convex outline (window px): a strip from the solid
// colour just inside the outline to transparent just outside. Returns the
// solid inner edge (in the scratch space).
const std::vector<Vector2>& Rim(const std::vector<Vector2>& pts, SDL_Color c, std::vector<SDL_Vertex>& vs,
                                std::vector<int>& is) {
    std::vector<Vector2>& miters = Work().miters;
    Miters(pts, miters);
    SDL_Color clear = c;
    clear.a = 0;
    int base = static_cast<int>(vs.size());
    int n = static_cast<int>(pts.size());
    std::vector<Vector2>& inset = Work().inset;
    inset.resize(pts.size());
    for (int i = 0; i < n; ++i) {
        inset[i] = pts[i] - miters[i] * kFeather;
        vs.push_back(V(inset[i], c));
        vs.push_back(V(pts[i] + miters[i] * kFeather, clear));
    }
    for (int i = 0; i < n; ++i) {
        int j = (i + 1) % n;
        int ii = base + 2 * i, io = ii + 1, ji = base + 2 * j, jo = ji + 1;
        is.insert(is.end(), {ii, io, jo, ii, jo, ji});
    }
    return inset;
}

// A filled convex outline (window px) with a soft rim.
void FillConvex(const std::vector<Vector2>& pts, SDL_Color c, std::vector<SDL_Vertex>& vs, std::vector<int>& is) {
    if (pts.size() < 3) return;
    const auto& inset = Rim(pts, c, vs, is);
    int n = static_cast<int>(inset.size());
    int base = static_cast<int>(vs.size());
    for (auto& p : inset) vs.push_back(V(p, c));
    // A triangle cuts the outline in three arcs; a chord halves each arc,
    // and so on. A fan from the middle would gather long thin triangles at
    // one point, and SDL's software rasteriser draws some pixels of such
    // neighbours twice (seen in long turned shapes).
    struct Chain {
        int from, to;  // outline points from..to (to may be n: point 0)
    };
    Chain stack[64];  // holds at most 3 + log2(n) chains
    int top = 0;
    int third = n / 3, twoThirds = 2 * n / 3;
    is.insert(is.end(), {base, base + third, base + twoThirds});
    stack[top++] = {0, third};
    stack[top++] = {third, twoThirds};
    stack[top++] = {twoThirds, n};
    while (top > 0) {
        Chain ch = stack[--top];
        if (ch.to - ch.from < 2) continue;
        int mid = (ch.from + ch.to) / 2;
        is.insert(is.end(), {base + ch.from, base + mid, base + ch.to % n});
        stack[top++] = {ch.from, mid};
        stack[top++] = {mid, ch.to};
    }
}

// Where the ray from c through p leaves the rectangle r (which holds c).
// The point lies exactly on r's side: SDL's software rasteriser drops the
// fraction of a vertex, so a point a rounding error short of a whole-pixel
// side would leave a column or row of pixels between the triangles and the
// rectangle the caller fills.
Vector2 RayToRect(Vector2 c, Vector2 p, const SDL_Rect& r) {
    Vector2 d = p - c;
    const float left = static_cast<float>(r.x), right = static_cast<float>(r.x + r.w);
    const float top = static_cast<float>(r.y), bottom = static_cast<float>(r.y + r.h);
    float tx = 1e30f, ty = 1e30f, sideX = 0, sideY = 0;
    if (d.x > 1e-6f) tx = (right - c.x) / d.x, sideX = right;
    if (d.x < -1e-6f) tx = (left - c.x) / d.x, sideX = left;
    if (d.y > 1e-6f) ty = (bottom - c.y) / d.y, sideY = bottom;
    if (d.y < -1e-6f) ty = (top - c.y) / d.y, sideY = top;
    if (tx >= 1e29f && ty >= 1e29f) return c;
    if (tx <= ty) return {sideX, std::clamp(c.y + d.y * tx, top, bottom)};
    return {std::clamp(c.x + d.x * ty, left, right), sideY};
}

// Where the ray from c towards q meets the convex outline pts.
Vector2 RayToOutline(Vector2 c, Vector2 q, const std::vector<Vector2>& pts) {
    Vector2 d = q - c;
    float best = 1e30f;
    size_t n = pts.size();
    for (size_t i = 0; i < n; ++i) {
        Vector2 a = pts[i], b = pts[(i + 1) % n];
        Vector2 e = b - a;
        float den = d.x * e.y - d.y * e.x;
        if (std::fabs(den) < 1e-9f) continue;
        Vector2 ac = a - c;
        float t = (ac.x * e.y - ac.y * e.x) / den;  // along the ray
        float u = (ac.x * d.y - ac.y * d.x) / den;  // along the edge
        if (t > 0 && u >= -1e-4f && u <= 1 + 1e-4f) best = std::min(best, t);
    }
    return best < 1e29f ? c + d * best : q;
}

// The inside of a convex outline less the rectangle r: strips between the
// outline and r along rays from r's centre, r's corners inserted.
void FillAround(const std::vector<Vector2>& inset, const SDL_Rect& r, SDL_Color c, std::vector<SDL_Vertex>& vs,
                std::vector<int>& is) {
    Vector2 centre{static_cast<float>(r.x) + static_cast<float>(r.w) / 2,
                   static_cast<float>(r.y) + static_cast<float>(r.h) / 2};
    std::vector<Spoke>& spokes = Work().spokes;
    spokes.clear();
    for (auto& p : inset) spokes.push_back({std::atan2(p.y - centre.y, p.x - centre.x), p, RayToRect(centre, p, r)});
    const Vector2 corners[4] = {{float(r.x), float(r.y)},
                                {float(r.x + r.w), float(r.y)},
                                {float(r.x + r.w), float(r.y + r.h)},
                                {float(r.x), float(r.y + r.h)}};
    for (auto& k : corners)
        spokes.push_back({std::atan2(k.y - centre.y, k.x - centre.x), RayToOutline(centre, k, inset), k});
    std::sort(spokes.begin(), spokes.end(), [](const Spoke& a, const Spoke& b) { return a.angle < b.angle; });
    int base = static_cast<int>(vs.size());
    int n = static_cast<int>(spokes.size());
    for (auto& s : spokes) {
        vs.push_back(V(s.outer, c));
        vs.push_back(V(s.inner, c));
    }
    for (int i = 0; i < n; ++i) {
        int j = (i + 1) % n;
        int oi = base + 2 * i, ii = oi + 1, oj = base + 2 * j, ij = oj + 1;
        is.insert(is.end(), {oi, oj, ij, oi, ij, ii});
    }
}

bool Upright(const Vector2 quad[4]) {
    return std::fabs(quad[0].y - quad[1].y) < 1e-3f && std::fabs(quad[0].x - quad[3].x) < 1e-3f &&
           quad[1].x > quad[0].x && quad[3].y > quad[0].y;
}

// A whole-pixel rectangle well inside an upright shape, or w = 0.
SDL_Rect InnerRect(ImageShape shape, const Vector2 quad[4], float radiusPx) {
    float x0 = quad[0].x, y0 = quad[0].y, x1 = quad[2].x, y1 = quad[2].y;
    float w = x1 - x0, h = y1 - y0;
    // Inset from each side: the soft rim and the chords of curves take up to 1.5 px.
    float ix = 0, iy = 0;
    switch (shape) {
        case ImageShape::Rectangle: ix = iy = 1.f; break;
        case ImageShape::RoundedRectangle: {
            float r = std::clamp(radiusPx, 0.f, std::min(w, h) / 2);
            ix = iy = r * (1 - 0.70710678f) + 1.5f;
            break;
        }
        case ImageShape::Circle:
            ix = w / 2 * (1 - 0.70710678f) + 1.5f;
            iy = h / 2 * (1 - 0.70710678f) + 1.5f;
            break;
        case ImageShape::Diamond:
            ix = w / 4 + 1.f;
            iy = h / 4 + 1.f;
            break;
        default: return {0, 0, 0, 0};
    }
    int rx0 = static_cast<int>(std::ceil(x0 + ix)), ry0 = static_cast<int>(std::ceil(y0 + iy));
    int rx1 = static_cast<int>(std::floor(x1 - ix)), ry1 = static_cast<int>(std::floor(y1 - iy));
    if (rx1 - rx0 < 4 || ry1 - ry0 < 4) return {0, 0, 0, 0};
    return {rx0, ry0, rx1 - rx0, ry1 - ry0};
}

}  // namespace

namespace {
void OutlineInto(std::vector<Vector2>& pts, ImageShape shape, Vector2 size, float cornerRadius, float pixelsPerUnit) {
    float w = size.x, h = size.y;
    pts.clear();
    switch (shape) {
        case ImageShape::Rectangle: pts = {{0, 0}, {w, 0}, {w, h}, {0, h}}; break;
        case ImageShape::RoundedRectangle: {
            float r = std::clamp(cornerRadius, 0.f, std::min(w, h) / 2);
            // A corner rounder by less than a pixel looks square; its arc would
            // fold over itself inside the soft rim, and the fold is drawn twice.
            if (r * pixelsPerUnit < 1) {
                pts = {{0, 0}, {w, 0}, {w, h}, {0, h}};
                break;
            }
            int seg = ArcSegments(r * pixelsPerUnit, kPi / 2);
            // Corner centres clockwise from the top-right (y down), each arc a quarter turn.
            Vector2 centres[4] = {{w - r, r}, {w - r, h - r}, {r, h - r}, {r, r}};
            float starts[4] = {-kPi / 2, 0, kPi / 2, kPi};
            for (int c = 0; c < 4; ++c)
                for (int i = 0; i <= seg; ++i) {
                    float a = starts[c] + (kPi / 2) * static_cast<float>(i) / static_cast<float>(seg);
                    pts.push_back({centres[c].x + r * std::cos(a), centres[c].y + r * std::sin(a)});
                }
            break;
        }
        case ImageShape::Circle:
        case ImageShape::Ring: Ellipse(pts, {w / 2, h / 2}, w / 2, h / 2, pixelsPerUnit); break;
        case ImageShape::Triangle: pts = {{w / 2, 0}, {w, h}, {0, h}}; break;
        case ImageShape::Diamond: pts = {{w / 2, 0}, {w, h / 2}, {w / 2, h}, {0, h / 2}}; break;
    }
    Dedupe(pts);
}
}  // namespace

namespace {
// Outlines already made, by shape, size, radius and detail: a screen that
// does not change meshes from them without any trigonometry. Dropped whole
// when it grows large (sizes that animate make new ones every frame).
struct OutlineKey {
    ImageShape shape;
    float w, h, radius, pixelsPerUnit;
    bool operator==(const OutlineKey&) const = default;
};
struct OutlineKeyHash {
    size_t operator()(const OutlineKey& k) const {
        size_t h = static_cast<size_t>(k.shape);
        for (float f : {k.w, k.h, k.radius, k.pixelsPerUnit}) h = h * 1000003u ^ std::hash<float>{}(f);
        return h;
    }
};
constexpr size_t kMaxCachedOutlines = 512;

const std::vector<Vector2>& CachedOutline(ImageShape shape, Vector2 size, float cornerRadius, float pixelsPerUnit) {
    static thread_local std::unordered_map<OutlineKey, std::vector<Vector2>, OutlineKeyHash> cache;
    OutlineKey key{shape, size.x, size.y, shape == ImageShape::RoundedRectangle ? cornerRadius : 0, pixelsPerUnit};
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    if (cache.size() >= kMaxCachedOutlines) cache.clear();
    auto& pts = cache[key];
    OutlineInto(pts, shape, size, cornerRadius, pixelsPerUnit);
    return pts;
}
}  // namespace

std::vector<Vector2> ShapeMesh::Outline(ImageShape shape, Vector2 size, float cornerRadius, float pixelsPerUnit) {
    std::vector<Vector2> pts;
    OutlineInto(pts, shape, size, cornerRadius, pixelsPerUnit);
    return pts;
}

namespace {
// SDL's software renderer reads two one-colour triangles in a row that share
// an edge as a rectangle whenever the first has a right angle with upright
// sides, and then fills a rectangle that need not be the two triangles (a
// diamond fanned from its centre came out as two squares). Give the second
// of such a pair its own copy of a shared corner so no two triangles in a
// row share an edge; the picture is the same on every renderer.
void UnpairTriangles(std::vector<SDL_Vertex>& vs, std::vector<int>& is, size_t first) {
    for (size_t t = first + 3; t + 2 < is.size(); t += 3) {
        const int* prev = &is[t - 3];
        int shared = -1, count = 0;
        for (int k = 0; k < 3; ++k)
            if (is[t + k] == prev[0] || is[t + k] == prev[1] || is[t + k] == prev[2]) {
                shared = static_cast<int>(t) + k;
                ++count;
            }
        if (count < 2) continue;
        vs.push_back(vs[static_cast<size_t>(is[static_cast<size_t>(shared)])]);
        is[static_cast<size_t>(shared)] = static_cast<int>(vs.size()) - 1;
    }
}
}  // namespace

void ShapeMesh::Append(ImageShape shape, const Vector2 quad[4], Vector2 size, float cornerRadius, float thickness,
                       float pixelsPerUnit, SDL_Color color, std::vector<SDL_Vertex>& vs, std::vector<int>& is,
                       SDL_Rect* inner) {
    size_t first = is.size();
    AppendTriangles(shape, quad, size, cornerRadius, thickness, pixelsPerUnit, color, vs, is, inner);
    UnpairTriangles(vs, is, first);
}

void ShapeMesh::AppendTriangles(ImageShape shape, const Vector2 quad[4], Vector2 size, float cornerRadius,
                                float thickness, float pixelsPerUnit, SDL_Color color, std::vector<SDL_Vertex>& vs,
                                std::vector<int>& is, SDL_Rect* inner) {
    if (inner) *inner = {0, 0, 0, 0};
    if (size.x <= 0 || size.y <= 0) return;
    Scratch& work = Work();
    const std::vector<Vector2>& local = CachedOutline(shape, size, cornerRadius, pixelsPerUnit);
    std::vector<Vector2>& outer = work.outer;
    outer.clear();
    for (auto& p : local) outer.push_back(Map(quad, size, p));

    float t = thickness;
    if (shape != ImageShape::Ring || t <= 0 || t * 2 >= std::min(size.x, size.y)) {
        if (outer.size() < 3) return;
        SDL_Rect r{0, 0, 0, 0};
        ImageShape filled = shape == ImageShape::Ring ? ImageShape::Circle : shape;
        if (inner && Upright(quad)) {
            float unitsToPx = size.x > 0 ? (quad[1].x - quad[0].x) / size.x : 1.f;
            r = InnerRect(filled, quad, cornerRadius * unitsToPx);
        }
        if (r.w <= 0) {
            FillConvex(outer, color, vs, is);
            return;
        }
        const auto& inset = Rim(outer, color, vs, is);
        FillAround(inset, r, color, vs, is);
        *inner = r;
        return;
    }
    // A ring: the band between the outline and the same ellipse made smaller
    // by the thickness, soft on both rims.
    std::vector<Vector2>& hole = work.hole;
    hole.clear();
    float rx = size.x / 2, ry = size.y / 2;
    for (auto& p : local) {
        Vector2 d{(p.x - rx) / rx, (p.y - ry) / ry};
        hole.push_back(Map(quad, size, {rx + d.x * (rx - t), ry + d.y * (ry - t)}));
    }
    std::vector<Vector2>& mo = work.miters;
    std::vector<Vector2>& mi = work.holeMiters;
    Miters(outer, mo);
    Miters(hole, mi);
    SDL_Color clear = color;
    clear.a = 0;
    int base = static_cast<int>(vs.size());
    int n = static_cast<int>(outer.size());
    for (int i = 0; i < n; ++i) {
        vs.push_back(V(outer[i] + mo[i] * kFeather, clear));
        vs.push_back(V(outer[i] - mo[i] * kFeather, color));
        vs.push_back(V(hole[i] + mi[i] * kFeather, color));
        vs.push_back(V(hole[i] - mi[i] * kFeather, clear));
    }
    for (int i = 0; i < n; ++i) {
        int a = base + 4 * i, b = base + 4 * ((i + 1) % n);
        for (int k = 0; k < 3; ++k) is.insert(is.end(), {a + k, a + k + 1, b + k + 1, a + k, b + k + 1, b + k});
    }
}

}  // namespace engine
