#pragma once
// A level layout: one button per selected catalogue level, in build order.
//
// Building the buttons (Build) is an authoring step; the screen stores the
// buttons with their levels. When the screen runs, the layout re-binds the
// stored buttons to the live catalogue before its first frame (so lock,
// completion and stars follow the saved progress) and brings the button
// chosen by LookType into view.
//
// The object also carries a RectTransform and an AudioSource (the click
// sounds of the buttons).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/levelmanager/Handles.h"
#include "game/levelmanager/ui/ILevelIndexRenderer.h"
#include "game/levelmanager/ui/LookLevelType.h"

namespace engine {
class AudioSource;
class Template;
}  // namespace engine

namespace Tarn::LevelManager::UI {
namespace Components {
class LevelButton;
}
}  // namespace Tarn::LevelManager::UI

namespace Tarn::LevelManager::UI::Layout {

class BaseLayout : public engine::Component {
public:
    using ButtonRef = engine::Ref<Components::LevelButton>;

    // The catalogue the buttons were built from; replaced at screen start by
    // the level manager's catalogue when the IDs agree.
    std::shared_ptr<LevelConfig> Config;
    // Bit (j mod 32) selects the catalogue's group at position j.
    std::int32_t Groups = 0;
    // Bit t selects levels of type t (2: ordinary levels only, 7: all).
    std::int32_t LevelType = 0;
    // Copied for every button; must carry a LevelButton.
    const engine::Template* ButtonTemplate = nullptr;
    LookLevelType LookType = LookLevelType::FIRST;

    // The class name of the number renderer (a stored setting).
    const std::string& LevelRenderAssemblyName() const { return _levelRenderAssemblyName; }
    void SetLevelRenderAssemblyName(std::string name);
    // The renderer, made on first use and then kept.
    Renderer::ILevelIndexRenderer& LevelIndexRender();

    // The buttons in build order; none before the layout is first enabled
    // unless stored.
    const std::optional<std::vector<ButtonRef>>& Buttons() const { return _buttons; }
    // A button stored with the screen: made as Build makes it (a copy of
    // ButtonTemplate showing level, with the number of list position index)
    // and appended to the list. The caller places it.
    Components::LevelButton* RestoreButton(const LevelPtr& level, int index);

    virtual void LookAtLevel(Components::LevelButton* button) = 0;
    virtual void LookAtFirstLevel();
    virtual void LookAtLastLevel();
    virtual void LookAtLastPlayed();
    virtual void LookAtLastCompleted();
    virtual void LookAtLastUnlock();
    // The first button whose level has level's ID, or null.
    virtual Components::LevelButton* FindButtonOfLevel(const LevelPtr& level) const;
    // Authoring: destroys the buttons and builds one per selected level.
    virtual void Build();
    void StartLayoutLook();

    static constexpr const char* kNoLevels = "The layout has no levels.";
    static constexpr const char* kNoLevelPlayed = "There is no level played yet.";
    static constexpr const char* kLastPlayedNotFound = "It was not possible to find the last played level.";
    static constexpr const char* kNoLevelCompleted = "There is no level completed yet.";
    static constexpr const char* kLastCompletedNotFound = "It was not possible to find the last completed level.";
    static constexpr const char* kNoLevelUnlocked = "There is no level unlocked yet.";
    static constexpr const char* kLastUnlockedNotFound = "It was not possible to find the last unlocked level.";
    static constexpr const char* kConfigMismatch =
        "This layout configuration do not correpond to the active configuration.";
    static constexpr const char* kNoGroups = "There is no groups to this layout.";
    static constexpr const char* kNoTemplate = "Select one prefab to the buttons.";
    static constexpr const char* kNoLevelButton =
        "The Level Button can't be created because the prefab not contains a 'LevelButton' component.";

protected:
    void OnEnable() override;
    void OnStart() override;
    virtual Components::LevelButton* BuildLevelButton(const LevelPtr& level, const engine::Template& buttonTemplate,
                                                      int index);

    engine::Ref<engine::AudioSource> _audioSource;

private:
    const std::vector<ButtonRef>& CheckedButtons() const;
    // The button of a recorded level; the messages say what is missing.
    Components::LevelButton* ButtonOfRecorded(const LevelPtr& recorded, const char* noneRecorded,
                                              const char* notFound) const;

    std::string _levelRenderAssemblyName;
    std::unique_ptr<Renderer::ILevelIndexRenderer> _levelIndexRenderInstance;
    std::optional<std::vector<ButtonRef>> _buttons;
};

}  // namespace Tarn::LevelManager::UI::Layout
