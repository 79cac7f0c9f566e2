#pragma once
// `kestrel --import PATH`: converts the song folder PATH into our own form in the data
// directory's songs/ folder. Every problem goes to standard error as "file:line: reason"; what
// was imported (the title, and for each difficulty the chart it was made from, its notes and its
// speed) goes to standard output. Exit 0 when the song was imported, 1 when it was not.
#include <filesystem>

namespace Kestrel::App {

int ImportSong(const std::filesystem::path& source, const std::filesystem::path& assetsDir,
               const std::filesystem::path& dataDir);

struct LibraryImportReport;
// Prints what an import of `source` did, as above; returns the exit code.
int PrintImportReport(const LibraryImportReport& report, const std::filesystem::path& source);

}  // namespace Kestrel::App
