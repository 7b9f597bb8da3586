/*
 * Links the world buttons to the level map. OnCreate looks up the level button an open world
 * glides to; OnButtonClick then swaps the raised button, opens the popup and starts the glide, and
 * StartButtonClick reaches the same path by index. The glide moves the map too, so _waitTweening
 * makes OnValueChange ignore movement until a while after arrival; later movement closes the
 * popup. ShowWorld places the map directly, with no glide.
 */
#include "game/select/TimeLineUI.h"

#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/app/GameManager.h"
#include "game/levelmanager/Group.h"
#include "game/levelmanager/Level.h"
#include "game/levelmanager/LevelConfig.h"
#include "game/levelmanager/LevelConfigData.h"
#include "game/levelmanager/LevelConfigExtension.h"
#include "game/levelmanager/LevelManager.h"
#include "game/levelmanager/LevelProgress.h"
#include "game/levelmanager/ui/BaseLayout.h"
#include "game/levelmanager/ui/LevelButton.h"
#include "game/levelmanager/ui/ScrollRectExtender.h"

using namespace Tarn::LevelManager;

namespace {
// Null when the layout has no button for the level; the world then has no place to glide to.
engine::RectTransform* RectOfButton(UI::Components::LevelButton* button) {
    return button ? button->gameObject().rectTransform() : nullptr;
}
}  // namespace

void TimeLineUI::OnCreate() {
    Scroll->onValueChanged.Subscribe(*this, [this](engine::Vector2 p) { OnValueChange(p); });
    localization_ = engine::Localization::Instance();
    _audioSource = GetComponent<engine::AudioSource>();

    LevelConfig& config = LevelManager::Config();
    for (size_t k = 0; k < WorldsPropertie.size(); ++k) {
        WorldProperties& world = WorldsPropertie[k];
        // A catalogue without this world, or with no level in it, leaves its button shut.
        const auto& groups = config.Groups();
        // Timeline index 0 reads group 1, so a single group is not enough for it. The size test
        // comes first, which keeps groups[k + 1] from being read past the end.
        LevelPtr first =
            k + 1 < groups.size() && !groups[k + 1]->Levels().empty() ? groups[k + 1]->Levels().front() : nullptr;
        GroupPtr holder = first ? LevelConfigExtension::FindGroup(config, first) : nullptr;
        if (!holder) engine::Log::Warning("TimeLineUI: the catalogue has no level in world " + std::to_string(k + 1));
        if (!holder || holder->Lock()) {
            auto& obj = world.SquareButton->gameObject();
            obj.GetComponent<engine::Button>()->SetInteractable(false);
            if (obj.Children().size() > 1) obj.Children()[1]->SetActive(false);
        } else if (holder->IsComplete()) {
            // A complete world is shown from its first level.
            world.DesiredPosition = RectOfButton(LevelLayout->FindButtonOfLevel(first));
        } else if (auto unlocked = LevelManager::LevelProgress().ConfigData().LastUnlockLevel) {
            // An open world that is not complete goes to the last unlocked level in the progress
            // data, not to its own first one. Without such a level DesiredPosition is left as it
            // was.
            world.DesiredPosition = RectOfButton(LevelLayout->FindButtonOfLevel(unlocked));
        }
    }
}

void TimeLineUI::OnButtonClick(engine::Button* button) {
    if (!button) return;
    WorldProperties* world = nullptr;
    size_t index = 0;
    for (size_t k = 0; k < WorldsPropertie.size() && !world; ++k) {
        auto* square = WorldsPropertie[k].SquareButton.Get();
        // Compared by game object, since SquareButton is the animator and the argument the button
        // of one shared object.
        if (square && &square->gameObject() == &button->gameObject()) {
            world = &WorldsPropertie[k];
            index = k;
        }
    }
    if (!world) return;

    // Choosing the same world twice sends "Out" and then "In" to the one animator.
    if (auto* last = _lastButton.Get()) last->SetTrigger("Out");
    world->SquareButton->SetTrigger("In");
    _lastButton = world->SquareButton;

    PopUpText->text = localization_->GetText(world->LocalizationsText);
    engine::Vector3 anchor = PopUpAnchor->Position();
    PopUpAnchor->SetPosition({button->transform().Position().x, anchor.y, anchor.z});
    PopUp->SetActive(true);

    if (auto* target = world->DesiredPosition.Get()) {
        // Set before the scroll starts, so that movement reported by the glide does not close the
        // popup just opened.
        _waitTweening = true;
        // The handler removes itself by an id that exists only once Subscribe has returned. The
        // shared holder lets the lambda be made first, holding 0, and read the real id when it
        // runs.
        auto id = std::make_shared<engine::Subscription>(0);
        *id = ScrollExtender->TweeningFinish.Subscribe(*this, [this, id] { OnTweeningFinish(*id); });
        engine::Vector3 p = target->Position();
        // Aiming 120 below the level button leaves the button that far above the point brought to
        // rest: a button at y 500 gives a target of 380.
        ScrollExtender->Scroll(ScrollExtender->ToContentPosition({p.x, p.y - kRestAboveMiddle}));
    } else {
        // A world without a level button to go to: the map stays where it is.
        engine::Log::Warning("TimeLineUI: world " + std::to_string(index + 1) + " (" + world->LocalizationsText +
                             ") has no level button to glide to; the map stays where it is");
    }

    if (GameManager::IsAudioEnabled() && ClickAudio) _audioSource->PlayOneShot(ClickAudio);
}

void TimeLineUI::StartButtonClick(int buttonIndex) {
    // The screen passes a world number minus 1, so world 0 arrives as -1 and does nothing, as does
    // a world beyond the end of the timeline.
    if (buttonIndex < 0 || buttonIndex >= static_cast<int>(WorldsPropertie.size())) return;
    auto& square = WorldsPropertie[static_cast<size_t>(buttonIndex)].SquareButton;
    OnButtonClick(square->gameObject().GetComponent<engine::Button>());
}

void TimeLineUI::ShowWorld(int buttonIndex) {
    if (buttonIndex < 0 || buttonIndex >= static_cast<int>(WorldsPropertie.size())) return;
    auto* target = WorldsPropertie[static_cast<size_t>(buttonIndex)].DesiredPosition.Get();
    if (!target) return;
    engine::Vector3 p = target->Position();
    // The same point OnButtonClick scrolls to, so choosing this world next ends where the map
    // already stands.
    engine::Vector2 at = ScrollExtender->ToContentPosition({p.x, p.y - kRestAboveMiddle});
    Scroll->content->SetLocalPosition({at.x, at.y, 0});
}

void TimeLineUI::OnTweeningFinish(engine::Subscription self) {
    // Each glide adds its own subscription, so it is removed here; otherwise handlers would pile
    // up and later glides would run the old ones too.
    ScrollExtender->TweeningFinish.Unsubscribe(self);
    StartRoutine([](TimeLineUI* t) -> engine::Routine {
        // Movement still reported just after arrival falls inside this wait and leaves the popup
        // open.
        co_await engine::WaitForSeconds{kSettleSeconds};
        t->_waitTweening = false;
    }(this));
}

void TimeLineUI::OnValueChange(engine::Vector2) {
    if (_waitTweening) return;
    if (auto* last = _lastButton.Get()) last->SetTrigger("Out");
    PopUp->SetActive(false);
}
