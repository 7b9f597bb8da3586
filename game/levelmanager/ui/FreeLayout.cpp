/*
 * Places the buttons of a layout inside a scroll view and scrolls to one on request. Build saves
 * the old buttons' positions, lets BaseLayout::Build replace the buttons, then parents the new
 * ones to the view's content and gives the positions back by list index. LookAtLevel leaves both
 * the conversion to a content position and the movement to the ScrollRectExtender fetched in
 * OnCreate.
 */
#include "game/levelmanager/ui/FreeLayout.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/levelmanager/ui/LevelButton.h"
#include "game/levelmanager/ui/ScrollRectExtender.h"

namespace Tarn::LevelManager::UI::Layout {

using engine::Vector3;

void FreeLayout::OnCreate() { _scrollExtender = GetComponent<Extender::ScrollRectExtender>(); }

void FreeLayout::LookAtLevel(Components::LevelButton* button) {
    if (!button) throw engine::MissingReference("no level button to look at");
    Vector3 p = button->transform().Position();
    _scrollExtender->Scroll(_scrollExtender->ToContentPosition({p.x, p.y}));
}

void FreeLayout::Build() {
    std::vector<Vector3> placed;
    // The positions must be read now, because BaseLayout::Build destroys the old buttons.
    if (Buttons())
        for (auto& ref : *Buttons()) {
            auto* b = ref.Get();
            // A vanished button still adds an entry, so the later positions keep their index.
            placed.push_back(b ? b->transform().LocalPosition() : Vector3{});
        }
    BaseLayout::Build();

    auto* view = GetComponent<engine::ScrollRect>();
    if (!view) throw engine::MissingReference("FreeLayout needs a ScrollRect on its object");
    engine::RectTransform& parent = *view->content;
    Vector3 p = parent.Position();
    const auto& buttons = *Buttons();
    for (size_t i = 0; i < buttons.size(); ++i) {
        auto& t = buttons[i]->transform();
        t.SetParent(&parent, false);
        // A zero position counts as not placed, so such a button joins the stack, as do those
        // beyond the old list's length.
        if (i < placed.size() && !(placed[i] == Vector3{})) {
            t.SetLocalPosition(placed[i]);
        } else {
            t.SetLocalPosition(p);
            auto* rect = buttons[i]->gameObject().rectTransform();
            // Only stacked buttons move p. With a height of 100 they sit at the starting y, then
            // 200 and 400 above it.
            p.y += 2 * (rect ? rect->SizeDelta().y : 0.f);
        }
    }
}

}  // namespace Tarn::LevelManager::UI::Layout
