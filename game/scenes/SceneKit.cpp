/*
 * Builds the objects and components that scenes are made of, and hands back the piece a caller
 * goes on to configure. The UI helpers stack on one another: AddRect places an object, AddPanel
 * gives it an Image, AddButton lets that Image take presses, and AddPill adds a label and perhaps
 * a pictogram. AddText and AddLabel build on AddRect in the same way. They all hang from a parent
 * transform, so a scene makes its canvas with AddOverlayCanvas before it adds controls.
 */
#include "game/scenes/SceneKit.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Platform.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Resources.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Toggle.h"
#include "game/app/GameManager.h"
#include "game/app/LanguageChoice.h"
#include "game/app/Splash.h"
#include "game/play/SFXManager.h"
#include "game/scenes/LevelIcons.h"
#include "game/widgets/AudioToggleIcon.h"

namespace SceneKit {

using engine::GameObject;

engine::Camera* AddMainCamera(engine::Color background) {
    auto* cam = GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    cam->backgroundColor = background;
    return cam;
}

// Makes a new object on every call and does not look for an existing manager; BuildSettings checks
// GameManager::Instance() before it calls this. The music source is added and set up first, so it
// is already on the object when the manager is switched on.
GameManager* AddGameManager(int musicTrack) {
    auto* obj = GameObject::Create("GameManager");
    auto* music = obj->AddComponent<engine::AudioSource>();
    music->SetLoop(true);
    music->SetVolume(0.6f);
    // Fields are authored before the manager is made, as in a scene file.
    obj->SetActive(false);
    auto* manager = obj->AddComponent<GameManager>();
    manager->FirstTrack = musicTrack;
    obj->SetActive(true);
    return manager;
}

SFXManager* AddSfxManager() {
    auto* obj = GameObject::Create(SFXManager::kObjectName);
    obj->AddComponent<engine::AudioSource>();
    auto* sfx = obj->AddComponent<SFXManager>();
    // The number in a clip's path is its slot, so slot 3 holds "Audio/Sfx/sfx_3". Renumbering the
    // files changes which sound a slot plays. audioClips needs room for kSlots entries.
    for (int i = 0; i < SFXManager::kSlots; ++i)
        sfx->audioClips[static_cast<size_t>(i)] =
            engine::Resources::Load<engine::AudioClip>(kSfxPathPrefix + std::to_string(i));
    return sfx;
}

GameObject* AddOverlayCanvas(const std::string& name, int sortingOrder) {
    auto* obj = GameObject::CreateUI(name);
    auto* canvas = obj->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::RenderMode::Overlay;
    canvas->sortingOrder = sortingOrder;
    return obj;
}

// The position is local to the parent, so children are laid out around their parent's origin and
// move along with it.
GameObject* AddRect(engine::Transform& parent, const std::string& name, engine::Vector2 at, engine::Vector2 size) {
    auto* obj = GameObject::CreateUI(name, &parent);
    obj->transform().SetLocalPosition(at);
    obj->rectTransform()->SetSizeDelta(size);
    return obj;
}

GameObject* AddPanel(engine::Transform& parent, const std::string& name, engine::Vector2 at, engine::Vector2 size,
                     engine::Color color, engine::ImageShape shape, float radius) {
    auto* obj = AddRect(parent, name, at, size);
    auto* img = obj->AddComponent<engine::Image>();
    img->color = color;
    img->shape = shape;
    img->cornerRadius = radius;
    // Panels are decoration by default and let a press through to what lies beneath. Code that
    // wants the press turns this on again afterwards, as AddButton and AddAudioSwitch do.
    img->raycastTarget = false;
    return obj;
}

engine::Button* AddButton(engine::Transform& parent, const std::string& name, engine::Vector2 at, engine::Vector2 size,
                          engine::Color color, float radius) {
    auto* plate = AddPanel(parent, name, at, size, color, engine::ImageShape::RoundedRectangle, radius);
    // AddPanel has just added the Image, so GetComponent finds it here.
    plate->GetComponent<engine::Image>()->raycastTarget = true;
    return plate->AddComponent<engine::Button>();
}

engine::Text* AddText(engine::Transform& parent, const std::string& name, const std::string& text, engine::Vector2 at,
                      engine::Vector2 size, int fontSize, engine::Color color, bool bold,
                      engine::TextAnchor alignment) {
    auto* t = AddRect(parent, name, at, size)->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    t->bold = bold;
    t->alignment = alignment;
    // A text often lies on a button; if it took the press, the plate under it would not.
    t->raycastTarget = false;
    return t;
}

engine::Text* AddLabel(engine::Transform& parent, const std::string& key, engine::Vector2 at, engine::Vector2 size,
                       int fontSize, engine::Color color, bool bold) {
    // The key is passed twice: as the object's name and as the text it carries until LocalizedText
    // puts the looked-up words in its place.
    auto* text = AddText(parent, key, key, at, size, fontSize, color, bold);
    text->gameObject().AddComponent<engine::LocalizedText>()->key = key;
    return text;
}

// Half the height as corner radius makes the ends full half circles: a plate of 480 by 96 gets a
// radius of 48.
engine::Button* AddPill(engine::Transform& parent, const std::string& name, engine::Vector2 at, engine::Vector2 size,
                        engine::Color plate, const std::string& key, int fontSize, IconFn icon) {
    auto* button = AddButton(parent, name, at, size, plate, size.y / 2.f);
    // The pictogram's centre sits 52 in from the left end, at x = -188 on a plate 480 wide. The
    // label's box is then 384 wide around x = 30, from -162 to 222, which leaves 18 free at the
    // right end. Without a pictogram it is 456 wide around the centre, with 12 free on both sides.
    if (icon) icon(button->transform(), {-size.x / 2.f + 52.f, 0.f}, kInk);
    // With a pictogram the label has the plate from the pictogram's right to
    // the far end (Portuguese words run long in the narrow editor pills).
    AddLabel(button->transform(), key, {icon ? 30.f : 0.f, 0}, {size.x - (icon ? 96.f : 24.f), size.y}, fontSize, kInk,
             true);
    return button;
}

engine::Toggle* AddAudioSwitch(engine::Transform& parent, engine::Vector2 at, engine::Vector2 size, engine::Color plate,
                               float radius) {
    auto* audio = AddPanel(parent, "AudioButton", at, size, plate, engine::ImageShape::RoundedRectangle, radius);
    audio->GetComponent<engine::Image>()->raycastTarget = true;
    auto* toggle = audio->AddComponent<engine::Toggle>();
    // The speaker belongs to both states, so it is not handed to AudioToggleIcon; only the waves
    // and the muted mark are.
    LevelIcons::Speaker(audio->transform(), {-8, 0}, kInk);
    auto* icon = audio->AddComponent<AudioToggleIcon>();
    icon->soundMark = LevelIcons::Waves(audio->transform(), {14, 0}, kInk);
    icon->mutedMark = LevelIcons::Muted(audio->transform(), {0, 0}, engine::Color::Hex(0xE74C3C));
    return toggle;
}

engine::Localization* EnsureLocalization() {
    // A table that already exists comes back untouched, so the language it is set to survives.
    // Only a table made below is given the start language.
    if (auto* table = engine::Localization::Instance()) return table;
    // The object bears the same name as the one the splash scene makes, so code that looks for it
    // by name finds either.
    auto* table = GameObject::Create(Splash::kLocalizationObject)->AddComponent<engine::Localization>();
    table->SetCurrentLanguage(LanguageChoice::StartLanguage());
    return table;
}

void AddDriftingSquares(engine::Transform& parent, engine::Color tint) {
    struct Quad {
        // The centre, the side length, the tilt in degrees about z, and the opacity given to the
        // tint.
        float x, y, size, turn, alpha;
    };
    // Each centre is at least 430 above or below the middle, or 340 to one side, which keeps the
    // middle clear. Some squares run off the screen on purpose: the last, 80 wide around x = 340,
    // reaches 380 even before its tilt, while a screen 720 wide ends at 360.
    static constexpr Quad kQuads[] = {{-290, 470, 130, 18, 0.10f},   {300, 430, 170, -14, 0.08f},
                                      {170, 600, 60, 32, 0.07f},     {-180, 610, 46, -25, 0.06f},
                                      {-280, -500, 170, -20, 0.09f}, {250, -430, 100, 24, 0.10f},
                                      {0, -590, 70, 8, 0.07f},       {330, -600, 120, 40, 0.06f},
                                      {-340, 0, 90, 30, 0.05f},      {340, 40, 80, -35, 0.05f}};
    int i = 0;
    for (const Quad& q : kQuads) {
        // The corner radius grows with the square, so all sizes keep the same shape: a side of 100
        // gets a radius of 18.
        auto* obj = AddPanel(parent, "Drift" + std::to_string(i++), {q.x, q.y}, {q.size, q.size},
                             tint.WithAlpha(q.alpha), engine::ImageShape::RoundedRectangle, q.size * 0.18f);
        obj->transform().SetLocalEulerAngles({0, 0, q.turn});
    }
}

}  // namespace SceneKit
