/*
 * Answers what a song's charts and audio clips say about it: the title to show, the top score, the
 * playing length and whether a decoded track is too short.
 */
#include "game/content/SongData.h"

#include "engine/render/FontLibrary.h"

#include "game/content/GameConfig.h"
#include "game/content/chart/SongTrackCheck.h"

namespace Kestrel::Database {

std::string SongData::ChooseShownTitle(const std::string& title, const std::string& transliteration) {
    // Empty makes ShownTitle() fall back to the id.
    if (transliteration.empty() || Engine::FontLibrary::CanDraw(title)) return {};
    return transliteration;
}

// Needs no chart read: while charts are pending, the stored note counts serve.
int SongData::GetMaxScore(Difficult diff) const {
    return GetTotalPlayerSectionNotes(diff) * Utils::GameConfig::POINT_HIT_PERFECT;
}

std::optional<std::string> SongData::BrokenTrack() const {
    // Instrumental first, so its problem is the one reported when both tracks fail.
    for (const auto* clip : {clipSong.get(), clipVoice.get()}) {
        if (!clip || clip->loadState() != Engine::AudioDataLoadState::Loaded) continue;
        if (auto problem = SongTrackCheck::Problem(clip->length(), authoredLength, lastNoteEnd))
            return (clip->path().empty() ? clip->name() : clip->path()) + ": " + *problem;
    }
    return std::nullopt;
}

float SongData::GetMusicLength() const {
    // An undecoded instrumental still wins over decoded vocals; only a missing one passes the
    // question on.
    if (clipSong) return clipSong->length();
    if (clipVoice) return clipVoice->length();
    return 0;
}

}  // namespace Kestrel::Database
