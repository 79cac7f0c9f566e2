#pragma once
// Timestamps the services write and read: ISO 8601 in UTC with milliseconds
// ("2024-05-01T12:30:00.250Z"), the form a person and a script read most easily.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/DateTime.h"

namespace CorvidTeam::Sdk {

class IsoTime {
public:
    static std::string Format(const Engine::DateTime& utc);
    static std::optional<Engine::DateTime> Parse(std::string_view text);
    static std::string Now();
};

}  // namespace CorvidTeam::Sdk
