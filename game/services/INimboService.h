#pragma once
// Marker base of every service the registry can hold.

namespace CorvidTeam::Sdk::Services::Interfaces {

class INimboService {
public:
    virtual ~INimboService() = default;
};

}  // namespace CorvidTeam::Sdk::Services::Interfaces
