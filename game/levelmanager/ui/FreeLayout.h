#pragma once
// The layout whose buttons sit at hand-placed positions inside a scroll
// view; it brings a button into view by gliding the view with the scroll
// extender. The object also carries an engine::ScrollRect and a
// ScrollRectExtender.
#include "engine/core/Object.h"
#include "game/levelmanager/ui/BaseLayout.h"

namespace Tarn::LevelManager::UI {
namespace Extender {
class ScrollRectExtender;
}
}  // namespace Tarn::LevelManager::UI

namespace Tarn::LevelManager::UI::Layout {

class FreeLayout : public BaseLayout {
public:
    // Glides the view so that the button comes to the view's origin.
    void LookAtLevel(Components::LevelButton* button) override;
    // Rebuilds the buttons under the scroll view's content, keeping the
    // positions of the old buttons by list position; the others are stacked
    // upward, two button heights apart.
    void Build() override;

protected:
    void OnCreate() override;

private:
    engine::Ref<Extender::ScrollRectExtender> _scrollExtender;
};

}  // namespace Tarn::LevelManager::UI::Layout
