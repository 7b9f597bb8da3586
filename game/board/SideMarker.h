#pragma once
// The look of one side marker of a piece holder: it shows the code in the
// "QtdLados" parameter of its animator as a coloured tab with that many
// pips (codes above nine as a number), so codes differ by more than colour.
// Code 0 shows nothing. The look follows every change of the parameter.
#include <array>
#include <cstdint>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

class SideMarker : public engine::Component {
public:
    static constexpr int kMaxPips = 9;

    // The tab colour of a code (1 to 9; larger codes reuse them).
    static engine::Color CodeColor(std::int32_t code);
    // Where pip i of n sits on the tab (local units; one row up to five,
    // two rows above).
    static engine::Vector2 PipPosition(int i, int n);
    static float PipSize(int n);

    // The code it shows now.
    std::int32_t ShownCode() const { return shown_; }
    // Pips currently shown.
    int ShownPips() const;

    // Makes the marker's parts under root: the tab, nine pips and the label.
    static void Build(engine::GameObject& root);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void Refresh();

    engine::Ref<engine::Animator> animator_;
    engine::Subscription subscription_ = 0;
    std::int32_t shown_ = 0;
};
