#include "engine/core/Printable.h"

#include <fmt/format.h>

namespace Engine {
namespace {
// The length of the valid UTF-8 sequence at the start of `text` (2 to 4) and its code point, or
// 0 when it is not one (a stray continuation byte, a cut sequence, an overlong form, a surrogate
// or a value above U+10FFFF).
size_t Utf8Sequence(std::string_view text, char32_t& code) {
    const auto lead = static_cast<unsigned char>(text[0]);
    size_t length = 0;
    char32_t min = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, code = lead & 0x1F, min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, code = lead & 0x0F, min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, code = lead & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    for (size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80) return 0;
        code = (code << 6) | (next & 0x3F);
    }
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}
}  // namespace

std::string Printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x20 && byte < 0x7F) {
            out.push_back(char(byte));
            ++i;
            continue;
        }
        if (byte < 0x80) {
            out += byte == '\n'   ? "\\n"
                   : byte == '\r' ? "\\r"
                   : byte == '\t' ? "\\t"
                                  : fmt::format("\\x{:02x}", byte);
            ++i;
            continue;
        }
        char32_t code = 0;
        const size_t length = Utf8Sequence(text.substr(i), code);
        if (length == 0) {
            out += fmt::format("\\x{:02x}", byte);
            ++i;
        } else if (code <= 0x9F) {
            out += fmt::format("\\u{:04x}", uint32_t(code));
            i += length;
        } else {
            out.append(text.substr(i, length));
            i += length;
        }
    }
    return out;
}

}  // namespace Engine
