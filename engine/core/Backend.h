#pragma once
// What a backend gives the engine: events in, pictures and sound out, and
// the device's services. The headless backend does the least of each.
#include <string>

namespace engine {

class World;

class Backend {
public:
    virtual ~Backend() = default;
    virtual const char* Name() const = 0;
    // Step 3 of the frame (see World.h), first: turn device events into engine input.
    virtual void PollEvents(World&) {}
    // Step 7 of the frame (see World.h): draw it.
    virtual void Render(World&) {}
    virtual void SetKeepScreenAwake(bool) {}
    virtual void OpenURL(const std::string&) {}
    virtual void SetClipboardText(const std::string&) {}
    // Empty when the device does not say.
    virtual std::string SystemLanguage() { return {}; }
    // 0 when the device does not say.
    virtual float Dpi() { return 0; }
    virtual void SetFullscreen(bool) {}
    virtual bool Fullscreen() const { return false; }
};

}  // namespace engine
