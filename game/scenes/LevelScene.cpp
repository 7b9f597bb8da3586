// The level scene: the world's background, the level number, the moves
// counter, the pause and audio controls, the board built from the board
// templates, the pause window, the end-of-level window and the error panel,
// all wired to one GameLevelManager. Every catalogue level of type LEVEL
// names this scene; the controller reads which content level to play from
// the current catalogue level.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/app/GameManager.h"
#include "game/board/BoardGeometry.h"
#include "game/board/Grid.h"
#include "game/levelmanager/CatalogueEntries.h"
#include "game/music/WorldMusic.h"
#include "game/play/GameLevelManager.h"
#include "game/play/HintController.h"
#include "game/play/HintMarker.h"
#include "game/play/MovesGUI.h"
#include "game/play/PauseGUI.h"
#include "game/play/PauseScreen.h"
#include "game/play/SFXManager.h"
#include "game/play/UndoControl.h"
#include "game/play/VictoryWindow.h"
#include "game/scenes/BoardTemplates.h"
#include "game/scenes/LevelIcons.h"
#include "game/scenes/LevelScene.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/SceneRegistry.h"
#include "game/widgets/BoardCelebration.h"
#include "game/widgets/CounterAnimation.h"
#include "game/widgets/EndWindowAnimation.h"
#include "game/widgets/PauseAnimation.h"
#include "game/widgets/SoundOnControl.h"
#include "game/widgets/StarAnimation.h"
#include "game/widgets/StarMeter.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using namespace SceneKit;

constexpr Color kDim = Color::Hex(0x0B1117);
constexpr Color kStarGold = LevelScene::kStarGold;
constexpr Color kStarEmpty = LevelScene::kStarEmpty;
constexpr Color kWarn = Color::Hex(0xE74C3C);
constexpr const char* kStar = "\xE2\x98\x85";  // U+2605, a black star

// Calls fn(target) on every click while target exists.
template <class T, class F>
void OnClick(engine::Button& button, T* target, F fn) {
    button.onClick.Subscribe(*target, [target, fn] { fn(*target); });
}

// The key is both the first text shown and the key of the LocalizedText placed on the same object.
// The function returns the Text; callers that need the LocalizedText fetch it from there with
// GetComponent.
engine::Text* AddLocalized(Transform& parent, const std::string& name, const std::string& key, Vector2 at, Vector2 size,
                           int fontSize, Color color = kInk, bool bold = false) {
    auto* text = AddText(parent, name, key, at, size, fontSize, color, bold);
    text->gameObject().AddComponent<engine::LocalizedText>()->key = key;
    return text;
}

// A wide control: a plate, a pictogram at its left and a localised label.
template <class IconFn>
engine::Button* AddWideButton(Transform& parent, const std::string& name, Vector2 at, Vector2 size, Color color,
                              const std::string& key, IconFn icon) {
    // A radius of half the height turns the short ends into half circles: a 440 by 96 button gets
    // a radius of 48.
    auto* button = AddButton(parent, name, at, size, color, size.y / 2.f);
    // The pictogram's centre stays 56 from the left edge whatever the width. At 440 wide that is x
    // = -164, so a 48-wide icon ends at -140.
    icon(button->transform(), Vector2{-size.x / 2.f + 56.f, 0.f}, kInk);
    // Shifting the label by 24 and narrowing it by 150 keeps it clear of the pictogram: at 440
    // wide it covers x from -121 to 169.
    AddLocalized(button->transform(), "Label", key, {24, 0}, {size.x - 150, size.y}, 34, kInk, true);
    return button;
}

// A full-screen dim that takes every touch behind a window.
engine::Image* AddDim(Transform& parent) {
    auto* dim = AddPanel(parent, "Dim", {0, 0}, {720, 1280}, kDim.WithAlpha(0.72f), engine::ImageShape::Rectangle)
                    ->GetComponent<engine::Image>();
    dim->raycastTarget = true;
    return dim;
}

