#pragma once
// The result screens' "Replay": watches the battle just played, and shows why in a message box
// when it cannot be watched.
#include <functional>

namespace Kestrel::UI {

class ResultReplay {
public:
    static constexpr const char* LABEL = "Replay";
    // `leave` hides the result screen once the overlay covers it, `back` shows it again after.
    // False (with the message shown) when the watch did not start.
    static bool WatchLastBattle(std::function<void()> leave, std::function<void()> back);
};

}  // namespace Kestrel::UI
