#include "game/content/SongTrackKeeper.h"

#include "engine/audio/AudioClip.h"
#include "game/content/SongData.h"

namespace Kestrel::Database {

SongTrackKeeper::~SongTrackKeeper() {
    Release();
}

void SongTrackKeeper::Prepare(const SongData* song) {
    if (!song) return;
    Keep(song->clipSong, song->clipVoice);
}

SongTrackKeeper::Tracks SongTrackKeeper::Prepare(const SongData* song, double rate) {
    if (!song) return {};
    if (rate == 1.0) {
        Prepare(song);
        return {song_, voice_};
    }
    // The kept stretch of the same file at the same rate serves again.
    auto stretched =
        [&](const std::shared_ptr<Engine::AudioClip>& own) -> std::shared_ptr<Engine::AudioClip> {
        // A track made in code has no file to stretch; it stays silent rather than play off the rate.
        if (!own || own->path().empty()) return nullptr;
        for (const auto& kept : {song_, voice_})
            if (kept && kept->path() == own->path() && kept->rate() == rate) return kept;
        return Engine::AudioClip::StretchedFromFile(own->path(), rate, own->name());
    };
    Keep(stretched(song->clipSong), stretched(song->clipVoice));
    return {song_, voice_};
}

void SongTrackKeeper::Keep(std::shared_ptr<Engine::AudioClip> song,
                           std::shared_ptr<Engine::AudioClip> voice) {
    // Two songs may share a track; what the new song uses is not freed.
    for (auto* kept : {&song_, &voice_}) {
        if (*kept && *kept != song && *kept != voice) (*kept)->UnloadAudioData();
    }
    song_ = std::move(song);
    voice_ = std::move(voice);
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
