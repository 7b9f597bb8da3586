#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

using ToScreen = std::function<Vector2(Vector3)>;  // a point of the object's space -> backend screen

struct Group {
    bool overlay = false;
    int order = 0;
    std::vector<DrawCommand> commands;
};

struct Context {
    const Canvas* canvas = nullptr;
    Group* group = nullptr;
    ToScreen toScreen;
    bool clipped = false;
    Rect clip;
};

Vector2 Flip(Vector2 bottomUp) { return {bottomUp.x, Camera::kLogicalHeight - bottomUp.y}; }

// Places the local rectangle of a transform on the screen.
void Place(DrawCommand& c, const Transform& t, Rect local, const ToScreen& toScreen) {
    Vector3 ll = t.TransformPoint({local.x, local.y, 0});
    Vector3 ul = t.TransformPoint({local.x, local.y + local.height, 0});
    Vector3 ur = t.TransformPoint({local.x + local.width, local.y + local.height, 0});
    Vector3 lr = t.TransformPoint({local.x + local.width, local.y, 0});
    c.corners[0] = toScreen(ul);
    c.corners[1] = toScreen(ur);
    c.corners[2] = toScreen(lr);
    c.corners[3] = toScreen(ll);
    c.center = (c.corners[0] + c.corners[2]) * 0.5f;
    Vector2 top = c.corners[1] - c.corners[0];
    c.size = {top.Magnitude(), (c.corners[3] - c.corners[0]).Magnitude()};
    c.rotation = std::atan2(top.y, top.x) * kRad2Deg;
}

// Screen pixels per local unit of a placed rectangle (vertical).
float Scale(const DrawCommand& c, Rect local) { return local.height > 0 ? c.size.y / local.height : 1.f; }

