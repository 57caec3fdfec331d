#pragma once
// The scene's particle effects: bursts at a point of the interface and a full-screen shower, both
// drawn above the rest of the interface.
#include "game/effects/ParticleBurst.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"

class Image;

class SceneParticleFX : public Component {
  public:
    static constexpr const char* SoundName = "particles";

    // The particle component of the running scene, or none.
    static inline Ref<SceneParticleFX> Instance;

    // Design-time fields.
    Template<ParticleBurst> particleBurstTemplate;
    Template<Image> particleTemplate;  // one particle of the shower
    Ref<SceneObject> particleParent;   // none: this component's own object

    // A burst at the world position (x, y); size 0 keeps the template's particle size, distance 0
    // means ParticleBurst::DefaultDistance. Plays "particles" unless noAudio.
    ParticleBurst* CreateParticleBurst(Vec2 _screenPosition, float _particleSize, float _distance,
                                       bool noAudio);
    // ammount particles at random places over particleParent that drift down, turn, and fade out
    // after `time` seconds.
    void CreateParticleFullscreen(int ammount, float _particleSize, float time);

  protected:
    void Awake() override;

  private:
    SceneObject* Parent();
};
