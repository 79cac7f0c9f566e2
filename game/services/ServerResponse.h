#pragma once
// A reply of the service layer's server: a result code and its payload.
#include <cstdint>

#include "game/services/SdkReturnCode.h"

namespace CorvidTeam::Sdk::Services::Manager {

template <typename T>
struct ServerResponse {
    int32_t code = 0;
    T data{};

    bool IsSuccess() const { return code == SdkReturnCode::SUCCESS; }
};

}  // namespace CorvidTeam::Sdk::Services::Manager
