#include "engine/backend/sdl/ShapeMesh.h"

#include <algorithm>
#include <cmath>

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
std::vector<Vector2> Miters(const std::vector<Vector2>& pts) {
    size_t n = pts.size();
    std::vector<Vector2> out(n);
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
    return out;
}

SDL_Vertex V(Vector2 p, SDL_Color c) {
    SDL_Vertex v;
    v.position = {p.x, p.y};
    v.color = c;
    v.tex_coord = {0, 0};
    return v;
}

void Dedupe(std::vector<Vector2>& pts) {
    std::vector<Vector2> out;
    for (auto& p : pts)
        if (out.empty() || Vector2::Distance(out.back(), p) > 1e-4f) out.push_back(p);
    while (out.size() > 1 && Vector2::Distance(out.front(), out.back()) <= 1e-4f) out.pop_back();
    pts.swap(out);
}

// A filled convex outline (window px) with a soft rim.
void FillConvex(const std::vector<Vector2>& pts, SDL_Color c, std::vector<SDL_Vertex>& vs, std::vector<int>& is) {
    if (pts.size() < 3) return;
    auto miters = Miters(pts);
    SDL_Color clear = c;
    clear.a = 0;
    int base = static_cast<int>(vs.size());
    int n = static_cast<int>(pts.size());
    Vector2 centre;
    for (auto& p : pts) centre += p;
    centre = centre / static_cast<float>(n);
    vs.push_back(V(centre, c));
    for (int i = 0; i < n; ++i) {
        vs.push_back(V(pts[i] - miters[i] * kFeather, c));
        vs.push_back(V(pts[i] + miters[i] * kFeather, clear));
    }
    for (int i = 0; i < n; ++i) {
        int j = (i + 1) % n;
        int ii = base + 1 + 2 * i, io = ii + 1, ji = base + 1 + 2 * j, jo = ji + 1;
        is.insert(is.end(), {base, ii, ji});
        is.insert(is.end(), {ii, io, jo, ii, jo, ji});
    }
}

}  // namespace

std::vector<Vector2> ShapeMesh::Outline(ImageShape shape, Vector2 size, float cornerRadius, float pixelsPerUnit) {
    float w = size.x, h = size.y;
    std::vector<Vector2> pts;
    switch (shape) {
        case ImageShape::Rectangle: pts = {{0, 0}, {w, 0}, {w, h}, {0, h}}; break;
        case ImageShape::RoundedRectangle: {
            float r = std::clamp(cornerRadius, 0.f, std::min(w, h) / 2);
            if (r <= 0) {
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
    return pts;
}

void ShapeMesh::Append(ImageShape shape, const Vector2 quad[4], Vector2 size, float cornerRadius, float thickness,
                       float pixelsPerUnit, SDL_Color color, std::vector<SDL_Vertex>& vs, std::vector<int>& is) {
    if (size.x <= 0 || size.y <= 0) return;
    auto local = Outline(shape, size, cornerRadius, pixelsPerUnit);
    std::vector<Vector2> outer;
    outer.reserve(local.size());
    for (auto& p : local) outer.push_back(Map(quad, size, p));

    float t = thickness;
    if (shape != ImageShape::Ring || t <= 0 || t * 2 >= std::min(size.x, size.y)) {
        FillConvex(outer, color, vs, is);
        return;
    }
    // A ring: the band between the outline and the same ellipse made smaller
    // by the thickness, soft on both rims.
    std::vector<Vector2> inner;
    inner.reserve(local.size());
    float rx = size.x / 2, ry = size.y / 2;
    for (auto& p : local) {
        Vector2 d{(p.x - rx) / rx, (p.y - ry) / ry};
        inner.push_back(Map(quad, size, {rx + d.x * (rx - t), ry + d.y * (ry - t)}));
    }
    auto mo = Miters(outer), mi = Miters(inner);
    SDL_Color clear = color;
    clear.a = 0;
    int base = static_cast<int>(vs.size());
    int n = static_cast<int>(outer.size());
    for (int i = 0; i < n; ++i) {
        vs.push_back(V(outer[i] + mo[i] * kFeather, clear));
        vs.push_back(V(outer[i] - mo[i] * kFeather, color));
        vs.push_back(V(inner[i] + mi[i] * kFeather, color));
        vs.push_back(V(inner[i] - mi[i] * kFeather, clear));
    }
    for (int i = 0; i < n; ++i) {
        int a = base + 4 * i, b = base + 4 * ((i + 1) % n);
        for (int k = 0; k < 3; ++k) is.insert(is.end(), {a + k, a + k + 1, b + k + 1, a + k, b + k + 1, b + k});
    }
}

}  // namespace engine
