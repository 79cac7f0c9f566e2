#pragma once
// Starts a helper program with an argument vector (no shell, so no text is ever interpreted)
// and reaps it in the background.
#include <string>
#include <vector>

namespace CorvidTeam::Sdk {

class ChildProcess {
public:
    // argv[0] is looked up in PATH. False when it could not be started.
    static bool Spawn(const std::vector<std::string>& argv);
    static bool InPath(const std::string& program);
};

}  // namespace CorvidTeam::Sdk
