// Screenshots of a run in the window: one due before the end is written; one timed after it is
// named on stderr and fails the run, never skipped without a word. Skipped where xvfb-run is not
// installed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/scenario/window/WindowRun.h"

namespace Kestrel::WindowTest {
namespace {

namespace fs = std::filesystem;

class WindowScreenshots : public WindowScenario {
protected:
    void SetUp() override { Prepare({"xvfb-run"}); }
};

TEST_F(WindowScreenshots, AShotTimedAfterTheRunsEndIsNamedAndFailsTheRun) {
    const fs::path script = dir / "shots.sh", early = dir / "early.png", late = dir / "late.png";
    std::ofstream(script) << "export XDG_CONFIG_HOME='" << (dir / "config").string() << "'\n"
                          << "'" << kBinary << "' --assets '" << kAssets << "' --data-dir '"
                          << (dir / "data").string() << "' --seconds 2 --screenshot '" << early.string()
                          << "' --at 1 --screenshot '" << late.string() << "' --at 4 > /dev/null 2> '"
                          << (dir / "err.txt").string() << "'\necho $? > '" << (dir / "code.txt").string()
                          << "'\n";
    Shell("timeout 120 xvfb-run -a sh '" + script.string() + "' > /dev/null 2>&1");
    const std::string err = ReadFile(dir / "err.txt");
    EXPECT_EQ(ReadFile(dir / "code.txt"), "1\n") << err;
    EXPECT_TRUE(fs::exists(early)) << err;
    EXPECT_FALSE(fs::exists(late));
    EXPECT_NE(err.find("kestrel: --screenshot " + late.string() + " at 4.00 s: the run ended at 2."),
              std::string::npos)
        << err;
}

}  // namespace
}  // namespace Kestrel::WindowTest
