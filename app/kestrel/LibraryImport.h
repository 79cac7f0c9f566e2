#pragma once
// What `--import PATH` (and a folder or archive dropped on the window) brings in: one song
// folder, a pack of them, or an archive of either (.osz, .zip), each song through SongImporter.
// An archive is unpacked into a hidden folder of songs/ and that folder is gone afterwards.
#include <filesystem>
#include <string>
#include <vector>

#include "game/content/chart/ContentProblem.h"
#include "game/content/import/SongImporter.h"

namespace Kestrel::App {

struct LibraryImportReport {
    std::vector<Import::ImportOutcome> songs;  // one per song folder found, in name order
    Database::ContentProblems problems;        // of the archive itself
    int Imported() const;
};

class LibraryImport {
public:
    explicit LibraryImport(const Import::SongImporter& importer, std::filesystem::path songsDir)
        : importer_(importer), songsDir_(std::move(songsDir)) {}

    // The importer for a data directory, with the authored songs' titles and speeds.
    static Import::SongImporter ImporterFor(const std::filesystem::path& assetsDir,
                                            const std::filesystem::path& songsDir);

    LibraryImportReport Import(const std::filesystem::path& source) const;

private:
    const Import::SongImporter& importer_;
    std::filesystem::path songsDir_;
};

}  // namespace Kestrel::App
