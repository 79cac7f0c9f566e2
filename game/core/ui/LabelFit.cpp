#include "game/core/ui/LabelFit.h"

#include <algorithm>
#include <cmath>

#include "engine/core/RectTransform.h"

namespace Kestrel::UI {

namespace {

// The byte length of the first `n` code points of `text` (or all of it).
size_t CodePointPrefix(const std::string& text, size_t n) {
    size_t i = 0;
    for (size_t count = 0; i < text.size() && count < n; ++count) {
        ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
    }
    return i;
}

size_t CodePoints(const std::string& text) {
    size_t n = 0;
    for (unsigned char c : text) n += (c & 0xC0) != 0x80;
    return n;
}

}  // namespace

void FitOnOneLine(Engine::UI::Text& label, const std::string& text, int fontSize, int minFontSize) {
    label.SetWrap(false);
    label.SetFontSize(fontSize);
    label.SetText(text);
    const Engine::RectTransform* rt = label.rectTransform();
    const float width = rt ? rt->rect().width : 0;
    if (width <= 0 || label.preferredWidth() <= width) return;

    // Text width grows with the size, so one scaled step lands close; a few more make sure.
    int size = fontSize;
    for (int step = 0; step < 4 && size > minFontSize && label.preferredWidth() > width; ++step) {
        size =
            std::max(minFontSize, std::min(size - 1, int(std::floor(size * width / label.preferredWidth()))));
        label.SetFontSize(size);
    }
    if (label.preferredWidth() <= width) return;

    // The longest start of the name that fits with the ellipsis after it.
    size_t lo = 0, hi = CodePoints(text);
    while (lo < hi) {
        const size_t mid = (lo + hi + 1) / 2;
        label.SetText(text.substr(0, CodePointPrefix(text, mid)) + "\u2026");
        if (label.preferredWidth() <= width)
            lo = mid;
        else
            hi = mid - 1;
    }
    std::string cut = text.substr(0, CodePointPrefix(text, lo));
    while (!cut.empty() && cut.back() == ' ') cut.pop_back();
    label.SetText(cut + "\u2026");
}

}  // namespace Kestrel::UI
