/*
 * Checks how keys are tied to the four lanes, numbered 0 to 3 for left, down, up and right: the
 * defaults, loading and saving them as JSON, rebinding one key at a time, and the names keys are
 * written by. The file tests go through a fixture that writes JSON into a temporary directory,
 * load it into a fresh set of bindings, then compare the load result, the lane of each key and the
 * captured log. A key belongs to one lane at most, so several tests look at the lane that loses a
 * key as well as the one that gains it.
 */
#include "engine/input/LaneKeyBindings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

// GoogleTest builds a new fixture for each test, and the directory is emptied between tests by
// removal, so no test sees a file another one wrote.
class LaneKeyBindingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // directory.
        dir = fs::temp_directory_path() / ("kestrel_keys_" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path Write(const std::string& text) {
        fs::path file = dir / "keys.json";
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before a caller loads it. Writing again replaces the earlier text.
        std::ofstream(file) << text;
        return file;
    }
    fs::path dir;
};

TEST_F(LaneKeyBindingsTest, DefaultsAreArrowsAndDFJK) {
    LaneKeyBindings b;
    const Key expected[4][2] = {
        {Key::Left, Key::D}, {Key::Down, Key::F}, {Key::Up, Key::J}, {Key::Right, Key::K}};
    for (int lane = 0; lane < 4; ++lane)
        for (Key k : expected[lane]) EXPECT_EQ(b.LaneOf(k), lane) << KeyName(k);
    EXPECT_EQ(b.LaneOf(Key::Space), -1);
}

TEST_F(LaneKeyBindingsTest, GoodFileRebindsAndKeepsUnnamedLanes) {
    LaneKeyBindings b;
    LogCapture log;
    // Covers three spellings at once: a lower-case key name, a single string in place of a list,
    // and a key that another lane holds by default. F moves from lane 1 to lane 2, so lane 1 goes
    // from Down and F to Down alone.
    auto file = Write(R"({"left": ["A", "s"], "right": "Keypad 6", "up": ["F"]})");
    EXPECT_EQ(b.Load(file), LaneKeyBindings::LoadResult::Loaded);
    EXPECT_EQ(b.LaneOf(Key::A), 0);
    EXPECT_EQ(b.LaneOf(Key::S), 0);
    EXPECT_EQ(b.LaneOf(Key::Left), -1);  // a named lane gets exactly the listed keys
    EXPECT_EQ(b.LaneOf(KeyFromSdl(SDL_SCANCODE_KP_6)), 3);
    EXPECT_EQ(b.LaneOf(Key::F), 2);     // taken from down's defaults...
    EXPECT_EQ(b.LaneOf(Key::Down), 1);  // ...which keeps the rest
    EXPECT_EQ(b.KeysOf(1).size(), 1u);
    // Losing one of two default keys is no cause for a message, since the lane can still be
    // pressed by key.
    EXPECT_EQ(log.Text(), "");
    // What is saved loads back the same.
    ASSERT_TRUE(b.Save(dir / "saved.json"));
    LaneKeyBindings again;
    ASSERT_EQ(again.Load(dir / "saved.json"), LaneKeyBindings::LoadResult::Loaded);
    for (int lane = 0; lane < 4; ++lane) EXPECT_EQ(again.KeysOf(lane), b.KeysOf(lane));
}

TEST_F(LaneKeyBindingsTest, BadFilesAreReportedAndDefaultsUsed) {
    // Each pair is the file's text and a part of the reason that must be logged. "A" and "a" clash
    // because names ignore case. The last case takes both default keys of a lane the file doesn't
    // name, which makes the whole file invalid.
    const std::pair<const char*, const char*> cases[] = {
        {"{ not json", "not valid JSON"},
        {"[1, 2]", "expected an object"},
        {R"({"middle": ["A"]})", "unknown lane \"middle\""},
        {R"({"left": ["Nope"]})", "unknown key \"Nope\""},
        {R"({"left": [3]})", "not a name"},
        {R"({"left": {"key": "A"}})", "must be a list"},
        {R"({"left": ["A"], "down": ["a"]})", "bound to both left and down"},
        // A lane has one or two keys, as Settings shows them.
        {R"({"up": ["A", "S", "Z"]})", "lane \"up\" has 3 keys; a lane takes one or two"},
        {R"({"left": ["Down", "F"]})", "lane \"down\" is left without a key"},
    };
    for (const auto& [text, reason] : cases) {
        LaneKeyBindings b;
        b.SetKeys(0, {Key::Space});  // whatever was there before is replaced by the defaults
        LogCapture log;
        EXPECT_EQ(b.Load(Write(text)), LaneKeyBindings::LoadResult::Invalid) << text;
        EXPECT_TRUE(log.Contains(reason)) << text << " -> " << log.Text();
        EXPECT_TRUE(log.Contains("keys.json")) << text;
        EXPECT_EQ(b.LaneOf(Key::Left), 0) << text;
        EXPECT_EQ(b.LaneOf(Key::Space), -1) << text;
    }
}

