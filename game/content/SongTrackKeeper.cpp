#include "game/content/SongTrackKeeper.h"

#include "engine/audio/AudioClip.h"
#include "game/content/SongData.h"

namespace Kestrel::Database {

SongTrackKeeper::~SongTrackKeeper() { Release(); }

void SongTrackKeeper::Prepare(const SongData* song) {
    if (!song) return;
    // Two songs may share a track; what the new song uses is not freed.
    for (auto* kept : {&song_, &voice_}) {
        if (*kept && *kept != song->clipSong && *kept != song->clipVoice) (*kept)->UnloadAudioData();
    }
    song_ = song->clipSong;
    voice_ = song->clipVoice;
    if (song_) song_->LoadAudioData();
    if (voice_) voice_->LoadAudioData();
}

void SongTrackKeeper::Release() {
    if (song_) song_->UnloadAudioData();
    if (voice_) voice_->UnloadAudioData();
    song_.reset();
    voice_.reset();
}

}  // namespace Kestrel::Database
