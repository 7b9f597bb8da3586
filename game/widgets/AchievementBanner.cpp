/*
 * Unlocked ids arrive through the subscription made in OnStart, wait in a queue and are shown one
 * at a time. left_ ties the methods together: above zero means a banner is up. Show starts the
 * queue only when none is up, OnUpdate counts the time down, and Next takes the following id or
 * hides the plate when none is left.
 */
#include "game/widgets/AchievementBanner.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Motion.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/text/Localization.h"
#include "engine/ui/Text.h"
#include "game/services/AchievementUnlocks.h"
#include "game/services/ServiceAchievementList.h"

void AchievementBanner::OnStart() {
    if (auto* p = plate.Get()) {
        // The resting height is read here, before the first Slide moves the plate away from it.
        restY_ = p->transform().LocalPosition().y;
        p->SetActive(false);
    }
    AchievementUnlocks::Get().Unlocked.Subscribe(*this, [this](const std::string& id) { Show(id); });
}

void AchievementBanner::Show(const std::string& achievementId) {
    waiting_.push_back(achievementId);
    if (!Showing()) Next();
}

void AchievementBanner::Next() {
    current_.clear();
    left_ = 0;
    engine::GameObject* p = plate.Get();
    if (waiting_.empty()) {
        if (p) p->SetActive(false);
        return;
    }
    current_ = waiting_.front();
    waiting_.pop_front();
    left_ = kSeconds;
    auto* localization = engine::Localization::Instance();
    const std::string language =
        localization ? localization->CurrentLanguage() : std::string(engine::Localization::kDefaultLanguage);
    // The id itself stays as the name when the list, the achievement or its text is missing.
    std::string shownName = current_;
    if (auto list = ServiceAchievementList::Shipped())
        if (const ServiceAchievement* a = list->Find(current_)) {
            const std::string& n = ServiceAchievement::InLanguage(a->Name, language);
            if (!n.empty()) shownName = n;
        }
    if (auto* t = title.Get()) t->text = localization ? localization->GetText(kTitleKey) : kTitleKey;
    if (auto* t = name.Get()) t->text = shownName;
    // Placed before it is switched on, so the plate does not appear where the last banner left it.
    Slide();
    if (p) p->SetActive(true);
}

void AchievementBanner::OnUpdate() {
    if (!Showing()) return;
    // Unscaled: a paused game still lets the banner go.
    left_ -= engine::Time::UnscaledDeltaTime();
    if (left_ <= 0) {
        Next();
        return;
    }
    Slide();
}

void AchievementBanner::Slide() {
    engine::GameObject* p = plate.Get();
    if (!p) return;
    const float shown = kSeconds - left_;
    // The smaller of the two ratios wins. After 0.125 s, in is 0.5 and out is 1, so the plate sits
    // 100 above its rest.
    const float in = std::min(1.f, shown / kSlideSeconds), out = std::min(1.f, left_ / kSlideSeconds);
    // Reduced motion: it is simply there, and then gone.
    const float k = engine::Motion::Reduced() ? 1.f : std::min(in, out);
    const engine::Vector3 at = p->transform().LocalPosition();
    p->transform().SetLocalPosition({at.x, restY_ + (1 - k) * kSlideDistance, at.z});
}
