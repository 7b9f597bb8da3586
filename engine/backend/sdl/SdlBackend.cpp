#include "engine/backend/sdl/SdlBackend.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "engine/audio/AudioSystem.h"
#include "engine/backend/sdl/FrameTrace.h"
#include "engine/backend/sdl/ScrollLayer.h"
#include "engine/backend/sdl/SdlMixer.h"
#include "engine/backend/sdl/SdlPainter.h"
#include "engine/backend/sdl/SystemLocale.h"
#include "engine/backend/sdl/WindowBackdrop.h"
#include "engine/backend/sdl/WindowPlace.h"
#include "engine/core/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/StartupTrace.h"
#include "engine/core/World.h"
#include "engine/dialogs/Dialogs.h"
#include "engine/dialogs/InGameDialogs.h"
#include "engine/input/Input.h"
#include "engine/render/DrawList.h"

namespace engine {

namespace {
constexpr int kLogicalW = static_cast<int>(Camera::kLogicalWidth);
constexpr int kLogicalH = static_cast<int>(Camera::kLogicalHeight);
// The smallest window the game can be read in, in points.
// The window of a first start, in points.
constexpr int kDefaultWindowW = 450, kDefaultWindowH = 800;
constexpr int kMinWindowW = 180, kMinWindowH = 320;
// Room left above a window for a window manager's title bar.
constexpr int kTitleBar = 40;
// A desktop monitor, when the display does not tell.
constexpr float kFallbackDisplayDpi = 96.f;

[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error(what + ": " + SDL_GetError()); }
}  // namespace

std::string SdlBackend::ChooseRenderer(bool gpuDevice, const char* libglAlwaysSoftware, const char* renderDriver) {
    if (renderDriver && *renderDriver) return {};
    bool mesaSoftware = libglAlwaysSoftware && *libglAlwaysSoftware && std::string(libglAlwaysSoftware) != "0";
    return !gpuDevice || mesaSoftware ? "software" : "";
}

namespace {
// Two costs of SDL's start on a Linux desktop that buy this game nothing
// (measured in docs/performance.md):
// - Where no session bus runs, D-Bus would fork and exec dbus-launch to
//   start one (and leave a daemon behind when it succeeds): tell it there
//   is none. A session's bus (its address, or $XDG_RUNTIME_DIR/bus) is used
//   as always.
// - X's input method parses the locale's whole compose table for typed
//   text, which the game never takes: give it an empty one, unless the
//   player named a table of their own.
void SkipUnusedDesktopServices() {
#if defined(__linux__) && !defined(__ANDROID__)
    if (!std::getenv("DBUS_SESSION_BUS_ADDRESS")) {
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        std::error_code ec;
        if (!runtime || !std::filesystem::exists(std::filesystem::path(runtime) / "bus", ec))
            setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
    }
    setenv("XCOMPOSEFILE", "/dev/null", 0);
#endif
}

// Whether the desktop has a GPU device to draw with. Without one the
// OpenGL there is a software rasteriser, dearer than SDL's own software
// renderer for a picture no better (measured in docs/performance.md).
bool HasGpuDevice() {
#if defined(__linux__) && !defined(__ANDROID__)
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        auto name = entry.path().filename().string();
        if (name.rfind("render", 0) == 0 || name.rfind("card", 0) == 0) return true;
    }
    return false;
#else
    return true;
#endif
}
}  // namespace

