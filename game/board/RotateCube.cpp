/*
 * Scales the spin by frame time, so its rate doesn't follow the frame rate.
 */
#include "game/board/RotateCube.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void RotateCube::OnUpdate() { transform().Rotate({0, speed * engine::Time::DeltaTime(), 0}, engine::Space::Self); }
