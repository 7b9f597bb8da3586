#include "game/app/RunStart.h"

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "game/app/PlayerSettings.h"
#include "game/play/LevelLauncher.h"
#include "game/services/GameService.h"

void RunStart::SignIn() { GameService::Initialize(false, false, true, nullptr); }

void RunStart::Begin(engine::World& world, const std::string& scene, const std::string& level) {
    // Before the first scene: the splash fades as the player asked.
    PlayerSettings::Apply();
    // The splash signs in itself, once it has shown its pictures.
    if (!level.empty() || scene != kSplashScene) SignIn();
    if (!level.empty())
        LevelLauncher::Open(level);
    else
        world.LoadScene(scene, engine::LoadSceneMode::Single);
}