SdlBackend::SdlBackend(const SdlBackendOptions& options) : options_(options) {
    SDL_SetMainReady();
    StartupTrace::Mark("backend start");
    if (options_.offscreen) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // Touches arrive as touches; the mouse stays a mouse.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // Phones: portrait only, and the back button as a key (SDLK_AC_BACK).
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SkipUnusedDesktopServices();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) Fail("cannot start SDL video");
    StartupTrace::Mark("video started");
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
        Log::Warning(std::string("render: SDL_image has no PNG support: ") + IMG_GetError());

    if (options_.offscreen) {
        window_ = SDL_CreateWindow(options_.title.c_str(), 0, 0, kLogicalW, kLogicalH, SDL_WINDOW_HIDDEN);
        if (!window_) Fail("cannot create the offscreen window");
        // No vsync: the dummy driver cannot wait for one and refuses the renderer.
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
        if (!renderer_) Fail("cannot create the software renderer");
    } else {
        const WindowPlace place = OpeningPlace();
        // Hidden until its first picture is ready: the player never sees it black.
        Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (place.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        window_ =
            SDL_CreateWindow(options_.title.c_str(), place.positioned ? place.x : SDL_WINDOWPOS_CENTERED,
                             place.positioned ? place.y : SDL_WINDOWPOS_CENTERED, place.width, place.height, flags);
        if (!window_) Fail("cannot create the window");
        windowed_ = {place.x, place.y, place.width, place.height};
        placed_ = place.positioned;
        StartupTrace::Mark("window made");
        std::string choice =
            ChooseRenderer(HasGpuDevice(), std::getenv("LIBGL_ALWAYS_SOFTWARE"), std::getenv("SDL_RENDER_DRIVER"));
        if (choice == "software") {
            // Straight to the window's pixels, not through an OpenGL texture.
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
        } else {
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
            if (!renderer_) {
                Log::Warning(std::string("render: no accelerated renderer (") + SDL_GetError() +
                             "), drawing in software");
                renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
            }
        }
        if (!renderer_) Fail("cannot create a renderer");
        SDL_SetWindowMinimumSize(window_, kMinWindowW, kMinWindowH);
        SDL_DisplayMode mode{};
        int display = SDL_GetWindowDisplayIndex(window_);
        if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate >= 20 &&
            mode.refresh_rate <= 500)
            refreshRate_ = mode.refresh_rate;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        rendererName_ = info.name ? info.name : "";
        vsync_ = !options_.offscreen && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        // SDL's software renderer reports vsync, but its present is a copy to
        // the window that never waits for the display (two presents in a row
        // take under a millisecond); a busy X server can make that copy take
        // a quarter of a refresh, which the gauge would take for a wait.
        presentGauge_ = PresentGauge(vsync_ && rendererName_ != "software");
    }
    StartupTrace::Mark("renderer made");
    painter_ = std::make_unique<SdlPainter>(renderer_);
    if (!options_.offscreen && options_.keepScrolledPicture && SDL_RenderTargetSupported(renderer_))
        layer_ = std::make_unique<ScrollLayer>(renderer_);
    partialRedraw_ = !options_.offscreen && options_.redrawOnlyChanges && KeepsPictureBetweenPresents(rendererName_);
    UpdateGeometry();
    SDL_EnableScreenSaver();
}

WindowPlace SdlBackend::OpeningPlace() const {
    WindowPlace place;
    place.width = options_.windowWidth > 0 ? options_.windowWidth : kDefaultWindowW;
    place.height = options_.windowHeight > 0 ? options_.windowHeight : kDefaultWindowH;
#ifdef __EMSCRIPTEN__
    // The page's canvas: the size the page gave, no display to fit it to, no place to keep.
    return place;
#endif
    std::vector<SDL_Rect> displays;
    for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i) {
        SDL_Rect usable{};
        if (SDL_GetDisplayUsableBounds(i, &usable) != 0 || usable.w <= 0 || usable.h <= kTitleBar) continue;
        displays.push_back({usable.x, usable.y + kTitleBar, usable.w, usable.h - kTitleBar});
    }
    // A window asked larger than the display opens smaller, its shape kept.
    auto shrink = [&] {
        if (displays.empty()) return;
        const Vector2 size = Letterbox::FitWindow(place.width, place.height, displays[0].w, displays[0].h);
        place.width = static_cast<int>(size.x);
        place.height = static_cast<int>(size.y);
    };
    if (options_.rememberPlace) {
        if (auto kept = WindowPlace::Load()) {
            // A size asked for on the command line wins over the one kept, and opens a window.
            if (options_.windowWidth <= 0 || options_.windowHeight <= 0) {
                place = *kept;
            } else {
                place.x = kept->x;
                place.y = kept->y;
                place.positioned = kept->positioned;
            }
        } else {
            shrink();
        }
        return WindowPlace::Fit(place, displays, kMinWindowW, kMinWindowH);
    }
    shrink();
    return place;
}

