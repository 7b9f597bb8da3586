#pragma once
// The small pictograms of the level screen's controls, drawn with the UI's
// built-in shapes, about 48 logical pixels across, centred on `at`.
#include <string>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace LevelIcons {

engine::GameObject* Pause(engine::Transform& parent, engine::Vector2 at, engine::Color color);
engine::GameObject* Play(engine::Transform& parent, engine::Vector2 at, engine::Color color);
engine::GameObject* Replay(engine::Transform& parent, engine::Vector2 at, engine::Color color);
engine::GameObject* Home(engine::Transform& parent, engine::Vector2 at, engine::Color color);
engine::GameObject* Levels(engine::Transform& parent, engine::Vector2 at, engine::Color color);
engine::GameObject* Speaker(engine::Transform& parent, engine::Vector2 at, engine::Color color);
// The sound waves beside a speaker.
engine::GameObject* Waves(engine::Transform& parent, engine::Vector2 at, engine::Color color);
// A slash across a speaker: the sound is off.
engine::GameObject* Muted(engine::Transform& parent, engine::Vector2 at, engine::Color color);
// A cup: achievements.
engine::GameObject* Trophy(engine::Transform& parent, engine::Vector2 at, engine::Color color);
// An "i" in a ring: credits and information.
engine::GameObject* Info(engine::Transform& parent, engine::Vector2 at, engine::Color color);
// A globe: the language.
engine::GameObject* Globe(engine::Transform& parent, engine::Vector2 at, engine::Color color);
// A hooked arrow pointing back: undo.
engine::GameObject* Undo(engine::Transform& parent, engine::Vector2 at, engine::Color color);

}  // namespace LevelIcons