Rect Intersect(Rect a, Rect b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

Rect ScreenBounds(const RectTransform& rt, const ToScreen& toScreen) {
    Vector3 w[4];
    rt.GetWorldCorners(w);
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (auto& p : w) {
        Vector2 s = toScreen(p);
        x0 = std::min(x0, s.x);
        y0 = std::min(y0, s.y);
        x1 = std::max(x1, s.x);
        y1 = std::max(y1, s.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

void Finish(DrawCommand& c, const Context& ctx, const GameObject& g) {
    c.clipped = ctx.clipped;
    c.clip = ctx.clip;
    c.source = &g;
}

void AddShapeOrTexture(DrawCommand& c, std::shared_ptr<const Texture> tex, const Sprite* sprite, ImageShape shape,
                       float radius, float thickness, float scale) {
    if (tex) {
        c.kind = DrawKind::Image;
        c.texture = tex;
        if (sprite) {
            Rect r = sprite->TextureRect();
            c.sourceRect = {r.x, float(tex->Height()) - (r.y + r.height), r.width, r.height};
        } else {
            c.sourceRect = {0, 0, float(tex->Width()), float(tex->Height())};
        }
    } else {
        c.kind = DrawKind::Shape;
        c.shape = shape;
        c.cornerRadius = radius * scale;
        c.thickness = thickness * scale;
    }
}

void DrawImage(const Image& img, const Context& ctx) {
    auto* rt = img.rectTransform();
    Color col = img.DrawColor();
    if (!rt || col.a <= 0) return;
    Rect local = rt->LocalRect();
    std::shared_ptr<const Texture> tex = img.sprite ? img.sprite->GetTexture() : img.texture;
    if (tex && img.preserveAspect) {
        float sw = img.sprite ? img.sprite->TextureRect().width : float(tex->Width());
        float sh = img.sprite ? img.sprite->TextureRect().height : float(tex->Height());
        if (sw > 0 && sh > 0 && local.width > 0 && local.height > 0) {
            float k = std::min(local.width / sw, local.height / sh);
            float w = sw * k, h = sh * k;
            local = {local.x + (local.width - w) / 2, local.y + (local.height - h) / 2, w, h};
        }
    }
    DrawCommand c;
    c.color = col;
    Place(c, *rt, local, ctx.toScreen);
    AddShapeOrTexture(c, tex, img.sprite.get(), img.shape, img.cornerRadius, img.thickness, Scale(c, local));
    Finish(c, ctx, img.gameObject());
    ctx.group->commands.push_back(std::move(c));
}

void DrawText(const Text& t, const Context& ctx) {
    auto* rt = t.rectTransform();
    Color col = t.DrawColor();
    if (!rt || col.a <= 0 || t.text.empty()) return;
    Rect local = rt->LocalRect();
    DrawCommand c;
    c.kind = DrawKind::Text;
    c.color = col;
    Place(c, *rt, local, ctx.toScreen);
    float s = Scale(c, local);
    c.text = t.text;
    c.fontSize = t.fontSize * s;
    c.bold = t.bold;
    c.alignment = t.alignment;
    c.richText = t.supportRichText;
    c.bestFit = t.resizeTextForBestFit;
    c.minFontSize = t.resizeTextMinSize * s;
    c.maxFontSize = t.resizeTextMaxSize * s;
    c.font = t.font;
    Finish(c, ctx, t.gameObject());
    ctx.group->commands.push_back(std::move(c));
}

void DrawParticles(const ParticleSystem& ps, const Context& ctx) {
    for (auto& p : ps.Particles()) {
        if (p.color.a <= 0) continue;
        DrawCommand c;
        c.kind = DrawKind::Particle;
        c.shape = ImageShape::Circle;
        c.color = p.color;
        Vector2 centre = ctx.toScreen(p.position);
        float px = Vector2::Distance(centre, ctx.toScreen(p.position + Vector3{p.size, 0, 0}));
        float h = px / 2;
        c.center = centre;
        c.size = {px, px};
        c.corners[0] = centre + Vector2{-h, -h};
        c.corners[1] = centre + Vector2{h, -h};
        c.corners[2] = centre + Vector2{h, h};
        c.corners[3] = centre + Vector2{-h, h};
        Finish(c, ctx, ps.gameObject());
        ctx.group->commands.push_back(std::move(c));
    }
}

class Builder {
public:
    explicit Builder(Camera* cam) : cam_(cam) {
        if (cam_) worldToScreen_ = [cam](Vector3 p) { return Flip(cam->WorldToScreenPoint(p).xy()); };
    }

    void Visit(GameObject& g, Context ctx) {
        if (!g.ActiveSelf() || g.IsDestroyed()) return;
        if (!ctx.canvas) {
            if (auto* canvas = g.GetComponent<Canvas>()) {
                if (!canvas->enabled()) return;
                bool overlay = canvas->renderMode == RenderMode::Overlay;
                if (!overlay && !cam_) return;  // a world canvas needs the camera
                groups_.push_back(std::make_unique<Group>(Group{overlay, canvas->sortingOrder, {}}));
                ctx.canvas = canvas;
                ctx.group = groups_.back().get();
                const Canvas* cv = canvas;
                ctx.toScreen = [cv](Vector3 p) { return Flip(cv->CanvasPointToScreen(p)); };
            }
        }
        if (ctx.canvas) {
            for (auto& comp : g.Components()) {
                if (comp->IsDestroyed() || !comp->enabled()) continue;
                if (auto* img = dynamic_cast<Image*>(comp.get())) DrawImage(*img, ctx);
                else if (auto* txt = dynamic_cast<Text*>(comp.get())) DrawText(*txt, ctx);
                else if (auto* ps = dynamic_cast<ParticleSystem*>(comp.get())) DrawParticles(*ps, ctx);
                else if (auto* sr = dynamic_cast<SpriteRenderer*>(comp.get())) DrawSprite(*sr, ctx);
            }
            if (auto* mask = g.GetComponent<RectMask>(); mask && mask->enabled())
                if (auto* rt = g.rectTransform()) {
                    Rect r = ScreenBounds(*rt, ctx.toScreen);
                    ctx.clip = ctx.clipped ? Intersect(ctx.clip, r) : r;
                    ctx.clipped = true;
                }
        } else if (cam_) {
            for (auto& comp : g.Components()) {
                if (comp->IsDestroyed() || !comp->enabled()) continue;
                if (auto* sr = dynamic_cast<SpriteRenderer*>(comp.get())) {
                    Context own = WorldGroup(sr->sortingOrder);
                    DrawSprite(*sr, own);
                } else if (auto* ps = dynamic_cast<ParticleSystem*>(comp.get())) {
                    Context own = WorldGroup(0);
                    DrawParticles(*ps, own);
                }
            }
        }
        auto kids = g.Children();
        for (auto& k : kids) Visit(*k, ctx);
    }

    std::vector<DrawCommand> Result() {
        std::vector<Group*> order;
        for (auto& g : groups_) order.push_back(g.get());
        std::stable_sort(order.begin(), order.end(), [](Group* a, Group* b) {
            if (a->overlay != b->overlay) return !a->overlay;
            return a->order < b->order;
        });
        std::vector<DrawCommand> out;
        for (auto* g : order)
            for (auto& c : g->commands) out.push_back(std::move(c));
        return out;
    }

private:
    Context WorldGroup(int order) {
        groups_.push_back(std::make_unique<Group>(Group{false, order, {}}));
        Context c;
        c.group = groups_.back().get();
        c.toScreen = worldToScreen_;
        return c;
    }

    void DrawSprite(const SpriteRenderer& sr, const Context& ctx) {
        if (sr.color.a <= 0) return;
        Rect local = sr.LocalRect();
        DrawCommand c;
        c.color = sr.color;
        Place(c, sr.transform(), local, ctx.toScreen);
        std::shared_ptr<const Texture> tex = sr.sprite ? sr.sprite->GetTexture() : nullptr;
        AddShapeOrTexture(c, tex, sr.sprite.get(), sr.shape, sr.cornerRadius, sr.thickness, Scale(c, local));
        Finish(c, ctx, sr.gameObject());
        ctx.group->commands.push_back(std::move(c));
    }

    Camera* cam_;
    ToScreen worldToScreen_;
    std::vector<std::unique_ptr<Group>> groups_;
};

}  // namespace

std::vector<DrawCommand> DrawList::Build(World& world) {
    Builder b(Camera::Main());
    for (auto* root : world.AllRoots()) b.Visit(*root, {});
    return b.Result();
}

Color DrawList::ClearColor(World&) {
    auto* cam = Camera::Main();
    return cam ? cam->backgroundColor : Color::Black();
}

}  // namespace engine
