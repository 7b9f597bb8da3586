/*
 * Fetches the sound player from its holder object and throws if there is none, sparing callers a
 * null check.
 */
#include "game/board/BoardSound.h"

#include <string>

#include "engine/core/GameObject.h"

BoardSound& BoardSound::Of(const engine::Ref<engine::GameObject>& holder) {
    auto* player = holder->GetComponent<BoardSound>();
    if (!player) throw engine::MissingReference("\"" + holder->Name() + "\" carries no sound-effect player");
    return *player;
}
