/*
 * Turns the active scene objects into screen commands in two passes. The walk calls
 * Builder::Visit, which only gathers items, each with its sort key, overlay flag and the clip in
 * force there. Once the items are sorted, Emit fills commands item by item, so the order of
 * emitting is the order of drawing. Images and texts are filled by function pointers from a table
 * shared by every list; they reach the same placing helpers through Pen. Items hold plain
 * component pointers, which are followed only within the Rebuild that gathered them.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

namespace {

// Drawers of the kinds render does not know, by kind (one slot per value).
std::array<DrawList::Drawer, 256> g_drawers = {};
// A one-byte kind has at most 256 values, one per slot, so the table is indexed without a bounds
// check. A wider enum would need a larger table.
static_assert(sizeof(ComponentKind) == 1);

// On a 1280 px high screen, a point 100 px above the bottom gets y = 1180.
Vector2 Flip(Vector2 bottomUp) { return {bottomUp.x, Camera::kLogicalHeight - bottomUp.y}; }

// A point of an object's space -> backend screen.
struct ToScreen {
    bool overlay = false;
    // May be null only when overlay is set: Visit adds no item that needs a camera when there is
    // none.
    const Camera* cam = nullptr;
    Vector2 operator()(Vector3 p) const {
        // Overlay space has its origin at the middle of the screen, so on 720 x 1280 the point (0,
        // 0) lands on (360, 640).
        if (overlay) return Flip({p.x + Camera::kLogicalWidth / 2, p.y + Camera::kLogicalHeight / 2});
        return Flip(cam->WorldToScreenPoint(p).xy());
    }
};

// What a subtree inherits: the clip of the masks above it.
struct Clip {
    // rect has a meaning only while this is true.
    bool clipped = false;
    Rect rect;
};

// Places the local rectangle of a transform on the screen.
void Place(DrawCommand& c, const Transform& t, Rect local, const ToScreen& toScreen) {
    // The local rectangle is y up with (x, y) at its lower left. Each corner is transformed
    // separately, so turning and scaling by parents come through.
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
    // Edge lengths, so never negative. A mirrored picture shows only in the order of the corners,
    // not in size.
    c.size = {top.Magnitude(), (c.corners[3] - c.corners[0]).Magnitude()};
    // With y down a positive angle is clockwise: a top edge pointing straight down, (0, 10), gives
    // 90.
    c.rotation = std::atan2(top.y, top.x) * kRad2Deg;
}

// Screen pixels per local unit of a placed rectangle (vertical).
float Scale(const DrawCommand& c, Rect local) { return local.height > 0 ? c.size.y / local.height : 1.f; }

Rect Intersect(Rect a, Rect b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// The upright box around the four corners. A turned mask therefore clips to more than its own
// area: a 100 px square turned by 45 degrees gives a box about 141 px wide.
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

// source is a plain pointer, so a command does not keep its object alive.
void Finish(DrawCommand& c, const Clip& clip, const GameObject& g) {
    c.clipped = clip.clipped;
    c.clip = clip.rect;
    c.source = &g;
}

// A texture wins over the shape, and radius and thickness are then ignored. Both come in local
// units; scale turns them into pixels.
void AddShapeOrTexture(DrawCommand& c, const std::shared_ptr<const Texture>& tex, const Sprite* sprite,
                       ImageShape shape, float radius, float thickness, float scale) {
    if (tex) {
        c.kind = DrawKind::Image;
        c.texture = tex;
        if (sprite) {
            Rect r = sprite->TextureRect();
            // Sprite rectangles count y up from the texture's bottom, commands count it down from
            // the top: in a texture 256 high, y = 0 with height 64 becomes 256 - 64 = 192.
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

// Lives for one Rebuild. With a null camera only overlay canvases yield items.
class Builder {
public:
    Builder(DrawList& list, Camera* cam) : list_(list), cam_(cam) {}

    // The walk: what to draw, and where.
    bool Visit(GameObject& g, const DrawPlace& place, Clip& clip) {
        const auto& comps = g.Components();
        if (const DrawRoot* canvas = place.canvas) {
            // Tested once, at the root canvas's own object: returning false skips the children, so
            // nothing below has to ask again.
            if (&canvas->gameObject() == &g) {
                if (!canvas->enabled()) return false;
                if (!place.key.overlay && !cam_) return false;  // a world canvas needs the camera
            }
            // Only noted during the loop and applied after it, so the object's own pictures escape
            // its mask whatever the order of its components.
            bool masked = false;
            for (size_t i = 1; i < comps.size(); ++i) {
                Component* comp = comps[i].get();
                if (comp->IsDying() || !comp->enabled()) continue;
                switch (comp->Kind()) {
                    case ComponentKind::Image:
                    case ComponentKind::Text:
                    case ComponentKind::ParticleSystem:
                    case ComponentKind::SpriteRenderer: Add(place.key, comp, place.key.overlay, clip); break;
                    case ComponentKind::RectMask: masked = true; break;
                    default: break;
                }
            }
            // A mask clips what lies below it.
            if (masked)
                if (auto* rt = g.rectTransform()) {
                    // A mask on an object without a RectTransform has no effect.
                    Rect r = ScreenBounds(*rt, ToScreen{place.key.overlay, cam_});
                    clip.rect = clip.clipped ? Intersect(clip.rect, r) : r;
                    // clip is the copy DrawOrder::Visit made for this object, so the change
                    // reaches its descendants but not its siblings.
                    clip.clipped = true;
                }
        } else if (cam_) {
            // The order is taken from the component, not from place.key: a particle system sorts
            // at 0 even below a sprite of order 5. Masks are read only inside canvases, hence the
            // empty clip.
            for (size_t i = 1; i < comps.size(); ++i) {
                Component* comp = comps[i].get();
                if (comp->IsDying() || !comp->enabled()) continue;
                if (comp->Kind() == ComponentKind::SpriteRenderer)
                    Add({false, static_cast<SpriteRenderer*>(comp)->sortingOrder, place.key.sequence}, comp, false,
                        Clip{});
                else if (comp->Kind() == ComponentKind::ParticleSystem)
                    Add({false, 0, place.key.sequence}, comp, false, Clip{});
            }
        }
        // Also without a camera, since an overlay canvas may still follow further down.
        return true;
    }

    // The commands of one item, in drawing order.
    void Emit(const DrawList::Item& item) {
        ToScreen ts{item.overlay, cam_};
        Clip clip{item.clipped, item.clip};
        switch (item.component->Kind()) {
            case ComponentKind::Image:
            case ComponentKind::Text:
                // A kind without a registered drawer is gathered and sorted but draws nothing.
                if (DrawList::Drawer draw = g_drawers[static_cast<size_t>(item.component->Kind())]) {
                    DrawList::Pen pen(list_, item.overlay, cam_, item.clipped, item.clip);
                    draw(*item.component, pen);
                }
                break;
            case ComponentKind::ParticleSystem:
                DrawParticles(*static_cast<const ParticleSystem*>(item.component), ts, clip);
                break;
            case ComponentKind::SpriteRenderer:
                DrawSprite(*static_cast<const SpriteRenderer*>(item.component), ts, clip);
                break;
            default: break;
        }
    }

private:
    void Add(const DrawKey& key, const Component* c, bool overlay, const Clip& clip) {
        // The 0 is a placeholder; AddItem sets the index.
        list_.AddItem({key, 0, c, overlay, clip.clipped, clip.rect});
    }

    void DrawParticles(const ParticleSystem& ps, const ToScreen& ts, const Clip& clip) {
        for (auto& p : ps.Particles()) {
            // Skipped before Add, so an invisible particle takes no slot.
            if (p.color.a <= 0) continue;
            DrawCommand& c = list_.Add();
            c.kind = DrawKind::Particle;
            c.shape = ImageShape::Circle;
            c.color = p.color;
            Vector2 centre = ts(p.position);
            // size is the diameter in world units, measured on screen between two projected
            // points: 0.5 at 100 px per unit gives 50 px.
            float px = Vector2::Distance(centre, ts(p.position + Vector3{p.size, 0, 0}));
            float h = px / 2;
            c.center = centre;
            c.size = {px, px};
            c.corners[0] = centre + Vector2{-h, -h};
            c.corners[1] = centre + Vector2{h, -h};
            c.corners[2] = centre + Vector2{h, h};
            c.corners[3] = centre + Vector2{-h, h};
            Finish(c, clip, ps.gameObject());
        }
    }

    void DrawSprite(const SpriteRenderer& sr, const ToScreen& ts, const Clip& clip) {
        if (sr.color.a <= 0) return;
        Rect local = sr.LocalRect();
        DrawCommand& c = list_.Add();
        c.color = sr.color;
        Place(c, sr.transform(), local, ts);
        // Gives the reference below something to bind to without a sprite, so no shared pointer is
        // copied.
        static const std::shared_ptr<const Texture> none;
        const std::shared_ptr<const Texture>& tex = sr.sprite ? sr.sprite->GetTexture() : none;
        // Scale reads the size that Place wrote, so Place must come first. A sprite without a
        // texture falls back to the shape.
        AddShapeOrTexture(c, tex, sr.sprite.get(), sr.shape, sr.cornerRadius, sr.thickness, Scale(c, local));
        Finish(c, clip, sr.gameObject());
    }

    DrawList& list_;
    Camera* cam_;
};

}  // namespace

void DrawList::Pen::Place(DrawCommand& c, const Transform& t, Rect local) const {
    // Qualified, because a plain Place would find this member instead of the helper.
    engine::Place(c, t, local, ToScreen{overlay_, cam_});
}

float DrawList::Pen::Scale(const DrawCommand& c, Rect local) { return engine::Scale(c, local); }

void DrawList::Pen::Picture(DrawCommand& c, const std::shared_ptr<const Texture>& tex, const Sprite* sprite,
                            ImageShape shape, float radius, float thickness, float scale) {
    AddShapeOrTexture(c, tex, sprite, shape, radius, thickness, scale);
}

// A fresh command is unclipped and has no source, so a drawer that leaves this call out draws past
// its masks.
void DrawList::Pen::Finish(DrawCommand& c, const GameObject& g) const { engine::Finish(c, Clip{clipped_, clip_}, g); }

// Emit consults the table only for Image and Text; a drawer set for another kind is not called.
void DrawList::SetDrawer(ComponentKind kind, Drawer drawer) { g_drawers[static_cast<size_t>(kind)] = drawer; }

void DrawList::AddItem(Item item) {
    // The position in the list is the walk order, so items must be added during the walk, before
    // the sort.
    item.index = static_cast<std::uint32_t>(items_.size());
    items_.push_back(item);
}

// The reference holds only until the next Add, which may grow slots_ and move the commands. Slots
// from size_ on are leftovers of a longer frame and are cleared when taken again.
DrawCommand& DrawList::Add() {
    if (size_ == slots_.size())
        slots_.emplace_back();
    else
        slots_[size_].Clear();
    return slots_[size_++];
}

void DrawList::Rebuild(World& world) {
    items_.clear();
    size_ = 0;
    Builder b(*this, Camera::Main());
    DrawOrder::Walk(world, Clip{},
                    [&](GameObject& g, const DrawPlace& place, Clip& clip) { return b.Visit(g, place, clip); });
    // Found in walk order; only the sorting orders reorder them.
    auto byKey = [](const Item& a, const Item& b) { return a.key < b.key || (a.key == b.key && a.index < b.index); };
    // Components of one canvas object share a key, and std::sort is not stable, so the index must
    // break the tie. The check spares the sort when the walk order already fits.
    if (!std::is_sorted(items_.begin(), items_.end(), byKey)) std::sort(items_.begin(), items_.end(), byKey);
    for (const Item& item : items_) b.Emit(item);
}

std::vector<DrawCommand> DrawList::Build(World& world) {
    DrawList list;
    list.Rebuild(world);
    // A view into the local list, hence the copy before it goes away.
    auto cmds = list.Commands();
    return {cmds.begin(), cmds.end()};
}

Color DrawList::ClearColor(World&) {
    auto* cam = Camera::Main();
    return cam ? cam->backgroundColor : Color::Black();
}

}  // namespace engine
