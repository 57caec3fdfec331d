#include "game/effects/ParticleBurst.h"

#include <cmath>

#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/Image.h"

namespace {
constexpr float TwoPi = 6.2831855f;
}

ParticleBurst* ParticleBurst::Initialize(Vec2 _screenPosition, float _particleSize, float _distance) {
    Rect().SetWorldPosition(Vec3(_screenPosition.x, _screenPosition.y, 0));
    const float distance = _distance == 0 ? DefaultDistance : _distance;

    for (int i = 0; i < amount; ++i) {
        Image* image = particle.Clone(Owner());
        if (!image) break;  // no particle template: an empty burst that still ends on time
        LayoutRect& rect = image->Rect();
        if (_particleSize != 0) rect.sizeDelta = {_particleSize, _particleSize};

        const float a = Random::Range(0.f, TwoPi);
        const float r = Random::Range(0.f, 1.f);
        const Vec3 to{r * distance * std::cos(a), r * distance * std::sin(a), 0};
        tweens.push_back(Tweens::LocalMove(rect, to, duration));

        Ref<Image> weak = image;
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

void ParticleBurst::EndTween() {
    for (Tween& t : tweens) t.Kill(false);
    if (bigTween) bigTween.Kill(false);
}
