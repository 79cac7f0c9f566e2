#include "app/kestrel/ImportCommand.h"

#include <cstdio>
#include <set>

#include <fmt/format.h>

#include "engine/core/Printable.h"
#include "game/content/chart/Catalogue.h"
#include "game/content/import/OwnSongLibrary.h"
#include "game/content/import/SongImporter.h"

namespace Kestrel::App {

int ImportSong(const std::filesystem::path& source, const std::filesystem::path& assetsDir,
               const std::filesystem::path& dataDir) {
    using namespace Kestrel::Database;
    // The authored songs keep their titles and set the speeds; their own problems are --list-songs' to tell.
    const Catalogue catalogue = Catalogue::Load(assetsDir);
    std::set<std::string> authored;
    for (const CatalogueSong& song : catalogue.songs) authored.insert(song.song);
    const Import::SongImporter importer(dataDir / Import::OwnSongLibrary::FOLDER, authored,
                                        Import::SpeedTable::FromCatalogue(catalogue));
    const Import::ImportOutcome outcome = importer.Import(source);
    for (const ContentProblem& p : outcome.problems)
        std::fprintf(stderr, "kestrel: %s\n", Engine::Printable(p.ToString()).c_str());
    if (!outcome.imported) {
        std::fprintf(stderr, "kestrel: --import %s: nothing was imported\n",
                     Engine::Printable(source.string()).c_str());
        return 1;
    }
    // Every name here comes from the song's files, and is printed with its control characters written out.
    std::printf("imported \"%s\" into %s\n", Engine::Printable(outcome.song.title).c_str(),
                Engine::Printable(outcome.folder.string()).c_str());
    for (Difficult diff : ALL_DIFFICULTIES) {
        const Song& chart = outcome.song.Chart(diff);
        const std::string& from = outcome.song.chartNames[size_t(diff)];
        std::printf("%s", fmt::format("  {:<6}  {:>4} notes, speed {:.2f}, from {}\n", DifficultName(diff),
                                      chart.playerNotes, chart.speed, Engine::Printable(from))
                              .c_str());
    }
    return 0;
}

}  // namespace Kestrel::App
