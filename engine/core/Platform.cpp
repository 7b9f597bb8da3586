/*
 * Holds the process-wide device state in one static struct and passes requests on to the backend
 * of the current World when there is one. Keep-awake, clipboard and URL calls store their value
 * before telling the backend, so their getters answer even with no World. Language and density are
 * looked up in a fixed order: the stored override, the backend, then a constant.
 */
#include "engine/core/Platform.h"

#include "engine/core/Guard.h"
#include "engine/core/World.h"

namespace engine {

namespace {
struct PlatformState {
    std::string language;  // set by --lang or a test; else the backend's
    bool keepAwake = false;
    bool quit = false;
    std::function<void()> quitHandler;
    std::string clipboard;
    std::vector<std::string> urls;
    std::filesystem::path dataDir;
    // 0 or less means not set, and Dpi() then asks the backend.
    float dpi = 0;
};
PlatformState& State() {
    static PlatformState s;
    return s;
}
Backend* CurrentBackend() {
    auto* w = World::CurrentOrNull();
    return w ? w->GetBackend() : nullptr;
}
}  // namespace

std::string Platform::SystemLanguage() {
    if (!State().language.empty()) return State().language;
    if (auto* b = CurrentBackend()) {
        auto l = b->SystemLanguage();
        if (!l.empty()) return l;
    }
    return "en-US";
}

// An empty code removes the override.
void Platform::SetSystemLanguage(const std::string& code) { State().language = code; }

void Platform::SetKeepScreenAwake(bool on) {
    State().keepAwake = on;
    if (auto* b = CurrentBackend()) b->SetKeepScreenAwake(on);
}

bool Platform::KeepScreenAwake() { return State().keepAwake; }

void Platform::Quit() {
    if (State().quit) return;
    // The flag is set before the handler runs, so a handler that calls Quit() itself returns at
    // the first check.
    State().quit = true;
    if (auto handler = std::move(State().quitHandler)) Guard(std::string("platform"), "quit handler", handler);
}

void Platform::SetQuitHandler(std::function<void()> handler) { State().quitHandler = std::move(handler); }

void Platform::SetClipboardText(const std::string& text) {
    State().clipboard = text;
    if (auto* b = CurrentBackend()) b->SetClipboardText(text);
}

const std::string& Platform::ClipboardText() { return State().clipboard; }
bool Platform::QuitRequested() { return State().quit; }

void Platform::OpenURL(const std::string& url) {
    State().urls.push_back(url);
    if (auto* b = CurrentBackend()) b->OpenURL(url);
}

const std::vector<std::string>& Platform::OpenedURLs() { return State().urls; }

std::filesystem::path Platform::DataDir() { return State().dataDir; }
void Platform::SetDataDir(const std::filesystem::path& dir) { State().dataDir = dir; }

float Platform::Dpi() {
    if (State().dpi > 0) return State().dpi;
    if (auto* b = CurrentBackend()) {
        float d = b->Dpi();
        // A backend answer of 0 or less counts as unknown and gives kDefaultDpi.
        if (d > 0) return d;
    }
    return kDefaultDpi;
}

void Platform::SetDpi(float dpi) { State().dpi = dpi; }

void Platform::ResetForTests() { State() = PlatformState{}; }

}  // namespace engine
