#pragma once
// Starts the platform services once their native dependencies are usable: remote
// configuration, analytics and the ad-revenue reporting. `ServicesInitialized` is the gate
// every analytics call checks. The dependency check answers on a worker thread; the main thread
// polls its one value each frame.
#include <atomic>
#include <memory>

#include "engine/core/DateTime.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "game/services/VerifyServices.h"
#include "game/util/Singleton.h"

class GameService final : public Singleton<GameService> {
public:
    static constexpr SingletonAttribute Attribute{"Services/GameService", true};
    static constexpr double SESSION_TIMEOUT_SECONDS = 30 * 60.0;

    // The registered object without making one (Instance() would make one from the template).
    static GameService* Live() { return Instantiated() ? Instance() : nullptr; }

    bool ServicesInitialized = false;
    bool IsLoadRemoteConfigSucces = false;

    VerifyServices servicesReady() const { return servicesReady_->load(); }

    // Registers the template `Instance()` makes the object from when the scene has none.
    static void RegisterTemplate();
    // Day of the year, 1 to 366, of a calendar date.
    static int DayOfYear(const Engine::DateTime& date);

protected:
    void Start() override;

private:
    Engine::Routine StartUp();
    void StartServices();

    // Shared with the worker that answers the dependency check, which may outlive this object.
    std::shared_ptr<std::atomic<VerifyServices>> servicesReady_ =
        std::make_shared<std::atomic<VerifyServices>>(VerifyServices::Verifying);
    bool started_ = false;
    bool startFailed_ = false;
};