void SdlBackend::NoteWindowedPlace() {
    if (options_.offscreen) return;
    const Uint32 flags = SDL_GetWindowFlags(window_);
    // Kept is the place of a plain window: fullscreen and maximised ones give theirs back.
    if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) return;
    SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    placed_ = true;
}

WindowPlace SdlBackend::Place() const {
    WindowPlace p;
    p.x = windowed_.x;
    p.y = windowed_.y;
    p.width = windowed_.w;
    p.height = windowed_.h;
    p.positioned = placed_;
    p.fullscreen = Fullscreen();
    return p;
}

void SdlBackend::SetFullscreen(bool on) {
    if (options_.offscreen || on == Fullscreen()) return;
    NoteWindowedPlace();
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("window: cannot ") + (on ? "go fullscreen: " : "leave fullscreen: ") + SDL_GetError());
        return;
    }
    // Back as the window it was: SDL may still hold the fullscreen size (and
    // does where no window manager answers), which would then be kept.
    if (!on && windowed_.w > 0 && windowed_.h > 0) {
        SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
        if (placed_) SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    }
    // Kept at once, however it was asked (the settings or F11): the next
    // start opens as the player last chose, even after a crash.
    if (options_.rememberPlace) WindowPlace::Save(Place());
    UpdateGeometry();
    redraw_ = true;
}

