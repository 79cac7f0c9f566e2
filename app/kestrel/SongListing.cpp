/*
 * Builds the whole listing as one string: a heading, a row for each song found in the catalogue,
 * then the player's own songs, a total and the problems. The catalogue is read first because the
 * own songs are loaded against its titles and speeds. Both kinds of song go through one row
 * formatter, so their columns line up.
 */
#include "app/kestrel/SongListing.h"

#include <set>

#include <fmt/format.h>

#include "engine/core/Printable.h"
#include "game/content/chart/Catalogue.h"
#include "game/content/chart/ChartAuthoring.h"
#include "game/content/import/OwnSongLibrary.h"

namespace Kestrel::App {

std::string ListSongs(const std::filesystem::path& assetsDir, const std::filesystem::path& ownSongsDir,
                      int& problems) {
    using namespace Kestrel::Database;
    Catalogue catalogue = Catalogue::Load(assetsDir);
    // The notes the player plays (the opponent sings the others), as the battle counts them.
    std::string out =
        fmt::format("{:<18} {:<22} {:>7}  {:<25} {:<25} {}\n", "category", "song", "length",
                    "EASY player notes/speed", "NORMAL player notes/speed", "HARD player notes/speed");
    // chartOf gives the chart for a difficulty, which lets two unrelated song types share this
    // row.
    auto row = [&](const std::string& category, const std::string& title, double seconds, auto&& chartOf) {
        std::string cells[3];
        for (Difficult d : ALL_DIFFICULTIES) {
            const Song& chart = chartOf(d);
            // The difficulty's number is the cell's index, so the numbers must run from 0 to 2 in
            // the heading's order. A chart with 120 player notes at speed 2.5 reads "120 / 2.50".
            cells[int(d)] = fmt::format("{} / {:.2f}", ChartAuthoring::CountPlayerNotes(chart), chart.speed);
        }
        // Six columns and the "s" fill the heading's seven: 92.5 seconds gives "  92.5s".
        out += fmt::format("{:<18} {:<22} {:>6.1f}s  {:<25} {:<25} {}\n", Engine::Printable(category),
                           Engine::Printable(title), seconds, cells[0], cells[1], cells[2]);
    };
    int songs = 0;
    std::set<std::string> authored;
    for (const CatalogueCategory& category : catalogue.categoriesInOrder) {
        for (const std::string& id : category.songs) {
            const CatalogueSong* song = catalogue.FindSong(id);
            // An id that a category lists but the catalogue cannot find gets no row, is not
            // counted and stays out of authored.
            if (!song) continue;
            ++songs;
            authored.insert(id);
            row(category.category, id, song->MusicLength(),
                [&](Difficult d) -> const Song& { return song->GetSongDataDiff(d); });
        }
    }
    size_t categories = catalogue.categoriesInOrder.size();
    // A copy, so the own songs' problems can be added behind the catalogue's.
    ContentProblems found = catalogue.problems;
    if (!ownSongsDir.empty()) {
        // Read as the game reads them at start-up, with the speeds the authored charts set.
        const Import::OwnSongLibrary library =
            Import::OwnSongLibrary::Load(ownSongsDir, authored, Import::SpeedTable::FromCatalogue(catalogue));
        for (const Import::OwnSong& own : library.songs) {
            ++songs;
            row(Import::OwnSongLibrary::CATEGORY, own.title, own.lengthSeconds,
                [&](Difficult d) -> const Song& { return own.Chart(d); });
        }
        // All own songs together make one category, and none when there are no songs: 3 in the
        // catalogue and 2 own songs give 4.
        categories += library.songs.empty() ? 0 : 1;
        found.insert(found.end(), library.problems.begin(), library.problems.end());
    }
    out += fmt::format("{} songs in {} categories\n", songs, categories);
    for (const ContentProblem& p : found) out += "problem: " + Engine::Printable(p.ToString()) + "\n";
    // Replaces whatever the caller had there, and equals the number of "problem:" lines printed.
    problems = int(found.size());
    return out;
}

}  // namespace Kestrel::App
