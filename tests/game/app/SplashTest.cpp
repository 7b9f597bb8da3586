/*
 * Steps the splash scene frame by frame and checks which picture shows, when the menu scene opens
 * and what the game service was asked before that. The fixture registers its own Menu scene, which
 * notes the time and copies the recorded calls; Open then builds and loads the splash, and StepTo
 * moves the clock on. Open has to come first, because it fills the image pointer that Showing
 * reads.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Platform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/Sprite.h"
#include "engine/text/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/app/Splash.h"
#include "tests/game/app/ShellFixture.h"

using engine::GameObject;

namespace {

std::shared_ptr<const engine::Sprite> Picture(const std::string& name) {
    return engine::Sprite::Create(std::make_shared<engine::Texture>(name, "", 8, 8));
}

class SplashTest : public shell::ShellTest {
protected:
    SplashTest() {
        // The catalogue's "Menu" entry opens this stand-in: it notes when, and what the service had heard by then.
        engine::SceneManager::Register("Menu", [this](engine::Scene&) {
            menuAt = h.world().unscaledTime;
            // A copy, since calls keeps growing: it proves the service was asked before the menu
            // opened, not merely at some point.
            callsBeforeMenu = calls;
        });
    }
    Splash* Open(int pictures, bool oneMissing = false) {
        engine::SceneManager::Register("SplashUnderTest", [pictures, oneMissing](engine::Scene&) {
            GameObject::Create(Splash::kLocalizationObject)->AddComponent<engine::Localization>();
            auto* canvas = GameObject::CreateUI("Canvas");
            canvas->AddComponent<engine::Canvas>();
            auto* obj = GameObject::CreateUI("Splash", &canvas->transform());
            obj->AddComponent<engine::Image>()->color = engine::Color{1, 1, 1, 0};
            auto* splash = obj->AddComponent<Splash>();
            for (int i = 0; i < pictures; ++i) splash->splashes.push_back(Picture("splash" + std::to_string(i)));
            // Put in front, so Open(1, true) gives a null entry and then splash0, and the test can
            // show that the null one is passed over.
            if (oneMissing) splash->splashes.insert(splash->splashes.begin(), nullptr);
        });
        h.LoadScene("SplashUnderTest");
        // Looked up anew after each load. Both pointers are stale once the menu has replaced the
        // splash, so tests read menuAt and calls from then on.
        splash = GameObject::FindObjectOfType<Splash>();
        image = splash->GetComponent<engine::Image>();
        return splash;
    }
    // seconds is a point on the unscaled clock, not a duration, so a time already passed steps
    // nothing. The small tolerance stops rounding in the summed frame times from costing an extra
    // frame.
    void StepTo(double seconds) {
        while (h.world().unscaledTime < seconds - 1e-6) h.Step();
    }
    std::string Showing() const { return image->sprite ? image->sprite->Name() : "(none)"; }

    Splash* splash = nullptr;
    engine::Image* image = nullptr;
    std::optional<double> menuAt;
    std::vector<std::string> callsBeforeMenu;
};

TEST_F(SplashTest, TwoPicturesInTurnThenTheMenuAfterFourteenSecondsRightAfterTheService) {
    // Each picture takes 7 seconds, so two give 14: the checks fall in the first fade in (0.5),
    // its hold (3.5), the second picture (7.6) and its fade out (13.9).
    Open(2);
    EXPECT_TRUE(engine::Platform::KeepScreenAwake());
    StepTo(0.5);
    EXPECT_EQ(Showing(), "splash0");
    EXPECT_GT(image->color.a, 0.f);
    EXPECT_LT(image->color.a, 1.f) << "fading in";
    StepTo(3.5);
    EXPECT_FLOAT_EQ(image->color.a, 1.f) << "held";
    StepTo(7.6);
    EXPECT_EQ(Showing(), "splash1");
    StepTo(13.9);
    EXPECT_FALSE(menuAt) << "the last picture is still fading out";
    EXPECT_TRUE(calls.empty());
    StepTo(14.2);
    ASSERT_TRUE(menuAt);
    EXPECT_GE(*menuAt, 14.0 - 1e-6);
    // Each fade takes its first step in the frame after it was made: a frame per step at most.
    EXPECT_LT(*menuAt, 14.0 + 7 * h.dt);
    EXPECT_EQ(callsBeforeMenu, std::vector<std::string>{"Initialize 001"})
        << "no forced sign-in, no cloud, the service";
    StepTo(30);
    EXPECT_EQ(calls.size(), 1u) << "one hand-over";
}

TEST_F(SplashTest, WithoutPicturesTheMenuOpensAtOnceAndTheErrorIsLogged) {
    Open(0);
    h.Step(2);
    ASSERT_TRUE(menuAt);
    EXPECT_TRUE(h.log().Contains(engine::LogLevel::Error, "no splash pictures"));
    EXPECT_EQ(callsBeforeMenu, std::vector<std::string>{"Initialize 001"});
}

TEST_F(SplashTest, AMissingPictureIsAnErrorAndTheOthersStillShow) {
    Open(1, true);
    StepTo(0.5);
    EXPECT_EQ(Showing(), "splash0");
    EXPECT_TRUE(h.log().Contains(engine::LogLevel::Error, "1 splash picture(s) are missing"));
    StepTo(7.2);
    EXPECT_TRUE(menuAt) << "one picture: 7 seconds";
}

TEST_F(SplashTest, ATapAClickOrAnyKeySkipsToTheMenuOnce) {
    struct Case {
        const char* what;
        std::function<void()> press;
    };
    const Case cases[] = {
        {"tap",
         [] {
             engine::Input::Get().PointerDown(0, {360, 640});
         }},
        {"back key", [] { engine::Input::Get().KeyDown(engine::Key::Back); }},
        {"another key", [] { engine::Input::Get().KeyDown(engine::Key::Other); }},
    };
    for (const auto& c : cases) {
        // The cases share one fixture, so what the last one recorded is cleared and times are
        // counted from the current clock.
        calls.clear();
        menuAt.reset();
        Open(2);
        StepTo(h.world().unscaledTime + 2);
        ASSERT_FALSE(menuAt) << c.what;
        const double pressedAt = h.world().unscaledTime;
        c.press();
        h.Step(2);
        ASSERT_TRUE(menuAt) << c.what;
        EXPECT_LE(*menuAt, pressedAt + 2 * h.dt + 1e-6) << c.what;
        // Releases all three whichever was pressed, so nothing stays held into the next case.
        engine::Input::Get().PointerUp(0, {360, 640});
        engine::Input::Get().KeyUp(engine::Key::Back);
        engine::Input::Get().KeyUp(engine::Key::Other);
        // Longer than the 14 seconds of two pictures, so a sequence still running after the skip
        // would show up as a second Initialize.
        StepTo(h.world().unscaledTime + 15);
        EXPECT_EQ(calls, std::vector<std::string>{"Initialize 001"})
            << c.what << ": the pictures do not hand over again";
    }
}

TEST_F(SplashTest, PortugueseDevicesGetPtBrAndEveryOtherLanguageEnUs) {
    // ptx-AB shows that beginning with pt is not enough, PT_br that case and the underscore do not
    // matter, and an empty name falls to en-US.
    const std::pair<const char*, const char*> cases[] = {
        {"pt-BR", "pt-BR"}, {"pt-PT", "pt-BR"}, {"pt", "pt-BR"},     {"PT_br", "pt-BR"}, {"es-ES", "en-US"},
        {"fr-FR", "en-US"}, {"en-GB", "en-US"}, {"ptx-AB", "en-US"}, {"", "en-US"},
    };
    for (auto [system, expected] : cases) EXPECT_EQ(Splash::LanguageFor(system), expected) << system;

    // The table is set as the splash is made, and kept for the scenes after it.
    engine::Platform::SetSystemLanguage("pt-PT");
    Open(0);
    h.Step(3);
    ASSERT_TRUE(menuAt);
    auto* table = engine::Localization::Instance();
    ASSERT_NE(table, nullptr) << "the table outlives the splash";
    EXPECT_EQ(table->CurrentLanguage(), "pt-BR");
    EXPECT_EQ(GameObject::FindObjectOfType<Splash>(), nullptr);
}

}  // namespace
