#pragma once
// The local game service's achievements screen: every achievement of the
// service's list, with its name and description in the current language,
// an unlocked mark or the progress made. The back button or the back key
// returns to the screen that opened it (the game quits when it was the
// first screen).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/input/BackKeyPress.h"
#include "engine/text/Localization.h"
#include "engine/ui/Text.h"

class AchievementRow;

class AchievementsScreen : public engine::Component {
public:
    static constexpr const char* kSceneName = "Achievements";
    static constexpr const char* kRowTemplate = "Services/AchievementRow";
    // Localisation keys.
    static constexpr const char* kTitleKey = "achievementsTitle";
    static constexpr const char* kSummaryKey = "achievementsSummary";  // "{0}" unlocked of "{1}"
    static constexpr const char* kUnlockedKey = "achievementUnlocked";
    static constexpr const char* kBackKey = "achievementsBack";
    static constexpr const char* kEmptyKey = "achievementsEmpty";
    // The pitch of the rows in the list.
    static constexpr float kRowPitch = 148;
    // Space above the first row and below the last.
    static constexpr float kListMargin = 12;

    // Shows the screen in place of the active scene, remembering it for the way back.
    static void Open();
    // Forgets the scene the screen would go back to.
    static void ResetForTests();

    engine::Ref<engine::RectTransform> List;
    engine::Ref<engine::Text> Title;
    engine::Ref<engine::Text> Summary;
    engine::Ref<engine::Text> BackLabel;

    // Back to the screen that opened this one (once: a second call does nothing).
    void Back();
    // Fills the list again from the service's list and the stored progress.
    void Refresh();

    const std::vector<engine::Ref<AchievementRow>>& Rows() const { return rows_; }

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    std::string Text(const std::string& key) const;
    std::string Language() const;

    std::vector<engine::Ref<AchievementRow>> rows_;
    engine::Ref<engine::Localization> localization_;
    engine::BackKeyPress backPressed_;
    bool leaving_ = false;
    engine::Subscription languageSubscription_ = 0;
};