bool SdlBackend::Fullscreen() const {
    return !options_.offscreen && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

SdlBackend::~SdlBackend() {
    if (options_.rememberPlace && !options_.offscreen && window_) {
        NoteWindowedPlace();
        WindowPlace::Save(Place());
    }
    // However the game ends, the screen may sleep again.
    SetKeepScreenAwake(false);
    layer_.reset();
    painter_.reset();
    backdrop_.Clear();
    if (fine_) SDL_DestroyTexture(fine_);
    if (target_) SDL_DestroyTexture(target_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    IMG_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlBackend::UpdateGeometry() {
    int ww = kLogicalW, wh = kLogicalH;
    if (options_.offscreen) {
        pixelW_ = kLogicalW;
        pixelH_ = kLogicalH;
    } else {
        SDL_GetWindowSize(window_, &ww, &wh);
        SDL_GetRendererOutputSize(renderer_, &pixelW_, &pixelH_);
    }
    letterbox_ = Letterbox::Fit(pixelW_, pixelH_);
    input_.SetGeometry(ww, wh, pixelW_, pixelH_, letterbox_);
    dpi_ = 0;
    if (!options_.offscreen) {
        float ddpi = 0;
#ifdef __EMSCRIPTEN__
        // A browser does not tell; a phone's CSS pixel is about a 160th of an inch.
        constexpr float kCssPixelsPerInch = 160.f;
        ddpi = kCssPixelsPerInch * static_cast<float>(pixelW_) / static_cast<float>(std::max(ww, 1));
#else
        int display = SDL_GetWindowDisplayIndex(window_);
        if (display < 0 || SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) != 0 || ddpi < 50 || ddpi > 1000)
            ddpi = kFallbackDisplayDpi;
#endif
        // The engine measures in logical pixels: one of them covers Scale() device pixels.
        dpi_ = ddpi / letterbox_.Scale();
    }
}

void SdlBackend::Attach() {
    if (attached_ || !World::CurrentOrNull()) return;
    attached_ = true;
    SetKeepScreenAwake(Platform::KeepScreenAwake());
    if (options_.sound) {
        // Its device opens while the first frames are drawn; the event wakes a waiting window.
        static const Uint32 kAudioReady = SDL_RegisterEvents(1);
        auto mixer = SdlMixer::OpenInBackground([] {
            if (kAudioReady == static_cast<Uint32>(-1)) return;
            SDL_Event e{};
            e.type = kAudioReady;
            SDL_PushEvent(&e);
        });
        mixer_ = mixer.get();
        AudioSystem::Get().InstallBackend(std::move(mixer));
    }
    // A window draws its questions in the game; offscreen runs keep the
    // scripted dialogs, since nobody is there to answer.
    if (!options_.offscreen) Dialogs::Get().InstallBackend(std::make_unique<InGameDialogs>());
}

void SdlBackend::SetFocus(bool focused, Input& input) {
    if (!focused) input_.CancelAll(input);
    if (focused == focused_) return;
    focused_ = focused;
    redraw_ = true;
    input.SetFocus(focused);
}

void SdlBackend::PollEvents(World&) {
    Attach();
    if (mixer_) {
        // The world's audio owns the mixer; it is polled until its device has opened.
        if (&AudioSystem::Get().Backend() == mixer_) mixer_->Poll();
        if (&AudioSystem::Get().Backend() != mixer_ || !mixer_->Opening()) mixer_ = nullptr;
    }
    Input& input = Input::Get();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) {
            closeRequested_ = true;
            Platform::Quit();
        } else if (e.type == SDL_WINDOWEVENT) {
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                    UpdateGeometry();
                    NoteWindowedPlace();
                    redraw_ = true;
                    break;
                case SDL_WINDOWEVENT_MOVED: NoteWindowedPlace(); break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    visible_ = true;
                    redraw_ = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: SetFocus(true, input); break;
                case SDL_WINDOWEVENT_FOCUS_LOST: SetFocus(false, input); break;
                case SDL_WINDOWEVENT_HIDDEN:
                case SDL_WINDOWEVENT_MINIMIZED:
                    // Nothing is drawn where nobody can see it; the picture comes back with the window.
                    visible_ = false;
                    SetFocus(false, input);
                    break;
                default: break;
            }
        } else if (e.type == SDL_APP_WILLENTERBACKGROUND) {
            SetFocus(false, input);
        } else if (e.type == SDL_APP_DIDENTERFOREGROUND) {
            SetFocus(true, input);
        } else if ((e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) && e.key.keysym.sym == SDLK_F11) {
            // The window's own key: the game does not see it.
            if (e.type == SDL_KEYDOWN && !e.key.repeat) SetFullscreen(!Fullscreen());
        } else if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) {
            redraw_ = true;
            if (layer_) layer_->Drop();
        } else {
            input_.Handle(e, input);
        }
    }
}

bool SdlBackend::WaitForEvents(int timeoutMs) { return SDL_WaitEventTimeout(nullptr, timeoutMs) == 1; }

void SdlBackend::Render(World& world) {
    drewChange_ = presented_ = false;
    if (!options_.offscreen) painter_->Text().Tick(static_cast<double>(SDL_GetTicks64()) / 1000.0);
    DrawFrame(world);
    // Boxes wait for a window that shows the game (offscreen, every frame counts).
    if (options_.offscreen || (shown_ && !redraw_)) world.GetDialogs().FrameShown();
}

