/*
 * Starts particle systems below this object, either at a path or the first one found. The named
 * methods are fixed paths into PlayAt, which logs an error and returns when nothing can be played.
 */
#include "game/play/ParticleGrab.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"

void ParticleGrab::PlayAt(const std::string& path) {
    engine::Transform* t = transform().Find(path);
    // A missing object and an object without a particle system both end as null and share one
    // error.
    engine::ParticleSystem* ps = t ? t->gameObject().GetComponent<engine::ParticleSystem>() : nullptr;
    if (!ps) {
        engine::Log::Error(Name() + ": no particle system at '" + path + "'");
        return;
    }
    ps->Play();
}

void ParticleGrab::playParticle(const std::string& objectName) { PlayAt(objectName); }

void ParticleGrab::playParticleInChildren() {
    if (auto* ps = GetComponentInChildren<engine::ParticleSystem>())
        ps->Play();
    else
        engine::Log::Error(Name() + ": no particle system on or below it");
}

void ParticleGrab::playGrudaParticle() { PlayAt("ParticulaGruda"); }
// A slash steps down one child: this looks for PartClique under Mao.
void ParticleGrab::playClickParticle() { PlayAt("Mao/PartClique"); }
void ParticleGrab::playBombParticle() { PlayAt("Bomba/PartBomba"); }
