/*
 * Lists the shipped achievements with the player's stored progress and leads back to the scene the
 * screen was opened from. Open notes that scene's name in a static, which outlives the scene
 * change, and Back takes it out again. Refresh builds the whole list anew, on creation and at each
 * language change, so nothing kept in a row survives it.
 */
#include "game/services/AchievementsScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Platform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "game/services/AchievementRow.h"
#include "game/services/LocalGameClient.h"
#include "game/services/ServiceAchievementList.h"

namespace {

// The scene the screen goes back to; empty when it was the first one.
std::string& ReturnScene() {
    static std::string name;
    return name;
}

// Fills the first occurrence of each mark and leaves a text without marks unchanged: "{0} of {1}"
// with 3 and 12 becomes "3 of 12".
std::string Format(std::string text, const std::string& first, const std::string& second) {
    auto put = [&](const std::string& mark, const std::string& value) {
        if (auto at = text.find(mark); at != std::string::npos) text.replace(at, mark.size(), value);
    };
    put("{0}", first);
    put("{1}", second);
    return text;
}

}  // namespace

void AchievementsScreen::ResetForTests() { ReturnScene().clear(); }

void AchievementsScreen::Open() {
    auto* active = engine::SceneManager::GetActiveScene();
    // Opening the screen from itself keeps the earlier name; otherwise Back would lead to this
    // same scene.
    if (active && active->Name() != kSceneName) ReturnScene() = active->Name();
    engine::SceneManager::LoadScene(kSceneName);
}

void AchievementsScreen::Back() {
    if (leaving_) return;
    leaving_ = true;
    // Taken and emptied in one step, so a name serves for one return only. An empty or
    // unregistered name quits the game instead.
    std::string to = std::exchange(ReturnScene(), {});
    if (!to.empty() && engine::SceneManager::IsRegistered(to))
        engine::SceneManager::LoadScene(to);
    else
        engine::Platform::Quit();
}

std::string AchievementsScreen::Text(const std::string& key) const {
    // Without a table the key itself is shown, so the label is not blank.
    return localization_ ? localization_->GetText(key) : key;
}

std::string AchievementsScreen::Language() const {
    return localization_ ? localization_->CurrentLanguage() : engine::Localization::kDefaultLanguage;
}

void AchievementsScreen::OnCreate() {
    if (auto* table = engine::Localization::Instance()) {
        localization_ = table;
        languageSubscription_ = table->LanguageChanged.Subscribe(*this, [this](const std::string&) { Refresh(); });
    }
    Refresh();
}

void AchievementsScreen::OnDestroy() {
    if (localization_) localization_->LanguageChanged.Unsubscribe(languageSubscription_);
}

void AchievementsScreen::OnUpdate() {
    if (backPressed_.Released()) Back();
}

void AchievementsScreen::Refresh() {
    // Destroyed immediately, so the old rows are gone before new ones are placed under the same
    // list. Empty entries are skipped.
    for (auto& row : rows_)
        if (row) engine::DestroyImmediate(&row->gameObject());
    rows_.clear();

    const auto list = ServiceAchievementList::Shipped();
    const std::string language = Language();
    const auto* rowTemplate = engine::Templates::Find(kRowTemplate);
    int unlocked = 0;
    // The top edge of the next row, going down as it gets more negative; a row's object sits half
    // a pitch below it. With a margin of 20 and a pitch of 100, the first two rows lie at -70 and
    // -170.
    float y = -kListMargin;
    for (const auto& a : list->Achievements()) {
        const float progress = LocalGameClient::StoredProgress(a.Id);
        // Derived from the stored progress, with no separate flag, so the summary's count and the
        // row's look agree.
        const bool done = progress >= ServiceAchievementList::kUnlockedProgress;
        unlocked += done ? 1 : 0;
        auto* obj = engine::Instantiate(rowTemplate, &List->transform());
        obj->transform().SetLocalPosition({0, y - kRowPitch / 2, 0});
        y -= kRowPitch;
        auto* row = obj->GetComponent<AchievementRow>();
        row->Show(ServiceAchievement::InLanguage(a.Name, language),
                  ServiceAchievement::InLanguage(a.Description, language), progress, done, Text(kUnlockedKey));
        rows_.emplace_back(row);
    }
    // By now y is minus the top margin and all rows, so this adds a bottom margin: in the example
    // above, two rows end at -220 and the height is 20 + 220 = 240. With no rows, only the two
    // margins remain.
    List->SetSizeDelta({List->SizeDelta().x, kListMargin - y});
    if (Title) Title->text = Text(kTitleKey);
    if (BackLabel) BackLabel->text = Text(kBackKey);
    if (Summary)
        Summary->text = list->Achievements().empty() ? Text(kEmptyKey)
                                                     : Format(Text(kSummaryKey), std::to_string(unlocked),
                                                              std::to_string(list->Achievements().size()));
}
