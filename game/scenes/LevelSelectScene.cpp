// The level-select screen: a vertically scrolling map with one region per
// world, the stored level buttons along a winding road, the bonus object at
// the top; a bar with the back button, the stars held and the sound toggle;
// the timeline of worlds at the bottom with its popup.
//
// Canvas positions are logical pixels from the screen's centre, y up. The
// map's content has its origin at the middle of its bottom edge.
#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/app/GameManager.h"
#include "game/levelmanager/CatalogueEntries.h"
#include "game/levelmanager/Group.h"
#include "game/levelmanager/LevelConfig.h"
#include "game/levelmanager/LevelManager.h"
#include "game/levelmanager/ui/FreeLayout.h"
#include "game/levelmanager/ui/ScrollRectExtender.h"
#include "game/play/LevelLauncher.h"
#include "game/scenes/LevelIcons.h"
#include "game/scenes/LevelSelectArt.h"
#include "game/scenes/LevelSelectTemplates.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/SceneRegistry.h"
#include "game/select/BonusBadge.h"
#include "game/select/BonusWorld.h"
#include "game/select/KeepOnScreen.h"
#include "game/select/LevelMap.h"
#include "game/select/LevelSelectManager.h"
#include "game/select/LevelSelectUnavailable.h"
#include "game/select/MapLevelButton.h"
#include "game/select/StarTotalLabel.h"
#include "game/select/TimeLineUI.h"
#include "game/select/WorldButtonLook.h"
#include "game/select/WorldRegion.h"
#include "game/widgets/AudioToggleIcon.h"

using engine::Color;
using engine::GameObject;
using engine::ImageShape;
using engine::Transform;
using engine::Vector2;
using namespace LevelSelectTemplates;
namespace LM = Tarn::LevelManager;

