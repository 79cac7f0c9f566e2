#include "app/kestrel/LibraryImport.h"

#include <unistd.h>

#include <algorithm>
#include <set>

#include <fmt/format.h>

#include "app/kestrel/SongArchive.h"
#include "game/content/chart/Catalogue.h"
#include "game/content/import/SongPack.h"

namespace Kestrel::App {

namespace fs = std::filesystem;

int LibraryImportReport::Imported() const {
    return int(std::count_if(songs.begin(), songs.end(), [](const auto& s) { return s.imported; }));
}

Import::SongImporter LibraryImport::ImporterFor(const fs::path& assetsDir, const fs::path& songsDir) {
    // The authored songs keep their titles and set the speeds; their own problems are --list-songs' to tell.
    const Database::Catalogue catalogue = Database::Catalogue::Load(assetsDir);
    std::set<std::string> authored;
    for (const Database::CatalogueSong& song : catalogue.songs) authored.insert(song.song);
    return Import::SongImporter(songsDir, authored, Import::SpeedTable::FromCatalogue(catalogue));
}

LibraryImportReport LibraryImport::Import(const fs::path& source) const {
    LibraryImportReport report;
    std::error_code ec;
    fs::path unpacked;
    fs::path root = source;
    if (fs::is_regular_file(source, ec) && SongArchive::IsArchive(source)) {
#ifdef __EMSCRIPTEN__
        report.problems.push_back({source.string(), "archives are unpacked by the desktop game"});
        return report;
#endif
        // Unpacked under the archive's own name, which stands in for a song's missing title.
        unpacked = songsDir_ / fmt::format(".unpacking-{}", ::getpid());
        fs::remove_all(unpacked, ec);
        root = unpacked / source.stem();
        if (!SongArchive::Extract(source, root, report.problems)) {
            fs::remove_all(unpacked, ec);
            return report;
        }
    }
    std::vector<fs::path> folders = Import::SongPack::SongFolders(root);
    if (folders.empty()) folders.push_back(root);  // no song anywhere: the importer says why
    for (const fs::path& folder : folders) report.songs.push_back(importer_.Import(folder));
    if (unpacked.empty()) return report;
    // Names inside the archive are told as "pack.zip/Song/chart.sm", not by the folder that is gone.
    const std::string inside = root.string();
    auto told = [&](std::string& file) {
        if (file.starts_with(inside)) file = source.string() + file.substr(inside.size());
    };
    for (Import::ImportOutcome& song : report.songs) {
        std::string from = song.source.string();
        told(from);
        song.source = from;
        for (Database::ContentProblem& p : song.problems) told(p.file);
    }
    fs::remove_all(unpacked, ec);
    return report;
}

}  // namespace Kestrel::App
