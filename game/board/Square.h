#pragma once
// What every piece body shares: its four side codes, its cell on the board,
// the interaction events and bringing itself to the front. The board sets
// the cell, the board and the codes; the kind's own behaviour sits beside it
// on the body.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Transform.h"
#include "game/board/Sides.h"

class Grid;

class Square : public engine::Component {
public:
    // The transforms of the body's detached parts (DeatechParent), collected
    // when the body is created.
    std::vector<engine::Ref<engine::Transform>> ObjectsToMove;
    // Raised when an interaction begins (only the flicked piece does).
    engine::Event<Square*> OnInteracionStart;
    // Raised once per finished interaction: one move.
    engine::Event<Square*> OnInteracionFinish;
    // RIGHT, DOWN, LEFT, UP; turning pieces change them in place.
    SideCodes sides{};
    std::int32_t currentLine = 0;
    std::int32_t currentColumn = 0;
    engine::Ref<::Grid> Grid;

    // Name of the side markers' animator parameter that shows a code.
    static constexpr const char* kMarkerParameter = "QtdLados";

    // Keeps the codes, and shows each non-blank one on the holder's side
    // marker of that side (the holder's children 0 to 3). Markers of blank
    // sides keep the look the template gave them.
    void Initialize(const SideCodes& newSides);
    void StartInteracion();
    void FininshInteracion();
    // Brings the piece to the front: its holder, then each detached part,
    // becomes the last child of its parent.
    void moveToLast();

protected:
    void OnCreate() override;
    // Takes the detached parts with it.
    void OnDestroy() override;

private:
    static void SetMarker(engine::Transform& marker, std::int32_t code);
};
