#pragma once
// Building blocks that scene builders share: the camera, the game manager,
// the sound-effect player, an overlay canvas, texts and plain shapes.
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
class Button;
class Camera;
class GameObject;
class Transform;
}  // namespace engine
class GameManager;
class SFXManager;
namespace engine {
class Localization;
class Toggle;
}  // namespace engine

namespace SceneKit {

// The game's palette.
inline constexpr engine::Color kBackdrop = engine::Color::Hex(0x16202B);
inline constexpr engine::Color kInk = engine::Color::Hex(0xECF0F1);
inline constexpr engine::Color kMuted = engine::Color::Hex(0x95A5A6);
inline constexpr engine::Color kAccent = engine::Color::Hex(0xF1C40F);
inline constexpr engine::Color kGood = engine::Color::Hex(0x2ECC71);
// Windows and cards, round controls, the main action and the others. Every
// plate carries kInk labels at a contrast of at least 4.5 : 1.
inline constexpr engine::Color kPanel = engine::Color::Hex(0x1F2D3A);
inline constexpr engine::Color kControl = engine::Color::Hex(0x2A3B4C);
inline constexpr engine::Color kPrimary = engine::Color::Hex(0x1E7A46);
inline constexpr engine::Color kSecondary = engine::Color::Hex(0x34495E);

// Sound-effect clips: "Audio/Sfx/sfx_" + index.
inline constexpr const char* kSfxPathPrefix = "Audio/Sfx/sfx_";

engine::Camera* AddMainCamera(engine::Color background = kBackdrop);
// The long-lived manager, its music player looping music track musicTrack
// (music::kMenuTrack, music::WorldTrack; 0: none yet).
GameManager* AddGameManager(int musicTrack);
// The object "SFX_Manager" with its source and the eleven effect clips.
SFXManager* AddSfxManager();
// An overlay canvas (logical pixels, origin at the screen centre, y up).
engine::GameObject* AddOverlayCanvas(const std::string& name, int sortingOrder = 0);
// A UI object of a size at a position under parent.
engine::GameObject* AddRect(engine::Transform& parent, const std::string& name, engine::Vector2 at,
                            engine::Vector2 size);
engine::GameObject* AddPanel(engine::Transform& parent, const std::string& name, engine::Vector2 at,
                             engine::Vector2 size, engine::Color color,
                             engine::ImageShape shape = engine::ImageShape::RoundedRectangle, float radius = 16);
// A rounded plate that takes the pointer, with a Button tinting it.
engine::Button* AddButton(engine::Transform& parent, const std::string& name, engine::Vector2 at, engine::Vector2 size,
                          engine::Color color, float radius = 22);
engine::Text* AddText(engine::Transform& parent, const std::string& name, const std::string& text, engine::Vector2 at,
                      engine::Vector2 size, int fontSize, engine::Color color = kInk, bool bold = false,
                      engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
// A text of the localisation table that follows a change of language (a
// LocalizedText on an object named after the key).
engine::Text* AddLabel(engine::Transform& parent, const std::string& key, engine::Vector2 at, engine::Vector2 size,
                       int fontSize, engine::Color color = kInk, bool bold = true);
// A pictogram drawn at a point (LevelIcons' functions).
using IconFn = engine::GameObject* (*)(engine::Transform&, engine::Vector2, engine::Color);
// A pill-shaped button: the pictogram at its left when given, and a localised label.
engine::Button* AddPill(engine::Transform& parent, const std::string& name, engine::Vector2 at, engine::Vector2 size,
                        engine::Color plate, const std::string& key, int fontSize, IconFn icon = nullptr);
// The screen's audio switch: a plate with a speaker that shows its waves
// while the sound is on and a slash while it is off.
engine::Toggle* AddAudioSwitch(engine::Transform& parent, engine::Vector2 at, engine::Vector2 size, engine::Color plate,
                               float radius);
// The run's localisation table; made, in the device's language, when the
// scene is the first of the run (the splash keeps one for every scene after it).
engine::Localization* EnsureLocalization();
// Soft, tilted squares drifting around the edges of the screen, as on the
// worlds' backgrounds; the middle stays quiet.
void AddDriftingSquares(engine::Transform& parent, engine::Color tint);

}  // namespace SceneKit
