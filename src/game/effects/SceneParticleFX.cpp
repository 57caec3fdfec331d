/*
 * Makes bursts cloned from a template and showers of single images spread over a parent. Callers
 * reach it through Instance, which a waking component takes if it is empty. A burst looks after
 * its own end, and each shower particle gets tweens that move, turn, fade and at last destroy it,
 * so nothing is tracked here. Both effects play the same sound.
 */
#include "game/effects/SceneParticleFX.h"

#include <algorithm>
#include <memory>
#include <string>

#include "game/audio/AudioManager.h"
#include "game/effects/CalmMotion.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Screen.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/Image.h"

void SceneParticleFX::Awake() {
    // The last scene's component went with its scene, so each scene's own one takes over.
    if (!Instance) Instance = this;
}

SceneObject* SceneParticleFX::Parent() {
    return particleParent ? particleParent.Get() : Owner();
}

ParticleBurst* SceneParticleFX::CreateParticleBurst(Vec2 _screenPosition, float _particleSize,
                                                    float _distance, bool noAudio) {
    ParticleBurst* burst = particleBurstTemplate.Clone(Parent());
    // Without a template the caller gets null, so the result must be checked; the sound plays all
    // the same.
    if (!burst) {
        Log::Warning("<<< Particles >>> No burst template; no particles shown");
    } else {
        burst->Initialize(_screenPosition, _particleSize, _distance);
    }
    Owner()->MoveToFront();
    if (!noAudio && AudioManager::Instance) AudioManager::Instance->PlaySFX(SoundName);
    return burst;
}

void SceneParticleFX::CreateParticleFullscreen(int ammount, float _particleSize, float time) {
    Log::Info("<<< Particles >>> Screen size: (" + std::to_string(Screen::Width()) + " x " +
              std::to_string(Screen::Height()) + ")");
    if (particleParent) {
        particleParent->MoveToFront();
    } else {
        Log::Warning("<<< Particles >>> The shower has no particle parent; using the effects object");
        Owner()->MoveToFront();
    }
    SceneObject* parent = Parent();
    // Calm motion: a single soft glow in the middle of the screen instead of the falling shower.
    if (CalmMotion::On()) ammount = std::min(ammount, 1);

    for (int i = 0; i < ammount; ++i) {
        Image* image = particleTemplate.Clone(parent);
        if (!image) {
            Log::Warning("<<< Particles >>> No shower particle template");
            break;
        }
        LayoutRect& rect = image->Rect();
        rect.extraSize = {_particleSize, _particleSize};

        const bool calm = CalmMotion::On();
        if (calm) rect.extraSize = {_particleSize * 6, _particleSize * 6};
        const float x = calm ? 0.5f : Random::Range(0.f, 1.f);
        const float y = calm ? 0.5f : Random::Range(0.f, 1.f);
        // Both anchors at one point place the particle by shares of the parent's size: (0.5, 0.5)
        // is its centre at any resolution.
        rect.anchorMin = {x, y};
        rect.anchorMax = {x, y};
        rect.anchorOffset = {0, 0};

        const float fall = calm ? 0.f : Random::Range(100.f, 200.f);
        const float turn = calm ? 0.f : Random::Range(-90.f, 90.f);
        // The extra second covers the fade-out: with time 2 the fade runs from 2 to 3, and the
        // fall below ends at 3 and destroys the particle.
        Tweens::LocalRotateZ(rect, turn, time + 1);

        Ref<SceneObject> object = image->Owner();
        Tweens::AnchorPosY(rect, -fall, time + 1).OnComplete([object] {
            if (object) SceneObject::Destroy(object.Get());
        });

        Ref<Image> weak = image;
        auto getAlpha = [weak] { return weak ? weak->color.a : 0.f; };
        auto setAlpha = [weak](float _alpha) {
            if (weak) weak->color.a = _alpha;
        };
        // Calm: fainter, and it comes up slowly instead of popping in.
        const float alpha = calm ? image->color.a * 0.45f : image->color.a;
        // The target alpha was read beforehand, because the fade-in starts by setting the image's
        // alpha to 0.
        Tweens::Float(image, getAlpha, setAlpha, alpha, calm ? 0.4f : 0.1f).From(0.f);
        Tweens::DelayedCall(time, [weak, getAlpha, setAlpha] {
            // A new tween made when the time is up, so it fades from the alpha the particle has by
            // then.
            if (weak) Tweens::Float(weak.Get(), getAlpha, setAlpha, 0.f, 1.f);
        });
    }

    if (AudioManager::Instance) AudioManager::Instance->PlaySFX(SoundName);
}
