#pragma once
// The tag layout of the step chart files (.sm and .ssc): `#NAME:value;` one after another, a
// value running over lines until its ';', `//` starting a comment to the end of the line. A tag
// whose ';' is missing ends where the next line starts with '#', as authoring tools assume.
// Every tag keeps the line it starts on and can tell the line of any place in its value.
#include <string>
#include <string_view>
#include <vector>

namespace Kestrel::Import {

struct Tag {
    std::string name;   // upper case
    std::string value;  // comments removed, line breaks kept
    int line = 0;       // of the '#'
    int valueLine = 0;  // of the value's first character

    // The line of the character at `offset` in `value`.
    int LineAt(size_t offset) const;
};

// The lines of places in a tag's value taken front to back: each step counts only the line
// breaks since the last place, so a walk over the whole value costs one pass.
class TagLines {
public:
    explicit TagLines(const Tag& tag) : tag_(tag), line_(tag.valueLine) {}
    int LineAt(size_t offset);

private:
    const Tag& tag_;
    size_t offset_ = 0;
    int line_;
};

class TagFile {
public:
    static std::vector<Tag> Parse(std::string_view text);
};

}  // namespace Kestrel::Import
