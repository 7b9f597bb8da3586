#pragma once
// One line of the Achievements screen: a medal, the name, the description,
// and either the unlocked mark or a progress bar with its percentage.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class AchievementRow : public engine::Component {
public:
    engine::Ref<engine::Image> Card;
    engine::Ref<engine::Image> Medal;
    engine::Ref<engine::Text> MedalMark;
    engine::Ref<engine::Text> Title;
    engine::Ref<engine::Text> Description;
    engine::Ref<engine::Text> Status;
    engine::Ref<engine::GameObject> Bar;
    engine::Ref<engine::RectTransform> BarFill;
    // The fill's width at 100 %.
    float BarWidth = 0;

    // progress on a scale of 0 to 100; unlockedText shows when unlocked.
    void Show(const std::string& name, const std::string& description, float progress, bool unlocked,
              const std::string& unlockedText);

    bool IsUnlocked() const { return unlocked_; }
    float ShownProgress() const { return progress_; }

private:
    bool unlocked_ = false;
    float progress_ = 0;
};
