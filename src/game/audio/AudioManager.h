#pragma once
// The one music player and the named sound effects, with their two volumes kept in the preference
// store ("music", "sound"). The first manager created wins and survives every scene change; later
// ones (a reloaded first scene) stay inert and switch their own music player off.
#include <map>
#include <string>
#include <vector>

#include "game/audio/SFX.h"
#include "platform/assets/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Template.h"

class AudioPlayer;

class AudioManager : public Component {
  public:
    struct SoundLibraryEntry {
        std::string id;
        AudioClipPtr clip;  // may be empty
    };

    static constexpr const char* MusicKey = "music";
    static constexpr const char* SoundKey = "sound";

    static inline Ref<AudioManager> Instance;
    // The music player of the manager in use, or none.
    static AudioPlayer* MusicSource();

    // Design-time fields.
    Template<SFX> sfxTemplate;
    std::vector<SoundLibraryEntry> sounds;

    // Writes the 1.0 defaults for missing keys, then reads both volumes and applies the music one.
    void CheckAudioSettings();

    float MusicVolume() const { return musicVolume; }
    float SoundVolume() const { return soundVolume; }
    // Clamped to [0, 1], stored under "music" and given to the music player.
    void SetMusicVolume(float _value);
    // Clamped to [0, 1] and stored under "sound"; effects already playing keep their volume.
    void SetSoundVolume(float _value);

    // Plays the effect named _id on an object of its own; unknown names and empty clips play nothing.
    void PlaySFX(const std::string& _id);

    bool HasSound(const std::string& _id) const { return soundLibrary.count(_id) > 0; }

  protected:
    void Awake() override;

  private:
    void KeepMusicWithInstance();

    Ref<AudioPlayer> player;
    std::map<std::string, AudioClipPtr> soundLibrary;
    float musicVolume = 1.f;
    float soundVolume = 1.f;
};
