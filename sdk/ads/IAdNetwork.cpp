/*
 * Turns ad error codes and ad kinds into fixed text names, and error names back into codes. One
 * table serves both error directions, so a name written by one is read by the other.
 */
#include "sdk/ads/IAdNetwork.h"

namespace CorvidTeam::Sdk {
namespace {
struct Named {
    IAdNetwork::ErrorCode code;
    const char* name;
};
// A code added to ErrorCode needs a row here, or it prints as UNKNOWN and its name cannot be read
// back.
constexpr Named ERRORS[] = {
    {IAdNetwork::ErrorCode::NoError, "NO_ERROR"},
    {IAdNetwork::ErrorCode::InternalError, "INTERNAL_ERROR"},
    {IAdNetwork::ErrorCode::NoNetwork, "NO_NETWORK"},
    {IAdNetwork::ErrorCode::Timeout, "TIMEOUT"},
    {IAdNetwork::ErrorCode::InvalidAdUnit, "INVALID_AD_UNIT"},
    {IAdNetwork::ErrorCode::NotInitialized, "NOT_INITIALIZED"},
    {IAdNetwork::ErrorCode::DisplayFailed, "DISPLAY_FAILED"},
    {IAdNetwork::ErrorCode::AdNotReady, "AD_NOT_READY"},
    {IAdNetwork::ErrorCode::AlreadyShowing, "ALREADY_SHOWING"},
    {IAdNetwork::ErrorCode::NoFill, "NO_FILL"},
};
}  // namespace

const char* IAdNetwork::ErrorName(ErrorCode code) {
    for (const auto& e : ERRORS)
        if (e.code == code) return e.name;
    return "UNKNOWN";
}

// The match is exact and case-sensitive: "NO_FILL" gives NoFill, "no_fill" gives nullopt.
std::optional<IAdNetwork::ErrorCode> IAdNetwork::ErrorFromName(const std::string& name) {
    for (const auto& e : ERRORS)
        if (name == e.name) return e.code;
    return std::nullopt;
}

const char* IAdNetwork::FormatName(AdKind kind) {
    switch (kind) {
        case AdKind::Interstitial:
            return "INTER";
        case AdKind::Rewarded:
            return "REWARDED";
        case AdKind::RewardedInterstitial:
            return "REWARDED_INTER";
        case AdKind::Banner:
            return "BANNER";
        case AdKind::MRec:
            return "MREC";
    }
    // Reached only by a value outside the enum.
    return "UNKNOWN";
}

}  // namespace CorvidTeam::Sdk
