/*
 * Builds a side marker as a small tree of UI objects and repaints it from an integer in its
 * animator. Build makes the named children once, and Refresh finds them again by those names, so a
 * name must change in both places. OnCreate subscribes to the animator's parameter changes and
 * paints once; OnDestroy ends the subscription. A repaint creates nothing: it switches, moves and
 * colours the existing parts with the data CodeLooks gives.
 */
#include "game/board/SideMarker.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/Square.h"

namespace {

constexpr float kRimWidth = 0.07f;
constexpr float kCornerRadius = 0.3f;

engine::GameObject* Part(const engine::GameObject& parent, const std::string& name) {
    auto* t = parent.transform().Find(name);
    return t ? &t->gameObject() : nullptr;
}

engine::Image* AddShape(engine::GameObject& obj, engine::Vector2 size, engine::ImageShape shape) {
    obj.rectTransform()->SetSizeDelta(size);
    auto* img = obj.AddComponent<engine::Image>();
    img->shape = shape;
    img->raycastTarget = false;
    return img;
}

std::string MarkName(int i) { return "Mark" + std::to_string(i); }

}  // namespace

void SideMarker::Build(engine::GameObject& root) {
    const engine::Vector2 tabSize = CodeLooks::kTabSize;
    root.rectTransform()->SetSizeDelta(tabSize);
    // Made before the tab: later siblings are drawn in front, so the rim shows only as a border.
    auto* rim = engine::GameObject::CreateUI("Rim", &root.transform());
    // The rim sticks out by kRimWidth on both sides, hence twice the width in the size. The radius
    // grows by one width, 0.3 to 0.37, so both curves share a centre.
    AddShape(*rim, {tabSize.x + 2 * kRimWidth, tabSize.y + 2 * kRimWidth}, engine::ImageShape::RoundedRectangle)
        ->cornerRadius = kCornerRadius + kRimWidth;
    auto* tab = engine::GameObject::CreateUI("Tab", &root.transform());
    AddShape(*tab, tabSize, engine::ImageShape::RoundedRectangle)->cornerRadius = kCornerRadius;
    // A fixed stock of shapes of zero size; Refresh sizes the ones a glyph needs and turns the
    // others off.
    for (int i = 0; i < CodeLooks::kMaxParts; ++i)
        AddShape(*engine::GameObject::CreateUI(MarkName(i), &tab->transform()), {0, 0}, engine::ImageShape::Rectangle);
    // Codes without a shape: the number itself, drawn at 1/20 scale so the
    // font size reads in twentieths of a world unit.
    auto* label = engine::GameObject::CreateUI("Label", &tab->transform());
    label->transform().SetLocalScale({0.05f, 0.05f, 1});
    // Times 20 undoes the 0.05 scale, so the label covers just the tab.
    label->rectTransform()->SetSizeDelta({tabSize.x * 20, tabSize.y * 20});
    auto* text = label->AddComponent<engine::Text>();
    text->fontSize = 13;
    text->bold = true;
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->raycastTarget = false;
    // Goes on before SideMarker, whose OnCreate looks for it; without an animator the marker would
    // stay at code 0.
    root.AddComponent<engine::Animator>();
    root.AddComponent<SideMarker>();
}

void SideMarker::OnCreate() {
    animator_ = GetComponent<engine::Animator>();
    if (animator_)
        subscription_ = animator_->ParameterChanged.Subscribe(*this, [this](const std::string& name) {
            if (name == Square::kMarkerParameter) Refresh();
        });
    // Picks up a code set before the subscription began.
    Refresh();
}

void SideMarker::OnDestroy() {
    if (animator_) animator_->ParameterChanged.Unsubscribe(subscription_);
}

bool SideMarker::ShownGlyph(CodeGlyph& glyph) const {
    auto* tab = Part(gameObject(), "Tab");
    // The tab's state decides, because glyph_ keeps the last visible mark after the tab is hidden.
    // On false the caller's glyph is left untouched.
    if (!tab || !tab->ActiveSelf()) return false;
    glyph = glyph_;
    return true;
}

void SideMarker::Refresh() {
    shown_ = animator_ ? animator_->GetInteger(Square::kMarkerParameter) : 0;
    CodeLook look{};
    const bool visible = CodeLooks::Of(shown_, look);
    for (const char* name : {"Rim", "Tab"})
        if (auto* part = Part(gameObject(), name)) part->SetActive(visible);
    auto* tab = Part(gameObject(), "Tab");
    if (!visible || !tab) return;
    glyph_ = look.glyph;
    if (auto* rim = Part(gameObject(), "Rim"))
        if (auto* img = rim->GetComponent<engine::Image>()) img->color = look.rim;
    if (auto* img = tab->GetComponent<engine::Image>()) img->color = look.tab;
    const auto parts = CodeLooks::Parts(look.glyph);
    for (int i = 0; i < CodeLooks::kMaxParts; ++i) {
        auto* mark = Part(*tab, MarkName(i));
        if (!mark) continue;
        // With two parts, marks 0 and 1 are used and the others go off, so nothing of the previous
        // code's mark remains.
        const bool used = i < static_cast<int>(parts.size());
        mark->SetActive(used);
        if (!used) continue;
        const GlyphPart& p = parts[static_cast<size_t>(i)];
        mark->transform().SetLocalPosition({p.at.x, p.at.y, 0});
        mark->transform().SetLocalEulerAngles({0, 0, p.turn});
        mark->rectTransform()->SetSizeDelta(p.size);
        if (auto* img = mark->GetComponent<engine::Image>()) {
            img->shape = p.shape;
            img->thickness = p.thickness;
            // Half the height rounds the short ends fully: a bar 0.2 high gets radius 0.1.
            img->cornerRadius = p.shape == engine::ImageShape::RoundedRectangle ? p.size.y / 2 : 0;
            img->color = look.mark;
        }
    }
    if (auto* label = Part(*tab, "Label")) {
        label->SetActive(parts.empty());
        if (auto* text = label->GetComponent<engine::Text>()) {
            text->text = std::to_string(shown_);
            text->color = look.mark;
        }
    }
}
