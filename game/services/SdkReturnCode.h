#pragma once
// Result codes of the service layer's server.

namespace CorvidTeam::Sdk::Services::Manager {

struct SdkReturnCode {
    static constexpr int SUCCESS = 0;
};

}  // namespace CorvidTeam::Sdk::Services::Manager
