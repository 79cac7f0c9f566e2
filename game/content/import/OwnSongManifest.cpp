/*
 * Reads and writes the JSON text that describes one song folder: its title, its audio file and
 * optional details. Parse checks the string fields first, then the rules for titles, the audio
 * name and the numbers, and adds a problem for what it refuses. Dump writes the keys Parse looks
 * for, leaving out optional strings that are empty. TitleProblem also serves the song index as its
 * test for a title.
 */
#include "game/content/import/OwnSongManifest.h"

#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "game/content/chart/Catalogue.h"
#include "game/content/chart/JsonText.h"

namespace Kestrel::Import {

namespace {
// Takes each character's length from its first byte and requires the bytes after it to begin with
// the bits 10. C3 A9 passes: C3 shifted right by 5 is 6, so two bytes, and A9 shifted by 6 is 2. A
// lone A9 matches no first-byte form and fails.
bool IsUtf8(const std::string& text) {
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const size_t length = c < 0x80           ? 1
                              : (c >> 5) == 0x6  ? 2
                              : (c >> 4) == 0xE  ? 3
                              : (c >> 3) == 0x1E ? 4
                                                 : 0;
        if (length == 0 || i + length > text.size()) return false;
        for (size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) >> 6) != 0x2) return false;
        i += length;
    }
    return true;
}
}  // namespace

std::optional<std::string> OwnSongManifest::TitleProblem(const std::string& title) {
    if (title.empty()) return "the title is empty";
    if (title.size() > MAX_TITLE_LENGTH)
        return fmt::format("the title is longer than {} bytes", MAX_TITLE_LENGTH);
    // The bytes are taken as unsigned because, where char is signed, the bytes of a non-ASCII
    // letter would be negative and count as below 0x20.
    for (unsigned char c : title)
        if (c < 0x20 || c == 0x7f) return "the title holds a control character";
    if (!IsUtf8(title)) return "the title is not UTF-8 text";
    if (title.front() == ' ' || title.back() == ' ') return "the title begins or ends with a space";
    return std::nullopt;
}

std::optional<OwnSongManifest> OwnSongManifest::Parse(std::string_view text, const std::string& file,
                                                      Database::ContentProblems& problems) {
    // Records one reason and returns nullopt, so a check can end Parse in a single statement.
    auto fail = [&](std::string reason) {
        problems.push_back({file, std::move(reason)});
        return std::nullopt;
    };
    std::string error;
    const auto doc = Database::JsonText::Parse(text, error);
    if (!doc) return fail(error);
    if (!doc->is_object()) return fail("must be an object with a title and an audio file");
    OwnSongManifest manifest;
    // A missing optional key leaves `out` as it was and counts as success; a value of the wrong
    // type fails even when the key is optional.
    auto text_ = [&](const char* name, std::string& out, bool required) -> bool {
        auto it = doc->find(name);
        if (it == doc->end()) {
            if (required) problems.push_back({file, fmt::format("{} is missing", name)});
            return !required;
        }
        if (!it->is_string()) {
            problems.push_back({file, fmt::format("{} must be a string", name)});
            return false;
        }
        out = it->get<std::string>();
        return true;
    };
    bool ok = text_("title", manifest.title, true);
    // The call stands before `&& ok` so that it runs after an earlier failure too, and one pass
    // names every bad string field.
    ok = text_("audio", manifest.audio, true) && ok;
    ok = text_("artist", manifest.artist, false) && ok;
    ok = text_("source", manifest.source, false) && ok;
    ok = text_("titleTranslit", manifest.titleTranslit, false) && ok;
    ok = text_("artistTranslit", manifest.artistTranslit, false) && ok;
    ok = text_("importedTitle", manifest.importedTitle, false) && ok;
    ok = text_("audioFingerprint", manifest.audioFingerprint, false) && ok;
    if (!ok) return std::nullopt;
    if (auto why = TitleProblem(manifest.title)) return fail(*why);
    if (!manifest.titleTranslit.empty())
        if (auto why = TitleProblem(manifest.titleTranslit)) return fail("titleTranslit: " + *why);
    if (!Database::Catalogue::IsSafeRelativePath(manifest.audio) ||
        manifest.audio.find('/') != std::string::npos)
        return fail(fmt::format("audio '{}' must be the name of a file in the song folder", manifest.audio));
    if (auto it = doc->find("timeDataOffset"); it != doc->end()) {
        // Checked as read, before it is narrowed to a float: a larger number has no float.
        const double offset = it->is_number() ? it->get<double>() : NAN;
        // Written as a negated <= so that NAN, which stands here for a value that is no number, is
        // refused too: a plain test for "greater than" would be false for it and let it through.
        // The limits themselves are allowed.
        if (!(std::abs(offset) <= Database::Catalogue::MAX_TIME_DATA_OFFSET_MS))
            return fail(fmt::format("timeDataOffset must be a number of ms from -{0} to {0}",
                                    Database::Catalogue::MAX_TIME_DATA_OFFSET_MS));
        manifest.timeDataOffset = float(offset);
    }
    if (auto it = doc->find("added"); it != doc->end()) {
        const auto seconds = Database::JsonText::WholeNumber(*it, INT64_MAX);
        if (!seconds) return fail("added must be a whole number of seconds since 1970");
        manifest.added = *seconds;
    }
    return manifest;
}

// The keys come out in the order they are added here, since ordered_json keeps it. Title and audio
// are written even when empty, as Parse requires both keys.
std::string OwnSongManifest::Dump() const {
    nlohmann::ordered_json doc;
    doc["title"] = title;
    if (!artist.empty()) doc["artist"] = artist;
    if (!titleTranslit.empty()) doc["titleTranslit"] = titleTranslit;
    if (!artistTranslit.empty()) doc["artistTranslit"] = artistTranslit;
    doc["audio"] = audio;
    doc["timeDataOffset"] = timeDataOffset;
    if (!source.empty()) doc["source"] = source;
    if (!importedTitle.empty()) doc["importedTitle"] = importedTitle;
    if (!audioFingerprint.empty()) doc["audioFingerprint"] = audioFingerprint;
    // 0 means the time is not known, so the key is left out, which Parse accepts.
    if (added > 0) doc["added"] = added;
    // Text from another program's file may not be UTF-8; it is written with replacement characters.
    return doc.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

}  // namespace Kestrel::Import
