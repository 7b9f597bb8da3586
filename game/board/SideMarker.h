#pragma once
// The look of one side marker of a piece holder: it shows the code in the
// "QtdLados" parameter of its animator as a coloured tab carrying the code's
// mark (CodeLook), so codes differ by shape as well as by colour; codes
// without a shape of their own show their number. Code 0 shows nothing. The
// look follows every change of the parameter.
#include <cstdint>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/board/CodeLook.h"

class SideMarker : public engine::Component {
public:
    // The code it shows now.
    std::int32_t ShownCode() const { return shown_; }
    // The mark it shows now; false while it shows no tab.
    bool ShownGlyph(CodeGlyph& glyph) const;

    // Makes the marker's parts under root: the rim, the tab, the mark's
    // shapes and the label.
    static void Build(engine::GameObject& root);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void Refresh();

    engine::Ref<engine::Animator> animator_;
    engine::Subscription subscription_ = 0;
    std::int32_t shown_ = 0;
    CodeGlyph glyph_ = CodeGlyph::Number;
};
