#pragma once
// The properties the service layer's parsers must keep (the settings file, the remote
// configuration answer), shared by the libFuzzer targets and by the test that replays their
// seed corpus.
#include <string>
#include <string_view>
#include <vector>

#include "sdk/remote/LocalRemoteConfig.h"
#include "sdk/settings/SdkSettings.h"

namespace KestrelFuzz {

// Settings read from any text write back as settings that read cleanly to the same text.
inline std::string CheckSettings(std::string_view input) {
    using CorvidTeam::Sdk::SdkSettings;
    std::vector<std::string> problems;
    const std::string written = SdkSettings::Parse(input, &problems).ToJson().dump();
    std::vector<std::string> again;
    const std::string rewritten = SdkSettings::Parse(written, &again).ToJson().dump();
    if (!again.empty()) return "its own text has a problem (" + again[0] + "): " + written;
    if (rewritten != written) return "the text changes when read and written again: " + written;
    return {};
}

// An answer becomes values or is refused with a reason; never a crash.
inline std::string CheckRemoteAnswer(std::string_view input) {
    std::string error;
    const auto values = CorvidTeam::Sdk::LocalRemoteConfig::ParseValues(std::string(input), &error);
    if (!values && error.empty()) return "refused without a reason";
    return {};
}

}  // namespace KestrelFuzz
