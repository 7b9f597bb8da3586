#include "game/app/MenuEmblem.h"

#include "game/board/Grid.h"
#include "game/board/Square.h"

void MenuEmblem::OnStart() {
    for (auto& line : Board->Squares())
        for (auto& square : line)
            if (square) square->OnInteracionFinish.Subscribe(*this, [this](::Square*) { OnTurned(); });
}

void MenuEmblem::OnTurned() {
    if (!Board->CheckGrid()) return;
    ++celebrations_;
    for (auto& line : Board->Squares())
        for (auto& square : line)
            if (square) Board->ShowLinkPartcle(LinkParticle, square.Get());
}
