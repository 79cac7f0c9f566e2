#pragma once
// The platform-services core: checks (and where it can, fixes) the native dependencies the
// other services need. The answer arrives on a worker thread, as the real one does; the caller
// stores it and reads it from the main thread.
#include <functional>
#include <optional>
#include <string>

namespace CorvidTeam::Sdk {

class IPlatformServices {
public:
    enum class DependencyStatus : int {
        Available = 0,
        UnavailableDisabled = 1,
        UnavailableInvalid = 2,
        UnavailableMissing = 3,
        UnavailablePermission = 4,
        UnavailableUpdateRequired = 5,
        UnavailableUpdating = 6,
        UnavailableOther = 7,
    };

    virtual ~IPlatformServices() = default;
    // Throws std::runtime_error when the check cannot be started.
    virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> onCompleteOnWorker) = 0;

    static const char* StatusName(DependencyStatus status);
    static std::optional<DependencyStatus> StatusFromName(const std::string& name);
};

}  // namespace CorvidTeam::Sdk
