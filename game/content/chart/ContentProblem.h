#pragma once
// A problem found in authored content: the file it is in, the line when the format has lines
// that tell where (0 when not), and what is wrong with it.
#include <string>
#include <vector>

namespace Kestrel::Database {

struct ContentProblem {
    std::string file;
    std::string reason;
    int line = 0;

    std::string ToString() const {
        return line > 0 ? file + ":" + std::to_string(line) + ": " + reason : file + ": " + reason;
    }
    bool operator==(const ContentProblem&) const = default;
};

using ContentProblems = std::vector<ContentProblem>;

}  // namespace Kestrel::Database
