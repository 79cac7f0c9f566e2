#include "app/kestrel/SongListing.h"

#include <fmt/format.h>

#include "game/content/chart/Catalogue.h"

namespace Kestrel::App {

std::string ListSongs(const std::filesystem::path& assetsDir, int& problems) {
    using namespace Kestrel::Database;
    Catalogue catalogue = Catalogue::Load(assetsDir);
    std::string out = fmt::format("{:<18} {:<22} {:>7}  {:<18} {:<18} {:<18}\n", "category", "song", "length",
                                  "EASY notes/speed", "NORMAL notes/speed", "HARD notes/speed");
    auto count = [](const Song& chart) {
        size_t n = 0;
        for (const auto& section : chart.notes) n += section->sectionData.size();
        return n;
    };
    int songs = 0;
    for (const CatalogueCategory& category : catalogue.categoriesInOrder) {
        for (const std::string& id : category.songs) {
            const CatalogueSong* song = catalogue.FindSong(id);
            if (!song) continue;
            ++songs;
            std::string cells[3];
            for (Difficult d : ALL_DIFFICULTIES) {
                const Song& chart = song->GetSongDataDiff(d);
                cells[int(d)] = fmt::format("{} / {:.2f}", count(chart), chart.speed);
            }
            out += fmt::format("{:<18} {:<22} {:>6.1f}s  {:<18} {:<18} {:<18}\n", category.category, id,
                               song->MusicLength(), cells[0], cells[1], cells[2]);
        }
    }
    out += fmt::format("{} songs in {} categories\n", songs, catalogue.categoriesInOrder.size());
    for (const ContentProblem& p : catalogue.problems) out += "problem: " + p.ToString() + "\n";
    problems = int(catalogue.problems.size());
    return out;
}

}  // namespace Kestrel::App