void SdlBackend::DrawFrame(World& world) {
    if (options_.offscreen) {
        if (!options_.readBack && !options_.drawOffscreen) return;
        drawList_.Rebuild(world);
        clear_ = DrawList::ClearColor(world);
        if (options_.drawOffscreen && MakeTarget()) {
            SDL_SetRenderTarget(renderer_, target_);
            painter_->Paint(drawList_.Commands(), clear_, letterbox_, pixelW_, pixelH_);
            painter_->Submit();
            painter_->EndFrame();
        }
        return;
    }
    drawList_.Rebuild(world);
    clear_ = DrawList::ClearColor(world);
    auto commands = drawList_.Commands();
    bool same =
        clear_ == onScreenClear_ && std::equal(commands.begin(), commands.end(), onScreen_.begin(), onScreen_.end());
    if (same && !redraw_) return;
    if (shown_ && !visible_) {
        redraw_ = true;  // drawn when the window shows again
        return;
    }
    drewChange_ = !same;
    // A whole frame when the window needs one, when the background changed,
    // or when most of the picture changed; else only where it may differ.
    const bool whole =
        redraw_ || !shown_ || !partialRedraw_ || !(clear_ == onScreenClear_) || !FindDamage(onScreen_, commands);
    layerFrame_ = whole && shown_ && layer_ &&
                  layer_->Prepare(*painter_, onScreen_, commands, clear_, letterbox_, pixelW_, pixelH_);
    // While the map glides under still bars, only the map is painted again.
    viewFrame_ = layerFrame_ && !redraw_ && partialRedraw_ && clear_ == onScreenClear_ &&
                 layer_->OnlyViewChanged(*painter_, onScreen_, commands);
    onScreen_.assign(commands.begin(), commands.end());
    onScreenClear_ = clear_;
    Present(whole);
}

void SdlBackend::AddDamage(SDL_Rect r) {
    if (r.w <= 0 || r.h <= 0) return;
    // Rectangles that touch (or nearly) become one; a few stay apart (the
    // dots of a confetti each its own), and past that a new one joins the
    // one it grows least.
    constexpr int kNear = 8;
    constexpr size_t kMostRects = 16;
    auto area = [](const SDL_Rect& a) { return static_cast<std::int64_t>(a.w) * a.h; };
    for (;;) {
        auto near = std::find_if(damage_.begin(), damage_.end(), [&](const SDL_Rect& d) {
            return r.x <= d.x + d.w + kNear && d.x <= r.x + r.w + kNear && r.y <= d.y + d.h + kNear &&
                   d.y <= r.y + r.h + kNear;
        });
        if (near == damage_.end() && damage_.size() < kMostRects) break;
        if (near == damage_.end()) {
            near = std::min_element(damage_.begin(), damage_.end(), [&](const SDL_Rect& a, const SDL_Rect& b) {
                SDL_Rect ua, ub;
                SDL_UnionRect(&a, &r, &ua);
                SDL_UnionRect(&b, &r, &ub);
                return area(ua) - area(a) < area(ub) - area(b);
            });
        }
        SDL_UnionRect(&r, &*near, &r);
        damage_.erase(near);
    }
    damage_.push_back(r);
}

bool SdlBackend::FindDamage(std::span<const DrawCommand> before, std::span<const DrawCommand> now) {
    damage_.clear();
    const Rect vp = letterbox_.Viewport();
    const double most = 0.6 * static_cast<double>(vp.width) * static_cast<double>(vp.height);
    bool tooMuch = false;  // most of the screen changed: the rest need not be looked at
    auto changed = [&](const DrawCommand& c) {
        if (tooMuch) return;
        AddDamage(painter_->Bounds(c, letterbox_, pixelW_, pixelH_));
        std::int64_t area = 0;
        for (const SDL_Rect& d : damage_) area += static_cast<std::int64_t>(d.w) * d.h;
        tooMuch = static_cast<double>(area) >= most;
    };
    auto sameSource = [](const DrawCommand& a, const DrawCommand& b) {
        return a.source == b.source && a.kind == b.kind;
    };
    // The two lists paired in order: the same commands at the start and the
    // end, then, between, command for command while the same object draws
    // both. A pixel that no unpaired or changed command covers is drawn by
    // the same commands in the same order in both pictures, so only the
    // bounds of those, old and new, need painting again.
    const size_t n = before.size(), m = now.size();
    size_t i = 0, j = 0, iEnd = n, jEnd = m;
    while (i < iEnd && j < jEnd && before[i] == now[j]) ++i, ++j;
    while (iEnd > i && jEnd > j && before[iEnd - 1] == now[jEnd - 1]) --iEnd, --jEnd;
    for (; i < iEnd && j < jEnd && sameSource(before[i], now[j]); ++i, ++j)
        if (!(before[i] == now[j])) changed(before[i]), changed(now[j]);
    for (; iEnd > i && jEnd > j && sameSource(before[iEnd - 1], now[jEnd - 1]); --iEnd, --jEnd)
        if (!(before[iEnd - 1] == now[jEnd - 1])) changed(before[iEnd - 1]), changed(now[jEnd - 1]);
    for (; i < iEnd; ++i) changed(before[i]);
    for (; j < jEnd; ++j) changed(now[j]);
    // The same text drawn at another raster size than last time.
    for (const DrawCommand& c : now)
        if (painter_->DrawsAnew(c)) changed(c);
    return !tooMuch;
}

