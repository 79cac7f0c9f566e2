/*
 * Runs one import for the command line and turns its outcome into text and an exit code.
 * ImportSong builds an importer for the data directory, gives the source to LibraryImport and
 * hands the report on to PrintImportReport. That prints the archive's own problems, then each
 * song's problems followed by its result, and a closing summary when there were several songs or
 * none came in. Problems go to stderr and imported songs to stdout.
 */
#include "app/kestrel/ImportCommand.h"

#include <cstdio>

#include <fmt/format.h>

#include "app/kestrel/LibraryImport.h"
#include "engine/core/Printable.h"
#include "game/content/import/OwnSongLibrary.h"

namespace Kestrel::App {

namespace {

using Engine::Printable;

// Every name here comes from the song's files, and is printed with its control characters written out.
void PrintImported(const Import::ImportOutcome& outcome) {
    using Placement = Import::ImportOutcome::Placement;
    std::printf("imported \"%s\" into %s\n", Printable(outcome.song.title).c_str(),
                Printable(outcome.folder.string()).c_str());
    if (outcome.placement == Placement::Replaced)
        std::printf("  the same song was imported before: replaced, its records kept\n");
    else if (outcome.placement == Placement::Beside)
        std::printf("  another song is called \"%s\": this one is kept beside it\n",
                    Printable(outcome.takenTitle).c_str());
    for (Database::Difficult diff : Database::ALL_DIFFICULTIES) {
        const Database::Song& chart = outcome.song.Chart(diff);
        const std::string& from = outcome.song.chartNames[size_t(diff)];
        // Formatted first and printed through "%s", so a percent sign in a chart's file name stays
        // text and is not read by printf as a conversion.
        std::printf("%s", fmt::format("  {:<6}  {:>4} notes, speed {:.2f}, from {}\n", DifficultName(diff),
                                      chart.playerNotes, chart.speed, Printable(from))
                              .c_str());
    }
}

}  // namespace

int ImportSong(const std::filesystem::path& source, const std::filesystem::path& assetsDir,
               const std::filesystem::path& dataDir) {
    const std::filesystem::path songsDir = dataDir / Import::OwnSongLibrary::FOLDER;
    // LibraryImport keeps a reference to the importer, so it has to stay alive until Import
    // returns.
    const Import::SongImporter importer = LibraryImport::ImporterFor(assetsDir, songsDir);
    return PrintImportReport(LibraryImport(importer, songsDir).Import(source), source);
}

int PrintImportReport(const LibraryImportReport& report, const std::filesystem::path& source) {
    for (const Database::ContentProblem& p : report.problems)
        std::fprintf(stderr, "kestrel: %s\n", Printable(p.ToString()).c_str());
    const bool pack = report.songs.size() > 1;
    for (const Import::ImportOutcome& outcome : report.songs) {
        for (const Database::ContentProblem& p : outcome.problems)
            std::fprintf(stderr, "kestrel: %s\n", Printable(p.ToString()).c_str());
        if (outcome.imported) {
            PrintImported(outcome);
        } else if (pack) {
            // The last problem is repeated beside the song's folder, so the failed song can be
            // told apart in a long pack; with no problem recorded the line ends at "not imported".
            const std::string why = outcome.problems.empty() ? "" : ": " + outcome.problems.back().reason;
            std::fprintf(stderr, "kestrel: %s: not imported%s\n", Printable(outcome.source.string()).c_str(),
                         Printable(why).c_str());
        }
    }
    const int imported = report.Imported();
    // A single imported song needs no summary. With 10 of 12 imported, stdout gets "10 of 12 songs
    // imported from ..., 2 not (named above)"; with 0 of 3 the same sentence goes to stderr. An
    // archive that gave no songs counts as no pack and gets "nothing was imported".
    if (pack || imported == 0) {
        const int failed = int(report.songs.size()) - imported;
        std::FILE* to = imported == 0 ? stderr : stdout;
        if (imported == 0 && !pack)
            std::fprintf(to, "kestrel: --import %s: nothing was imported\n",
                         Printable(source.string()).c_str());
        else
            std::fprintf(to, "%s%d of %zu songs imported from %s%s\n", imported == 0 ? "kestrel: " : "",
                         imported, report.songs.size(), Printable(source.string()).c_str(),
                         failed ? fmt::format(", {} not (named above)", failed).c_str() : "");
    }
    std::fflush(stdout);
    // One imported song is enough for success, even when others of its pack failed.
    return imported > 0 ? 0 : 1;
}

}  // namespace Kestrel::App
