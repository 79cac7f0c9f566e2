#pragma once
// Names the player chose (a song of their own may be called anything up to 60 characters) must
// stay on one line of the label made for them: the label's text shrinks down to a smallest size,
// and what still does not fit is cut with an ellipsis, never in the middle of a character.
// Measured when the name is set, not every frame.
#include <string>

#include "engine/ui/Text.h"

namespace Kestrel::UI {

// Sets `text` on `label` at `fontSize`, or smaller (not under `minFontSize`) when it is wider than
// the label's box, cut with "…" when it is wider still.
void FitOnOneLine(Engine::UI::Text& label, const std::string& text, int fontSize, int minFontSize);

}  // namespace Kestrel::UI
