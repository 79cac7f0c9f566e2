/*
 * Files finished battles on disk and finds them again. Keep writes a battle to last/ under a
 * number one above the highest there, deletes the lowest numbers past the limit, and lets a win
 * replace the best file of its song and difficulty. The number at the front of the file name is
 * what orders the battles; no index is held, so Last reads the folder anew on each call.
 */
#include "game/gameplay/replay/ReplayLibrary.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <system_error>

#include "engine/core/Log.h"
#include "game/gameplay/replay/ReplayFile.h"

namespace Kestrel::Zik {

namespace {
constexpr const char* LOG = "Replay";

// The number a file of last/ starts with; 0 for anything else.
unsigned long long SequenceOf(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    unsigned long long n = 0;
    size_t i = 0;
    // Stopping at 18 digits keeps n within 64 bits; a longer run of digits then fails the '-' test
    // below and gives 0.
    for (; i < name.size() && i < 18 && std::isdigit(static_cast<unsigned char>(name[i])); ++i)
        n = n * 10 + unsigned(name[i] - '0');
    return i > 0 && i < name.size() && name[i] == '-' ? n : 0;
}
}  // namespace

std::string ReplayLibrary::FileStem(const std::string& song, Database::Difficult diff) {
    std::string stem;
    for (unsigned char c : song) {
        // '%' is itself written as %25, so two different ids cannot give the same stem; "a b"
        // becomes "a%20b".
        if (std::isalnum(c) || c == '-' || c == '_')
            stem += char(c);
        else
            stem += fmt::format("%{:02X}", unsigned(c));
    }
    return stem + "-" + std::string(Database::DifficultName(diff));
}

std::vector<std::filesystem::path> ReplayLibrary::Last() const {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // A missing folder sets ec and gives an empty list instead of throwing.
    for (std::filesystem::directory_iterator it(dir_ / "last", ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == EXTENSION && SequenceOf(it->path()) > 0) files.push_back(it->path());
    std::sort(files.begin(), files.end(), [](auto& a, auto& b) { return SequenceOf(a) < SequenceOf(b); });
    return files;
}

std::filesystem::path ReplayLibrary::BestFile(const std::string& song, Database::Difficult diff) const {
    return dir_ / "best" / (FileStem(song, diff) + EXTENSION);
}

std::filesystem::path ReplayLibrary::Keep(const Replay& replay) const {
    std::vector<std::filesystem::path> last = Last();
    const unsigned long long next = last.empty() ? 1 : SequenceOf(last.back()) + 1;
    const std::filesystem::path file =
        dir_ / "last" / fmt::format("{:06}-{}{}", next, FileStem(replay.song, replay.difficulty), EXTENSION);
    if (!ReplayFile::Save(file, replay)) {
        Engine::Log::Errorf(LOG, "cannot write the replay {}", file.string());
        return {};
    }
    last.push_back(file);
    std::error_code ec;
    // With 21 files only i = 0 passes (0 + 20 < 21). Adding on the left avoids the unsigned wrap
    // that last.size() - KEEP_LAST would have on a short list.
    for (size_t i = 0; i + KEEP_LAST < last.size(); ++i) std::filesystem::remove(last[i], ec);

    if (replay.won) {
        const std::filesystem::path best = BestFile(replay.song, replay.difficulty);
        const ReplayFile::Read kept = ReplayFile::Load(best);
        // An equal score leaves the earlier win in place.
        const bool better = !kept.replay || kept.replay->song != replay.song || !kept.replay->won ||
                            replay.score > kept.replay->score;
        if (better && !ReplayFile::Save(best, replay))
            Engine::Log::Errorf(LOG, "cannot write the replay {}", best.string());
    }
    return file;
}

}  // namespace Kestrel::Zik