void SdlBackend::Present(bool whole) {
    redraw_ = false;
    presented_ = true;
    if (whole) {
        const std::uint64_t largeStamps = painter_->Stamps().LargeMade();
        if (viewFrame_) {
            layer_->PaintView(*painter_, onScreen_, letterbox_, pixelW_, pixelH_);
            const SDL_Rect& v = layer_->View();
            drawnPixels_ = static_cast<std::int64_t>(v.w) * v.h;
        }
        // A large shape over the view that got its stamp there is triangles elsewhere: all of it again.
        if (!viewFrame_ || painter_->Stamps().LargeMade() != largeStamps) {
            if (layerFrame_)
                layer_->Paint(*painter_, onScreen_, onScreenClear_, letterbox_, pixelW_, pixelH_);
            else
                painter_->Paint(onScreen_, onScreenClear_, letterbox_, pixelW_, pixelH_);
            drawnPixels_ = static_cast<std::int64_t>(pixelW_) * pixelH_;
        }
    } else {
        drawnPixels_ = 0;
        const std::uint64_t largeStamps = painter_->Stamps().LargeMade();
        for (const SDL_Rect& d : damage_) {
            painter_->PaintRegion(onScreen_, onScreenClear_, letterbox_, pixelW_, pixelH_, d);
            drawnPixels_ += static_cast<std::int64_t>(d.w) * d.h;
        }
        // A large shape got its stamp in a region: the rest of it on screen
        // is its triangles' pixels, which differ a little. Once per stamp.
        if (painter_->Stamps().LargeMade() != largeStamps) {
            painter_->Paint(onScreen_, onScreenClear_, letterbox_, pixelW_, pixelH_);
            drawnPixels_ = static_cast<std::int64_t>(pixelW_) * pixelH_;
        }
    }
    if (!shown_) {
        // The first picture is painted: put it in the window, show the
        // window and put it there again at once, so the window is never
        // seen without it. Where the window keeps what it was given while
        // hidden, it shows with it; an X window without backing store loses
        // it, so there it is the window's background too, which the server
        // paints as it maps the window. The first present's own cost (some
        // milliseconds) is paid here rather than while the window shows.
        bool backdrop = false;
        int outW = 0, outH = 0;
        SDL_GetRendererOutputSize(renderer_, &outW, &outH);
        if (WindowBackdrop::Supported(window_, outW, outH)) {
            std::vector<std::uint32_t> pixels(static_cast<size_t>(outW) * static_cast<size_t>(outH));
            backdrop =
                SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), outW * 4) == 0 &&
                backdrop_.Set(window_, pixels, outW, outH);
        }
        SDL_RenderPresent(renderer_);
        SDL_ShowWindow(window_);
        shown_ = true;
        StartupTrace::Mark(backdrop ? "window shown with its picture" : "window shown");
        const int w = pixelW_, h = pixelH_;
        UpdateGeometry();
        // Shown at another size than it was made (a window manager's say): paint it again.
        if (w != pixelW_ || h != pixelH_) {
            painter_->Paint(onScreen_, onScreenClear_, letterbox_, pixelW_, pixelH_);
            drawnPixels_ = static_cast<std::int64_t>(pixelW_) * pixelH_;
        }
    }
    const Uint64 before = SDL_GetPerformanceCounter();
    SDL_RenderPresent(renderer_);
    const Uint64 after = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const double took = static_cast<double>(after - before) / frequency, refresh = 1.0 / refreshRate_;
    // Only presents in motion tell whether the present waits: after a rest
    // the display's beat is anywhere.
    if (lastPresentEnd_ != 0 && static_cast<double>(before - lastPresentEnd_) / frequency < 2 * refresh)
        presentGauge_.Sample(took, refresh);
    lastPresentEnd_ = after;
    FrameTrace::Frame(drawnPixels_, took);
    backdrop_.Clear();  // the window has its own picture now
    painter_->EndFrame();
    if (++drawnFrames_ == 1) StartupTrace::Mark("first frame drawn");
}

