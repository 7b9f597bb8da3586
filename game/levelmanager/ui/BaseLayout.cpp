/*
 * Makes one button per selected catalogue level and moves the view to one of them. Build and
 * RestoreButton fill the same list through BuildLevelButton, which copies the template, binds the
 * level and attaches a number object from the renderer. At screen start OnStart swaps Config for
 * the live catalogue, re-binds the listed buttons by level ID, and only then lets StartLayoutLook
 * choose a target. The look methods find a button in the list and hand it to LookAtLevel, which
 * the derived layout supplies.
 */
#include "game/levelmanager/ui/BaseLayout.h"

#include <stdexcept>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "game/levelmanager/Group.h"
#include "game/levelmanager/Level.h"
#include "game/levelmanager/LevelConfig.h"
#include "game/levelmanager/LevelConfigData.h"
#include "game/levelmanager/LevelConfigExtension.h"
#include "game/levelmanager/LevelManager.h"
#include "game/levelmanager/LevelManagerException.h"
#include "game/levelmanager/LevelProgress.h"
#include "game/levelmanager/ui/ILevelIndexRenderer.h"
#include "game/levelmanager/ui/LevelButton.h"
#include "game/levelmanager/ui/LevelIndexRendererRegistry.h"

namespace Tarn::LevelManager::UI::Layout {

using Components::LevelButton;

void BaseLayout::SetLevelRenderAssemblyName(std::string name) {
    _levelRenderAssemblyName = std::move(name);
    // The kept renderer belongs to the old name; dropping it makes the next LevelIndexRender call
    // create one for the new name.
    _levelIndexRenderInstance.reset();
}

Renderer::ILevelIndexRenderer& BaseLayout::LevelIndexRender() {
    if (!_levelIndexRenderInstance) {
        _levelIndexRenderInstance = Renderer::LevelIndexRendererRegistry::Create(_levelRenderAssemblyName);
        // A failed creation leaves the pointer empty, so a later call tries again, for instance
        // once the class has been registered.
        if (!_levelIndexRenderInstance)
            throw LevelManagerException("No level index renderer is known by the name '" + _levelRenderAssemblyName +
                                        "'.");
    }
    return *_levelIndexRenderInstance;
}

void BaseLayout::OnEnable() {
    // Only a missing list is created, so buttons added by RestoreButton before this point stay.
    // From here on CheckedButtons finds a list, though it may be empty.
    if (!_buttons) _buttons.emplace();
    _audioSource = GetComponent<engine::AudioSource>();
}

// Config ends up as a shared_ptr without an owner: it points at the level manager's catalogue but
// neither deletes it nor keeps it alive. The ID check comes first, so a mismatch throws before
// Config or a button has changed.
void BaseLayout::OnStart() {
    _audioSource = GetComponent<engine::AudioSource>();
    LevelConfig& live = LevelManager::Config();
    if (!Config || Config->ID != live.ID) throw LevelManagerException(kConfigMismatch);
    // The level manager keeps its catalogue for the whole run.
    Config = std::shared_ptr<LevelConfig>(std::shared_ptr<LevelConfig>{}, &live);
    for (auto& ref : CheckedButtons()) {
        LevelButton* button = ref.Get();
        if (!button || !button->Level()) continue;
        // The button's old level serves only as the source of the ID. Should the lookup give null,
        // SetLevel returns at once and the button keeps its stored level.
        button->SetLevel(LevelConfigExtension::FindLevelByID(live, button->Level()->ID()), _audioSource.Get());
    }
    StartLayoutLook();
}

void BaseLayout::StartLayoutLook() {
    switch (LookType) {
        case LookLevelType::FIRST: LookAtFirstLevel(); break;
        case LookLevelType::lAST_COMPLETE: LookAtLastCompleted(); break;
        case LookLevelType::LAST_UNLOCK: LookAtLastUnlock(); break;
        case LookLevelType::LAST_PLAYED: LookAtLastPlayed(); break;
        case LookLevelType::LAST: LookAtLastLevel(); break;
        // A stored number outside the enum leaves the view where it is.
        default: break;
    }
}

const std::vector<BaseLayout::ButtonRef>& BaseLayout::CheckedButtons() const {
    if (!_buttons) throw LevelManagerException(kNoLevels);
    return *_buttons;
}

void BaseLayout::LookAtFirstLevel() {
    const auto& buttons = CheckedButtons();
    if (buttons.empty()) throw std::out_of_range("the layout's button list is empty");
    LookAtLevel(buttons.front().Get());
}

void BaseLayout::LookAtLastLevel() {
    const auto& buttons = CheckedButtons();
    if (buttons.empty()) throw std::out_of_range("the layout's button list is empty");
    LookAtLevel(buttons.back().Get());
}

// The checks run in a fixed order, each with its own message: no button list, nothing recorded,
// then no button for the recorded level. The result is therefore never null.
LevelButton* BaseLayout::ButtonOfRecorded(const LevelPtr& recorded, const char* noneRecorded,
                                          const char* notFound) const {
    CheckedButtons();
    if (!recorded) throw LevelManagerException(noneRecorded);
    LevelButton* button = FindButtonOfLevel(recorded);
    if (!button) throw LevelManagerException(notFound);
    return button;
}

void BaseLayout::LookAtLastPlayed() {
    auto recorded = LevelManager::LevelProgress().ConfigData().LastPlayedLevel;
    LookAtLevel(ButtonOfRecorded(recorded, kNoLevelPlayed, kLastPlayedNotFound));
}

void BaseLayout::LookAtLastCompleted() {
    auto recorded = LevelManager::LevelProgress().ConfigData().LastCompleteLevel;
    LookAtLevel(ButtonOfRecorded(recorded, kNoLevelCompleted, kLastCompletedNotFound));
}

void BaseLayout::LookAtLastUnlock() {
    LevelButton* button = nullptr;
    // CheckedButtons throws the same exception type, so a missing list also ends as a warning
    // here. LookAtLevel stays outside the try, which lets its own errors reach the caller.
    try {
        auto recorded = LevelManager::LevelProgress().ConfigData().LastUnlockLevel;
        button = ButtonOfRecorded(recorded, kNoLevelUnlocked, kLastUnlockedNotFound);
    } catch (const LevelManagerException& e) {
        // Only a warning: the view stays where it is.
        engine::Log::Warning(e.what());
        return;
    }
    LookAtLevel(button);
}

LevelButton* BaseLayout::FindButtonOfLevel(const LevelPtr& level) const {
    if (!level || !_buttons) return nullptr;
    for (auto& ref : *_buttons) {
        LevelButton* button = ref.Get();
        // Levels are compared by ID, not by pointer, since a button and the progress record may
        // hold different objects for the same level.
        if (button && button->Level() && button->Level()->ID() == level->ID()) return button;
    }
    return nullptr;
}

void BaseLayout::Build() {
    // The settings are checked before the old buttons are destroyed, so a layout with a missing
    // setting keeps what it had.
    if (Groups == 0) throw LevelManagerException(kNoGroups);
    if (!ButtonTemplate) throw LevelManagerException(kNoTemplate);
    if (!Config) throw engine::MissingReference("the layout has no catalogue to build from");
    if (_buttons)
        for (auto& ref : *_buttons)
            if (LevelButton* old = ref.Get()) engine::DestroyImmediate(&old->gameObject());
    _buttons.emplace();

    const auto groupMask = static_cast<std::uint32_t>(Groups);
    const auto typeMask = static_cast<std::uint32_t>(LevelType);
    int n = 0;
    const auto& groups = Config->Groups();
    for (size_t j = 0; j < groups.size(); ++j) {
        // Groups = 5 has bits 0 and 2 set and takes the groups at positions 0 and 2; because of
        // the modulo it also takes 32 and 34. The unsigned mask makes -1 select every group.
        if (!(groupMask & (1u << (j % 32)))) continue;
        const auto& levels = groups[j]->Levels();
        for (size_t k = 0; k < levels.size(); ++k) {
            auto type = static_cast<std::uint32_t>(levels[k]->Type());
            // A shift by 32 or more is undefined, so such types are skipped first; a negative type
            // becomes a huge unsigned number and is skipped too. With LevelType = 2, type 1 passes
            // because 1 << 1 is 2.
            if (type >= 32 || !(typeMask & (1u << type))) continue;
            LevelButton* button = BuildLevelButton(levels[k], *ButtonTemplate, n);
            _buttons->push_back(button);
            auto& obj = button->gameObject();
            // The name carries catalogue positions, while n counts only the buttons built. If
            // group 0 is not selected, the first level of group 1 gets the suffix "_1-0" but index
            // 0.
            obj.SetName(obj.Name() + "_" + std::to_string(j) + "-" + std::to_string(k));
            ++n;
        }
    }
}

LevelButton* BaseLayout::RestoreButton(const LevelPtr& level, int index) {
    if (!ButtonTemplate) throw LevelManagerException(kNoTemplate);
    // Stored buttons may be restored before OnEnable has created the list.
    if (!_buttons) _buttons.emplace();
    LevelButton* button = BuildLevelButton(level, *ButtonTemplate, index);
    _buttons->push_back(button);
    return button;
}

LevelButton* BaseLayout::BuildLevelButton(const LevelPtr& level, const engine::Template& buttonTemplate, int index) {
    engine::GameObject* copy = engine::Instantiate(buttonTemplate);
    auto* button = copy->GetComponent<LevelButton>();
    if (!button) {
        engine::DestroyImmediate(copy);  // no stray copy left in the scene
        throw LevelManagerException(kNoLevelButton);
    }
    // The level is bound before the number is attached. SetLevelNumber throws when the template's
    // button has no number position, and the button then never reaches the list.
    button->SetLevel(level, _audioSource.Get());
    button->SetLevelNumber(LevelIndexRender().BuildRenderObject(level, index));
    return button;
}

}  // namespace Tarn::LevelManager::UI::Layout
