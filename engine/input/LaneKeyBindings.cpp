/*
 * Keeps the keys that press each lane and moves them to and from a JSON settings file. The edits
 * keep one rule, that a key belongs to at most one lane, and the lookup from key to lane depends
 * on it. Reading builds a separate set of bindings and checks it whole before it replaces the
 * current one, so a bad file leads to the defaults and not to a mixture. Writing goes through a
 * temporary file that is then renamed over the real one.
 */
#include "engine/input/LaneKeyBindings.h"

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/json/BoundedJson.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/FileText.h"

namespace Engine {

namespace {
constexpr const char* LOG = "Input";
// A keys file is a few lines; anything near this is not one.
constexpr size_t KEYS_FILE_LIMIT = size_t(64) << 10;
}  // namespace

LaneKeyBindings::LaneKeyBindings() {
    keys_[0] = {Key::Left, Key::D};
    keys_[1] = {Key::Down, Key::F};
    keys_[2] = {Key::Up, Key::J};
    keys_[3] = {Key::Right, Key::K};
}

// Returns -1 for an unbound key. The first hit is the only one, since SetKeys and Bind take a key
// from its old lane before giving it to a new one.
int LaneKeyBindings::LaneOf(Key key) const {
    for (int lane = 0; lane < LANE_COUNT; ++lane)
        if (std::find(keys_[lane].begin(), keys_[lane].end(), key) != keys_[lane].end()) return lane;
    return -1;
}

// Returns a reference, so an out-of-range lane needs an empty list that outlives the call; hence
// the static.
const std::vector<Key>& LaneKeyBindings::KeysOf(int lane) const {
    static const std::vector<Key> none;
    return lane >= 0 && lane < LANE_COUNT ? keys_[lane] : none;
}

void LaneKeyBindings::SetKeys(int lane, std::vector<Key> keys) {
    if (lane < 0 || lane >= LANE_COUNT) return;
    // Clears the keys from every lane, the target included, which may leave another lane empty.
    // From the defaults, SetKeys(0, {F, F}) leaves lane 1 with Down alone and lane 0 with a single
    // F. `keys` is a copy, so passing a lane's own list works although that list is changed here.
    for (int other = 0; other < LANE_COUNT; ++other)
        std::erase_if(keys_[other],
                      [&](Key k) { return std::find(keys.begin(), keys.end(), k) != keys.end(); });
    keys.erase(std::remove(keys.begin(), keys.end(), Key::Unknown), keys.end());
    keys_[lane].clear();
    for (Key k : keys)
        if (std::find(keys_[lane].begin(), keys_[lane].end(), k) == keys_[lane].end())
            keys_[lane].push_back(k);
}

// Returns the lane that held the key before, or -1 if it was unbound or the request was refused.
// From the defaults, Bind(0, 1, F) returns 1: lane 0 becomes Left, F, lane 1 keeps Down, and D is
// bound nowhere.
int LaneKeyBindings::Bind(int lane, size_t slot, Key key) {
    if (lane < 0 || lane >= LANE_COUNT || key == Key::Unknown) return -1;
    std::vector<Key>& mine = keys_[lane];
    const int from = LaneOf(key);
    // A key already in this lane swaps places with the one in the slot, so neither is lost or
    // doubled. A slot past the end changes nothing.
    if (from == lane) {
        auto at = std::find(mine.begin(), mine.end(), key);
        if (slot < mine.size()) std::iter_swap(at, mine.begin() + static_cast<std::ptrdiff_t>(slot));
        return from;
    }
    if (from >= 0) std::erase(keys_[from], key);
    if (slot < mine.size())
        mine[slot] = key;
    else
        mine.push_back(key);
    return from;
}

std::optional<LaneKeyBindings> LaneKeyBindings::Parse(std::string_view text, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<LaneKeyBindings> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    std::string why;
    const std::optional<nlohmann::json> parsed = BoundedJson::Parse(text, why);
    if (!parsed) return fail(why);
    const nlohmann::json& doc = *parsed;
    if (!doc.is_object()) return fail("expected an object of lanes");
    // Tells a lane the file omits (nullopt, keeps its defaults) from one it lists as empty (no
    // keys on purpose).
    std::array<std::optional<std::vector<Key>>, LANE_COUNT> given;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const auto* name = std::find_if(std::begin(LANE_NAMES), std::end(LANE_NAMES),
                                        [&](const char* n) { return it.key() == n; });
        if (name == std::end(LANE_NAMES))
            return fail("unknown lane \"" + it.key() + "\" (lanes are left, down, up, right)");
        int lane = static_cast<int>(name - std::begin(LANE_NAMES));
        // A bare string is shorthand for a list of one, so "left": "A" and "left": ["A"] mean the
        // same.
        nlohmann::json list = it->is_string() ? nlohmann::json::array({*it}) : *it;
        if (!list.is_array()) return fail("lane \"" + it.key() + "\" must be a list of key names");
        std::vector<Key> keys;
        for (const auto& entry : list) {
            if (!entry.is_string()) return fail("lane \"" + it.key() + "\" has a key that is not a name");
            auto key = KeyFromName(entry.get<std::string>());
            if (!key)
                return fail("unknown key \"" + entry.get<std::string>() + "\" for lane \"" + it.key() + "\"");
            keys.push_back(*key);
        }
        // Counts names as written, before SetKeys drops repeats, so one key named three times is
        // refused as three.
        if (keys.size() > MOST_KEYS_PER_LANE)
            return fail("lane \"" + it.key() + "\" has " + std::to_string(keys.size()) +
                        " keys; a lane takes one or two");
        given[lane] = std::move(keys);
    }
    // One key cannot press two lanes.
    for (int a = 0; a < LANE_COUNT; ++a)
        for (int b = a + 1; b < LANE_COUNT; ++b)
            if (given[a] && given[b])
                for (Key k : *given[a])
                    if (std::find(given[b]->begin(), given[b]->end(), k) != given[b]->end())
                        return fail("key \"" + KeyName(k) + "\" is bound to both " + LANE_NAMES[a] + " and " +
                                    LANE_NAMES[b]);
    // Starts from the defaults and applies the lanes given; SetKeys also takes those keys from
    // lanes left out. With only "left": ["Down", "F"] in the file, the down lane loses both
    // defaults and the check below rejects it. The clash check has to come first, because SetKeys
    // would silently let the later lane win.
    LaneKeyBindings result;
    for (int lane = 0; lane < LANE_COUNT; ++lane)
        if (given[lane]) result.SetKeys(lane, *given[lane]);
    // A lane the file leaves out can lose all its default keys to the others: it could not be played.
    for (int lane = 0; lane < LANE_COUNT; ++lane)
        if (!given[lane] && result.keys_[lane].empty())
            return fail(std::string("lane \"") + LANE_NAMES[lane] +
                        "\" is left without a key (the file gives its keys to other lanes)");
    return result;
}