namespace {

// The three bands fill the 1280-pixel height without overlapping: the top bar covers 530 to 640,
// the map -490 to 530 and the timeline -640 to -490. If one height changes, its neighbour's height
// and centre must change with it.
constexpr float kTopBarY = 585, kTopBarHeight = 110;
constexpr float kTimelineY = -565, kTimelineHeight = 150;
constexpr float kMapY = 20, kMapHeight = 1020, kWidth = 720;
// The largest size of a world button on the timeline; BuildTimeline goes below it when there are
// many worlds.
constexpr float kWorldButton = 96;
const Color kBar = Color::Hex(0x1B2533);
const Color kBarInk = Color::Hex(0xF4F1EA);

// Returns the panel's Image rather than its object, so that callers can set what AddPanel takes no
// argument for, such as a ring's thickness.
engine::Image* Shape(Transform& parent, const char* name, Vector2 at, Vector2 size, Color color, ImageShape shape,
                     float radius = 0) {
    return SceneKit::AddPanel(parent, name, at, size, color, shape, radius)->GetComponent<engine::Image>();
}

// Linear blend of all four channels, alpha included: t = 0 gives a and t = 1 gives b. Nothing
// clamps t, so keep it between 0 and 1.
Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// What the builders pass along. BuildLevelSelect fills map, canvas and manager, BuildMap fills the
// rest, and the later builders read them. It is a local of BuildLevelSelect and is gone before the
// first tap, so the click handlers capture component pointers and not a reference to it.
struct Screen {
    LevelMap map;
    GameObject* canvas = nullptr;
    engine::ScrollRect* scroll = nullptr;
    LM::UI::Extender::ScrollRectExtender* extender = nullptr;
    LM::UI::Layout::FreeLayout* layout = nullptr;
    engine::AudioSource* layoutAudio = nullptr;
    engine::RectTransform* content = nullptr;
    LevelSelectManager* manager = nullptr;
};

// Creates the scroll view and everything painted behind the buttons. Siblings added later are
// drawn on top, so the order is regions, then road, then banners; BuildButtons and BuildBonus add
// to the same content afterwards and land above them all.
void BuildMap(Screen& s) {
    auto* view = SceneKit::AddRect(s.canvas->transform(), "Map", {0, kMapY}, {kWidth, kMapHeight});
    s.layoutAudio = view->AddComponent<engine::AudioSource>();
    s.scroll = view->AddComponent<engine::ScrollRect>();
    s.scroll->horizontal = false;
    auto* viewport = SceneKit::AddRect(view->transform(), "Viewport", {0, 0}, {kWidth, kMapHeight});
    viewport->AddComponent<engine::RectMask>();
    // With its pivot moved to the middle of its bottom edge, the content at y = -510 stands on the
    // bottom edge of the 1020-high viewport. Stored heights can then be used as they are, counting
    // upwards from the start of the map.
    auto* content = SceneKit::AddRect(viewport->transform(), "Content", {0, -kMapHeight / 2},
                                      {static_cast<float>(s.map.width), static_cast<float>(s.map.height)});
    s.content = content->rectTransform();
    s.content->SetPivot({0.5f, 0.f});
    s.scroll->content = s.content;
    s.scroll->viewport = viewport->rectTransform();
    s.extender = view->AddComponent<LM::UI::Extender::ScrollRectExtender>();
    s.layout = view->AddComponent<LM::UI::Layout::FreeLayout>();

    // What the scenery keeps clear of: the buttons and the road.
    std::vector<Vector2> clear = s.map.path;
    // clear is a copy of the path, so adding the buttons and the bonus here does not put extra
    // dots on the road drawn from s.map.path below.
    for (auto& b : s.map.buttons) clear.push_back(b.position);
    if (s.map.bonus) clear.push_back(s.map.bonus->position);

    auto& c = content->transform();
    auto* regions = SceneKit::AddRect(c, "Regions", {0, 0}, {0, 0});
    const auto& worlds = s.map.worlds;
    for (size_t i = 0; i < worlds.size(); ++i) {
        const auto& w = worlds[i];
        // The theme for the scalloped top edge is that of the next world up, so worlds must be
        // stored from bottom to top. With three worlds, regions 0 and 1 take the themes of worlds
        // 1 and 2, and region 2 takes the bonus theme, or none if the map has no bonus.
        const LevelSelectArt::Theme* above = i + 1 < worlds.size() ? &LevelSelectArt::WorldTheme(worlds[i + 1].group)
                                             : s.map.bonus         ? &LevelSelectArt::BonusTheme()
                                                                   : nullptr;
        // The holder sits at the content's origin with no size, so what is drawn under it keeps
        // plain map coordinates.
        auto* region = SceneKit::AddRect(regions->transform(), "Region" + std::to_string(w.group), {0, 0}, {0, 0});
        // The group number doubles as the seed, so a world passes the same seed each time the
        // scene is built.
        auto* mist = LevelSelectArt::DrawRegion(region->transform(), LevelSelectArt::WorldTheme(w.group), above,
                                                static_cast<float>(w.bottom), static_cast<float>(w.height), kWidth,
                                                clear, static_cast<unsigned>(w.group));
        // WorldRegion gets the mist together with the group it belongs to, since the mist depends
        // on whether that world is locked.
        auto* look = region->AddComponent<WorldRegion>();
        look->GroupIndex = w.group;
        look->Mist = mist;
    }
    if (s.map.bonus)
        LevelSelectArt::DrawRegion(regions->transform(), LevelSelectArt::BonusTheme(), nullptr,
                                   static_cast<float>(s.map.bonus->bottom), static_cast<float>(s.map.bonus->height),
                                   kWidth, clear, 99)
            ->SetActive(false);  // the bonus has its own lock

    // The road: soft dots from one level to the next.
    auto* road = SceneKit::AddRect(c, "Road", {0, 0}, {0, 0});
    // An opaque band, a little lighter than the ground it crosses, so that overlapping discs do not show.
    auto groundAt = [&](float y) {
        // Takes the first world whose top edge lies above y, which again needs the worlds in order
        // from the bottom. For a world with bottom 0 and height 900, y = 899 is inside it and y =
        // 900 already belongs to the next. A point below the first region still gets the first
        // world's ground.
        for (const auto& w : s.map.worlds)
            if (y < w.bottom + w.height) return LevelSelectArt::WorldTheme(w.group).ground;
        // Reached by points above the last world, where the road runs on towards the bonus.
        return LevelSelectArt::BonusTheme().ground;
    };
    const auto& dots = s.map.path;
    // The extra disc fills the notch between neighbours. For dots 40 apart, two discs of radius 22
    // leave a half-width of only about 9 midway (the root of 22² - 20²); with a disc in the middle
    // the narrowest half-width is about 20 (the root of 22² - 10²). The last dot has no successor,
    // hence the bounds test before dots[i + 1].
    for (size_t i = 0; i < dots.size(); ++i) {
        Vector2 p = dots[i];
        // Moves each channel 28% of the way to white: a ground channel of 0.5 becomes 0.64.
        Color band = Mix(groundAt(p.y), Color::White(), 0.28f);
        Shape(road->transform(), "Band", p, {44, 44}, band, ImageShape::Circle);
        // Between two dots of one stretch (not across a button), one more disc keeps the edge smooth.
        if (i + 1 < dots.size() && Vector2::Distance(p, dots[i + 1]) < 45)
            Shape(road->transform(), "Band", (p + dots[i + 1]) * 0.5f, {44, 44}, band, ImageShape::Circle);
    }
    // A second pass, so that the dots lie over the whole band. In a single loop the disc between
    // two dots, 20 away and 22 in radius, would cover the dot drawn just before it.
    for (Vector2 p : s.map.path)
        Shape(road->transform(), "Dot", p, {18, 18}, Color{1, 1, 1, 0.92f}, ImageShape::Circle);

    // Each world's name on a banner where it begins.
    for (const auto& w : worlds) {
        const auto& theme = LevelSelectArt::WorldTheme(w.group);
        // The banner's centre is 150 above the region's floor, so a world starting at 900 has it
        // at 1050. A radius of half the height gives round ends.
        auto* banner = SceneKit::AddPanel(c, "Banner" + std::to_string(w.group), {0, w.bottom + 150.f}, {420, 66},
                                          theme.rim, ImageShape::RoundedRectangle, 33);
        auto* name =
            SceneKit::AddText(banner->transform(), "Name", w.name, {0, 0}, {400, 60}, 30, Color::White(), true);
        // The stored world name serves both as the first text and as the localization key.
        name->gameObject().AddComponent<engine::LocalizedText>()->key = w.name;
    }
}

// Recreates the stored buttons through the FreeLayout that BuildMap added. The layout's settings
// come first because RestoreButton is called on that layout and has to find its template, groups
// and renderer in place.
void BuildButtons(Screen& s) {
    auto& layout = *s.layout;
    layout.Config = s.map.config;
    layout.Groups = s.map.groups;
    layout.LevelType = s.map.levelType;
    layout.LookType = s.map.lookType;
    layout.ButtonTemplate = engine::Resources::LoadTemplate(s.map.buttonTemplate);
    layout.SetLevelRenderAssemblyName(s.map.renderer);
    for (size_t i = 0; i < s.map.buttons.size(); ++i) {
        const auto& stored = s.map.buttons[i];
        // The index i is the button's place in the stored list, so the loop has to keep that
        // order.
        auto* button = layout.RestoreButton(s.map.LevelOf(stored), static_cast<int>(i));
        auto& obj = button->gameObject();
        obj.SetName(stored.name);
        // Stored positions are relative to the content's origin, so the button is moved under the
        // content and placed by its local position.
        obj.transform().SetParent(s.content, false);
        obj.transform().SetLocalPosition(stored.position);
        // The stored map names the template, so the button may be of another type; one that is not
        // a MapLevelButton keeps its own colours.
        if (auto* look = dynamic_cast<MapLevelButton*>(button)) {
            const auto& theme = LevelSelectArt::WorldTheme(stored.group);
            look->WorldColor = theme.button;
            look->WorldShade = theme.rim;
        }
    }
}

// Adds the bonus present to the map, or nothing when the map has none. The parts are created from
// back to front: glow and shadow, box, lid, ribbon, then the padlock over them.
void BuildBonus(Screen& s) {
    if (!s.map.bonus) return;
    const auto& b = *s.map.bonus;
    auto* root = SceneKit::AddRect(*s.content, "Bonus", b.position, {240, 240});
    auto& t = root->transform();
    auto* hit = root->AddComponent<engine::Image>();
    hit->color = Color{1, 1, 1, 0};  // only catches the tap
    auto* glow = Shape(t, "Glow", {0, 0}, {250, 250}, Color{1.f, 0.9f, 0.4f, 0.45f}, ImageShape::Circle);
    Shape(t, "Shadow", {0, -58}, {170, 34}, Color{0, 0, 0, 0.18f}, ImageShape::Circle);
    const auto& theme = LevelSelectArt::BonusTheme();
    Shape(t, "Box", {0, -10}, {150, 100}, theme.button, ImageShape::RoundedRectangle, 14);
    // The lid spans 26 to 66 and the box -60 to 40, so they overlap by 14 and no gap shows. The
    // ribbon runs from -60 to 76, over both.
    Shape(t, "Lid", {0, 46}, {170, 40}, theme.rim, ImageShape::RoundedRectangle, 12);
    Shape(t, "RibbonV", {0, 8}, {26, 136}, LevelSelectArt::kStarGold, ImageShape::Rectangle);
    Shape(t, "Bow", {0, 74}, {56, 32}, LevelSelectArt::kStarGold, ImageShape::Diamond);
    auto* lock = LevelSelectArt::DrawPadlock(t, "Lock", {0, -14}, 52, LevelSelectArt::kPadlock);
    auto* title = SceneKit::AddText(t, "Title", "", {0, 124}, {360, 50}, 34, Color::White(), true);
    title->gameObject().AddComponent<engine::LocalizedText>()->key = "selectBonusTitle";
    auto* pill = SceneKit::AddPanel(t, "Pill", {0, -104}, {230, 54}, Color{0.1f, 0.1f, 0.18f, 0.55f},
                                    ImageShape::RoundedRectangle, 27);
    auto* need = SceneKit::AddText(pill->transform(), "Need", "", {0, 0}, {220, 50}, 28, Color::White(), true);
    need->resizeTextForBestFit = true;  // "Toque para jogar!" shrinks to stay on one line
    need->resizeTextMinSize = 18;
    need->resizeTextMaxSize = 28;

    root->AddComponent<engine::Button>()->targetGraphic = hit;
    auto* bonus = root->AddComponent<BonusWorld>();
    // The level and its star requirement are set on BonusWorld alone; the badge gets a pointer to
    // that component instead of a second copy of the numbers.
    bonus->LevelName = b.level;
    bonus->MinimumStars = b.minimumStars;
    auto* badge = root->AddComponent<BonusBadge>();
    badge->Bonus = bonus;
    badge->Need = need;
    badge->Lock = lock;
    badge->Glow = &glow->gameObject();
}

// Needs s.manager, which both the back button and the sound switch subscribe with.
void BuildTopBar(Screen& s) {
    auto* bar = SceneKit::AddPanel(s.canvas->transform(), "TopBar", {0, kTopBarY}, {kWidth, kTopBarHeight}, kBar,
                                   ImageShape::Rectangle);
    bar->GetComponent<engine::Image>()->raycastTarget = true;
    auto& t = bar->transform();

    auto* back = SceneKit::AddPanel(t, "Back", {-296, 0}, {96, 96}, Color{1, 1, 1, 0.14f}, ImageShape::Circle);
    // The disc is what receives the tap; the house icon is only drawn over it.
    back->GetComponent<engine::Image>()->raycastTarget = true;
    LevelIcons::Home(back->transform(), {0, 0}, kBarInk);
    auto* manager = s.manager;
    // Captures the manager pointer by value, because s no longer exists when the button is tapped.
    back->AddComponent<engine::Button>()->onClick.Subscribe(
        *manager, [manager] { manager->ChangeScene(CatalogueEntries::kMenuID); });

    auto* title = SceneKit::AddText(t, "Title", "", {-95, 0}, {300, 60}, 38, kBarInk, true);
    title->gameObject().AddComponent<engine::LocalizedText>()->key = "selectTitle";

    // The pill covers x = 43 to 233 and the sound switch starts at 248. A wider count needs this
    // gap, which is why the text shrinks instead.
    auto* pill =
        SceneKit::AddPanel(t, "Stars", {138, 0}, {190, 60}, Color{0, 0, 0, 0.3f}, ImageShape::RoundedRectangle, 30);
    auto* stars =
        SceneKit::AddText(pill->transform(), "Count", "", {0, 0}, {180, 56}, 30, LevelSelectArt::kStarGold, true);
    // Three-figure counts shrink to stay on one line.
    stars->resizeTextForBestFit = true;
    stars->resizeTextMinSize = 18;
    stars->resizeTextMaxSize = 30;
    stars->gameObject().AddComponent<StarTotalLabel>();

    // The same switch as on the level screen: waves while on, a slash while off.
    auto* sound =
        SceneKit::AddPanel(t, "Sound", {296, 0}, {96, 96}, Color{1, 1, 1, 0.14f}, ImageShape::RoundedRectangle, 22);
    sound->GetComponent<engine::Image>()->raycastTarget = true;
    auto& st = sound->transform();
    auto* toggle = sound->AddComponent<engine::Toggle>();
    LevelIcons::Speaker(st, {-8, 0}, kBarInk);
    auto* icon = sound->AddComponent<AudioToggleIcon>();
    // Both marks are built here and handed to the icon component, which needs the pair to swap
    // them.
    icon->soundMark = LevelIcons::Waves(st, {14, 0}, kBarInk);
    icon->mutedMark = LevelIcons::Muted(st, {0, 0}, Color::Hex(0xE8505B));
    // The toggle's new value is dropped, since ToogleAudio takes no argument; the manager gets the
    // toggle itself through AudioButton.
    toggle->onValueChanged.Subscribe(*manager, [manager](bool) { manager->ToogleAudio(); });
    s.manager->AudioButton = toggle;
}

// Builds the bar of world buttons and the popup over it. Call it after BuildMap, whose scroll
// view, extender and layout it hands to the timeline. The result is returned so that
// BuildLevelSelect can give it to the manager.
TimeLineUI* BuildTimeline(Screen& s) {
    auto* bar = SceneKit::AddPanel(s.canvas->transform(), "TimeLine", {0, kTimelineY}, {kWidth, kTimelineHeight}, kBar,
                                   ImageShape::Rectangle);
    bar->GetComponent<engine::Image>()->raycastTarget = true;
    bar->AddComponent<engine::AudioSource>();
    auto* timeline = bar->AddComponent<TimeLineUI>();
    auto& t = bar->transform();

    const size_t n = s.map.worlds.size();
    const float span = 600.f;
    // Cuts the span into n equal slots and gives the centre of slot k. With five worlds the slots
    // are 120 wide and the centres are -240, -120, 0, 120 and 240. With no worlds it is not
    // called, so n = 0 does not divide here.
    auto xOf = [&](size_t k) { return -span / 2 + (static_cast<float>(k) + 0.5f) * span / static_cast<float>(n); };
    // Many worlds share the bar: their buttons shrink to keep a gap.
    const float size = std::min(kWorldButton, span / static_cast<float>(std::max<size_t>(n, 1)) - 14.f);
    // The line joins the centres of the first and last buttons, 480 long for five worlds, and is
    // added first so that the buttons cover it. The test also keeps n - 1 from wrapping round when
    // n is 0.
    if (n > 1)
        Shape(t, "Line", {0, 0}, {xOf(n - 1) - xOf(0), 10}, Color{1, 1, 1, 0.18f}, ImageShape::RoundedRectangle, 5);

    for (size_t k = 0; k < n; ++k) {
        const auto& w = s.map.worlds[k];
        const auto& theme = LevelSelectArt::WorldTheme(w.group);
        auto* square = SceneKit::AddPanel(t, "World" + std::to_string(w.group), {xOf(k), 0}, {size, size},
                                          Color::Hex(0x6B7785), ImageShape::RoundedRectangle, 22);
        auto* face = square->GetComponent<engine::Image>();
        face->raycastTarget = true;
        auto& q = square->transform();
        // Keep the padlock and the emblem as the first two children, in this order; further
        // decoration belongs after them, as the glow does.
        LevelSelectArt::DrawPadlock(q, "Lock", {0, 0}, size * 0.52f, Color::Hex(0xE9EDF1));  // child 0
        // As large as the square and drawn over it, so the emblem covers both the grey face and
        // the padlock. Hiding the emblem is enough to show the locked look.
        auto* emblem = SceneKit::AddPanel(q, "Emblem", {0, 0}, {size, size}, theme.button, ImageShape::RoundedRectangle,
                                          22);  // child 1: hidden while locked
        SceneKit::AddText(emblem->transform(), "Number", std::to_string(w.group), {0, 2}, {size, size},
                          static_cast<int>(size * 0.48f), Color::White(), true);
        // The ring reaches 11 beyond the square on each side: 118 across for a 96 button, which
        // still fits a 120 slot.
        auto* glow = Shape(q, "Glow", {0, 0}, {size + 22, size + 22}, LevelSelectArt::kStarGold, ImageShape::Ring);
        glow->thickness = 6;

        auto* button = square->AddComponent<engine::Button>();
        button->targetGraphic = face;
        auto* animator = square->AddComponent<engine::Animator>();
        square->AddComponent<WorldButtonLook>()->Glow = &glow->gameObject();
        // One handler serves all the worlds, and the button passed to it tells which was tapped.
        // Both pointers are captured by value because they are locals of this function.
        button->onClick.Subscribe(*timeline, [timeline, button] { timeline->OnButtonClick(button); });
        // Entries are added in the same order as s.map.worlds, so entry k belongs to world k.
        timeline->WorldsPropertie.push_back({animator, {}, w.name});
    }

    // The popup above the chosen world.
    auto* anchor = SceneKit::AddRect(s.canvas->transform(), "PopUpAnchor", {0, kTimelineY + 128}, {10, 10});
    auto* popup = SceneKit::AddRect(anchor->transform(), "PopUp", {0, 0}, {10, 10});
    Shape(popup->transform(), "Pointer", {0, -28}, {34, 34}, Color::White(), ImageShape::Diamond);
    auto* body = SceneKit::AddPanel(popup->transform(), "Body", {0, 8}, {470, 76}, Color::White(),
                                    ImageShape::RoundedRectangle, 24);
    // Centred over a world at x = 240, the 470-wide body would reach 475, past the screen's edge
    // at 360. The component is on the body only, so shifting the body leaves its sibling, the
    // pointer, over the world.
    body->AddComponent<KeepOnScreen>();
    auto* text = SceneKit::AddText(body->transform(), "Text", "", {0, 0}, {450, 70}, 30, Color::Hex(0x24303D), true);
    popup->SetActive(false);

    timeline->Scroll = s.scroll;
    timeline->ScrollExtender = s.extender;
    timeline->PopUp = popup;
    timeline->PopUpText = text;
    timeline->PopUpAnchor = anchor->rectTransform();
    timeline->ClickAudio = engine::Resources::Load<engine::AudioClip>(kClickSound);
    timeline->LevelLayout = s.layout;
    return timeline;
}

// In place of the map when the shipped files cannot make it: the message
// and the way back.
void BuildUnavailable() {
    // BuildLevelSelect calls this before it creates its own canvas, so there is just one GUICanvas
    // either way.
    auto* canvas = SceneKit::AddOverlayCanvas("GUICanvas");
    auto& c = canvas->transform();
    auto* panel = SceneKit::AddPanel(c, "Unavailable", {0, 40}, {600, 420}, Color::Hex(0x24303D),
                                     ImageShape::RoundedRectangle, 32);
    auto* message =
        SceneKit::AddLabel(panel->transform(), "selectUnavailable", {0, 60}, {540, 240}, 32, kBarInk, false);
    message->resizeTextForBestFit = true;
    message->resizeTextMinSize = 20;
    message->resizeTextMaxSize = 32;
    // There is no LevelSelectManager on this path, so this component takes the back button's
    // click.
    auto* notice = canvas->AddComponent<LevelSelectUnavailable>();
    auto* back = SceneKit::AddPill(panel->transform(), "UnavailableBack", {0, -130}, {440, 90}, SceneKit::kPrimary,
                                   "selectUnavailableBack", 30, LevelIcons::Home);
    back->onClick.Subscribe(*notice, [notice] { notice->Leave(); });
}

// Builds the scene: saved progress, camera and shared services first, then the stored map is
// loaded and checked, and only then is the interface made. A fault ends in the message screen
// instead, before any part of the map exists.
void BuildLevelSelect(engine::Scene&) {
    LevelLauncher::ReadSavedProgress("LevelSelect");
    SceneKit::AddMainCamera(Color::Hex(0x1B2533));
    // A GameManager may already exist when the scene is entered; a second one is not added.
    if (!GameManager::Instance()) SceneKit::AddGameManager(0);
    SceneKit::EnsureLocalization();

    Screen s;
    // A damaged shipped file must not leave a blank screen with no way out.
    std::string fault;
    // Loading reports trouble by throwing, the comparison by returning a text that is empty when
    // the map matches the level configuration. Both end up in fault. The builders below run
    // outside this try.
    try {
        s.map = LevelMap::LoadStored();
        fault = s.map.MismatchWith(LM::LevelManager::Config());
    } catch (const std::exception& e) {
        fault = e.what();
    }
    if (!fault.empty()) {
        engine::Log::Error("The level select cannot show its map: " + fault);
        BuildUnavailable();
        return;
    }
    s.canvas = SceneKit::AddOverlayCanvas("GUICanvas");
    // Added before the builders run, because BuildTopBar subscribes with it.
    s.manager = s.canvas->AddComponent<LevelSelectManager>();

    // BuildMap must come first, as the next builders use the content, layout and scroll view it
    // creates.
    BuildMap(s);
    BuildButtons(s);
    BuildBonus(s);
    BuildTopBar(s);
    TimeLineUI* timeline = BuildTimeline(s);

    // The manager was created before these parts, so its references can only be filled in now.
    auto& m = *s.manager;
    m.scrollRect = s.scroll;
    m.GUICanvas = s.canvas->rectTransform();
    m.UnlockTemplate = engine::Resources::LoadTemplate(kUnlockPopup);
    m.backgroundMusic = engine::Resources::Load<engine::AudioClip>(kMusic);
    m.LayoutAudio = s.layoutAudio;
    m.TimeLine = timeline;
}

}  // namespace

void RegisterLevelSelectScene() {
    // BuildButtons and the popup setup load templates by name, so the names are registered before
    // the scene can be built.
    RegisterLevelSelectTemplates();
    engine::SceneManager::Register("LevelSelect", BuildLevelSelect);
}
