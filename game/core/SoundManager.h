#pragma once
// Plays everything that is not a battle's song: the looping music of the lobby and the result
// screens, and the one-shot interface sounds. Two sources: music and effects.
#include <string>

#include "engine/core/Routine.h"
#include "game/util/Singleton.h"

namespace Engine {
class AudioSource;
class AudioClip;
}  // namespace Engine

namespace Kestrel {

class SoundData;

enum class TypeSoundIngame : int { NONE = 0, PICK_COIN = 1, COLLECT_SPEED = 2 };

class SoundManager final : public Singleton<SoundManager> {
public:
    static constexpr SingletonAttribute Attribute{"SoundManager", true};

    enum class GameSound : int { Spin = 0, Lobby = 1, Lose = 2, Win = 3 };

    // The sound ids of PlayFxSound and StopSound are general enumeration values; this carries
    // which enumeration a value came from.
    struct SoundId {
        enum class Kind { None, GameSound, TypeSoundIngame, LevelResult, Other };
        Kind kind = Kind::None;
        int value = 0;
        std::string text;  // how an id of another kind prints in error messages
        SoundId() = default;
        SoundId(GameSound s) : kind(Kind::GameSound), value(int(s)) {}
        SoundId(TypeSoundIngame s) : kind(Kind::TypeSoundIngame), value(int(s)) {}
        // The level framework's result: NotDecided 0, Win 1, Lose 2.
        static SoundId LevelResult(int v) {
            SoundId id;
            id.kind = Kind::LevelResult;
            id.value = v;
            return id;
        }
        static SoundId Other(std::string name) {
            SoundId id;
            id.kind = Kind::Other;
            id.text = std::move(name);
            return id;
        }
        std::string ToString() const;
    };

    // Authored references.
    SoundData* soundData = nullptr;
    Engine::AudioSource* bgMusic = nullptr;
    Engine::AudioSource* fxSound = nullptr;
    float bgVol = 0;

    void InitPlayerSoundData();
    void SettingFxSound(bool isOn);
    void SettingMusic(bool isOn);
    // The player's levels and mute from the settings popup (with the stored on/off switches),
    // applied at once to the music and the effects; a running fade-in goes to the new level.
    void ApplySoundSettings();
    // The music level the settings asked for, 0..1 (1 until they are applied): the battle's song
    // plays at it too.
    float MusicLevel() const { return musicLevel; }
    // A slider's 0..1 as a gain: squared, so its middle sounds about half as loud.
    static float Loudness(float slider);
    bool IsOnVibration() const;

    // Throws std::out_of_range for a GameSound outside 0..3 and for the undecided level result.
    void PlayFxSound(const SoundId& id);
    void PlayFxSound() { PlayFxSound(SoundId{}); }
    // Throws std::out_of_range for a GameSound outside 0..3, std::invalid_argument
    // ("{0} is not supported") for no id or an id of another kind.
    void StopSound(const SoundId& id);

    void PlaySoundButton();
    void PlayPlayButton();
    void PlaySoundSpin();
    void PlaySoundReward();
    void PlaySoundMiss();
    void PlaySoundBreakMicro();
    void PlaySoundWinClip();
    void PlaySoundRetry();
    void PlaySoundReady(int i);
    void PlaySoundCollectCoin();

    // Makes a sound manager object with its two sources and the clip table read from
    // assets/sounds/sounds.json under `assetsDir`, and registers it as the "SoundManager" template.
    static void RegisterTemplate(const std::string& assetsDir);

protected:
    void OnAwake() override;

private:
    void PlayBGM(const std::shared_ptr<Engine::AudioClip>& clip);
    void StopFxSound();
    void OneShot(const std::shared_ptr<Engine::AudioClip>& clip);
    // The music volume fade; a new music start kills it before it completes.
    // Fading in goes to `bgVol` as it is each frame, so a level changed meanwhile is reached.
    Engine::Routine FadeMusic(bool fadeOut, float seconds);
    void SetMusicLevel(float level);
    void SetEffectsLevel(float level);
    Engine::CoroutineHandle corFade;
    bool fading = false;
    float musicLevel = 1.0f;
};

}  // namespace Kestrel
