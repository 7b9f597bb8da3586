/*
 * Turns one achievement's state into the texts, colours and bar of its row. Show sets each of
 * these parts anew, so it can be called again on the same row. The bounded progress drives both
 * bar and percentage, but unlocked outranks it: an unlocked row hides the bar whatever the
 * progress.
 */
#include "game/services/AchievementRow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "game/scenes/SceneKit.h"

namespace {
constexpr engine::Color kCard = engine::Color::Hex(0x1F2C3A);
constexpr engine::Color kCardUnlocked = engine::Color::Hex(0x283A4C);
}  // namespace

void AchievementRow::Show(const std::string& name, const std::string& description, float progress, bool unlocked,
                          const std::string& unlockedText) {
    unlocked_ = unlocked;
    // NaN passes through clamp unchanged, so values that are not finite become 0 first. 130 is cut
    // to 100, while infinity gives 0.
    progress_ = std::clamp(std::isfinite(progress) ? progress : 0.f, 0.f, 100.f);
    Title->text = name;
    Description->text = description;
    Medal->color = unlocked ? SceneKit::kAccent : SceneKit::kMuted.WithAlpha(0.35f);
    MedalMark->text = unlocked ? "\u2605" : "?";
    MedalMark->color = unlocked ? SceneKit::kBackdrop : SceneKit::kMuted;
    Card->color = unlocked ? kCardUnlocked : kCard;
    Title->color = unlocked ? SceneKit::kInk : SceneKit::kInk.WithAlpha(0.75f);
    // A locked achievement nothing was reported for shows no empty bar and no "0%":
    // most are reported only once won, and a 0% after many levels reads as broken.
    const bool showsProgress = !unlocked && progress_ > 0.f;
    Bar->SetActive(showsProgress);
    // With a BarWidth of 300, a progress of 45 makes the fill 135 wide; its height is kept.
    BarFill->SetSizeDelta({BarWidth * progress_ / 100.f, BarFill->SizeDelta().y});
    // Rounded down, so 99.9 reads "99%" and not a full 100%.
    Status->text = unlocked        ? unlockedText
                   : showsProgress ? std::to_string(static_cast<int>(std::floor(progress_))) + "%"
                                   : std::string();
    Status->color = unlocked ? SceneKit::kGood : SceneKit::kMuted;
}
