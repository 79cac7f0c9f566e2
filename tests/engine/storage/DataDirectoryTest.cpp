/*
 * Checks where the game keeps its data and its settings, and that those folders are created with
 * the right permissions. Each test that depends on the environment points HOME and the XDG
 * variables into a temporary folder, asks DataDirectory for a path, and compares both the path and
 * what is on disk. The environment belongs to the whole process, so ScopedEnv must put it back
 * before another test runs.
 */
#include "engine/platform/DataDirectory.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "tests/engine/storage/TempDir.h"

using Engine::DataDirectory;
namespace fs = std::filesystem;

namespace {

// Sets environment variables for one test and puts the old values back afterwards.
class ScopedEnv {
public:
    // Remembers a variable's value on the first call for that name and not again. Setting
    // XDG_CONFIG_HOME twice in one test therefore still restores the value from before the test. A
    // null value removes the variable, which differs from setting it to an empty text.
    void Set(const char* name, const char* value) {
        if (!saved_.count(name)) {
            // The text is copied into a string, because the pointer from getenv may stop being
            // valid once setenv changes the variable.
            const char* old = std::getenv(name);
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    // Runs also when an ASSERT leaves the test early, so a failed test does not pass its
    // environment on to the next one.
    ~ScopedEnv() {
        for (const auto& [name, value] : saved_) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
    }

private:
    // An empty optional means the variable did not exist, so it has to be unset again and not set
    // to "".
    std::map<std::string, std::optional<std::string>> saved_;
};

struct Case {
    const char* what;
    const char* xdg;       // nullptr: unset
    const char* override;  // "" for none
    const char* expected;  // relative to the test's home; starting with '/': relative to the temp dir
};

TEST(DataDirectory, FollowsTheOverrideThenXdgThenHome) {
    const Case cases[] = {
        {"home fallback", nullptr, "", "home/.local/share/kestrel"},
        {"empty XDG is ignored", "", "", "home/.local/share/kestrel"},
        {"relative XDG is ignored", "relative/data", "", "home/.local/share/kestrel"},
        {"absolute XDG", "/xdg", "", "/xdg/kestrel"},
        {"override wins", "/xdg", "/flag/dir", "/flag/dir"},
    };
    // Each case gets a new folder and environment, so a directory made by one case cannot satisfy
    // the check of the next.
    for (const Case& c : cases) {
        TempDir tmp;
        ScopedEnv env;
        env.Set("HOME", (tmp / "home").c_str());
        // "/xdg" becomes a folder inside the temporary one, while a relative or empty text is
        // passed on unchanged. A null also turns into an empty string here, so the next line has
        // to look at c.xdg again to unset the variable.
        std::string xdg = c.xdg && c.xdg[0] == '/' ? (tmp.path().string() + c.xdg) : (c.xdg ? c.xdg : "");
        env.Set("XDG_DATA_HOME", c.xdg ? xdg.c_str() : nullptr);
        // The parts are joined as strings, because the path operator / drops its left side when
        // the right side is absolute: tmp / "/flag/dir" would be the real /flag/dir.
        fs::path over = c.override[0] ? fs::path(tmp.path().string() + c.override) : fs::path();
        fs::path expected =
            c.expected[0] == '/' ? fs::path(tmp.path().string() + c.expected) : tmp / c.expected;

        std::optional<fs::path> dir = DataDirectory::Data(over);
        ASSERT_TRUE(dir) << c.what;
        EXPECT_EQ(expected, *dir) << c.what;
        // Asking for the path also creates the directory, with the parents it lacks.
        EXPECT_TRUE(fs::is_directory(expected)) << c.what;
    }
}

TEST(DataDirectory, ConfigFollowsItsOwnXdgVariable) {
    TempDir tmp;
    ScopedEnv env;
    env.Set("HOME", (tmp / "home").c_str());
    env.Set("XDG_CONFIG_HOME", nullptr);
    EXPECT_EQ(tmp / "home/.config/kestrel", DataDirectory::Config());
    env.Set("XDG_CONFIG_HOME", (tmp / "cfg").c_str());
    EXPECT_EQ(tmp / "cfg/kestrel", DataDirectory::Config());
    EXPECT_TRUE(fs::is_directory(tmp / "cfg/kestrel"));
}

TEST(DataDirectory, ARelativeOverrideIsMadeAbsoluteAndAnUncreatableOneFails) {
    std::optional<fs::path> rel = DataDirectory::ResolveData("some/dir");
    ASSERT_TRUE(rel);
    EXPECT_TRUE(rel->is_absolute());

    TempDir tmp;
    std::ofstream(tmp / "file") << "x";
    // A regular file blocks the way: no folder can be made below it, and the file itself cannot
    // serve as the folder. Both must give an empty result and not an exception.
    EXPECT_FALSE(DataDirectory::Data(tmp / "file" / "below"));
    EXPECT_FALSE(DataDirectory::Data(tmp / "file"));
}

// The save's folder is the player's alone: made 0700, the game's own folder narrowed to it when
// an older run left it open; an existing folder named by the flag keeps what its owner set.
TEST(DataDirectory, TheGamesFoldersArePrivate) {
    // Reduces the status to its permission bits and turns them into an int, since fs::perms is a
    // scoped enum and does not compare with an octal literal.
    auto mode = [](const fs::path& p) { return int(fs::status(p).permissions() & fs::perms::mask); };
    TempDir tmp;
    ScopedEnv env;
    env.Set("HOME", (tmp / "home").c_str());
    env.Set("XDG_DATA_HOME", nullptr);
    env.Set("XDG_CONFIG_HOME", nullptr);
    EXPECT_EQ(0700, mode(*DataDirectory::Data()));
    EXPECT_EQ(0700, mode(*DataDirectory::Config()));
    EXPECT_EQ(0700, mode(*DataDirectory::Data(tmp / "new/flagged")));

    // fs::permissions sets the mode exactly, whatever the umask. The default folder goes from 0755
    // back to 0700 on the next call, while the folder named by the caller keeps its 0750.
    fs::permissions(tmp / "home/.local/share/kestrel", fs::perms(0755));
    EXPECT_EQ(0700, mode(*DataDirectory::Data()));
    fs::create_directories(tmp / "shared");
    fs::permissions(tmp / "shared", fs::perms(0750));
    EXPECT_EQ(0750, mode(*DataDirectory::Data(tmp / "shared")));
}

}  // namespace