bool SdlBackend::MakeTarget() {
    if (target_) return true;
    target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, kLogicalW, kLogicalH);
    if (!target_) {
        Log::Error(std::string("render: cannot make the logical screen's texture: ") + SDL_GetError());
        return false;
    }
    SDL_SetTextureBlendMode(target_, SDL_BLENDMODE_NONE);
    return true;
}

std::vector<std::uint8_t> SdlBackend::ReadPixels() {
    std::vector<std::uint8_t> pixels(static_cast<size_t>(kLogicalW) * kLogicalH * 4);
    if (!MakeTarget()) return {};
    int k = std::clamp(options_.screenshotSupersample, 1, 4);
    if (k > 1 && !fine_) {
        fine_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, kLogicalW * k,
                                  kLogicalH * k);
        if (fine_) {
            SDL_SetTextureBlendMode(fine_, SDL_BLENDMODE_NONE);
            SDL_SetTextureScaleMode(fine_, SDL_ScaleModeLinear);
        }
    }
    if (!fine_) k = 1;
    // Draw the last frame again at k times the logical size, then bring it down.
    SDL_SetRenderTarget(renderer_, k > 1 ? fine_ : target_);
    painter_->Paint(drawList_.Commands(), clear_, Letterbox::Fit(kLogicalW * k, kLogicalH * k), kLogicalW * k,
                    kLogicalH * k);
    if (k > 1) {
        SDL_SetRenderTarget(renderer_, target_);
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_RenderCopy(renderer_, fine_, nullptr, nullptr);
    }
    int rc = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), kLogicalW * 4);
    SDL_SetRenderTarget(renderer_, nullptr);
    // The window's picture was drawn over by the read-back's: draw it again next frame.
    redraw_ = true;
    if (rc != 0) {
        Log::Error(std::string("render: cannot read the frame back: ") + SDL_GetError());
        return {};
    }
    // A screen is opaque. The texture's alpha is not: SDL's software renderer
    // blends see-through triangles to an alpha of 253, its rectangles to 255,
    // and a picture viewer showed the difference as a faint box.
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    return pixels;
}

bool SdlBackend::SaveScreenshot(const std::filesystem::path& file) {
    auto pixels = ReadPixels();
    if (pixels.empty()) return false;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), kLogicalW, kLogicalH, 32, kLogicalW * 4,
                                                        SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        Log::Error(std::string("screenshot: ") + SDL_GetError());
        return false;
    }
    bool ok = IMG_SavePNG(s, file.string().c_str()) == 0;
    if (!ok) Log::Error("screenshot: cannot write '" + file.string() + "': " + IMG_GetError());
    SDL_FreeSurface(s);
    return ok;
}

void SdlBackend::SetKeepScreenAwake(bool on) {
    if (on == keepAwake_) return;
    keepAwake_ = on;
    if (on)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

void SdlBackend::OpenURL(const std::string& url) {
    if (url.empty()) return;
    if (SDL_OpenURL(url.c_str()) != 0) Log::Warning("platform: cannot open '" + url + "': " + SDL_GetError());
}

void SdlBackend::SetClipboardText(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) != 0) Log::Warning(std::string("platform: cannot copy: ") + SDL_GetError());
}

std::string SdlBackend::SystemLanguage() { return SystemLocale::ToGameLanguage(SystemLocale::Query()); }

float SdlBackend::Dpi() { return dpi_; }

}  // namespace engine
