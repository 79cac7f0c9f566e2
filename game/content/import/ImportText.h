#pragma once
// Small text helpers shared by the readers of other programs' chart files.
#include <optional>
#include <string>
#include <string_view>

namespace Kestrel::Import::ImportText {

// Without the blanks at either end.
std::string_view Trim(std::string_view text);
// A finite number written in full (blanks around it allowed), or nothing.
std::optional<double> Number(std::string_view text);
std::string Lower(std::string text);

}  // namespace Kestrel::Import::ImportText
