// The achievements screen of the local game service: a title, how many are
// unlocked, a scrolling list of every achievement and a back button.
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/SceneRegistry.h"
#include "game/services/AchievementRow.h"
#include "game/services/AchievementsScreen.h"

namespace {

using namespace SceneKit;
using engine::Color;
using engine::GameObject;
using engine::TextAnchor;

constexpr Color kListPanel = Color::Hex(0x111922);
constexpr Color kBarTrack = Color::Hex(0x0E151D);
// A row is 40 units narrower than the 680-wide list panel, which leaves 20 on each side when it is
// centred.
constexpr float kRowWidth = 640, kRowHeight = 132;
constexpr float kBarWidth = 300;

// Builds one row with empty texts and a zero-width bar fill, and stores pointers to the changing
// parts in AchievementRow so they can be filled later without searching by name. Positions are
// offsets from the row's centre, so the card runs from -320 to 320 across.
void BuildRow(GameObject& root) {
    root.rectTransform()->SetSizeDelta({kRowWidth, kRowHeight});
    auto& t = root.transform();
    auto* row = root.AddComponent<AchievementRow>();
    row->Card = AddPanel(t, "Card", {0, 0}, {kRowWidth, kRowHeight}, kMuted, engine::ImageShape::RoundedRectangle, 18)
                    ->GetComponent<engine::Image>();
    // Spans -296 to -208, 24 units in from the card's left edge; the texts begin at -190 (55 - 490
    // / 2).
    auto* medal = AddPanel(t, "Medal", {-252, 0}, {88, 88}, kAccent, engine::ImageShape::Circle);
    row->Medal = medal->GetComponent<engine::Image>();
    row->MedalMark = AddText(medal->transform(), "Mark", "", {0, 2}, {88, 88}, 44, kBackdrop, true);
    // Texts from the medal's right to the card's padding.
    auto* name = AddText(t, "Name", "", {55, 30}, {490, 40}, 30, kInk, true, TextAnchor::MiddleLeft);
    name->resizeTextForBestFit = true;
    name->resizeTextMinSize = 22;
    // The upper limit equals the font size given above, so fitting can only shrink a long name,
    // down to 22.
    name->resizeTextMaxSize = 30;
    row->Title = name;
    auto* description = AddText(t, "Description", "", {55, -6}, {490, 34}, 22, kMuted, false, TextAnchor::MiddleLeft);
    description->resizeTextForBestFit = true;
    description->resizeTextMinSize = 16;
    description->resizeTextMaxSize = 22;
    row->Description = description;
    // Adding half the width puts the bar's left end at -190, in line with the texts: centre -40,
    // right end 110, clear of the status text that starts at 170.
    auto* bar = AddPanel(t, "Bar", {-190 + kBarWidth / 2, -42}, {kBarWidth, 10}, kBarTrack,
                         engine::ImageShape::RoundedRectangle, 5);
    row->Bar = bar;
    auto* fill = AddPanel(bar->transform(), "Fill", {-kBarWidth / 2, 0}, {0, 10}, kAccent,
                          engine::ImageShape::RoundedRectangle, 5);
    // With the pivot on its left edge and its position at the track's left end (-150 from the
    // centre), the fill grows only to the right as its width is raised; a width of 150 covers the
    // left half.
    fill->rectTransform()->SetPivot({0, 0.5f});
    row->BarFill = fill->rectTransform();
    row->BarWidth = kBarWidth;
    row->Status = AddText(t, "Status", "", {235, -40}, {130, 30}, 22, kMuted, true, TextAnchor::MiddleRight);
}

}  // namespace

void RegisterAchievementsScene() {
    engine::Templates::Register(AchievementsScreen::kRowTemplate, BuildRow, engine::TemplateRoot::UI);

    engine::SceneManager::Register(AchievementsScreen::kSceneName, [](engine::Scene&) {
        AddMainCamera();
        EnsureLocalization();

        auto* ui = AddOverlayCanvas("UICanvas", 10);
        auto& root = ui->transform();
        // Title and tally.
        auto* title = AddText(root, "Title", "", {0, 560}, {660, 80}, 56, kInk, true);
        auto* summary = AddText(root, "Summary", "", {0, 492}, {660, 40}, 28, kAccent);

        // The list, cut at its panel.
        auto* view =
            AddPanel(root, "ListView", {0, -20}, {680, 900}, kListPanel, engine::ImageShape::RoundedRectangle, 24);
        // Lets the panel itself take pointer hits, so a drag can also start where no row lies.
        view->GetComponent<engine::Image>()->raycastTarget = true;
        auto* scroll = view->AddComponent<engine::ScrollRect>();
        scroll->horizontal = false;
        // 20 units shorter than the panel, so rows are cut 10 short of its top and bottom edges.
        auto* viewport = AddRect(view->transform(), "Viewport", {0, 0}, {680, 880});
        viewport->AddComponent<engine::RectMask>();
        // 440 is half the viewport's height: with the pivot at the top centre, the list hangs from
        // the viewport's top edge and extends downwards as its height grows from 0.
        auto* list = AddRect(viewport->transform(), "List", {0, 440}, {kRowWidth, 0});
        list->rectTransform()->SetPivot({0.5f, 1.f});
        scroll->content = list->rectTransform();
        scroll->viewport = viewport->rectTransform();

        // Back.
        auto* back = AddPanel(root, "Back", {0, -560}, {280, 96}, kAccent);
        back->GetComponent<engine::Image>()->raycastTarget = true;
        auto* backLabel = AddText(back->transform(), "Label", "", {0, 0}, {280, 96}, 34, kBackdrop, true);
        auto* button = back->AddComponent<engine::Button>();

        // The fields are set after AddComponent returns, so anything the component runs during
        // that call still finds them unset.
        auto* screen = ui->AddComponent<AchievementsScreen>();
        screen->List = list->rectTransform();
        screen->Title = title;
        screen->Summary = summary;
        screen->BackLabel = backLabel;
        // The handler captures a bare pointer, so it must not run once the screen component is
        // destroyed.
        button->onClick.Subscribe(*screen, [screen] { screen->Back(); });
    });
}
