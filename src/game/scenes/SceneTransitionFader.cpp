/*
 * Tweens the alpha of a black image and, when the tween completes, starts the given routine on the
 * overlay itself. Initialize needs both the FadeTypeKey option and an image, and returns null
 * without either, before anything has been started.
 */
#include "game/scenes/SceneTransitionFader.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/TweenShortcuts.h"

void SceneTransitionFader::Awake() {
    if (!image) image = GetComponent<Image>();
}

SceneTransition* SceneTransitionFader::Initialize(float _duration, Callback _callback,
                                                  const Options& _options) {
    // Without options the iterator is a mere placeholder; the next test checks _options first, so
    // it is not compared.
    auto found = _options ? _options->find(FadeTypeKey) : std::map<std::string, int32_t>::const_iterator{};
    if (!_options || found == _options->end()) {
        Log::Error("Can't find key");
        return nullptr;
    }
    Image* img = image.Get();
    if (!img) {
        Log::Error("<<< Scene Loader >>> The fade overlay " + Owner()->name + " has no image to fade");
        return nullptr;
    }
    const int32_t fadeType = found->second;
    // In (1) starts at alpha 0 and runs to 1, Out (0) starts at 1 and runs to 0.
    img->color = Color(0, 0, 0, fadeType == static_cast<int32_t>(FadeType::In) ? 0.f : 1.f);
    // Only 0 and 1 are fade types; anything else still ends at a valid alpha.
    const float target = std::clamp(static_cast<float>(fadeType), 0.f, 1.f);
    Ref<SceneTransitionFader> self(this);
    Ref<Image> imageRef(img);
    Tweens::Float(
        img, [imageRef] { return imageRef ? imageRef->color.a : 0.f; },
        [imageRef](float _a) {
            if (imageRef) imageRef->color.a = _a;
        },
        target, _duration)
        .OnComplete([self, _callback] {
            if (self && _callback) self->StartRoutine(_callback());
        });
    return this;
}
