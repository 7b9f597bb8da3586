#include "game/select/BonusBadge.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"
#include "game/select/BonusWorld.h"

void BonusBadge::Refresh() {
    int held = BonusWorld::CollectedStars();
    bool open = Bonus->IsOpen();
    if (auto* lock = Lock.Get()) lock->SetActive(!open);
    if (auto* glow = Glow.Get()) glow->SetActive(open);
    if (auto* need = Need.Get()) {
        if (open) {
            need->text = engine::LocalizedText::Lookup("selectBonusOpen");
        } else {
            // More than MinimumStars opens it.
            need->text = "\u2605 " + std::to_string(held) + " / " + std::to_string(Bonus->MinimumStars + 1);
        }
    }
}