// The top of the screen: pause, level number, audio, and the moves counter
// with its star meter.
engine::Button* BuildHud(Transform& ui, GameLevelManager& controller) {
    // Besides drawing, this function fills the controller's HUD fields. It returns the pause
    // button because the click is wired later, in BuildPauseWindow, once there is a PauseScreen to
    // toggle.
    auto* pause = AddButton(ui, "PauseButton", {-284, 572}, {100, 100}, kControl, 28);
    pause->gameObject().AddComponent<PauseGUI>();
    LevelIcons::Pause(pause->transform(), {0, 0}, kInk);

    // Undo, under pause: greyed while there is nothing to take back.
    auto* undo = AddButton(ui, "UndoButton", {-284, 456}, {100, 100}, kControl, 28);
    auto* undoControl = undo->gameObject().AddComponent<UndoControl>();
    undoControl->level = &controller;
    undoControl->button = undo;
    undoControl->icon = LevelIcons::Undo(undo->transform(), {0, 0}, kInk);

    auto* toggle = AddAudioSwitch(ui, {284, 572}, {100, 100}, kControl, 28);
    // The new value is ignored, since the controller flips the audio setting itself. The
    // subscription belongs to the controller, so the raw pointer in the lambda is used only while
    // the controller exists.
    toggle->onValueChanged.Subscribe(controller, [c = &controller](bool) { c->ToogleAudio(); });
    // The sound button of the pause window also reaches the switch through this field, to bring it
    // into line after a change made there.
    controller.AudioButton = toggle;

    AddLocalized(ui, "LevelCaption", "levelTitle", {0, 612}, {300, 28}, 20, kMuted, true);
    controller.LevelUI = AddText(ui, "LevelNumber", "", {0, 576}, {300, 54}, 46, kInk, true);
    controller.LevelNameUI =
        AddLocalized(ui, "LevelName", "", {0, 532}, {400, 34}, 26, kInk, false)->GetComponent<engine::LocalizedText>();

    auto* counter =
        AddPanel(ui, "MovesCounter", {0, 420}, {300, 150}, kPanel, engine::ImageShape::RoundedRectangle, 34);
    counter->AddComponent<engine::Animator>();
    auto* moves = counter->AddComponent<MovesGUI>();
    // The count is the counter's first text.
    auto* number = AddText(counter->transform(), "Count", "", {0, -2}, {240, 70}, 64, kInk, true);
    auto* caption = AddLocalized(counter->transform(), "Caption", "levelMoves", {0, 50}, {290, 28}, 18, kMuted, true);
    // The red state's mark: the warning is seen without telling red from amber.
    auto* warning = AddPanel(counter->transform(), "Warning", {112, -2}, {44, 44}, kInk, engine::ImageShape::Circle);
    AddText(warning->transform(), "Label", "!", {0, 1}, {44, 44}, 34, CounterAnimation::kFinalLook.plate, true);
    warning->SetActive(false);
    auto* meter = counter->AddComponent<StarMeter>();
    // The meter reads the same MovesGUI that becomes the controller's MovesUI below, so the count
    // and the stars cannot follow different counters.
    meter->counter = moves;
    meter->level = &controller;
    // The stars stand at x = -34, 0 and 34. Their boxes are 34 wide as well, so they touch without
    // overlapping.
    for (int i = 0; i < 3; ++i)
        meter->stars[static_cast<size_t>(i)] = AddText(counter->transform(), "Star" + std::to_string(i), kStar,
                                                       {(i - 1) * 34.f, -52}, {34, 34}, 28, kStarGold);
    auto* animation = counter->AddComponent<CounterAnimation>();
    animation->plate = counter->GetComponent<engine::Image>();
    animation->pulsing = &number->transform();
    animation->count = number;
    animation->caption = caption;
    animation->meter = meter;
    // The mark was switched off above and is handed over here, so showing it is left to
    // CounterAnimation.
    animation->warningMark = warning;
    controller.MovesUI = moves;

    // Below the board: what three stars ask, and the rule.
    controller.ParUI =
        AddLocalized(ui, "ParTarget", "", {0, -384}, {640, 40}, 28, kInk, true)->GetComponent<engine::LocalizedText>();
    AddLocalized(ui, "Hint", "levelHint", {0, -440}, {640, 70}, 24, kMuted);
    return pause;
}

