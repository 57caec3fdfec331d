#pragma once
// One playing sound effect on an object of its own, which removes itself once the clip has ended
// and a little time has passed.
#include "platform/assets/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/routine/Routine.h"

class AudioPlayer;

class SFX : public Component {
  public:
    // Seconds after the clip's end before the object goes.
    float sfxEndDelay = 2.f;

    // Gives the clip and the volume to the audio player on this object.
    SFX* Initialize(AudioClipPtr _clip, float _volume);
    // Starts the sound and the end watch; later calls do nothing.
    void Play();

    bool IsPlaying() const { return playRoutine.IsRunning(); }

  protected:
    void Awake() override;

  private:
    Routine DestroyOnEndRoutine(float _delay);

    Ref<AudioPlayer> player;
    RoutineHandle playRoutine;
};
