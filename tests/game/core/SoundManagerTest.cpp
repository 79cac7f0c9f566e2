// The sound manager's edge cases: music fades under the settings, a music start cancelling a
// fade-out and its stop, the countdown voice ignoring other values, overlapping clicks, bad ids.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "game/core/SoundData.h"
#include "game/core/SoundManager.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace Kestrel::Testing {
namespace {

using GameSound = SoundManager::GameSound;
using SoundId = SoundManager::SoundId;

// Runs a SoundManager against a headless audio system, with music and effects on separate sources
// so that each can be checked alone. Tests read the state of a source, or compare the mixed output
// with the known clip levels.
class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::AudioSettings audio;
        audio.headless = true;
        // A failed start is fatal here, which keeps the test body from running without a mixer.
        ASSERT_TRUE(Engine::AudioSystem::Start(app, audio));
        // Every clip a constant level of its own, half a second long, so what is heard says what played.
        auto clip = [](const char* name, float level) {
            return AudioTest::Clip(name, AudioTest::Constant(44100 / 2, level));
        };
        Engine::BuildScope scope;
        Engine::GameObject* go = Engine::GameObject::Create("SoundManager");
        data = go->AddComponent<SoundData>();
        data->AudioClickButton = clip("click", 0.125f);
        data->AudiosLobby = {clip("lobby", 0.01f)};
        data->AudioWinBG = clip("win", 0.02f);
        data->AudioLoseBG = clip("lose", 0.03f);
        data->AudioThree = clip("three", 0.3f);
        data->AudioTwo = clip("two", 0.3f);
        data->AudioOne = clip("one", 0.3f);
        data->AudioGo = clip("go", 0.3f);
        data->AudioSpinWheel = clip("spin", 0.05f);
        sound = go->AddComponent<SoundManager>();
        sound->soundData = data;
        sound->bgMusic =
            Engine::GameObject::Create("Music", go->transform())->AddComponent<Engine::AudioSource>();
        sound->fxSound =
            Engine::GameObject::Create("Fx", go->transform())->AddComponent<Engine::AudioSource>();
    }
    // The application is a member and is destroyed after TearDown, so the audio system shuts down
    // while it is still alive.
    void TearDown() override { Engine::AudioSystem::Shutdown(); }

    // The newest mixed output sample of the left channel.
    float Heard() {
        float v = 0;
        Engine::AudioSystem::mixer().ReadHistory(0, &v, 1);
        return v;
    }

    Engine::Application app;
    SoundData* data = nullptr;
    SoundManager* sound = nullptr;
};

TEST_F(SoundManagerTest, MusicOffStartsAMutedTrackWhoseVolumeStaysZero) {
    sound->SettingFxSound(true);
    sound->SettingMusic(false);
    sound->PlayFxSound(GameSound::Lobby);
    // Long enough for a fade-in to have finished, so a volume of 0 means that the setting held it
    // down. The track itself keeps running, muted.
    app.RunSeconds(1.5);
    EXPECT_TRUE(sound->bgMusic->isPlaying());
    EXPECT_EQ(sound->bgMusic->clip(), data->AudiosLobby[0]);
    EXPECT_TRUE(sound->bgMusic->mute());
    EXPECT_EQ(sound->bgMusic->volume(), 0.0f);
}

TEST_F(SoundManagerTest, AMusicStartCancelsTheLobbyFadeOutAndItsStop) {
    sound->SettingMusic(true);
    sound->PlayFxSound(GameSound::Lobby);
    // The fade-in is over by 1.2 seconds, so the fade-out below starts from full volume.
    app.RunSeconds(1.2);
    EXPECT_FLOAT_EQ(sound->bgMusic->volume(), 1.0f);
    sound->StopSound(GameSound::Lobby);
    app.RunSeconds(0.5);
    // Halfway through a fade of one second the volume is near 0.5; the tolerance allows for the
    // frame step.
    EXPECT_NEAR(sound->bgMusic->volume(), 0.5f, 0.05f);
    sound->PlayFxSound(GameSound::Win);
    app.RunSeconds(2.0);  // past the end of the old fade-out, which would have stopped the music
    // The win clip lasts half a second, so music still playing after 2 seconds has also repeated.
    EXPECT_TRUE(sound->bgMusic->isPlaying());
    EXPECT_EQ(sound->bgMusic->clip(), data->AudioWinBG);
    EXPECT_FLOAT_EQ(sound->bgMusic->volume(), 1.0f);
}

