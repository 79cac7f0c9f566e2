#pragma once
// How often a cross-promotion address was shown for one application.
#include <cstdint>
#include <string>

#include "engine/storage/JsonRecord.h"

namespace CorvidTeam::Sdk::Services::Ads {

struct BlacklistData {
    std::string url;
    int32_t impressions = 0;

    BlacklistData() = default;
    BlacklistData(std::string _url, int32_t _impressions) : url(std::move(_url)), impressions(_impressions) {}
};
KESTREL_RECORD(BlacklistData, url, impressions)

}  // namespace CorvidTeam::Sdk::Services::Ads
