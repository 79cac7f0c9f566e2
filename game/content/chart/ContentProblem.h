#pragma once
// A problem found in authored content: the file it is in and what is wrong with it.
#include <string>
#include <vector>

namespace Kestrel::Database {

struct ContentProblem {
    std::string file;
    std::string reason;

    std::string ToString() const { return file + ": " + reason; }
    bool operator==(const ContentProblem&) const = default;
};

using ContentProblems = std::vector<ContentProblem>;

}  // namespace Kestrel::Database
