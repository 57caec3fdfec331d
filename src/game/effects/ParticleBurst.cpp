/*
 * Places the burst, clones its particles and gives each a move and a fade, then schedules the
 * destruction of the whole object. With calm motion on, one fading particle takes their place and
 * the object lives just as long. The tweens are kept in members so that EndTween can stop them
 * later.
 */
#include "game/effects/ParticleBurst.h"

#include "game/effects/CalmMotion.h"

#include <cmath>

#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/Image.h"

namespace {
constexpr float TwoPi = 6.2831855f;
}

ParticleBurst* ParticleBurst::Initialize(Vec2 _screenPosition, float _particleSize, float _distance) {
    Rect().SetWorldPosition(Vec3(_screenPosition.x, _screenPosition.y, 0));
    const float distance = _distance == 0 ? DefaultDistance : _distance;
    if (CalmMotion::On()) return SoftHighlight(_particleSize);

    for (int i = 0; i < amount; ++i) {
        Image* image = particle.Clone(Owner());
        if (!image) break;  // no particle template: an empty burst that still ends on time
        LayoutRect& rect = image->Rect();
        if (_particleSize != 0) rect.extraSize = {_particleSize, _particleSize};

        // A random direction and a random share of the distance: a = 0, r = 0.5 and distance 200
        // give (100, 0). An even r gathers the particles more densely near the middle.
        const float a = Random::Range(0.f, TwoPi);
        const float r = Random::Range(0.f, 1.f);
        const Vec3 to{r * distance * std::cos(a), r * distance * std::sin(a), 0};
        tweens.push_back(Tweens::LocalMove(rect, to, duration));

        Ref<Image> weak = image;
        // Particles that fly less far vanish sooner: with duration 0.5 and r = 0.5 the fade takes
        // 0.25 seconds, while the move takes the full 0.5.
        tweens.push_back(Tweens::Float(
            image, [weak] { return weak ? weak->color.a : 0.f; },
            [weak](float _alpha) {
                if (weak) weak->color.a = _alpha;
            },
            0.f, r * duration));
    }

    Ref<ParticleBurst> self = this;
    bigTween = Tweens::DelayedCall(duration, [self] {
        if (self) SceneObject::Destroy(self->Owner());
    });
    return this;
}

ParticleBurst* ParticleBurst::SoftHighlight(float _particleSize) {
    // One particle that glows where the burst would be and fades away without moving.
    if (Image* image = particle.Clone(Owner())) {
        LayoutRect& rect = image->Rect();
        // Size 0 means the particle's own size; either is enlarged, so 50 becomes 80.
        const float size = (_particleSize != 0 ? _particleSize : rect.extraSize.x) * 1.6f;
        rect.extraSize = {size, size};
        Ref<Image> weak = image;
        // The glow starts at alpha 0.5, whatever the image's own alpha is.
        tweens.push_back(Tweens::Float(
                             image, [weak] { return weak ? weak->color.a : 0.f; },
                             [weak](float _alpha) {
                                 if (weak) weak->color.a = _alpha;
                             },
                             0.f, duration)
                             .From(0.5f)
                             .SetEase(Ease::OutQuad));
    }
    Ref<ParticleBurst> self = this;
    bigTween = Tweens::DelayedCall(duration, [self] {
        if (self) SceneObject::Destroy(self->Owner());
    });
    return this;
}

void ParticleBurst::EndTween() {
    for (Tween& t : tweens) t.Kill(false);
    // Cancelling the removal is what keeps the frozen burst in the scene.
    if (bigTween) bigTween.Kill(false);
}
