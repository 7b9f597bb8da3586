// quadrelle: starts the game.
#include <cstdio>
#include <memory>
#include <regex>
#include <string>

#include <CLI/CLI.hpp>

#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StartupTrace.h"
#include "engine/core/World.h"
#include "game/app/GameExit.h"
#include "game/app/LaunchOptions.h"
#include "game/app/RunStart.h"
#include "game/autoplay/Autoplayer.h"
#include "game/music/MusicLibrary.h"
#include "game/music/WorldMusic.h"
#include "game/play/LevelLauncher.h"
#include "game/play/SolverWorker.h"
#include "game/scenes/LevelScene.h"
#include "game/scenes/SceneRegistry.h"

#ifdef QUADRELLE_HAVE_SDL
#include "engine/backend/sdl/SdlApp.h"
#include "engine/backend/sdl/SdlDataDir.h"
#ifdef __EMSCRIPTEN__
#include "engine/backend/web/WebApp.h"
#endif
#else
#include "engine/backend/headless/HeadlessBackend.h"
#endif

namespace {

constexpr const char* kDefaultScene = RunStart::kSplashScene;
// Keeps a headless run finite when neither --frames nor --autoplay decides its length.
constexpr int kDefaultHeadlessFrames = 10;

#ifdef QUADRELLE_HAVE_SDL
struct WindowSize {
    int width = 450, height = 800;
};

// Expects text that CheckWindowSize has accepted, so the x is there and both numbers fit an int.
// For "450x800" the x is at 3, giving "450" and "800".
WindowSize ParseWindowSize(const std::string& text) {
    WindowSize s;
    auto x = text.find('x');
    s.width = std::stoi(text.substr(0, x));
    s.height = std::stoi(text.substr(x + 1));
    return s;
}
#endif

// "WxH", each side 100 to 10000 points.
std::string CheckWindowSize(const std::string& text) {
    // At most five digits a side keeps std::stoi within int. The pattern alone would still let
    // through 099 or 99999, so the range is tested afterwards.
    static const std::regex kSize("([0-9]{3,5})x([0-9]{3,5})");
    std::smatch m;
    if (!std::regex_match(text, m, kSize)) return "expected WIDTHxHEIGHT, e.g. 450x800";
    int w = std::stoi(m[1]), h = std::stoi(m[2]);
    if (w < 100 || h < 100 || w > 10000 || h > 10000) return "each side must be 100 to 10000";
    return {};
}

// An empty string means accepted, as CLI11 expects of a validator. Only the form is judged here;
// whether the level exists is asked in main, after the resource root is set.
std::string CheckLevel(const std::string& text) {
    return LaunchOptions::IsLevelId(text) ? std::string{} : "expected WORLD-LEVEL, e.g. 1-3";
}

std::string CheckLanguage(const std::string& text) {
    // Accepts "en" or "pt-BR" but not "PT" or "pt_BR". A well-formed code can still be refused
    // later, when its language table is checked.
    static const std::regex kLang("[a-z]{2,3}(-[A-Z]{2})?");
    return std::regex_match(text, kLang) ? std::string{} : "expected a language code such as pt-BR or en-US";
}

// An option whose value the game's content or the disk refuses; exit code 2
// like the parser's own refusals.
int Refuse(const char* option, const std::string& value, const std::string& why) {
    std::fprintf(stderr, "quadrelle: %s %s: %s\nRun with --help for more information.\n", option, value.c_str(),
                 why.c_str());
    return 2;
}

}  // namespace

