/*
 * Turns a request for a burst at a scene object into a call on the scene's particle component,
 * using only x and y of the object's world position.
 */
#include "game/character/LayerParticles.h"

#include "game/effects/SceneParticleFX.h"
#include "platform/core/SceneObject.h"

void LayerParticles::BurstAt(const SceneObject* _anchor, float _particleSize, float _distance) {
    if (!_anchor) return;
    const Vec3 p = _anchor->Rect().WorldPosition();
    Burst({p.x, p.y}, _particleSize, _distance);
}

void LayerParticles::Burst(Vec2 _position, float _particleSize, float _distance) {
    // Told first, so a watcher hears of bursts even in a scene without particles.
    if (Watch) Watch(_position, _particleSize, _distance);
    if (SceneParticleFX* fx = SceneParticleFX::Instance.Get())
        fx->CreateParticleBurst(_position, _particleSize, _distance, false);
}
