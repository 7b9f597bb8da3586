#pragma once
// Plays particle effects found by object name below its own object; the
// scene calls these by name (animation events and controls).
#include <string>

#include "engine/core/Component.h"

class ParticleGrab : public engine::Component {
public:
    void playParticle(const std::string& objectName);

    // Bound by the scene, not called by code.
    void playParticleInChildren();
    void playGrudaParticle();
    void playClickParticle();
    void playBombParticle();

private:
    void PlayAt(const std::string& path);
};
