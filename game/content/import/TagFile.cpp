/*
 * Splits step chart text into tags in one pass and keeps the line numbers needed to find any
 * character of a value again. Parse counts line breaks both between tags and inside them; the two
 * LineAt methods add the breaks within a value to its valueLine. Comments are dropped without
 * their line break, so these counts still match the text.
 */
#include "game/content/import/TagFile.h"

#include <algorithm>
#include <cctype>
#include <cstddef>

namespace Kestrel::Import {

int Tag::LineAt(size_t offset) const {
    // An offset past the end counts as the end of the value.
    offset = std::min(offset, value.size());
    return valueLine + int(std::count(value.begin(), value.begin() + std::ptrdiff_t(offset), '\n'));
}

int TagLines::LineAt(size_t offset) {
    offset = std::min(offset, tag_.value.size());
    if (offset < offset_) {
        offset_ = 0;  // a step back starts again from the front
        line_ = tag_.valueLine;
    }
    line_ += int(std::count(tag_.value.begin() + std::ptrdiff_t(offset_),
                            tag_.value.begin() + std::ptrdiff_t(offset), '\n'));
    offset_ = offset;
    return line_;
}

std::vector<Tag> TagFile::Parse(std::string_view text) {
    std::vector<Tag> tags;
    int line = 1;
    size_t i = 0;
    bool lineStart = true;  // only blanks so far on this line
    auto skipComment = [&] {
        while (i < text.size() && text[i] != '\n') ++i;
    };
    while (i < text.size()) {
        const char c = text[i];
        if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            skipComment();
            continue;
        }
        if (c == '\n') {
            ++line;
            lineStart = true;
            ++i;
            continue;
        }
        if (c != '#') {
            if (!std::isspace(static_cast<unsigned char>(c))) lineStart = false;
            ++i;
            continue;
        }
        Tag tag;
        tag.line = line;
        ++i;
        // A line break ends the name too, so a '#' without a ':' does not draw the lines below
        // into its name.
        while (i < text.size() && text[i] != ':' && text[i] != ';' && text[i] != '\n') {
            tag.name += char(std::toupper(static_cast<unsigned char>(text[i])));
            ++i;
        }
        if (i < text.size() && text[i] == ':') ++i;
        tag.valueLine = line;
        lineStart = false;
        while (i < text.size() && text[i] != ';') {
            const char v = text[i];
            if (v == '/' && i + 1 < text.size() && text[i + 1] == '/') {
                skipComment();
                continue;
            }
            if (v == '\n') {
                ++line;
                lineStart = true;
            } else if (v == '#' && lineStart) {
                break;  // the ';' was left out: this line starts the next tag
            } else if (!std::isspace(static_cast<unsigned char>(v))) {
                lineStart = false;
            }
            tag.value += v;
            ++i;
        }
        // Only a ';' is stepped over. A '#' that ended the value stays for the outer loop, which
        // opens the next tag with it; the end of the text closes a tag as well.
        if (i < text.size() && text[i] == ';') ++i;
        tags.push_back(std::move(tag));
    }
    return tags;
}

}  // namespace Kestrel::Import
