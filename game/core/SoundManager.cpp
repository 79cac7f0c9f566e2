/*
 * Routes sound ids and direct calls to two audio sources, one for looping music and one for
 * one-shot effects. Levels come from the player's settings and pass through SetEffectsLevel and
 * SetMusicLevel. Music starts silent and is raised by the FadeMusic coroutine, which shares bgVol,
 * fading and corFade with the level setters and the stop paths. Whoever kills a fade must also
 * clear fading, because the killed routine no longer can. Missing sources and clips are skipped
 * silently.
 */
#include "game/core/SoundManager.h"

#include <filesystem>
#include <memory>
#include <stdexcept>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "game/core/SoundData.h"
#include "game/player/PlayerDataManager.h"
#include "game/util/Random.h"

namespace Kestrel {

std::string SoundManager::SoundId::ToString() const {
    switch (kind) {
        case Kind::None:
            return "null";
        case Kind::GameSound:
            return "GameSound " + std::to_string(value);
        case Kind::TypeSoundIngame:
            return "TypeSoundIngame " + std::to_string(value);
        case Kind::LevelResult:
            return "LevelResult " + std::to_string(value);
        case Kind::Other:
            return text;
    }
    // Reached only when kind holds a value outside the enumeration.
    return text;
}

void SoundManager::OnAwake() {
    // A reference that is already set is kept; otherwise the SoundData on the same object is used.
    if (!soundData) soundData = GetComponent<SoundData>();
}

void SoundManager::InitPlayerSoundData() {
    ApplySoundSettings();
}

// Goes straight to full level or silence without reading the stored slider, which counts again at
// the next ApplySoundSettings.
void SoundManager::SettingFxSound(bool isOn) {
    SetEffectsLevel(isOn ? 1.0f : 0.0f);
}

void SoundManager::SettingMusic(bool isOn) {
    SetMusicLevel(isOn ? 1.0f : 0.0f);
}

float SoundManager::Loudness(float slider) {
    // Clamped before squaring, so a slider of 0.5 gives 0.25 and one of 1.4 gives 1.
    const float v = Engine::Mathf::Clamp01(slider);
    return v * v;
}

void SoundManager::ApplySoundSettings() {
    auto* player = Zik::PlayerDataManager::Instance();
    // With no player record there are no settings to read, so both sources play at full level.
    if (!player) {
        SetEffectsLevel(1.0f);
        SetMusicLevel(1.0f);
        return;
    }
    const bool muted = player->GetSoundMuted();
    // The stored switch and the global mute each force 0 whatever the slider says. With the switch
    // on and no mute, a slider of 0.8 gives 0.64.
    SetEffectsLevel(player->GetSoundSetting() && !muted ? Loudness(player->GetEffectsVolume()) : 0.0f);
    SetMusicLevel(player->GetMusicSetting() && !muted ? Loudness(player->GetMusicVolume()) : 0.0f);
}

void SoundManager::SetEffectsLevel(float level) {
    if (!fxSound) return;
    fxSound->SetVolume(level);
    fxSound->SetMute(level <= 0.0f);
}

void SoundManager::SetMusicLevel(float level) {
    // Stored before the source check, so MusicLevel() and a later fade see the new level even when
    // there is no music source yet.
    bgVol = level;
    musicLevel = level;
    if (!bgMusic) return;
    bgMusic->SetMute(level <= 0.0f);
    // A running fade writes the volume every frame, so a value set here would be overwritten at
    // once. A fade-in picks up the new level from bgVol instead.
    if (!fading) bgMusic->SetVolume(level);
}

bool SoundManager::IsOnVibration() const {
    auto* player = Zik::PlayerDataManager::Instance();
    return player && player->GetVibrationSetting();
}

void SoundManager::PlayFxSound(const SoundId& id) {
    using Kind = SoundId::Kind;
    // Handled before the button fallback below, otherwise a win or a loss would play a click.
    if (id.kind == Kind::LevelResult) {
        if (id.value == 0) throw std::out_of_range("soundId: LevelResult.NotDecided");
        return;  // Win and Lose have no sound of their own
    }
    // An empty id, an in-game type and an id of another kind all end up as the button click.
    if (id.kind != Kind::GameSound) {
        PlaySoundButton();
        return;
    }
    if (!soundData) return;
    switch (GameSound(id.value)) {
        case GameSound::Spin:
            OneShot(soundData->AudioSpinWheel);
            return;
        case GameSound::Lobby:
            // An empty list has no index to draw, so the current music is left as it is.
            if (!soundData->AudiosLobby.empty())
                PlayBGM(soundData->AudiosLobby[Random::Range(0, int(soundData->AudiosLobby.size()))]);
            return;
        case GameSound::Lose:
            PlayBGM(soundData->AudioLoseBG);
            return;
        case GameSound::Win:
            PlayBGM(soundData->AudioWinBG);
            return;
    }
    // Every known GameSound returns above, so only a value outside the enumeration gets here.
    throw std::out_of_range("soundId: " + id.ToString());
}

void SoundManager::StopSound(const SoundId& id) {
    using Kind = SoundId::Kind;
    // These stop the whole effects source; the value in the id does not single out a clip.
    if (id.kind == Kind::TypeSoundIngame || id.kind == Kind::LevelResult) {
        StopFxSound();
        return;
    }
    if (id.kind != Kind::GameSound) throw std::invalid_argument(id.ToString() + " is not supported");
    switch (GameSound(id.value)) {
        case GameSound::Spin:
            StopFxSound();
            return;
        case GameSound::Lobby:
            // Only one fade may run at a time, since two would both write the volume each frame.
            // The lobby music fades out over one second, and FadeMusic stops the source at the
            // end.
            StopCoroutine(corFade);
            if (isActiveAndEnabled()) corFade = StartCoroutine(FadeMusic(true, 1.0f));
            return;
        case GameSound::Lose:
        case GameSound::Win:
            StopCoroutine(corFade);
            // The killed routine cannot reset the flag itself. Left true, it would keep
            // SetMusicLevel from ever setting the volume directly.
            fading = false;
            if (bgMusic) bgMusic->Stop();
            return;
    }
    throw std::out_of_range("soundId: " + id.ToString());
}

void SoundManager::PlayBGM(const std::shared_ptr<Engine::AudioClip>& clip) {
    if (!bgMusic) return;
    bgMusic->SetLoop(true);
    bgMusic->SetClip(clip);
    // FadeMusic takes the source's current volume as its starting point, so this makes the new
    // clip rise from silence and not from the level of the previous one.
    bgMusic->SetVolume(0.0f);
    StopCoroutine(corFade);
    fading = false;
    if (isActiveAndEnabled()) corFade = StartCoroutine(FadeMusic(false, 1.0f));
    bgMusic->Play();
}

Engine::Routine SoundManager::FadeMusic(bool fadeOut, float seconds) {
    fading = true;
    const float from = bgMusic ? bgMusic->volume() : 0.0f;
    float t = 0;
    while (t < seconds) {
        co_await Engine::NextFrame{};
        t += Engine::Time::deltaTime();
        const float to = fadeOut ? 0.0f : bgVol;
        // Interpolates from the starting volume to the target. From 0 towards a bgVol of 0.64,
        // half the time gives 0.32; if bgVol drops to 0.36 at that moment, the result is 0.18. The
        // clamp keeps a long last frame from overshooting the target.
        if (bgMusic) bgMusic->SetVolume(from + (to - from) * Engine::Mathf::Clamp01(t / seconds));
    }
    fading = false;
    // Stopping waits until the volume is down; a fade-in leaves the source playing.
    if (fadeOut && bgMusic) bgMusic->Stop();
}

void SoundManager::StopFxSound() {
    if (fxSound) fxSound->Stop();
}

void SoundManager::OneShot(const std::shared_ptr<Engine::AudioClip>& clip) {
    // A clip is null when its table entry was missing or refused, and that sound is then skipped.
    if (fxSound && clip) fxSound->PlayOneShot(clip);
}

void SoundManager::PlaySoundButton() {
    if (soundData) OneShot(soundData->AudioClickButton);
}
void SoundManager::PlayPlayButton() {
    if (soundData) OneShot(soundData->AudioClickPlay);
}
void SoundManager::PlaySoundSpin() {
    if (soundData) OneShot(soundData->AudioSpinWheel);
}
void SoundManager::PlaySoundReward() {
    if (soundData) OneShot(soundData->AudioReward);
}
void SoundManager::PlaySoundMiss() {
    // The emptiness check comes first because a random index needs at least one clip.
    if (soundData && !soundData->AudioMiss.empty())
        OneShot(soundData->AudioMiss[Random::Range(0, int(soundData->AudioMiss.size()))]);
}
void SoundManager::PlaySoundBreakMicro() {
    if (soundData) OneShot(soundData->AudioBreakMicro);
}
void SoundManager::PlaySoundWinClip() {
    if (soundData) OneShot(soundData->AudioWinClip);
}
void SoundManager::PlaySoundRetry() {
    if (soundData) OneShot(soundData->AudioRetry);
}
void SoundManager::PlaySoundReady(int i) {
    if (!soundData) return;
    // Counts down 3, 2, 1 and then 0 for the go sound; other numbers play nothing.
    switch (i) {
        case 3:
            OneShot(soundData->AudioThree);
            break;
        case 2:
            OneShot(soundData->AudioTwo);
            break;
        case 1:
            OneShot(soundData->AudioOne);
            break;
        case 0:
            OneShot(soundData->AudioGo);
            break;
        default:
            break;
    }
}
void SoundManager::PlaySoundCollectCoin() {
    if (soundData) OneShot(soundData->AudioCollectCoin);
}

void SoundManager::RegisterTemplate(const std::string& assetsDir) {
    // Static because Register receives a raw pointer, so the template has to live on after this
    // function returns.
    static std::unique_ptr<Engine::Template> tpl;
    // assetsDir is captured by value, since the factory can run long after the caller's string is
    // gone.
    tpl = std::make_unique<Engine::Template>("SoundManager", [assetsDir](Engine::Transform* parent) {
        Engine::GameObject* go = Engine::GameObject::Create("SoundManager", parent);
        auto* data = go->AddComponent<SoundData>();
        // The result is not checked: with an unusable table the manager is still built, and its
        // clips stay empty.
        data->Load(std::filesystem::path(assetsDir) / "sounds" / "sounds.json", assetsDir);
        Engine::GameObject* music = Engine::GameObject::Create("Music", go->transform());
        Engine::GameObject* fx = Engine::GameObject::Create("Fx", go->transform());
        auto* manager = go->AddComponent<SoundManager>();
        manager->soundData = data;
        manager->bgMusic = music->AddComponent<Engine::AudioSource>();
        manager->fxSound = fx->AddComponent<Engine::AudioSource>();
        return go;
    });
    Engine::Resources::Register(std::string(Attribute.Name), tpl.get());
}

}  // namespace Kestrel
