#pragma once
// The sound table's text read into paths: each member names one clip file or a list of them.
// Every path keeps the catalogue's rule (relative, inside the assets directory); an entry that
// does not is a problem naming the file and the member, and is left out.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Kestrel {

struct SoundTable {
    struct Entry {
        bool list = false;               // written as a list of paths
        std::vector<std::string> paths;  // the accepted ones, in order
    };

    bool read = false;                     // the text held a JSON object
    std::map<std::string, Entry> entries;  // by member name
    std::vector<std::string> problems;     // each "file: reason"

    static SoundTable Parse(std::string_view text, const std::string& file);
};

}  // namespace Kestrel
