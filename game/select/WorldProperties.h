#pragma once
// One world of the timeline. World k of the timeline (from 0) stands for
// the catalogue group at position k + 1.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"

struct WorldProperties {
    // The world's button on the timeline: the same object carries the
    // engine::Button, and its second child is the mark hidden on locked worlds.
    engine::Ref<engine::Animator> SquareButton;
    // The level button the map glides to when the world is chosen; set when
    // the timeline is created.
    engine::Ref<engine::RectTransform> DesiredPosition;
    // Localisation key of the world's popup text.
    std::string LocalizationsText;
};
