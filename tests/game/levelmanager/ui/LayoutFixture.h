/*
 * Builds the screen that the layout tests run on. The constructor registers the button templates
 * and the scene, then makes a canvas and a first scroll view; a test passes a catalogue, such as
 * one from Worlds, to BuildFrom and inspects the resulting buttons through the helpers. Templates
 * have to be registered before MakeScreen, which loads one of them.
 */
#pragma once
// A level layout on a scroll view, over catalogues the tests write: a
// button template with lock, completion and star marks, and a FreeLayout
// whose view is small beside its content, so a look at any button glides
// without meeting the content's edges.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/levelmanager/LevelManagerExtension.h"
#include "game/levelmanager/ui/FreeLayout.h"
#include "game/levelmanager/ui/LevelButtonStarts.h"
#include "game/levelmanager/ui/ScrollRectExtender.h"
#include "game/levelmanager/ui/SimpleNumberLevelRenderer.h"
#include "tests/game/levelmanager/CatalogueFixture.h"

namespace layout_test {

using namespace catalogue_test;
namespace UI = Tarn::LevelManager::UI;
using UI::Components::LevelButton;
using UI::Components::LevelButtonStarts;
using UI::Layout::FreeLayout;
using UI::Layout::LookLevelType;

// Names under which the fixture registers its templates: a full level button, an image without any
// level button component, and a level button with no place for its number.
inline constexpr const char* kButton = "LayoutTest/Button";
inline constexpr const char* kPlain = "LayoutTest/NoLevelButton";
inline constexpr const char* kNoNumberPlace = "LayoutTest/NoNumberPlace";

// Groups of `levels` ordinary levels each ("G<j>", levels "L<j>-<k>"), all
// locked but the first; group 0 is a world too here.
inline json Worlds(int groups, int levels, const std::string& id = "CFG") {
    json gs = json::array();
    for (int j = 0; j < groups; ++j) {
        json ls = json::array();
        for (int k = 0; k < levels; ++k) {
            std::string name = "L" + std::to_string(j) + "-" + std::to_string(k);
            // Worlds(2, 3) gives G0 with L0-0 to L0-2 and G1 with L1-0 to L1-2; of these only L0-0
            // starts unlocked.
            ls.push_back(Entry(name, "LEVEL", !(j == 0 && k == 0), "Level", name));
        }
        gs.push_back(GroupOf("G" + std::to_string(j), "World " + std::to_string(j), j, ls, j != 0));
    }
    // Completing a level unlocks the next ordinary one, as mask 2 covers those alone, while groups
    // never unlock each other.
    return {{"ID", id},           {"IsActive", true},          {"LevelBehaviour", "ON_BEFORE_COMPLETE"},
            {"BehaviourType", 2}, {"GroupBehaviour", "NEVER"}, {"Groups", gs}};
}

// Fills an empty template root with the parts LevelButtonStarts refers to. Without a number place,
// LevelNumberPosition is left unset so tests can see how the layout copes.
inline void StarButton(engine::GameObject& root, bool withNumberPlace) {
    root.rectTransform()->SetSizeDelta({100, 80});
    root.AddComponent<engine::Image>();
    root.AddComponent<engine::Button>();
    auto* b = root.AddComponent<LevelButtonStarts>();
    b->LockImage = engine::GameObject::CreateUI("Lock", &root.transform());
    b->CompleteImage = engine::GameObject::CreateUI("Complete", &root.transform());
    if (withNumberPlace)
        b->LevelNumberPosition = engine::GameObject::CreateUI("Number", &root.transform())->rectTransform();
    // Three marks, matching the highest star count a level can have.
    for (int i = 0; i < 3; ++i)
        b->Stars.emplace_back(engine::GameObject::CreateUI("Star" + std::to_string(i), &root.transform()));
    b->LockSelectAudio = engine::AudioClip::Make("lock", 0.2f);
    b->UnlockSelectAudio = engine::AudioClip::Make("unlock", 0.2f);
}

class LayoutTest : public CatalogueTest {
protected:
    LayoutTest() {
        engine::Templates::Register(
            kButton, [](engine::GameObject& r) { StarButton(r, true); }, engine::TemplateRoot::UI);
        engine::Templates::Register(
            kNoNumberPlace, [](engine::GameObject& r) { StarButton(r, false); }, engine::TemplateRoot::UI);
        engine::Templates::Register(
            kPlain, [](engine::GameObject& r) { r.AddComponent<engine::Image>(); }, engine::TemplateRoot::UI);
        // The levels made by Worlds name the scene "Level", so it has to exist for a button to
        // open it.
        engine::SceneManager::Register("Level", [](engine::Scene&) { engine::GameObject::Create("LevelRoot"); });

        canvas = engine::GameObject::CreateUI("Canvas");
        canvas->AddComponent<engine::Canvas>();
        MakeScreen();
    }

