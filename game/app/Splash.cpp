/*
 * Runs the opening sequence: the language first, then a chain of picture fades, then one hand-over
 * to the menu. OnCreate needs the scene's localisation object and throws without it. The chain
 * moves itself on through completion callbacks, while OnUpdate watches for input that cuts it
 * short. Both ways end in HandOver, where a flag lets the work run only once.
 */
#include "game/app/Splash.h"

#include <algorithm>
#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Motion.h"
#include "engine/core/Platform.h"
#include "engine/input/Input.h"
#include "engine/text/Localization.h"
#include "engine/ui/Image.h"
#include "game/app/LanguageChoice.h"
#include "game/levelmanager/CatalogueEntries.h"
#include "game/levelmanager/LevelConfigExtension.h"
#include "game/levelmanager/LevelManager.h"
#include "game/levelmanager/LevelManagerExtension.h"
#include "game/save/SaveManager.h"
#include "game/services/GameService.h"

using namespace Tarn::LevelManager;

// Three characters are enough to decide: "pt-PT" is cut to "pt-" and passes, while a code such as
// "ptx" fails on its third character. The size test must come before code[2], since a plain "pt"
// has no third character.
std::string Splash::LanguageFor(const std::string& systemLanguage) {
    std::string code = systemLanguage.substr(0, 3);
    // The lambda takes an unsigned char because std::tolower is undefined for negative values
    // other than EOF.
    std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return std::tolower(c); });
    const bool portuguese = code.rfind("pt", 0) == 0 && (code.size() == 2 || code[2] == '-' || code[2] == '_');
    return portuguese ? "pt-BR" : "en-US";
}

void Splash::OnCreate() {
    engine::Platform::SetKeepScreenAwake(true);
    ChooseLanguage();
}

void Splash::ChooseLanguage() {
    engine::GameObject* holder = engine::GameObject::Find(kLocalizationObject);
    auto* table = holder ? holder->GetComponent<engine::Localization>() : nullptr;
    if (!table) throw engine::MissingReference(std::string("no localisation table on \"") + kLocalizationObject + "\"");
    table->SetCurrentLanguage(LanguageChoice::StartLanguage());
    engine::DontDestroyOnLoad(holder);
}

void Splash::OnStart() {
    image_ = GetComponent<engine::Image>();
    // Empty entries go before the first picture is shown, so every index that DoSplashs counts
    // through has a picture.
    if (auto missing = std::erase_if(splashes, [](const auto& sprite) { return !sprite; }))
        engine::Log::Error("Splash: " + std::to_string(missing) + " splash picture(s) are missing; showing the others");
    if (splashes.empty()) {
        engine::Log::Error("Splash: there are no splash pictures to show; opening the menu");
        HandOver();
        return;
    }
    DoSplashs(0);
}

void Splash::OnUpdate() {
    if (!handedOver_ && engine::Input::AnyDown()) {
        // The running fade is stopped first, so the chain does not go on changing pictures while
        // the menu loads.
        fade_.Kill();
        HandOver();
    }
}

// Shows one picture and calls itself for the next. With full motion each takes 1 + 5 + 1 = 7 s, so
// three pictures take 21 s.
void Splash::DoSplashs(int splashIndex) {
    image_->sprite = splashes[static_cast<size_t>(splashIndex)];
    // Reduced motion: short fades; the picture holds as long as ever.
    const float in = engine::Motion::FadeSeconds(kFadeInSeconds), out = engine::Motion::FadeSeconds(kFadeOutSeconds);
    fade_ = engine::tween::Fade(*image_, 1, in).OnComplete(*this, [this, splashIndex, out] {
        // The picture is already at 1, so this fade changes nothing on screen and serves as the
        // timer for the hold. Keeping it in fade_ lets a press kill it like the others.
        fade_ = engine::tween::Fade(*image_, 1, kHoldSeconds).OnComplete(*this, [this, splashIndex, out] {
            fade_ = engine::tween::Fade(*image_, 0, out).OnComplete(*this, [this, splashIndex] {
                const int next = splashIndex + 1;
                if (next < static_cast<int>(splashes.size()))
                    DoSplashs(next);
                else
                    HandOver();
            });
        });
    });
}

void Splash::HandOver() {
    if (handedOver_) return;
    // Set before the work below, so a press and the last fade's end cannot both open the menu.
    handedOver_ = true;
    // Not an unused result: the first use makes the save store, before the
    // game service and the menu reach for it.
    SaveManager::Instance();
    // RunStart::Begin leaves the sign-in out when a run opens on the splash, so it has to happen
    // here.
    GameService::Initialize(false, false, true, nullptr);
    LevelManagerExtension::LoadLevel(
        LevelManager::Instance(),
        LevelConfigExtension::FindLevelByName(LevelManager::Config(), CatalogueEntries::kMenuName),
        engine::LoadSceneMode::Single);
}
