#pragma once
// The lobby side's way to the other screens and into a battle: the screens ask for a screen or a
// song and the screen hub above them decides how. Wired into each screen by its builder.
#include <string>

#include "game/content/chart/Difficult.h"
#include "game/core/PracticeOptions.h"

namespace Kestrel::UI {

class ScreenNavigator {
public:
    virtual ~ScreenNavigator() = default;

    virtual void Play(const std::string& songID, Database::Difficult songDiff, bool isMashup) = 0;
    // A practice run of the song: no rewards, records or advertisements.
    virtual void PlayPractice(const std::string& songID, Database::Difficult songDiff,
                              const Zik::PracticeOptions& options) = 0;
    virtual void OpenShopCharacter() = 0;
    virtual void OpenSettings() = 0;
    virtual void OpenTimeOnlineReward() = 0;
    virtual void OpenLuckyWheel() = 0;
    virtual void OpenDailyReward() = 0;
    // The lobby's badges follow what a reward screen just changed.
    virtual void CheckNotiLuckyWheel() = 0;
    virtual void CheckNotiDailyReward() = 0;
};

}  // namespace Kestrel::UI
