#pragma once
// The bomb: a turning piece with a fuse of TimesToExplod taps, shown on its
// label. Every tap turns it a quarter like any turning piece (one move). The
// tap that burns the last of the fuse lights it: kBlastSeconds after that
// turn has ended (standing still while the level is paused) the bomb blows
// up and leaves the board, unless the board is solved by then or the level
// has ended; the blast is one more move (Explode()). A blown bomb is hidden,
// not destroyed, so an undo can bring it back.
#include <cstdint>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/board/IPausable.h"
#include "game/board/PieceKinds.h"
#include "game/board/RotatableSquare.h"

namespace engine {
class Template;
class Text;
}  // namespace engine

class BombSquare : public RotatableSquare, public IPausable {
public:
    // How long a lit bomb burns after its last turn before it blows up.
    static constexpr float kBlastSeconds = 0.6f;

    // Taps before it blows up.
    std::int32_t TimesToExplod = PieceKinds::kBombFuse;
    // Shows the taps left; upright, outside the turning holder.
    engine::Ref<engine::Text> TimesText;
    // The effect shown where it blows up (may be empty).
    const engine::Template* BlastEffect = nullptr;
    bool _interactionStart = false;
    // Taps left before it blows up.
    std::int32_t _currentTimes = 0;
    bool _isPause = false;

    void OnTap(engine::TapGesture& sender) override;
    void OnPause(bool pause) override;
    // Blows the bomb up: it leaves the board, then raises the finish event
    // (one move), then its objects are hidden.
    void Explode();

    bool Lit() const { return _currentTimes <= 0; }
    bool Exploded() const { return exploded_; }
    // Puts the fuse back as it was (an undo): the taps left, and whether it
    // had blown. A lit bomb still on the board burns again from the start.
    // Its holder's place and look are the caller's.
    void Rewind(std::int32_t timesLeft, bool interactionStart, bool exploded);

protected:
    void OnCreate() override;

private:
    engine::Routine Burn();
    void ShowTimes();
    bool burning_ = false;
    bool exploded_ = false;
};
