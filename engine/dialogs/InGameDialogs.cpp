#include "engine/dialogs/InGameDialogs.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/dialogs/Dialog.h"
#include "engine/dialogs/Dialogs.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

GameObject* Rect(Transform& parent, const std::string& name, Vector2 at, Vector2 size) {
    auto* obj = GameObject::CreateUI(name, &parent);
    obj->transform().SetLocalPosition(at);
    obj->rectTransform()->SetSizeDelta(size);
    return obj;
}

Image* Plate(Transform& parent, const std::string& name, Vector2 at, Vector2 size, Color color, float radius) {
    auto* img = Rect(parent, name, at, size)->AddComponent<Image>();
    img->color = color;
    img->shape = radius > 0 ? ImageShape::RoundedRectangle : ImageShape::Rectangle;
    img->cornerRadius = radius;
    img->raycastTarget = true;
    return img;
}

Text* Label(Transform& parent, const std::string& name, const std::string& text, Vector2 at, Vector2 size, int fontSize,
            Color color, bool bold) {
    auto* t = Rect(parent, name, at, size)->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    t->bold = bold;
    t->alignment = TextAnchor::MiddleCenter;
    t->raycastTarget = false;
    // Long texts (Portuguese runs longer) shrink rather than leave the window.
    t->resizeTextForBestFit = true;
    t->resizeTextMaxSize = fontSize;
    t->resizeTextMinSize = fontSize * 2 / 3;
    return t;
}

// Room for a message: its lines at about half an em a character, wrapped to
// the width, so a short question gets a short window and a long notice
// room (best fit shrinks whatever the estimate misses).
float MessageHeight(const std::string& message, float width, int fontSize) {
    if (message.empty()) return 0;
    const int perLine = std::max(1, static_cast<int>(width / (0.55f * fontSize)));
    int lines = 0, run = 0;
    for (size_t i = 0; i <= message.size(); ++i) {
        if (i == message.size() || message[i] == '\n') {
            lines += std::max(1, (run + perLine - 1) / perLine);
            run = 0;
        } else if ((static_cast<unsigned char>(message[i]) & 0xC0) != 0x80) {
            ++run;  // a character, not a UTF-8 continuation byte
        }
    }
    return std::clamp(lines * fontSize * 1.4f + fontSize, fontSize * 2.5f, 420.f);
}

}  // namespace

InGameDialogs::InGameDialogs(DialogLook look) : look_(look) {}

// The world may be tearing its scenes down: a window left behind only loses
// its clicks (alive_ goes with this).
InGameDialogs::~InGameDialogs() = default;

int InGameDialogs::BackResult(const Dialog& dialog) {
    switch (dialog.kind) {
        case DialogKind::Question: return 1;
        case DialogKind::Rate: return static_cast<int>(RateResult::Closed);
        case DialogKind::Message: return 0;
    }
    return 0;
}

void InGameDialogs::Show(std::shared_ptr<Dialog> dialog) {
    if (dialog) waiting_.push_back(std::move(dialog));
}

GameObject* InGameDialogs::Window() const { return window_.Get(); }

void InGameDialogs::Poll() {
    // A dialog answered some other way (a backend post, a test) closes its window.
    if (shown_ && !shown_->IsOpen()) {
        CloseWindow();
        shown_.reset();
    }
    while (!shown_ && !waiting_.empty()) {
        shown_ = std::move(waiting_.front());
        waiting_.pop_front();
        if (!shown_->IsOpen()) shown_.reset();
    }
    if (!shown_) return;
    if (!window_) Build();

    Input& input = Input::Get();
    if (Input::GetBackKeyDown())
        Answer(BackResult(*shown_));
    else if (Input::GetConfirmKeyDown())
        Answer(0);
    // Whatever the keys did, the screen beneath does not see them.
    input.ConsumeKeys();
}

void InGameDialogs::Build() {
    const Dialog& d = *shown_;
    auto* root = GameObject::CreateUI("DialogWindow");
    auto* canvas = root->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::Overlay;
    canvas->sortingOrder = kSortingOrder;
    DontDestroyOnLoad(root);
    window_ = root;

    // The dimmed screen takes every press that misses the window.
    Plate(root->transform(), "Dim", {0, 0}, {4000, 4000}, look_.dim, 0);

    const int buttons = static_cast<int>(d.buttons.size());
    const float pad = 40, gap = 24;
    const float titleH = d.title.empty() ? 0 : 64;
    const float messageH = MessageHeight(d.message, kWidth - 2 * pad, look_.messageSize);
    const float buttonsH = buttons * kButtonHeight + (buttons > 0 ? (buttons - 1) * kButtonGap : 0);
    float height = pad * 2 + titleH + messageH + buttonsH;
    if (titleH > 0 && messageH > 0) height += gap / 2;
    if (titleH + messageH > 0 && buttons > 0) height += gap * 1.5f;
    Image* panel = Plate(root->transform(), "Panel", {0, 0}, {kWidth, height}, look_.panel, look_.radius);
    Transform& p = panel->gameObject().transform();

    float y = height / 2 - pad;
    const float inner = kWidth - 2 * pad;
    if (titleH > 0) {
        Label(p, "Title", d.title, {0, y - titleH / 2}, {inner, titleH}, look_.titleSize, look_.title, true);
        y -= titleH + (messageH > 0 ? gap / 2 : 0);
    }
    if (messageH > 0) {
        Label(p, "Message", d.message, {0, y - messageH / 2}, {inner, messageH}, look_.messageSize, look_.text, false);
        y -= messageH;
    }
    if (titleH + messageH > 0) y -= gap * 1.5f;
    for (int i = 0; i < buttons; ++i) {
        const bool primary = i == 0;
        Image* plate = Plate(p, "Button" + std::to_string(i), {0, y - kButtonHeight / 2}, {inner, kButtonHeight},
                             primary ? look_.primary : look_.secondary, kButtonHeight / 2);
        Label(plate->gameObject().transform(), "Label", d.buttons[i], {0, 0}, {inner - 40, kButtonHeight - 16},
              look_.buttonSize, primary ? look_.primaryText : look_.secondaryText, true);
        auto* button = plate->gameObject().AddComponent<Button>();
        // Bound to the window: a click that outlives it does nothing.
        button->onClick.Subscribe(*root, [this, alive = std::weak_ptr<bool>(alive_), i] {
            if (!alive.expired()) Answer(i);
        });
        y -= kButtonHeight + kButtonGap;
    }
}

void InGameDialogs::Answer(int result) {
    if (!shown_) return;
    std::shared_ptr<Dialog> answered = std::move(shown_);
    shown_.reset();
    CloseWindow();
    Dialogs::Post(answered, result);
    Input::Get().Settle();
}

void InGameDialogs::CloseWindow() {
    GameObject* w = window_.Get();
    window_.Reset();
    if (!w) return;
    // Hidden now, so the frame that answered no longer draws it.
    w->SetActive(false);
    Destroy(w);
}

}  // namespace engine
