#include "engine/backend/web/WebApp.h"

#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <exception>
#include <memory>
#include <string>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/Prefs.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StartupTrace.h"
#include "engine/core/World.h"

// The page's side (WebPre.js).
EM_JS(void, quadrelle_web_flush, (), {
    if (Module.quadrelleFlush) Module.quadrelleFlush();
});
EM_JS(void, quadrelle_web_frame_drawn, (int frames), {
    if (Module.quadrelleFrameDrawn) Module.quadrelleFrameDrawn(frames);
});
EM_JS(void, quadrelle_web_quit, (), {
    if (Module.quadrelleQuit) Module.quadrelleQuit();
});
EM_JS(void, quadrelle_web_scene, (const char* name), { Module.quadrelleScene = UTF8ToString(name); });
EM_JS(int, quadrelle_web_holds_lock, (), { return Module.quadrelleHoldsLock == false ? 0 : 1; });
EM_JS(int, quadrelle_web_page_width, (), { return Math.max(180, Math.floor(window.innerWidth)); });
EM_JS(int, quadrelle_web_page_height, (), { return Math.max(320, Math.floor(window.innerHeight)); });

namespace engine {

namespace {

// A frame after a rest is one refresh long, not the time the game rested.
constexpr float kRestFrame = 1.f / 60.f;

struct WebRun {
    std::unique_ptr<World> world;
    SdlBackend* backend = nullptr;
    std::unique_ptr<SdlLoop> loop;
    SdlRunOptions options;
    double last = 0;
    bool still = false;
    std::uint64_t drawn = 0;
    std::string scene;
};

void Frame(void* data) {
    auto& run = *static_cast<WebRun*>(data);
    const double now = emscripten_get_now() / 1000.0;
    // A still game waits for an event: nothing else can change its picture.
    if (run.still && !SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) {
        run.last = now;
        return;
    }
    const float dt = run.still ? kRestFrame : SdlApp::FrameTime(now - run.last, run.options.maxFrameSeconds);
    run.last = now;
    if (!run.loop->Step(dt)) {
        // The player quit: the page says so and offers the game again.
        emscripten_cancel_main_loop();
        quadrelle_web_flush();
        quadrelle_web_quit();
        return;
    }
    run.still = run.loop->Still();
    // The page (and its test) can tell which screen the game shows.
    if (Scene* active = SceneManager::GetActiveScene(); active && active->Name() != run.scene) {
        run.scene = active->Name();
        quadrelle_web_scene(run.scene.c_str());
    }
    if (run.backend->DrawnFrames() != run.drawn) {
        run.drawn = run.backend->DrawnFrames();
        quadrelle_web_frame_drawn(static_cast<int>(run.drawn));
    }
}

}  // namespace

bool WebApp::HoldsDataFolder() { return quadrelle_web_holds_lock() != 0; }

int WebApp::Run(const SdlRunOptions& options, const std::function<void(World&)>& boot) {
    Platform::SetDataDir(kDataDir);
    // A commit counts once it is in IndexedDB: every write that landed is flushed.
    Prefs::SetOnDurableWrite([] { quadrelle_web_flush(); });

    // The canvas takes the page's size in CSS pixels; SDL backs it with
    // device pixels (high DPI), and the picture is letterboxed inside.
    SdlBackendOptions bo;
    bo.windowWidth = quadrelle_web_page_width();
    bo.windowHeight = quadrelle_web_page_height();
    bo.readBack = false;
    // The browser owns the run and never ends it: what it needs outlives main.
    auto* run = new WebRun;
    run->options = options;
    std::unique_ptr<SdlBackend> owned;
    try {
        owned = std::make_unique<SdlBackend>(bo);
    } catch (const std::exception& e) {
        Log::Error(e.what());
        delete run;
        return 1;
    }
    run->backend = owned.get();
    run->world = std::make_unique<World>(std::move(owned));
    run->backend->Attach();
    boot(*run->world);
    StartupTrace::Mark("first scene built");
    run->loop = std::make_unique<SdlLoop>(*run->world, *run->backend, run->options);
    run->last = emscripten_get_now() / 1000.0;
    // The browser's frames (requestAnimationFrame); main returns into it.
    emscripten_set_main_loop_arg(Frame, run, 0, 1);
    return 0;
}

}  // namespace engine

// The page's back gesture or button: the game hears the back key, as from
// Escape on a keyboard.
extern "C" EMSCRIPTEN_KEEPALIVE void quadrelle_web_back() {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = SDLK_AC_BACK;
        e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
        SDL_PushEvent(&e);
    }
}
