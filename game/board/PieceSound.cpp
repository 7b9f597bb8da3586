/*
 * Looks the player component up on every call, and throws before any sound is asked for when there
 * is none.
 */
#include "game/board/PieceSound.h"

#include <string>

#include "engine/core/GameObject.h"
#include "game/play/SFXManager.h"

void PieceSound::Play(const engine::Ref<engine::GameObject>& sfxManager, int n) {
    auto* player = sfxManager->GetComponent<SFXManager>();
    if (!player) throw engine::MissingReference("\"" + sfxManager->Name() + "\" carries no sound-effect player");
    player->PlaySFX(n);
}
