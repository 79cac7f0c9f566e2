#pragma once
// A practice run in play: the player's choices and the section they resolved to.
#include "game/core/PracticeOptions.h"
#include "game/gameplay/practice/PracticeSection.h"

namespace Kestrel::Zik {

struct PracticeRun {
    PracticeOptions options;
    PracticeSection section;
    int repetitions = 0;  // times a looped section has come round again
};

}  // namespace Kestrel::Zik