std::string LaneKeyBindings::ToJson() const {
    // The ordered variant keeps lanes in lane order; plain nlohmann::json would sort them by name.
    nlohmann::ordered_json doc = nlohmann::ordered_json::object();
    for (int lane = 0; lane < LANE_COUNT; ++lane) {
        auto list = nlohmann::ordered_json::array();
        for (Key k : keys_[lane]) {
            std::string name = KeyName(k);
            // A key without a name is left out, as KeyFromName could not read it back. An empty
            // lane is still written as [], which Parse tells apart from a missing lane.
            if (!name.empty()) list.push_back(name);
        }
        doc[LANE_NAMES[lane]] = std::move(list);
    }
    return doc.dump(2) + "\n";
}

// Replaces the current bindings whatever the outcome: with the file's on Loaded, with the defaults
// on Missing or Invalid. `why` is set only for Invalid.
LaneKeyBindings::LoadResult LaneKeyBindings::Load(const std::filesystem::path& file, std::string* why) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        *this = LaneKeyBindings();
        return LoadResult::Missing;
    }
    std::string error;
    const auto text = FileText::Read(file, error, KEYS_FILE_LIMIT);
    // Both steps report into the same string, so `error` holds the cause whether reading or
    // parsing failed.
    auto parsed = text ? Parse(*text, &error) : std::nullopt;
    if (!parsed) {
        if (error.empty()) error = "cannot be read";
        Log::Warningf(LOG, "key settings {} ignored, default keys used: {}", file.string(), error);
        if (why) *why = error;
        *this = LaneKeyBindings();
        return LoadResult::Invalid;
    }
    *this = std::move(*parsed);
    // Settings writes a lane whose one key moved to another lane as an empty list, so the file
    // is kept; but a player at the keyboard must know the lane has no key.
    for (int lane = 0; lane < LANE_COUNT; ++lane)
        if (keys_[lane].empty())
            Log::Reportf(LOG, "key settings {}: lane \"{}\" has no key; only a tap or a click presses it",
                         file.string(), LANE_NAMES[lane]);
    return LoadResult::Loaded;
}

bool LaneKeyBindings::Save(const std::filesystem::path& file) const {
    std::error_code ec;
    // The error is not checked here: if the folder could not be made, opening the temporary file
    // fails and is reported below.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // The temporary sits beside the target, so the rename stays within one folder, and a failed
    // write leaves the previous settings untouched.
    std::filesystem::path temp = file;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << ToJson();
        // Pushes buffered text out so that a write error, such as a full disk, shows in the stream
        // state tested next. The enclosing block then closes the file before the rename, which
        // Windows can refuse for an open file.
        out.flush();
        if (!out) {
            Log::Errorf(LOG, "cannot write key settings {}", temp.string());
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        Log::Errorf(LOG, "cannot write key settings {}: {}", file.string(), ec.message());
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

// Gives nullopt when no configuration directory can be resolved, so callers must be ready to have
// nowhere to load from or save to.
std::optional<std::filesystem::path> LaneKeyBindings::DefaultFile() {
    auto dir = DataDirectory::ResolveConfig();
    if (!dir) return std::nullopt;
    return *dir / FILE_NAME;
}

}  // namespace Engine
