/*
 * Finds and launches other installed applications, and keeps two records about promoted ones in
 * the player preferences. Opening a game tries its desktop entry first and falls back to the store
 * page. The records are read from the preferences, changed and written back whole on each update,
 * with no copy held in memory, so every query sees the last stored text.
 */
#include "game/services/AdHelper.h"

#include <cstdlib>
#include <map>
#include <sstream>
#include <vector>

#include "engine/platform/UrlOpener.h"
#include "engine/storage/JsonRecord.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/services/BlacklistData.h"
#include "sdk/core/ChildProcess.h"
#include "sdk/core/HttpClient.h"

namespace CorvidTeam::Sdk::Services::Ads {
namespace fs = std::filesystem;
using Impressions = std::map<std::string, BlacklistData>;

void AdHelper::SendLogClickAd(const std::string&, int) {}
void AdHelper::SendLogCloseAd(const std::string&) {}
void AdHelper::SendLogShowAd(const std::string&, const std::string&) {}

// Walks the id once, tracking whether the next character would begin a word. "com.game" passes;
// "game" fails for having no dot, and "com..game", ".com" and "com." fail for an empty word.
// Slashes are refused too, which keeps the id a plain file name in GetLaunchIntent.
bool AdHelper::IsValidBundleId(std::string_view id) {
    if (id.empty() || id.size() > 255) return false;
    bool wordStart = true;
    int dots = 0;
    for (char c : id) {
        const bool word =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (c == '.') {
            if (wordStart) return false;  // empty word
            wordStart = true;
            ++dots;
        } else if (word) {
            wordStart = false;
        } else {
            return false;
        }
    }
    // A trailing dot leaves wordStart set, so the last word is checked here rather than in the
    // loop.
    return !wordStart && dots > 0;
}

// Searches the user's data directory before the shared ones, so a user's own entry wins over a
// system one. Relative paths in the environment are ignored, and a relative XDG_DATA_HOME falls
// back to HOME.
std::optional<fs::path> AdHelper::GetLaunchIntent(const std::string& bundleID) {
    if (!IsValidBundleId(bundleID)) return std::nullopt;
    std::vector<fs::path> dirs;
    if (const char* home = std::getenv("XDG_DATA_HOME"); home && fs::path(home).is_absolute()) {
        dirs.emplace_back(home);
    } else if (const char* user = std::getenv("HOME"); user && *user) {
        dirs.push_back(fs::path(user) / ".local/share");
    }
    const char* shared = std::getenv("XDG_DATA_DIRS");
    std::stringstream list(shared && *shared ? shared : "/usr/local/share:/usr/share");
    for (std::string dir; std::getline(list, dir, ':');)
        if (!dir.empty() && fs::path(dir).is_absolute()) dirs.emplace_back(dir);
    for (const auto& dir : dirs) {
        // The error code overload keeps an unreadable directory from throwing; the search simply
        // moves on.
        std::error_code ec;
        const fs::path entry = dir / "applications" / (bundleID + ".desktop");
        if (fs::is_regular_file(entry, ec)) return entry;
    }
    return std::nullopt;
}

bool AdHelper::StartActivity(const fs::path& launchIntent) {
    return CorvidTeam::Sdk::ChildProcess::Spawn({"gio", "launch", launchIntent.string()});
}

bool AdHelper::CheckInstall(const std::string& bundleID) {
    if (bundleID.empty()) return false;
    return GetLaunchIntent(bundleID).has_value();
}

std::string AdHelper::StoreAddress(const std::string& urlStore) {
    if (urlStore.find("http") != std::string::npos) return urlStore;
    // Escaped, so an id cannot add a second query member or leave the address.
    std::string out(STORE_ADDRESS_FORMAT);
    // Replaces the three characters of the {0} marker, so STORE_ADDRESS_FORMAT must keep one:
    // without it find returns npos and replace throws.
    out.replace(out.find("{0}"), 3, CorvidTeam::Sdk::HttpClient::Escape(urlStore));
    return out;
}

void AdHelper::OpenGame(const std::string& bundleID, const std::string& urlStore) {
    if (bundleID.empty()) return;
    // A failed launch also falls through to the store, not only a missing entry.
    if (auto intent = GetLaunchIntent(bundleID); intent && StartActivity(*intent)) return;
    Engine::UrlOpener::Open(StoreAddress(urlStore));
}

bool AdHelper::IsReceivedReward(const std::string& bundleId) {
    const std::string text = Engine::PlayerPrefs::Store().GetString(LIST_BUNDLE_ID_OF_RECEIVED_REWARD_KEY);
    if (text.empty()) return false;
    std::stringstream pieces(text);
    // Compares whole pieces, so "com.game" does not match a stored "com.game2".
    for (std::string piece; std::getline(pieces, piece, ',');)
        if (piece == bundleId) return true;
    return false;
}

// Appends without looking for an earlier entry, so a repeated id is stored twice; lookups still
// give the same answer. The comma works as separator because valid bundle ids cannot contain one.
void AdHelper::AddNewBundleReceivedReward(const std::string& bundleId) {
    auto& store = Engine::PlayerPrefs::Store();
    std::string text = store.GetString(LIST_BUNDLE_ID_OF_RECEIVED_REWARD_KEY);
    text = text.empty() ? bundleId : text + "," + bundleId;
    store.SetString(LIST_BUNDLE_ID_OF_RECEIVED_REWARD_KEY, text);
}

namespace {
// A damaged list counts as empty.
Impressions ReadImpressions(const std::string& text) {
    if (text.empty()) return {};
    return Engine::JsonRecord::FromText<Impressions>(text).value_or(Impressions{});
}
}  // namespace

bool AdHelper::IsInBlacklist(const std::string& bundleId, const std::string& url) {
    const std::string text = Engine::PlayerPrefs::Store().GetString(LIST_AD_IMPRESSIONS_KEY);
    if (text.empty()) return false;
    const Impressions list = ReadImpressions(text);
    auto it = list.find(bundleId);
    // The count applies to one address only: a bundle now promoted under another address is not
    // blocked by its old count.
    return it != list.end() && it->second.url == url && it->second.impressions >= MAX_IMPRESSIONS;
}

void AdHelper::AddToListAdImpressions(const std::string& bundleId, const std::string& url) {
    auto& store = Engine::PlayerPrefs::Store();
    Impressions list = ReadImpressions(store.GetString(LIST_AD_IMPRESSIONS_KEY));
    auto it = list.find(bundleId);
    // Three calls with the same bundle and address bring the count to 3, which is MAX_IMPRESSIONS,
    // and IsInBlacklist turns true. A different address replaces the entry and starts again at 1,
    // since each bundle has a single slot.
    if (it != list.end() && it->second.url == url)
        ++it->second.impressions;
    else
        list[bundleId] = BlacklistData(url, 1);
    store.SetString(LIST_AD_IMPRESSIONS_KEY, Engine::JsonRecord::ToText(list));
}

}  // namespace CorvidTeam::Sdk::Services::Ads
