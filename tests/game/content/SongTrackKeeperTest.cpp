// Only the chosen song's tracks stay decoded: choosing another frees the previous one's, going
// home frees them all, and a track two songs share survives the change.
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "game/content/SongData.h"
#include "game/content/SongTrackKeeper.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace Kestrel::Database {
namespace {

using Engine::AudioClip;
using Engine::AudioDataLoadState;

std::shared_ptr<AudioClip> Track(const std::string& name) {
    auto path = AudioTest::TempDir() / (name + ".wav");
    EXPECT_TRUE(AudioTest::WriteSoundFile(path, AudioTest::Sine(440, 0.2, 0.5f), 2, 44100,
                                          SF_FORMAT_WAV | SF_FORMAT_PCM_16));
    return AudioClip::FromFile(path.string());
}

SongData Song(std::shared_ptr<AudioClip> song, std::shared_ptr<AudioClip> voice) {
    SongData data;
    data.clipSong = std::move(song);
    data.clipVoice = std::move(voice);
    return data;
}

bool Decoded(const std::shared_ptr<AudioClip>& clip) {
    return AudioTest::WaitWhileLoading(*clip) == AudioDataLoadState::Loaded;
}

TEST(SongTrackKeeper, KeepsOnlyTheChosenSongsTracksDecoded) {
    auto shared = Track("shared_voice");
    const SongData a = Song(Track("a_song"), shared);
    const SongData b = Song(Track("b_song"), shared);
    const SongData c = Song(Track("c_song"), nullptr);  // no vocals
    SongTrackKeeper keeper;

    keeper.Prepare(&a);  // the decode starts at once, off this thread
    EXPECT_NE(a.clipSong->loadState(), AudioDataLoadState::Unloaded);
    ASSERT_TRUE(Decoded(a.clipSong));
    ASSERT_TRUE(Decoded(shared));

    keeper.Prepare(&b);
    EXPECT_EQ(a.clipSong->loadState(), AudioDataLoadState::Unloaded);
    EXPECT_EQ(shared->loadState(), AudioDataLoadState::Loaded);  // b sings it too
    ASSERT_TRUE(Decoded(b.clipSong));

    keeper.Prepare(&b);  // the same song again: nothing is decoded twice
    EXPECT_EQ(b.clipSong->loadState(), AudioDataLoadState::Loaded);

    keeper.Prepare(&c);
    EXPECT_EQ(b.clipSong->loadState(), AudioDataLoadState::Unloaded);
    EXPECT_EQ(shared->loadState(), AudioDataLoadState::Unloaded);
    ASSERT_TRUE(Decoded(c.clipSong));

    keeper.Prepare(nullptr);  // ignored
    EXPECT_EQ(c.clipSong->loadState(), AudioDataLoadState::Loaded);
    keeper.Release();
    EXPECT_EQ(c.clipSong->loadState(), AudioDataLoadState::Unloaded);
    EXPECT_FALSE(c.clipSong->data());
}

}  // namespace
}  // namespace Kestrel::Database