// Settings saves a lane whose only key moved away as []: kept, but never silently.
TEST_F(LaneKeyBindingsTest, ALaneWithNoKeyIsKeptAndNamed) {
    LaneKeyBindings b;
    LogCapture log;
    // Unlike the invalid case above, the file itself lists "down" as empty, so the load succeeds
    // with a message.
    EXPECT_EQ(b.Load(Write(R"({"left": ["F"], "down": []})")), LaneKeyBindings::LoadResult::Loaded);
    EXPECT_EQ(b.LaneOf(Key::F), 0);
    EXPECT_TRUE(b.KeysOf(1).empty());
    EXPECT_TRUE(log.Contains("keys.json: lane \"down\" has no key; only a tap or a click presses it"))
        << log.Text();
}

TEST_F(LaneKeyBindingsTest, MissingFileIsQuietDefaults) {
    LaneKeyBindings b;
    LogCapture log;
    EXPECT_EQ(b.Load(dir / "absent.json"), LaneKeyBindings::LoadResult::Missing);
    EXPECT_EQ(b.LaneOf(Key::K), 3);
    EXPECT_EQ(log.Text(), "");
}

TEST_F(LaneKeyBindingsTest, FileLivesInTheConfigDirectory) {
    const char* old = std::getenv("XDG_CONFIG_HOME");
    // Copied because setenv may invalidate the pointer from getenv; the pointer itself is used
    // later only to tell unset from set.
    std::string saved = old ? old : "";
    setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
    auto file = LaneKeyBindings::DefaultFile();
    // Restored before the assertions, since a failed ASSERT leaves the test at once and would leak
    // the changed variable into later tests.
    if (old)
        setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(*file, dir / "kestrel" / "keys.json");
}

// Binding one key from the Keys screen: where it lands, where it came from, and never twice.
TEST_F(LaneKeyBindingsTest, BindingAKeyMovesItAndNeverBindsItTwice) {
    // The slot is an index into the lane's key list, "from" is the lane that held the key before
    // or -1 if none did, and "after" is the ordered list of every lane.
    struct Case {
        const char* what;
        int lane;
        size_t slot;
        Key key;
        int from;
        std::vector<Key> after[4];
    };
    // In the third case K replaces D in slot 1 of lane 0 and leaves lane 3 with Right alone; D
    // ends up bound nowhere. In the fourth, Down and F trade slots, so neither is lost.
    const Case cases[] = {
        {"free key replaces the place",
         0,
         1,
         Key::Q,
         -1,
         {{Key::Left, Key::Q}, {Key::Down, Key::F}, {Key::Up, Key::J}, {Key::Right, Key::K}}},
        {"free key past the end is added",
         2,
         5,
         Key::Q,
         -1,
         {{Key::Left, Key::D}, {Key::Down, Key::F}, {Key::Up, Key::J, Key::Q}, {Key::Right, Key::K}}},
        {"key of another lane is taken from it",
         0,
         1,
         Key::K,
         3,
         {{Key::Left, Key::K}, {Key::Down, Key::F}, {Key::Up, Key::J}, {Key::Right}}},
        {"key of the same lane swaps places",
         1,
         0,
         Key::F,
         1,
         {{Key::Left, Key::D}, {Key::F, Key::Down}, {Key::Up, Key::J}, {Key::Right, Key::K}}},
    };
    for (const Case& c : cases) {
        LaneKeyBindings b;
        EXPECT_EQ(b.Bind(c.lane, c.slot, c.key), c.from) << c.what;
        for (int lane = 0; lane < 4; ++lane)
            EXPECT_EQ(b.KeysOf(lane), c.after[lane]) << c.what << ", lane " << lane;
    }
    LaneKeyBindings b;
    // A refused binding returns -1, just as binding a free key does, so the result alone can't
    // show a refusal; the lookup of Q below does.
    EXPECT_EQ(b.Bind(0, 0, Key::Unknown), -1);
    EXPECT_EQ(b.Bind(4, 0, Key::Q), -1);
    EXPECT_EQ(b.LaneOf(Key::Q), -1);
}

TEST(KeyNameTest, NamesRoundTrip) {
    // Includes keys reached only through their SDL scancode here, so names must also work for keys
    // outside the default bindings.
    for (Key k : {Key::Left, Key::D, Key::Space, Key::F11, KeyFromSdl(SDL_SCANCODE_KP_4),
                  KeyFromSdl(SDL_SCANCODE_SEMICOLON), KeyFromSdl(SDL_SCANCODE_RETURN),
                  KeyFromSdl(SDL_SCANCODE_PAGEUP), KeyFromSdl(SDL_SCANCODE_LSHIFT)}) {
        std::string name = KeyName(k);
        ASSERT_FALSE(name.empty());
        EXPECT_EQ(KeyFromName(name), k) << name;
    }
    EXPECT_EQ(KeyFromName("left"), Key::Left);
    EXPECT_EQ(KeyFromName("d"), Key::D);
    EXPECT_EQ(KeyFromName("Return"), Key::Enter);  // both names of the key read, "Enter" is written
    EXPECT_EQ(KeyName(Key::Enter), "Enter");
    EXPECT_EQ(KeyName(Key::Unknown), "");
    // Unreadable names give an empty optional, not Key::Unknown.
    EXPECT_FALSE(KeyFromName("").has_value());
    EXPECT_FALSE(KeyFromName("Hyper").has_value());
}

}  // namespace
}  // namespace Engine
