#pragma once
// The kinds of service the service layer knows; the registry keeps slots for three of them.
#include <cstdint>

namespace CorvidTeam::Sdk::Services::Interfaces {

enum class ServiceType : int32_t {
    SDK_MANAGER = 0,
    ADVERTISEMENT = 1,
    BUBBLE_ADVERTISEMENT = 2,
    MORE_GAME = 3,
    AUTHENTICATION = 4,
    LEADERBOARD = 5,
    PAYMENT = 6,
    REMOTE_DATA = 7,
    PLAYER_DATA = 8,
    TRACKING = 9,
    LOCATION = 10,
};

}  // namespace CorvidTeam::Sdk::Services::Interfaces
