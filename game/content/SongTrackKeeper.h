#pragma once
// Keeps the decoded tracks of at most one song, the one chosen last: choosing a song starts
// decoding its tracks on the audio workers at once and frees the tracks of the song chosen before
// it; Release() frees them when the player goes back to the lobby. A song's two tracks take tens
// of megabytes, so a run that has played the whole catalogue holds no more than one song's worth.
#include <memory>

namespace Engine {
class AudioClip;
}

namespace Kestrel::Database {

struct SongData;

class SongTrackKeeper {
public:
    SongTrackKeeper() = default;
    ~SongTrackKeeper();
    SongTrackKeeper(const SongTrackKeeper&) = delete;
    SongTrackKeeper& operator=(const SongTrackKeeper&) = delete;

    // Starts decoding `song`'s tracks (nothing when they are decoded or decoding already) and
    // frees the previous song's. Null is ignored.
    void Prepare(const SongData* song);
    // The same for a practice at `rate`: the tracks to play, stretched unless `rate` is 1 (then
    // they are the song's own, as Prepare(song) keeps them). Nulls for a null song.
    using Tracks = std::pair<std::shared_ptr<Engine::AudioClip>, std::shared_ptr<Engine::AudioClip>>;
    Tracks Prepare(const SongData* song, double rate);
    // Frees the kept tracks (a voice still playing them keeps its samples until it stops).
    void Release();

private:
    void Keep(std::shared_ptr<Engine::AudioClip> song, std::shared_ptr<Engine::AudioClip> voice);

    std::shared_ptr<Engine::AudioClip> song_;
    std::shared_ptr<Engine::AudioClip> voice_;
};

}  // namespace Kestrel::Database