// The panel starts hidden; pauseButton and the panel's resume control toggle it.
void BuildPauseWindow(Transform& ui, GameLevelManager& controller, engine::Button& pauseButton) {
    // Root carries the animator, the PauseScreen and the PauseAnimation, while everything visible
    // hangs under Panel. Hiding Panel therefore leaves the scripts on an active object; hiding
    // root instead would take them down with the window.
    auto* root = AddRect(ui, "PauseWindow", {0, 0}, {720, 1280});
    root->AddComponent<engine::Animator>();
    auto* screen = root->AddComponent<PauseScreen>();
    auto* panel = AddRect(root->transform(), "Panel", {0, 0}, {720, 1280});
    auto* dim = AddDim(panel->transform());
    auto* card =
        AddPanel(panel->transform(), "Card", {0, 10}, {560, 680}, kPanel, engine::ImageShape::RoundedRectangle, 36);
    AddLocalized(card->transform(), "Title", "pauseTitle", {0, 262}, {500, 70}, 52, kInk, true);

    auto* resume =
        AddWideButton(card->transform(), "Resume", {0, 146}, {440, 104}, kPrimary, "pauseResume", LevelIcons::Play);
    auto* restart =
        AddWideButton(card->transform(), "Restart", {0, 24}, {440, 96}, kSecondary, "pauseReplay", LevelIcons::Replay);
    auto* menu =
        AddWideButton(card->transform(), "Menu", {0, -88}, {440, 96}, kSecondary, "pauseMenu", LevelIcons::Home);
    auto* sound = AddButton(card->transform(), "Sound", {0, -200}, {440, 96}, kControl, 48);
    // This button is put together by hand because it has two extra marks. The speaker's x of -164
    // is the one AddWideButton gives a 440-wide button, so it lines up with the pictograms above
    // it.
    LevelIcons::Speaker(sound->transform(), {-164, 0}, kInk);
    auto* soundControl = sound->gameObject().AddComponent<SoundOnControl>();
    // The slash lies over the speaker and the waves to the right of it. SoundOnControl gets both
    // as separate objects, so each can be shown without the other.
    soundControl->mutedMark = LevelIcons::Muted(sound->transform(), {-172, 0}, kWarn);
    soundControl->soundMark = LevelIcons::Waves(sound->transform(), {-142, 0}, kMuted);
    soundControl->label = AddLocalized(sound->transform(), "Label", "pauseSoundOn", {24, 0}, {290, 96}, 30, kInk, true)
                              ->GetComponent<engine::LocalizedText>();
    AddLocalized(card->transform(), "Note", "pauseSoundNote", {0, -284}, {480, 40}, 20, kMuted);

    auto* animation = root->AddComponent<PauseAnimation>();
    animation->panel = panel;
    animation->dim = dim;
    animation->sound = soundControl;

    // Flips the screen first and then passes on the state that resulted, so the controller follows
    // the screen. Reading IsPaused before the flip would hand the controller the old state.
    auto toggle = [](GameLevelManager& c, PauseScreen& s) {
        s.OnPausedSelected();
        c.PauseChange(s.IsPaused());
    };
    // The click handlers live as long as the controller, not as long as the screen. They hold the
    // screen through a Ref and test it on each call, because the screen may be destroyed first.
    engine::Ref<PauseScreen> screenRef = screen;
    // Toggling works both ways, so resume acts only while the screen is paused. Without the test,
    // a second tap that arrived after resuming would pause the level again.
    OnClick(*resume, &controller, [screenRef, toggle](GameLevelManager& c) {
        if (screenRef && screenRef->IsPaused()) toggle(c, *screenRef);
    });
    // The controller's pause is lifted before the screen acts on the restart, and it is lifted
    // even when the screen is gone. The menu control below keeps the same order.
    OnClick(*restart, &controller, [screenRef](GameLevelManager& c) {
        c.PauseChange(false);
        if (screenRef) screenRef->OnRealoadSelected();
    });
    OnClick(*menu, &controller, [screenRef](GameLevelManager& c) {
        c.PauseChange(false);
        if (screenRef) screenRef->OnMenuSelected();
    });
    engine::Ref<SoundOnControl> soundRef = soundControl;
    OnClick(*sound, &controller, [screenRef, soundRef](GameLevelManager& c) {
        // The screen changes the setting first; the switch and this button's own label and marks
        // are brought up to date after it. Refreshing earlier would show the state from before the
        // tap.
        if (screenRef) screenRef->OnSoundSelected();
        // The screen's switch shows what the pause window switched on.
        if (c.AudioButton) c.AudioButton->SetIsOn(GameManager::IsAudioEnabled());
        if (soundRef) soundRef->Refresh();
    });

    // Unlike resume, the pause button has no test for the current state: it pauses a running level
    // and resumes a paused one.
    OnClick(pauseButton, &controller, [screenRef, toggle](GameLevelManager& c) {
        if (screenRef) toggle(c, *screenRef);
    });

    // Losing focus (another window, the phone's home screen) pauses a level
    // under way as the pause control would; the player resumes it.
    engine::Ref<GameLevelManager> controllerRef = &controller;
    // This subscription belongs to the screen, while the event's source is the global Input. The
    // Ref to the controller is needed because the controller may go before the screen does.
    engine::Input::Get().FocusChanged.Subscribe(*screen, [screenRef, controllerRef, toggle](bool focused) {
        // Gaining focus changes nothing, so a level paused here stays paused on return.
        if (focused || !screenRef || !controllerRef) return;
        GameLevelManager& c = *controllerRef;
        // Both pause states must be off, because toggle would otherwise resume a level the player
        // had already paused. IsPlaying keeps the pause window from appearing when no level is
        // under way.
        if (c.IsPlaying() && !c.IsPaused() && !screenRef->IsPaused()) toggle(c, *screenRef);
    });
}

