#include "game/play/VictoryWindow.h"

#include <array>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/board/BoardSound.h"
#include "game/levelmanager/Level.h"
#include "game/levelmanager/LevelConfigExtension.h"
#include "game/levelmanager/LevelManager.h"
#include "game/play/GameLevelManager.h"

using namespace Tarn::LevelManager;

namespace {
std::string Localized(const std::string& key) {
    engine::Localization* table = engine::Localization::Instance();
    if (!table) throw engine::MissingReference("no localisation table in the loaded scenes");
    return table->GetText(key);
}
}  // namespace

void VictoryWindow::OnCreate() { _animator = GetComponent<engine::Animator>(); }

void VictoryWindow::Show(int quantity) {
    if (auto* container = gameObject().Parent()) container->SetActive(true);
    // The window's own set-up runs when its container first becomes active.
    if (!_animator) _animator = GetComponent<engine::Animator>();
    _animator->SetTrigger(kStartTrigger);
    StartRoutine(PlayStars(quantity));

    if (quantity != 0) {
        // A level off the road of worlds (the bonus) finishes no world: its
        // back control stays.
        const GameLevelManager::WayOn way = GameLevelManager::WayOnFromCurrent();
        const bool lastOfGroup = way == GameLevelManager::WayOn::NextWorld || way == GameLevelManager::WayOn::GameEnd;
        if (lastOfGroup) {
            // The tint follows the transition, so it is switched first.
            BackButton->transition = engine::Transition::ColorTint;
            BackButton->SetInteractable(false);
            // Its label and icon fade with the plate, so the control reads as off.
            const engine::Color off = BackButton->colors.disabledColor;
            BackButton->gameObject().VisitTree([off](engine::GameObject& part) {
                for (auto* graphic : part.GetComponents<engine::Graphic>()) graphic->tint = off;
            });
        }
    } else {
        NextButton->SetActive(false);
    }

    VictoryText->text = Localized(StarsMessage.at(static_cast<size_t>(quantity)));
    constexpr std::array wins{SoundEffect::OneStar, SoundEffect::TwoStars, SoundEffect::ThreeStars};
    if (quantity > 0) BoardSound::Of(sfxManager).Play(wins.at(static_cast<size_t>(quantity - 1)));
}

engine::Routine VictoryWindow::PlayStars(int quantity) {
    for (int star = 0; star < quantity; ++star) {
        co_await engine::WaitForSeconds{kStarInterval};
        Stars.at(static_cast<size_t>(star))->SetTrigger(kStartTrigger);
    }
}
