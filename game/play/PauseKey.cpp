/*
 * Turns the pause key into a click on the pause button, so key and button share the same bound
 * actions.
 */
#include "game/play/PauseKey.h"

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "game/play/GameLevelManager.h"

void PauseKey::OnUpdate() {
    if (!engine::Input::GetKeyDown(engine::Key::Pause)) return;
    GameLevelManager* controller = level.Get();
    engine::Button* button = pauseButton.Get();
    if (!controller || !button || !controller->IsPlaying()) return;
    button->onClick.Invoke();
}
