#include "game/board/SideMarker.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/Square.h"

namespace {

// Tab size in the marker's local units (world units on the board canvas).
constexpr engine::Vector2 kTabSize{2.1f, 0.8f};

engine::GameObject* Part(engine::GameObject& marker, const char* name) {
    auto* t = marker.transform().Find(name);
    return t ? &t->gameObject() : nullptr;
}

}  // namespace

engine::Color SideMarker::CodeColor(std::int32_t code) {
    // Deep, well-separated hues; white pips read on every one of them.
    static constexpr unsigned kPalette[] = {0xC0392B, 0x2471A3, 0x1E8449, 0xB9770E, 0x7D3C98,
                                            0xCA6F1E, 0x138D75, 0xAD1457, 0x566573};
    if (code <= 0) return engine::Color::Clear();
    return engine::Color::Hex(kPalette[(code - 1) % 9]);
}

float SideMarker::PipSize(int n) { return n <= 5 ? 0.34f : 0.28f; }

engine::Vector2 SideMarker::PipPosition(int i, int n) {
    constexpr float kSpacing = 0.4f;
    if (n <= 5) return {(i - (n - 1) / 2.f) * kSpacing, 0};
    int top = (n + 1) / 2;
    bool upper = i < top;
    int inRow = upper ? i : i - top;
    int rowCount = upper ? top : n - top;
    return {(inRow - (rowCount - 1) / 2.f) * kSpacing, upper ? 0.18f : -0.18f};
}

void SideMarker::Build(engine::GameObject& root) {
    root.rectTransform()->SetSizeDelta(kTabSize);
    auto* tab = engine::GameObject::CreateUI("Tab", &root.transform());
    tab->rectTransform()->SetSizeDelta(kTabSize);
    auto* tabImage = tab->AddComponent<engine::Image>();
    tabImage->shape = engine::ImageShape::RoundedRectangle;
    tabImage->cornerRadius = 0.3f;
    tabImage->raycastTarget = false;
    for (int i = 0; i < kMaxPips; ++i) {
        auto* pip = engine::GameObject::CreateUI("Pip" + std::to_string(i), &tab->transform());
        auto* img = pip->AddComponent<engine::Image>();
        img->shape = engine::ImageShape::Circle;
        img->color = engine::Color::Hex(0xFDFEFE);
        img->raycastTarget = false;
    }
    // Codes above nine: the number itself, drawn at 1/20 scale so the font
    // size reads in twentieths of a world unit.
    auto* label = engine::GameObject::CreateUI("Label", &tab->transform());
    label->transform().SetLocalScale({0.05f, 0.05f, 1});
    label->rectTransform()->SetSizeDelta({kTabSize.x * 20, kTabSize.y * 20});
    auto* text = label->AddComponent<engine::Text>();
    text->fontSize = 13;
    text->bold = true;
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->color = engine::Color::Hex(0xFDFEFE);
    text->raycastTarget = false;
    root.AddComponent<engine::Animator>();
    root.AddComponent<SideMarker>();
}

void SideMarker::OnCreate() {
    animator_ = GetComponent<engine::Animator>();
    if (animator_) subscription_ = animator_->ParameterChanged.Subscribe(*this, [this](const std::string& name) {
        if (name == Square::kMarkerParameter) Refresh();
    });
    Refresh();
}

void SideMarker::OnDestroy() {
    if (animator_) animator_->ParameterChanged.Unsubscribe(subscription_);
}

int SideMarker::ShownPips() const {
    int n = 0;
    auto* tab = Part(gameObject(), "Tab");
    if (tab && tab->ActiveSelf())
        for (int i = 0; i < kMaxPips; ++i)
            if (auto* pip = tab->transform().Find("Pip" + std::to_string(i)); pip && pip->gameObject().ActiveSelf()) ++n;
    return n;
}

void SideMarker::Refresh() {
    shown_ = animator_ ? animator_->GetInteger(Square::kMarkerParameter) : 0;
    auto* tab = Part(gameObject(), "Tab");
    if (!tab) return;
    tab->SetActive(shown_ > 0);
    if (shown_ <= 0) return;
    if (auto* img = tab->GetComponent<engine::Image>()) img->color = CodeColor(shown_);
    int pips = shown_ <= kMaxPips ? shown_ : 0;
    for (int i = 0; i < kMaxPips; ++i) {
        auto* pip = tab->transform().Find("Pip" + std::to_string(i));
        if (!pip) continue;
        pip->gameObject().SetActive(i < pips);
        if (i >= pips) continue;
        float d = PipSize(pips);
        pip->SetLocalPosition(PipPosition(i, pips));
        pip->gameObject().rectTransform()->SetSizeDelta({d, d});
    }
    if (auto* label = tab->transform().Find("Label")) {
        label->gameObject().SetActive(pips == 0);
        if (auto* text = label->GetComponent<engine::Text>()) text->text = std::to_string(shown_);
    }
}