// Runs in a fixed order: parse the options, register the scenes, check the values against content
// and disk, then start the world and hand it to boot. Refusals return 2 before a world exists.
// After that the exit code comes from the run, or from the autoplayer when it played.
int main(int argc, char** argv) {
    engine::StartupTrace::Mark("main");
    // The hint's searches run beside the frames (tests run them inline).
    SolverWorker::SetDefaultMode(SolverWorker::Mode::Threaded);
    CLI::App app{"Quadrelle, a puzzle of square pieces"};
    app.set_version_flag("--version", "quadrelle 0.1.0");
    std::string dataDir, lang, scene = kDefaultScene, screenshot, window, level, framesText;
    bool headless = false, autoplay = false;
    app.add_option("--data-dir", dataDir, "Folder for saved data (default: the user's data folder)")->type_name("DIR");
    app.add_option("--lang", lang, "Language instead of the system's (pt-BR, en-US)")
        ->type_name("CODE")
        ->check(CLI::Validator(CheckLanguage, ""));
    app.add_flag("--headless", headless, "Run without a display or sound device");
    app.add_option("--frames", framesText, "Frames to run before quitting (headless default: 10)")
        ->type_name("N")
        ->check(CLI::Validator(LaunchOptions::CheckFrames, ""));
    app.add_option("--screenshot", screenshot, "Write the last frame to this PNG file (720x1280)")->type_name("FILE");
    app.add_option("--window", window, "Window size in points (default 450x800)")
        ->type_name("WxH")
        ->check(CLI::Validator(CheckWindowSize, ""));
    app.add_option("--scene", scene,
                   "Scene to start in (default Splash, the game from its start; Preview, Sandbox, Editor, ...)")
        ->type_name("NAME");
    app.add_option("--level", level, "Catalogue level to start in (with --scene Preview: the level it shows)")
        ->type_name("W-L")
        ->check(CLI::Validator(CheckLevel, ""));
    app.add_flag("--autoplay", autoplay,
                 "Play every level by itself with the fewest moves, through the touch input, then quit");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 also reports --help and --version by throwing. exit prints the text and returns 0
        // for those, while its various error codes are all folded into 2.
        int rc = app.exit(e);
        return rc == 0 ? 0 : 2;
    }

    // Must precede the scene check, which can only know names that are already registered.
    RegisterGameContent();
    if (!engine::SceneManager::IsRegistered(scene)) {
        std::fprintf(stderr, "quadrelle: unknown scene '%s'. Known scenes:", scene.c_str());
        for (auto& n : engine::SceneManager::RegisteredNames()) std::fprintf(stderr, " %s", n.c_str());
        std::fprintf(stderr, "\nRun with --help for more information.\n");
        return 2;
    }
    // Stored before the world is made, so code that runs inside a scene can read the options from
    // its first frame.
    LaunchOptions::Current().scene = scene;
    LaunchOptions::Current().level = level;
    LaunchOptions::Current().autoplay = autoplay;
    LaunchOptions::Current().language = lang;

    // Set ahead of the level and language checks below, which ask the game's content.
    engine::Resources::SetRoot(engine::Resources::DefaultRoot(argv[0]));
    // 0 stands for "not given" and lets the run choose its own length further down. CheckFrames
    // has already vetted any text that reaches std::stoi.
    const int frames = framesText.empty() ? 0 : std::stoi(framesText);
    if (!level.empty())
        if (auto why = LaunchOptions::CheckLevelExists(level); !why.empty()) return Refuse("--level", level, why);
    if (!lang.empty())
        if (auto why = LaunchOptions::CheckLanguageTable(lang); !why.empty()) return Refuse("--lang", lang, why);
    // Counting the option instead of testing for an empty string means that an explicitly empty
    // folder name is checked too.
    if (app.count("--data-dir") > 0)
        if (auto why = LaunchOptions::CheckDataDir(dataDir); !why.empty()) return Refuse("--data-dir", dataDir, why);
    // A level without a scene: the run starts in that catalogue level, with the saved progress.
    const bool openLevel = !level.empty() && (app.count("--scene") == 0 || scene == LevelScene::kName);
    // With --scene Preview --level 2-4, openLevel is false: this check is skipped and the level
    // reaches the scene only through LaunchOptions.
    if (openLevel)
        if (auto why = LevelLauncher::Check(level); !why.empty()) return Refuse("--level", level, why);
    if (!lang.empty()) engine::Platform::SetSystemLanguage(lang);
    GameExit::Install();
    // Shared by the window, browser and headless runs, which each call it with their world. It
    // holds references to main's locals, so it must not outlive them.
    auto boot = [&](engine::World& world) {
        // The music is made off the frame's path while the game runs.
        MusicLibrary::Instance().SetWorker(true);
#ifndef __EMSCRIPTEN__
        // The menu's, begun during the splash, so the menu opens with it.
        // A browser page has no threads to make it on: there the menu makes
        // it when it opens, so the first picture does not wait for it.
        MusicLibrary::Instance().Request(music::kMenuTrack);
#endif
        // Started before the first scene, so the autoplayer is in place when the run begins. An
        // empty level tells RunStart::Begin that no catalogue level was chosen to open.
        if (autoplay) Autoplayer::Start();
        RunStart::Begin(world, scene, openLevel ? level : std::string{});
    };

#ifdef QUADRELLE_HAVE_SDL
    // Set before the run starts, so the first read of saved data already uses the chosen folder.
    engine::Platform::SetDataDir(dataDir.empty() ? engine::SdlDataDir::UserFolder() : std::filesystem::path(dataDir));
    engine::SdlRunOptions run;
    run.offscreen = headless;
    // Without --window the run options keep their own default size.
    if (!window.empty()) {
        auto size = ParseWindowSize(window);
        run.windowWidth = size.width;
        run.windowHeight = size.height;
    }
    // Autoplay ends the run itself when every level is played.
    run.frames = frames > 0 ? frames : (headless && !autoplay ? kDefaultHeadlessFrames : 0);
    run.screenshot = screenshot;
#ifdef __EMSCRIPTEN__
    // The browser turns the frames; the data folder is the page's.
    int rc = engine::WebApp::Run(run, boot);
#else
    int rc = engine::SdlApp::Run(run, boot);
#endif
    // A failed run keeps its own code; the autoplayer's result counts only when the run itself
    // ended with 0.
    return autoplay && rc == 0 ? Autoplayer::RunExitCode() : rc;
#else
    // Without SDL every run is headless, and there is nothing to photograph.
    if (!screenshot.empty()) {
        // Refused before a world is built, so no frames are spent on a picture that cannot be
        // written.
        std::fprintf(stderr, "quadrelle: this build has no SDL, so --screenshot is not available\n");
        return 2;
    }
    if (!dataDir.empty()) engine::Platform::SetDataDir(dataDir);
    engine::World world(std::make_unique<engine::HeadlessBackend>());
    boot(world);
    // Here 0 means no limit: autoplay without --frames steps until something requests to quit.
    int n = frames > 0 ? frames : (autoplay ? 0 : kDefaultHeadlessFrames);
    // Every step is 1/60 s of game time however long it really takes, so --frames 120 plays two
    // seconds. A quit request ends the loop early even when a frame count was given.
    for (int i = 0; (n == 0 || i < n) && !engine::Platform::QuitRequested(); ++i) world.Step(1.f / 60.f);
    return autoplay ? Autoplayer::RunExitCode() : 0;
#endif
}
