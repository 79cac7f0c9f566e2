// Outside text printed on a terminal: every control character written out, every other
// character kept.
#include "engine/core/Printable.h"

#include <string>

#include <gtest/gtest.h>

namespace {

TEST(Printable, WritesOutControlCharactersAndBrokenBytesAndKeepsEveryLetter) {
    struct Case {
        std::string text, printed;
    };
    const Case cases[] = {
        {"Moonlit Drive (Hard)", "Moonlit Drive (Hard)"},
        {"Brasquet \xc3\xa9t\xc3\xa9 \xe6\x9c\x88 \xf0\x9f\x8e\xb5",
         "Brasquet \xc3\xa9t\xc3\xa9 \xe6\x9c\x88 \xf0\x9f\x8e\xb5"},
        // A window title, a clear screen, a colour: the sequences a chart name used on the terminal.
        {"\x1b]0;owned\x07Hard", "\\x1b]0;owned\\x07Hard"},
        {"\x1b[2J\x1b[H", "\\x1b[2J\\x1b[H"},
        {"a\nfake: line\r\tb", "a\\nfake: line\\r\\tb"},
        {std::string("nul\0end", 7), "nul\\x00end"},
        {"del\x7f", "del\\x7f"},
        // C1 controls in UTF-8 (CSI, OSC) act on many terminals as ESC [ and ESC ] do.
        {"\xc2\x9b"
         "2J \xc2\x9d",
         "\\u009b2J \\u009d"},
        {"\xc2\xa0", "\xc2\xa0"},  // a no-break space is text
        // Bytes that are not UTF-8: stray, cut short, overlong, a surrogate, beyond U+10FFFF.
        {"\x9b"
         "2J",
         "\\x9b2J"},
        {"cut \xe6\x9c", "cut \\xe6\\x9c"},
        {"\xc0\xaf", "\\xc0\\xaf"},
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},
        {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.printed);
        EXPECT_EQ(Engine::Printable(c.text), c.printed);
    }
}

}  // namespace
