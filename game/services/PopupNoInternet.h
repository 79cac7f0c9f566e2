#pragma once
// A watchdog that freezes the game behind its panel while the device has no network. Its
// first child is the panel; the component itself stays active to keep checking.
#include <string_view>

#include "engine/core/Behaviour.h"

namespace Kestrel::UI {

class PopupNoInternet final : public Engine::Behaviour {
public:
    // The panel must be seen whatever is up when the network goes: above every screen, the
    // loading screen (1000) and the advertisements (1100 and up).
    static constexpr int SORTING_ORDER = 2000;
    static constexpr std::string_view TEXT_TITLE = "No connection";
    static constexpr std::string_view TEXT_BODY =
        "Kestrel cannot reach the network.\nCheck your Wi-Fi or cable: the game\ngoes on by itself when "
        "it is back.";

    float interval = 10;

    // Whether the watchdog holds the game frozen right now (tests).
    bool holdsGame() const { return holdsGame_; }

protected:
    void Awake() override { timeCheckInternet = interval; }
    void Update() override;
    void OnDestroy() override;

private:
    void Hold(bool hold);

    float timeCheckInternet = 0;
    float timeToCheckInternet = 0;
    bool holdsGame_ = false;
};

}  // namespace Kestrel::UI