    // A fresh scroll view with its layout (the old one, if any, goes).
    void MakeScreen() {
        // Destroyed at once, so the old view is gone before the new one is built. Every pointer
        // below except canvas is replaced here, so pointers and buttons a test took earlier are no
        // longer valid.
        if (view) engine::DestroyImmediate(view);
        view = engine::GameObject::CreateUI("Map", &canvas->transform());
        view->rectTransform()->SetSizeDelta({400, 400});
        audio = view->AddComponent<engine::AudioSource>();
        scroll = view->AddComponent<engine::ScrollRect>();
        content = engine::GameObject::CreateUI("Content", &view->transform())->rectTransform();
        // The content is 50 times as wide and high as the 400 by 400 view, which leaves room to
        // centre any button.
        content->SetSizeDelta({20000, 20000});
        content->SetLocalPosition({0, 0, 0});
        scroll->content = content;
        extender = view->AddComponent<UI::Extender::ScrollRectExtender>();
        layout = view->AddComponent<FreeLayout>();
        layout->ButtonTemplate = engine::Resources::LoadTemplate(kButton);
        // The renderer is chosen by its class name, not by an object.
        layout->SetLevelRenderAssemblyName(UI::Renderer::SimpleNumberLevelRenderer::kClassName);
    }

    // Builds the layout from catalogue j (a copy, as a screen stores it).
    void BuildFrom(const json& catalogue, int groups, int types = 2) {
        // The catalogue is parsed from text into new objects, separate from those of the level
        // manager, so levels are matched by ID and not by pointer. All settings must be in place
        // before Build reads them.
        layout->Config = LevelConfig::FromJson(catalogue.dump(), "stored");
        layout->Groups = groups;
        layout->LevelType = types;
        layout->Build();
    }
    // Gives plain pointers in the layout's own order. An entry may be null, which is why ButtonOf
    // tests each one before asking for its level.
    std::vector<LevelButton*> Buttons() const {
        std::vector<LevelButton*> out;
        for (auto& r : *layout->Buttons()) out.push_back(r.Get());
        return out;
    }
    LevelButton* ButtonOf(const std::string& id) const {
        for (auto* b : Buttons())
            if (b && b->Level()->ID() == id) return b;
        return nullptr;
    }
    // Reads the object's own flag; a hidden parent does not change the answer.
    static bool Shown(const engine::Ref<engine::GameObject>& o) { return o->ActiveSelf(); }
    // Needs a button whose number has been rendered, as LevelNumber and its Text are followed
    // unchecked.
    static std::string Number(const LevelButton& b) { return b.LevelNumber->GetComponent<engine::Text>()->text; }
    // Where a button ended up, seen from the view's origin.
    engine::Vector2 FromViewOrigin(const LevelButton& b) const {
        // Goes through world space, so the scroll offset is included: a result near (0, 0) means
        // the view has the button at its origin.
        return view->transform().InverseTransformPoint(b.transform().Position()).xy();
    }

    engine::GameObject* canvas = nullptr;
    engine::GameObject* view = nullptr;
    engine::AudioSource* audio = nullptr;
    engine::ScrollRect* scroll = nullptr;
    engine::RectTransform* content = nullptr;
    UI::Extender::ScrollRectExtender* extender = nullptr;
    FreeLayout* layout = nullptr;
};

}  // namespace layout_test
