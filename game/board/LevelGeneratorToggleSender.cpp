/*
 * Looks up one object by name at start; the change operation is empty.
 */
#include "game/board/LevelGeneratorToggleSender.h"

void LevelGeneratorToggleSender::OnStart() { square = engine::GameObject::Find("Arrastavel"); }

void LevelGeneratorToggleSender::SendChangeToSquare(int) {}
