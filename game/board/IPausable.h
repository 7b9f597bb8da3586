#pragma once
// A piece that stops its own clock or motion while the level is paused.
class IPausable {
public:
    virtual ~IPausable() = default;
    // pause: true when the level pauses, false when it resumes.
    virtual void OnPause(bool pause) = 0;
};
