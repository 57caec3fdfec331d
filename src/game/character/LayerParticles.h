#pragma once
// Particle bursts asked for by layers and the randomize button, made by the scene's particle
// component when the scene has one. Tests and tools can watch every burst asked for.
#include <functional>

#include "platform/core/Math.h"

class SceneObject;

class LayerParticles {
  public:
    // A burst at the world position (x, y) of _anchor, with sound. Nothing without an anchor.
    static void BurstAt(const SceneObject* _anchor, float _particleSize, float _distance);
    static void Burst(Vec2 _position, float _particleSize, float _distance);

    using Watcher = std::function<void(Vec2 _position, float _particleSize, float _distance)>;
    static inline Watcher Watch;
};
