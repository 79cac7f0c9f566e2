/*
 * Turns a composition's melody into one mono track: each note gets a start frame, a sung length
 * and a pitch, and is sung into a shared buffer. Timeline and Render both take starts from FrameOf
 * and lengths from SungSeconds, so the reported spans follow the rendered notes. A duet note adds
 * the other singer at the same start and length.
 */
#include "tools/songsmith/Vocals.h"

#include <algorithm>
#include <cmath>

#include "tools/songsmith/ChartMaker.h"
#include "tools/songsmith/Singer.h"

namespace Kestrel::Songsmith {

namespace {

int BoyTonic(const Composition& song) {
    // Tonic 4 gives 52, which is below 53 and moves up an octave to 64; tonic 5 stays at 53.
    int base = 48 + song.description.tonic;
    if (base < 53) base += 12;
    return base;
}

}  // namespace

double Vocals::SungSeconds(const Composition& song, size_t index) {
    const MelodyNote& note = song.melody[index];
    const double step = song.StepSeconds();
    const float hold = ChartMaker::HoldLength(song, note, Database::Difficult::HARD);
    // The hold is in milliseconds. Without one, the note sounds for 80% of its steps, kept within
    // 0.1 to 0.5 s.
    double seconds = hold > 0 ? hold / 1000.0 : std::clamp(note.steps * step * 0.8, 0.1, 0.5);
    // Let go before the same singer's next note, so each note stands on its own.
    for (size_t j = index + 1; j < song.melody.size(); ++j) {
        if (song.melody[j].player != note.player) continue;
        const double gap = (song.melody[j].step - note.step) * step;
        // Leaves room for the release plus 15 ms. The first later match counts as the next note,
        // so the melody must be in step order.
        seconds = std::min(seconds, gap - Singer::RELEASE_SECONDS - 0.015);
        break;
    }
    // Close notes can push the length to zero or below, hence the 50 ms floor.
    return std::max(seconds, 0.05);
}

std::vector<Vocals::SungNote> Vocals::Timeline(const Composition& song) {
    std::vector<SungNote> notes;
    for (size_t i = 0; i < song.melody.size(); ++i) {
        const auto& n = song.melody[i];
        const int64_t start = song.FrameOf(n.step);
        const int64_t end =
            start + int64_t((SungSeconds(song, i) + Singer::RELEASE_SECONDS) * SAMPLE_RATE) + 1;
        notes.push_back({start, end, n.player});
    }
    return notes;
}

std::vector<float> Vocals::Render(const Composition& song) {
    std::vector<float> out(size_t(song.frames), 0.0f);
    Rng rng(song.description.seed * 31u + 5u);
    const auto player = Singer::VoiceNamed(song.description.playerVoice);
    const auto opponent = Singer::VoiceNamed(song.description.opponentVoice);
    const int boy = BoyTonic(song);
    for (size_t i = 0; i < song.melody.size(); ++i) {
        const auto& n = song.melody[i];
        const auto& voice = n.player ? player : opponent;
        const double seconds = SungSeconds(song, i);
        const int64_t start = song.FrameOf(n.step);
        Singer::Sing(out, start, seconds, boy + voice.registerShift + song.Semitones(n.degree), n.lane, voice,
                     rng);
        if (n.duet) {
            const auto& other = n.player ? opponent : player;
            Singer::Sing(out, start, seconds, boy + other.registerShift + song.Semitones(n.duetDegree),
                         n.duetLane, other, rng);
        }
    }
    return out;
}

}  // namespace Kestrel::Songsmith
