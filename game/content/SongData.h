#pragma once
// One song as the game holds it: its two audio tracks (decoded when a battle loads them) and
// its three charts.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/AudioClip.h"
#include "game/content/chart/Difficult.h"
#include "game/content/chart/Song.h"

namespace Kestrel::Database {

struct SongData {
    std::string song;  // the id, also the title shown in battle
    // The Latin spelling of an own song's title, shown in its place where the system has no face
    // for the title's letters; empty otherwise.
    std::string shownTitle;
    // Of an own song, what My Songs finds and orders it by.
    std::string artist;
    int64_t addedAt = 0;  // seconds since 1970 (0: not known)
    std::shared_ptr<Engine::AudioClip> clipSong;
    std::shared_ptr<Engine::AudioClip> clipVoice;
    float timeDataOffset = 0;  // ms subtracted from every note time
    Song dataEasy;
    Song dataNormal;
    Song dataHard;
    float authoredLength = 0;  // seconds the tracks were made to last (known before decoding)
    float lastNoteEnd = 0;     // seconds from the music start at which the last note of any chart ends
    // The files the three charts were read from, by Difficult (a replay keeps the hash of its chart's).
    std::array<std::string, 3> chartFiles;
    // A song of a large library of the player's own reads its three charts when first asked for
    // them: until then this fills them in, and the note counts stand in for theirs.
    std::function<void(SongData&)> pendingCharts;
    std::array<int, 3> pendingPlayerNotes{};

    // NORMAL gives the normal chart, EASY the easy one, anything else the hard one.
    const Song& GetSongDataDiff(Difficult diff) const {
        ReadPendingCharts();
        if (diff == Difficult::NORMAL) return dataNormal;
        if (diff == Difficult::EASY) return dataEasy;
        return dataHard;
    }
    // What the song list and the battle show as the title.
    const std::string& ShownTitle() const { return shownTitle.empty() ? song : shownTitle; }
    // The title, or its transliteration when the title has letters no installed face can draw.
    static std::string ChooseShownTitle(const std::string& title, const std::string& transliteration);
    int GetTotalPlayerSectionNotes(Difficult diff) const {
        return pendingCharts ? pendingPlayerNotes[size_t(diff)] : GetSongDataDiff(diff).playerNotes;
    }
    int GetMaxScore(Difficult diff) const;
    // Length of the instrumental, else of the vocals, else 0 (seconds; 0 until decoded).
    float GetMusicLength() const;
    // Once a track has decoded: why it cannot carry the song (it ends well before the song or
    // its last note), naming the file; nothing while it decodes, when it is long enough, or when
    // it did not decode at all (the authored length then stands in for it).
    std::optional<std::string> BrokenTrack() const;

private:
    // Only the charts change, once; the song itself is never a const object.
    void ReadPendingCharts() const {
        if (!pendingCharts) return;
        auto read = std::move(const_cast<SongData*>(this)->pendingCharts);
        const_cast<SongData*>(this)->pendingCharts = nullptr;
        read(*const_cast<SongData*>(this));
    }
};

}  // namespace Kestrel::Database
