#pragma once
// Names of files that a song folder's own files give (an audio file named in a chart): they are
// untrusted, so a name resolves only to a regular file inside the folder, never through ".." or
// an absolute path, and never through a link that leads outside it.
#include <filesystem>
#include <optional>
#include <string>

namespace Kestrel::Import {

class SongFolderPath {
public:
    // The file `name` stands for inside `folder`, or nothing with `why` set.
    static std::optional<std::filesystem::path> Resolve(const std::filesystem::path& folder,
                                                        const std::string& name, std::string& why);
    // Whether `file` (a file found in `folder`) really lies inside it and is a regular file.
    static bool Inside(const std::filesystem::path& folder, const std::filesystem::path& file);
    // The extension in lower case, with its dot (".ogg").
    static std::string Extension(const std::filesystem::path& file);
};

}  // namespace Kestrel::Import