// One star slot of the end-of-level window.
engine::Animator* AddStar(Transform& parent, const std::string& name, Vector2 at, float size) {
    // The parts scale with the slot: a size of 170 gives a halo 187 across and 10.2 thick. Fill
    // lies exactly over Empty, so hiding or showing Fill alone switches the star between unearned
    // and earned.
    auto* slot = AddRect(parent, name, at, {size, size});
    auto* animator = slot->AddComponent<engine::Animator>();
    auto* halo =
        AddPanel(slot->transform(), "Halo", {0, 0}, {size * 1.1f, size * 1.1f}, kStarGold, engine::ImageShape::Ring);
    halo->GetComponent<engine::Image>()->thickness = size * 0.06f;
    AddText(slot->transform(), "Empty", kStar, {0, 0}, {size, size}, static_cast<int>(size), kStarEmpty);
    auto* fill = AddText(slot->transform(), "Fill", kStar, {0, 0}, {size, size}, static_cast<int>(size), kStarGold);
    auto* animation = slot->AddComponent<StarAnimation>();
    animation->fill = &fill->gameObject();
    animation->halo = halo->GetComponent<engine::Image>();
    return animator;
}

// The container holds the dim and the window side by side and starts hidden as a whole.
// EndWindowAnimation scales only its own object, so the dim must stay outside VictoryWindow; as a
// child it would shrink with the window and uncover the screen's edges.
void BuildEndWindow(Transform& ui, GameLevelManager& controller, GameObject& sfx) {
    auto* container = AddRect(ui, "EndWindow", {0, 0}, {720, 1280});
    auto* dim = AddDim(container->transform());
    auto* windowObject = AddRect(container->transform(), "VictoryWindow", {0, 20}, {600, 720});
    auto* plate = AddPanel(windowObject->transform(), "Plate", {0, 0}, {600, 720}, kPanel,
                           engine::ImageShape::RoundedRectangle, 40);
    // The animator sits on the same object as VictoryWindow and EndWindowAnimation; the latter
    // opens the window when it consumes VictoryWindow::kStartTrigger.
    windowObject->AddComponent<engine::Animator>();
    auto* window = windowObject->AddComponent<VictoryWindow>();
    // Four messages go with three star slots, because a result without stars needs a message too.
    window->StarsMessage = {"levelStars0", "levelStars1", "levelStars2", "levelStars3"};
    window->VictoryText = AddText(windowObject->transform(), "Message", "", {0, 284}, {560, 72}, 54, kInk, true);
    window->sfxManager = &sfx;
    // The slots run from left to right. The middle star is larger and higher: it covers x from -85
    // to 85, and the side stars begin at 107, which leaves a gap of 22.
    window->Stars = {AddStar(windowObject->transform(), "Star0", {-172, 118}, 130),
                     AddStar(windowObject->transform(), "Star1", {0, 150}, 170),
                     AddStar(windowObject->transform(), "Star2", {172, 118}, 130)};

    auto* next =
        AddWideButton(windowObject->transform(), "Next", {0, -40}, {440, 108}, kPrimary, "levelNext", LevelIcons::Play);
    auto* replay = AddWideButton(windowObject->transform(), "Replay", {0, -166}, {440, 96}, kSecondary, "levelReplay",
                                 LevelIcons::Replay);
    auto* back = AddWideButton(windowObject->transform(), "Back", {0, -278}, {440, 96}, kSecondary, "levelBack",
                               LevelIcons::Levels);
    // The window and its animation share this object. EndWindowAnimation takes an inactive Next
    // button to mean a loss, so hiding the button for some other reason would also rearrange the
    // window.
    window->NextButton = &next->gameObject();
    window->BackButton = back;
    OnClick(*next, &controller, [](GameLevelManager& c) { c.LoadNextLevel(); });
    OnClick(*replay, &controller, [](GameLevelManager& c) { c.RealoadLevel(); });
    OnClick(*back, &controller, [](GameLevelManager& c) { c.LoadLevel(CatalogueEntries::kLevelSelectID); });

    auto* animation = windowObject->AddComponent<EndWindowAnimation>();
    animation->dim = dim;
    animation->next = &next->gameObject();
    animation->replay = &replay->transform();
    animation->back = &back->transform();
    // On a loss, Replay moves up from -166 to -52, close to the place Next leaves empty, and Back
    // from -278 to -164. Their spacing stays 112.
    animation->replayLossAt = {0, -52, 0};
    animation->backLossAt = {0, -164, 0};
    animation->plate = plate->rectTransform();
    // The plate loses 100 of its height from the bottom only. Its top stays at 360, since 50 + 310
    // equals the former 0 + 360, while its lower edge rises from -360 to -260.
    animation->lossPlateSize = {600, 620};
    animation->lossPlateAt = {0, 50, 0};
    animation->replayPlate = replay->GetComponent<engine::Image>();
    // With Next gone, Replay takes over its primary colour and becomes the main choice.
    animation->lossReplayColor = kPrimary;
    animation->title = window->VictoryText;
    controller.VictoryWindow = window;
    // Hidden only after the whole window is built and wired. The dim goes with it, so it takes no
    // touches during play.
    container->SetActive(false);
}

