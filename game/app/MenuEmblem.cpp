#include "game/app/MenuEmblem.h"

#include "game/board/Grid.h"
#include "game/board/PieceKeys.h"
#include "game/board/Square.h"

void MenuEmblem::OnStart() {
    for (auto& line : Board->Squares())
        for (auto& square : line)
            if (square) {
                square->OnInteracionFinish.Subscribe(*this, [this](::Square*) { OnTurned(); });
                // The keys may turn them too, but the focus starts on the menu's buttons.
                if (auto* keys = square->GetComponent<PieceKeys>()) keys->focusPriority = 0;
            }
}

void MenuEmblem::OnTurned() {
    if (!Board->CheckGrid()) return;
    ++celebrations_;
    for (auto& line : Board->Squares())
        for (auto& square : line)
            if (square) Board->ShowLinkPartcle(LinkParticle, square.Get());
}
