#pragma once
// The result screens' "Replay": watches the battle just played, and shows why in a message box
// when it cannot be watched.
#include <functional>

namespace Kestrel::Zik {
class GameplayManager;
class ReplayViewer;
}  // namespace Kestrel::Zik

namespace Kestrel::UI {

class ResultReplay {
public:
    static constexpr const char* LABEL = "Replay";
    // Watches `battle`'s last recording in `viewer`: `leave` hides the result screen once the
    // overlay covers it, `back` shows it again after. False (with the message shown) when the
    // watch did not start.
    static bool WatchLastBattle(const Zik::GameplayManager* battle, Zik::ReplayViewer* viewer,
                                std::function<void()> leave, std::function<void()> back);
};

}  // namespace Kestrel::UI