// Hands the controller an empty message text and the hidden panel. The single way out is back to
// the level selection, the same target as Back in the end window.
void BuildErrorPanel(Transform& ui, GameLevelManager& controller) {
    auto* panel = AddRect(ui, "ErrorPanel", {0, 0}, {720, 1280});
    AddDim(panel->transform());
    auto* card =
        AddPanel(panel->transform(), "Card", {0, 0}, {600, 460}, kPanel, engine::ImageShape::RoundedRectangle, 36);
    auto* mark = AddPanel(card->transform(), "Mark", {0, 138}, {96, 96}, kWarn, engine::ImageShape::Circle);
    AddText(mark->transform(), "Label", "!", {0, 2}, {96, 96}, 64, kInk, true);
    controller.ErrorText = AddText(card->transform(), "Message", "", {0, 10}, {540, 110}, 32, kInk);
    auto* back =
        AddWideButton(card->transform(), "Back", {0, -140}, {440, 96}, kPrimary, "levelErrorBack", LevelIcons::Levels);
    OnClick(*back, &controller, [](GameLevelManager& c) { c.LoadLevel(CatalogueEntries::kLevelSelectID); });
    controller.ErrorPanel = panel;
    panel->SetActive(false);
}

// The hint control under the audio switch, and what a hint shows on the
// board: a glow round the piece, a fingertip and its ripple, drawn above the
// pieces and below the screen's windows.
engine::Button* AddHintButton(Transform& ui) {
    // The button is made apart from BuildHint because the two have different needs: the button
    // goes in before the windows, whose dims then lie over it, while BuildHint must wait for the
    // PauseScreen.
    auto* button = AddButton(ui, "HintButton", {284, 448}, {100, 100}, kControl, 28);
    AddPanel(button->transform(), "Bulb", {0, 9}, {44, 44}, kAccent, engine::ImageShape::Circle);
    AddPanel(button->transform(), "Base", {0, -25}, {22, 14}, kInk, engine::ImageShape::RoundedRectangle, 4);
    return button;
}

