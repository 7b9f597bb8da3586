// The small scripts any scene may carry: a localised text, a scene change by
// name and a mute switch.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/testing/Harness.h"
#include "engine/text/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/app/ChangeScene.h"
#include "game/app/LocalizationText.h"
#include "game/app/Volume.h"

using engine::GameObject;

namespace {

// The text is looked up in the component's first frame, not when it is added. That is why TextKey
// can still be assigned after AddComponent.
TEST(SceneScriptsTest, ALocalisedTextIsFilledOnceBeforeItsFirstFrame) {
    engine::testing::Harness h;
    engine::SceneManager::Register("TextUnderTest", [](engine::Scene&) {});
    h.LoadScene("TextUnderTest");
    auto* table = GameObject::Create("Localization")->AddComponent<engine::Localization>();
    auto* obj = GameObject::CreateUI("Label");
    auto* text = obj->AddComponent<engine::Text>();
    text->text = "authored";
    obj->AddComponent<LocalizationText>()->TextKey = "quitYesButton";
    EXPECT_EQ(text->text, "authored") << "nothing before its first frame";
    h.Step();
    EXPECT_EQ(text->text, "Yes");
    table->SetCurrentLanguage("pt-BR");
    h.Step(2);
    EXPECT_EQ(text->text, "Yes") << "set once: a later language change does not reach it";
}

// The argument means sound on, while the stored text is the mute state, so the two are opposites:
// AdjustVolume(false) stores "True". GameManager's audio preference runs the other way, with
// "False" for sound off, so the two values must not be swapped.
TEST(SceneScriptsTest, AVolumeSwitchMutesItsSourceAndStoresTheMuteState) {
    engine::testing::Harness h;
    engine::SceneManager::Register("VolumeUnderTest", [](engine::Scene&) {});
    h.LoadScene("VolumeUnderTest");
    auto* obj = GameObject::Create("Music");
    auto* source = obj->AddComponent<engine::AudioSource>();
    auto* volume = obj->AddComponent<Volume>();
    volume->AdjustVolume(false);
    EXPECT_TRUE(source->mute());
    EXPECT_EQ(engine::Prefs::GetString(Volume::kPreference), "True");
    volume->AdjustVolume(true);
    EXPECT_FALSE(source->mute());
    EXPECT_EQ(engine::Prefs::GetString(Volume::kPreference), "False");
}

TEST(SceneScriptsTest, ChangeSceneLoadsByNameInPlaceOfTheCurrentScene) {
    engine::testing::Harness h;
    std::vector<std::string> built;
    engine::SceneManager::Register("From", [&](engine::Scene&) { GameObject::Create("FromRoot"); });
    engine::SceneManager::Register("To", [&](engine::Scene&) { built.push_back("To"); });
    h.LoadScene("From");
    auto* change = GameObject::Create("Control")->AddComponent<ChangeScene>();
    change->ChangeToScene("To");
    // The change is requested by the call and carried out in the frames that follow, so the test
    // steps before looking.
    h.Step(2);
    EXPECT_EQ(built, std::vector<std::string>{"To"});
    EXPECT_EQ(GameObject::Find("FromRoot"), nullptr) << "the scene was replaced";
    // The first Control object belonged to the replaced scene, so a new one is made. Asking for
    // the scene that is already active must build it again, giving a second entry.
    GameObject::Create("Control")->AddComponent<ChangeScene>()->ResetLevel("To");
    h.Step(2);
    EXPECT_EQ(built.size(), 2u);
}

}  // namespace
