#pragma once
// Text from outside the program (titles and chart names from song files, folder and file names,
// saved values) as it may be printed on a terminal: a name holding an escape sequence must not
// retitle, recolour or clear the player's terminal, nor a line break fake another line.
#include <string>
#include <string_view>

namespace Engine {

// `text` with its control characters written out: \n \r \t, the other C0 bytes and DEL as \xNN,
// the C1 controls U+0080..U+009F as \u0080..\u009f, and each byte that is not part of valid
// UTF-8 as \xNN. Everything else, letters of every script included, is kept as it is.
std::string Printable(std::string_view text);

}  // namespace Engine