void BuildHint(Transform& ui, GameLevelManager& controller, GameObject& board, engine::Button& button) {
    auto* hints = GameObject::Create("HintController")->AddComponent<HintController>();
    hints->level = &controller;
    hints->grid = board.GetComponent<Grid>();
    // The PauseScreen is looked up under the UI instead of being passed in, so BuildPauseWindow
    // must have run first; otherwise there is none to find.
    hints->pauseScreen = ui.gameObject().GetComponentInChildren<PauseScreen>(true);
    OnClick(button, hints, [](HintController& h) { h.RequestHint(); });

    auto* canvasObject = GameObject::CreateUI("HintCanvas");
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::RenderMode::World;
    // Order 1 lies between the backdrop's -10 and the overlay canvas's 10.
    canvas->sortingOrder = 1;
    // The canvas is four cell pitches on a side. It is drawn in world space, so the sizes below
    // are world units and not the logical pixels of the overlay.
    const float side = 4 * BoardGeometry::kCellPitch;
    canvasObject->rectTransform()->SetSizeDelta({side, side});
    auto* marker = canvasObject->AddComponent<HintMarker>();
    const float pitch = BoardGeometry::kCellPitch;
    // The glow is 0.3 larger than a cell, so it reaches 0.15 past the piece's cell on each side.
    auto* glow = AddPanel(canvasObject->transform(), "HintGlow", {0, 0}, {pitch + 0.3f, pitch + 0.3f}, kAccent,
                          engine::ImageShape::Ring)
                     ->GetComponent<engine::Image>();
    glow->thickness = 0.38f;
    auto* ripple = AddPanel(canvasObject->transform(), "HintRipple", {0, 0}, {pitch * 0.8f, pitch * 0.8f}, kInk,
                            engine::ImageShape::Ring)
                       ->GetComponent<engine::Image>();
    ripple->thickness = 0.22f;
    auto* finger =
        AddPanel(canvasObject->transform(), "HintFinger", {0, 0}, {1.5f, 1.5f}, kInk, engine::ImageShape::Circle)
            ->GetComponent<engine::Image>();
    for (engine::Image* image : {glow, ripple, finger}) {
        // The marks lie over the pieces and would otherwise catch the touches meant for them. They
        // stay hidden until there is a hint to show.
        image->raycastTarget = false;
        image->gameObject().SetActive(false);
    }
    marker->glow = glow;
    marker->ripple = ripple;
    marker->finger = finger;
    hints->marker = marker;
}