TEST_F(SoundManagerTest, CountdownVoicePlaysOnlyThreeToZero) {
    sound->SettingFxSound(true);
    // Values on both sides of the range from 0 to 3 must leave the effect source idle and the
    // output at zero.
    for (int i : {4, -1, 7}) {
        sound->PlaySoundReady(i);
        app.RunFrames(3);
        EXPECT_FALSE(sound->fxSound->isPlaying()) << i;
        EXPECT_EQ(Heard(), 0.0f) << i;
    }
    for (int i : {3, 2, 1, 0}) {
        sound->PlaySoundReady(i);
        // Three frames let the clip reach the mixer while staying well within its half second.
        app.RunFrames(3);
        EXPECT_TRUE(sound->fxSound->isPlaying()) << i;
        EXPECT_FLOAT_EQ(Heard(), 0.3f) << i;
        // Stopping between values keeps clips from overlapping; two of them together would read
        // 0.6 instead of 0.3.
        sound->fxSound->Stop();
        app.RunFrames(2);
    }
}

TEST_F(SoundManagerTest, TwoClicksInOneFrameBothSound) {
    sound->SettingFxSound(true);
    // Both calls come before any frame runs, so a second click that restarted the first would read
    // 0.125 and not 0.25.
    sound->PlaySoundButton();
    sound->PlaySoundButton();
    app.RunFrames(3);
    EXPECT_FLOAT_EQ(Heard(), 0.25f);  // two overlapping clicks of 0.125
}

TEST_F(SoundManagerTest, BadIdsThrowAsDocumentedAndOtherKindsFallBack) {
    // An index just past either end throws for playing, and 4 does so for stopping too. A level
    // result of 0 is rejected, while 1 and 2 are accepted further down.
    EXPECT_THROW(sound->PlayFxSound(GameSound(4)), std::out_of_range);
    EXPECT_THROW(sound->PlayFxSound(GameSound(-1)), std::out_of_range);
    EXPECT_THROW(sound->PlayFxSound(SoundId::LevelResult(0)), std::out_of_range);
    EXPECT_THROW(sound->StopSound(GameSound(4)), std::out_of_range);
    // An empty id cannot be stopped, and the error type differs from that of an index out of
    // range.
    EXPECT_THROW(sound->StopSound(SoundId{}), std::invalid_argument);
    try {
        sound->StopSound(SoundId::Other("TypeEffect.Boom"));
        // Without this line a StopSound that returned normally would let the test pass, since the
        // message is compared only in the handler.
        ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "TypeEffect.Boom is not supported");
    }

    sound->SettingFxSound(true);
    sound->PlayFxSound(SoundId::LevelResult(1));  // a win result: nothing
    sound->PlayFxSound(SoundId::LevelResult(2));  // a loss result: nothing
    // The frames give a wrongly started effect time to show up before the source is checked.
    app.RunFrames(3);
    EXPECT_FALSE(sound->fxSound->isPlaying());
    sound->PlayFxSound();                            // no id: the button click
    sound->PlayFxSound(TypeSoundIngame::PICK_COIN);  // another kind: the click too
    app.RunFrames(3);
    // Two clicks of 0.125 add up to 0.25, so both the call without an id and the coin sound fell
    // back to the click.
    EXPECT_FLOAT_EQ(Heard(), 0.25f);
    // The effect source stops without a long fade: output is exactly zero three frames later.
    sound->StopSound(TypeSoundIngame::PICK_COIN);  // stops the effect source
    app.RunFrames(3);
    EXPECT_FALSE(sound->fxSound->isPlaying());
    EXPECT_EQ(Heard(), 0.0f);
}

}  // namespace
}  // namespace Kestrel::Testing
