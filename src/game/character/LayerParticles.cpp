#include "game/character/LayerParticles.h"

#include "platform/core/SceneObject.h"

void LayerParticles::BurstAt(const SceneObject* _anchor, float _particleSize, float _distance) {
    if (!_anchor) return;
    const Vec3 p = _anchor->Rect().WorldPosition();
    Burst({p.x, p.y}, _particleSize, _distance);
}

void LayerParticles::Burst(Vec2 _position, float _particleSize, float _distance) {
    if (Watch) Watch(_position, _particleSize, _distance);
    // TODO(layers): hand over to SceneParticleFX::Instance once the effects work is merged.
}