// The order of the steps follows from what each one needs. BuildHud supplies the pause button that
// BuildPauseWindow wires, BuildHint searches for the finished PauseScreen, and the celebration is
// attached last because it reaches through the VictoryWindow that BuildEndWindow stores in the
// controller.
void BuildLevel(engine::Scene&) {
    EnsureLocalization();
    auto* camera = AddMainCamera();
    // The manager of the first scene of a run stays; a second one would play its own music.
    if (!GameManager::Instance()) AddGameManager(music::WorldTrack(1));
    auto* sfx = AddSfxManager();

    // Behind the board: a world canvas over the camera's whole view.
    auto* backdrop = GameObject::CreateUI("BackgroundCanvas");
    auto* backdropCanvas = backdrop->AddComponent<engine::Canvas>();
    backdropCanvas->renderMode = engine::RenderMode::World;
    backdropCanvas->sortingOrder = -10;
    // An orthographic size is half the height of the view, hence the factor 2. The width follows
    // from the logical aspect ratio, so the backdrop fills the view exactly.
    const float viewHeight = 2 * engine::Camera::kDefaultOrthographicSize;
    const Vector2 view{viewHeight * engine::Camera::kLogicalWidth / engine::Camera::kLogicalHeight, viewHeight};
    backdrop->rectTransform()->SetSizeDelta(view);
    auto* background =
        AddPanel(backdrop->transform(), "Background", {0, 0}, view, kBackdrop, engine::ImageShape::Rectangle)
            ->GetComponent<engine::Image>();

    auto* board = engine::Instantiate(engine::Resources::LoadTemplate(BoardTemplates::kBoard));

    auto* ui = AddOverlayCanvas("UICanvas", 10);
    auto* controller = GameObject::Create("GameLevelManager")->AddComponent<GameLevelManager>();
    // This is the template and not an instance of it. The celebration below is given the same one
    // as its spark.
    controller->LinkParticle = engine::Resources::LoadTemplate(BoardTemplates::kLinkEffect);
    controller->GameGrid = board->GetComponent<Grid>();
    controller->Background = background;
    controller->UICanvas = ui->rectTransform();
    controller->sfxManager = &sfx->gameObject();
    controller->Camera2D = camera;

    engine::Button* pause = BuildHud(ui->transform(), *controller);
    engine::Button* hint = AddHintButton(ui->transform());
    BuildErrorPanel(ui->transform(), *controller);
    BuildPauseWindow(ui->transform(), *controller, *pause);
    BuildEndWindow(ui->transform(), *controller, sfx->gameObject());
    BuildHint(ui->transform(), *controller, *board, *hint);

    // A won board has its moment; the window and its stars come after it.
    auto* celebration = board->AddComponent<BoardCelebration>();
    celebration->grid = controller->GameGrid;
    celebration->spark = controller->LinkParticle;
    controller->VictoryWindow->GetComponent<EndWindowAnimation>()->celebration = celebration;
    // Each entry is the animator that AddStar returned, and the StarAnimation sits on the same
    // slot. Delaying by the celebration's own length keeps the two in step if that length changes.
    for (auto& star : controller->VictoryWindow->Stars)
        star->GetComponent<StarAnimation>()->delay = BoardCelebration::kSeconds;
}

}  // namespace

// BuildLevel is private to this source file, so other code reaches the scene by the registered
// name.
void RegisterLevelScene() { engine::SceneManager::Register(LevelScene::kName, BuildLevel); }
