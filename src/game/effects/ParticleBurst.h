#pragma once
// One burst: particles (small images) thrown out from a point by move tweens and faded out, all gone
// after `duration` seconds unless EndTween froze them.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Template.h"
#include "platform/tween/Tween.h"

class Image;

class ParticleBurst : public Component {
  public:
    static constexpr float DefaultDistance = 200.f;

    // Design-time fields: the particle (an image element) built `amount` times.
    Template<Image> particle;
    int amount = 20;
    float duration = 0.5f;  // seconds, flight time and life time

    // Places the burst at the world position (x, y) and throws its particles up to _distance away
    // (0: DefaultDistance); _particleSize 0 keeps the particle's own size.
    ParticleBurst* Initialize(Vec2 _screenPosition, float _particleSize, float _distance);
    // Stops every particle where it is; the burst then stays until its scene goes.
    void EndTween();

    const std::vector<Tween>& Tweens() const { return tweens; }
    const Tween& BigTween() const { return bigTween; }

  private:
    // Calm motion: one still particle that fades, instead of the burst.
    ParticleBurst* SoftHighlight(float _particleSize);

    std::vector<Tween> tweens;  // move and fade, two per particle
    Tween bigTween;             // removes the burst after `duration`
};
