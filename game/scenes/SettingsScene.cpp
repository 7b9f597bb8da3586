// The settings screen: the volumes, the language, reduced motion,
// fullscreen and "Reset progress", over an opaque backdrop so that it reads
// the same on its own and over the paused level it may be opened on.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/app/GameManager.h"
#include "game/app/SettingsScreen.h"
#include "game/music/WorldMusic.h"
#include "game/scenes/LevelIcons.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/SceneRegistry.h"
#include "game/widgets/SwitchLook.h"

namespace {

using namespace SceneKit;
using engine::Color;
using engine::GameObject;
using engine::ImageShape;
using engine::Transform;
using engine::Vector2;

constexpr Color kDanger = Color::Hex(0xA93226);
// The rows share one column from x = -290 to 290, centred on the screen.
constexpr float kLeft = -290, kWidth = 580;

// The position is still the centre of the text's box, not its left edge. To start a text at kLeft,
// callers add half the box's width: a box 400 wide goes at kLeft + 200.
engine::Text* AddLeftLabel(Transform& parent, const std::string& key, Vector2 at, Vector2 size, int fontSize,
                           Color color = kInk, bool bold = true) {
    auto* text = AddLabel(parent, key, at, size, fontSize, color, bold);
    text->alignment = engine::TextAnchor::MiddleLeft;
    return text;
}

// A labelled volume: the name and the percentage over a slider whose whole
// 96-pixel height takes the press.
engine::Slider* AddVolume(Transform& root, const std::string& name, const std::string& key, float y,
                          engine::Text*& value) {
    // This box spans x = -290 to 110 and the percentage's spans 130 to 290, so the two cannot
    // overlap on their shared line.
    AddLeftLabel(root, key, {kLeft + 200, y + 56}, {400, 44}, 32);
    // Starts empty; the caller gets the text back through the reference and passes it to
    // SettingsScreen.
    value = AddText(root, name + "Value", "", {kLeft + kWidth - 80, y + 56}, {160, 44}, 30, kMuted, true,
                    engine::TextAnchor::MiddleRight);
    auto* obj = AddRect(root, name, {0, y}, {kWidth, 96});
    // A fully transparent Image that is there to catch the press. It is added directly because
    // AddPanel would turn its raycastTarget off.
    auto* hit = obj->AddComponent<engine::Image>();
    hit->color = Color{1, 1, 1, 0};
    // The track is 520 wide inside the 580 of the press area, 30 short at each end. A handle 52
    // wide, centred on the end of the track, reaches 26 past it and so still lies within that
    // area.
    auto* track =
        AddPanel(obj->transform(), "Track", {0, 0}, {kWidth - 60, 14}, kControl, ImageShape::RoundedRectangle, 7);
    auto* fill = AddPanel(track->transform(), "Fill", {0, 0}, {0, 14}, kGood, ImageShape::RoundedRectangle, 7);
    auto* handle = AddPanel(track->transform(), "Handle", {0, 0}, {52, 52}, kInk, ImageShape::Circle);
    auto* slider = obj->AddComponent<engine::Slider>();
    slider->track = track->rectTransform();
    slider->fill = fill->rectTransform();
    slider->handle = handle->rectTransform();
    // The visible handle is the target graphic, since the Image on the slider's own object is
    // transparent.
    slider->targetGraphic = handle->GetComponent<engine::Image>();
    slider->step = 0.1f;
    return slider;
}

// A row with a label (and a note under it) and a switch at its right.
engine::Toggle* AddSwitchRow(Transform& root, const std::string& name, const std::string& key,
                             const std::string& noteKey, float y, GameObject*& row) {
    // The row goes back to the caller through the reference so that label, note and switch can be
    // handled as one; BuildSettings hands the fullscreen row to SettingsScreen.
    row = AddRect(root, name + "Row", {0, y}, {kWidth, 110});
    auto& r = row->transform();
    // Without a note the label sits on the row's centre line. With one it moves up by 18, so its
    // box ends at y = -4 and the note's box, from -8 down, fits under it.
    AddLeftLabel(r, key, {kLeft + 220, noteKey.empty() ? 0.f : 18.f}, {440, 44}, 32);
    if (!noteKey.empty()) AddLeftLabel(r, noteKey, {kLeft + 220, -24}, {440, 32}, 18, kMuted, false);
    // The switch takes a press on its whole row.
    auto* plate =
        AddPanel(r, name, {kLeft + kWidth - 60, 0}, {120, 96}, Color{1, 1, 1, 0}, ImageShape::RoundedRectangle, 0);
    // The transparent plate of 120 by 96 takes the press, which makes the target larger than the
    // visible pill of 116 by 60.
    plate->GetComponent<engine::Image>()->raycastTarget = true;
    auto* pill = AddPanel(plate->transform(), "Pill", {0, 0}, {116, 60}, kControl, ImageShape::RoundedRectangle, 30);
    auto* knob = AddPanel(plate->transform(), "Knob", {0, 0}, {48, 48}, kInk, ImageShape::Circle);
    auto* toggle = plate->AddComponent<engine::Toggle>();
    toggle->targetGraphic = pill->GetComponent<engine::Image>();
    // The toggle does no tinting of its own; the pill and the knob are handed to SwitchLook
    // instead.
    toggle->transition = engine::Transition::None;
    auto* look = plate->AddComponent<SwitchLook>();
    look->plate = pill->GetComponent<engine::Image>();
    look->knob = &knob->transform();
    return toggle;
}

// The shown name is plain text, not a key, so it goes through AddText and stays the same when the
// language changes.
engine::Button* AddLanguage(Transform& root, const std::string& name, const char* shown, Vector2 at) {
    auto* button = AddButton(root, name, at, {280, 96}, kControl, 48);
    // Each language is named in itself, so it is found whatever the screen shows.
    AddText(button->transform(), "Name", shown, {14, 0}, {220, 96}, 30, kInk, true);
    // A check mark in UTF-8. It is hidden on both buttons at first, because the builder does not
    // know which language is in use.
    auto* chosen = AddText(button->transform(), "Chosen", "\xE2\x9C\x93", {-104, 0}, {40, 96}, 32, kInk, true);
    chosen->gameObject().SetActive(false);
    return button;
}

void BuildSettings(engine::Scene&) {
    // Over another scene (the paused level) it brings no camera, table or music of its own.
    const bool alone = engine::SceneManager::SceneCount() <= 1;
    if (alone) {
        AddMainCamera();
        EnsureLocalization();
        // The manager outlives scenes, so one may be there already; a second would bring a second
        // music player.
        if (!GameManager::Instance()) AddGameManager(music::kMenuTrack);
    }
    // An order of 40 puts the screen above canvases left at the default of 0, such as those of a
    // scene it is opened over.
    auto* canvas = AddOverlayCanvas("SettingsCanvas", 40);
    auto& root = canvas->transform();
    // Added before the controls so that they lie on top of it; it fills the whole logical screen.
    auto* backdrop = AddPanel(root, "Backdrop", {0, 0}, {720, 1280}, kBackdrop, ImageShape::Rectangle);
    backdrop->GetComponent<engine::Image>()->raycastTarget = true;  // nothing beneath takes a press

    auto* screenObject = GameObject::CreateUI("SettingsScreen", &root);
    // Kept inactive while its fields are filled in, and switched on as the last step, so that
    // SettingsScreen starts with all its references set. The controls hang from root and not from
    // this object, so they are not inactive with it.
    screenObject->SetActive(false);
    auto* screen = screenObject->AddComponent<SettingsScreen>();

    LevelIcons::Gear(root, {0, 560}, kAccent);
    AddLabel(root, "settingsTitle", {0, 490}, {640, 70}, 50, kInk, true);

    engine::Text* musicValue = nullptr;
    engine::Text* effectsValue = nullptr;
    // The two volumes are 160 apart. Each takes up y - 48 to y + 78 with its label, so the lower
    // one ends at 248 and the upper one begins at 282.
    screen->music = AddVolume(root, "Music", "settingsMusic", 330, musicValue);
    screen->effects = AddVolume(root, "Effects", "settingsEffects", 170, effectsValue);
    screen->musicValue = musicValue;
    screen->effectsValue = effectsValue;

    AddLeftLabel(root, "settingsLanguage", {kLeft + 200, 60}, {400, 44}, 32);
    screen->firstLanguage = AddLanguage(root, "Portuguese", "Portugu\xC3\xAAs", {-150, -4});
    screen->secondLanguage = AddLanguage(root, "English", "English", {150, -4});

    GameObject* motionRow = nullptr;
    GameObject* fullscreenRow = nullptr;
    // This row and the next are 110 high with centres 118 apart, which leaves a gap of 8.
    screen->reducedMotion =
        AddSwitchRow(root, "ReducedMotion", "settingsReducedMotion", "settingsReducedMotionNote", -132, motionRow);
    // The empty note key leaves out the second line and centres the label.
    screen->fullscreen = AddSwitchRow(root, "Fullscreen", "settingsFullscreen", "", -250, fullscreenRow);
    screen->fullscreenRow = fullscreenRow;

    auto* reset = AddPill(root, "ResetProgress", {0, -380}, {480, 96}, kDanger, "settingsReset", 32);
    // The handler holds screen as a bare pointer and must not run once the screen is gone; screen
    // is also passed to Subscribe itself.
    reset->onClick.Subscribe(*screen, [screen] { screen->AskToReset(); });
    auto* back = AddPill(root, "Back", {0, -520}, {480, 110}, kPrimary, "settingsBack", 40);
    back->onClick.Subscribe(*screen, [screen] { screen->Close(); });

    auto* sample = GameObject::CreateUI("SettingsSample", &root);
    screen->sampleSource = sample->AddComponent<engine::AudioSource>();
    // The same clip that AddSfxManager puts in slot 1. The prefix has to become a std::string
    // first, because two character pointers cannot be joined with +.
    screen->sample = engine::Resources::Load<engine::AudioClip>(std::string(kSfxPathPrefix) + "1");
    screenObject->SetActive(true);
}

}  // namespace

// Only files the builder under the scene's name; the objects are made when the scene is loaded.
void RegisterSettingsScene() { engine::SceneManager::Register(SettingsScreen::kSceneName, BuildSettings); }
