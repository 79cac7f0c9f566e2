/*
 * Sends the game's named events and user properties to the analytics service. Every public call
 * first asks Ready(), which wants a live GameService, its ServicesInitialized flag and an
 * analytics object; if one of them is lacking, the call returns without queueing or logging
 * anything. Event names are put together after that test, so a dropped request builds none.
 */
#include "game/services/Analytics.h"

#include <fmt/format.h>

#include "game/services/AnalyticPlacements.h"
#include "game/services/GameService.h"
#include "sdk/SdkServices.h"

using CorvidTeam::Sdk::SdkServices;

bool Analytics::Ready() {
    // Asking must not create the service object: only the game entry does that.
    return GameService::Live() && GameService::Live()->ServicesInitialized &&
           SdkServices::Instance().analytics != nullptr;
}

void Analytics::SetUserProperty(const std::string& key, const std::string& value) {
    if (Ready()) SdkServices::Instance().analytics->SetUserProperty(key, value);
}

void Analytics::LogPlaySong(const std::string& _songID) {
    if (Ready())
        SdkServices::Instance().analytics->LogEvent(
            std::string(Kestrel::Constant::AnalyticPlacements::PLAY_SONG) + _songID);
}

// The level is padded to at least three digits: 7 gives level_win_007, while 1234 stays
// level_win_1234.
void Analytics::LogEndGameWin(int lvl) {
    if (Ready()) SdkServices::Instance().analytics->LogEvent(fmt::format("level_win_{:03}", lvl));
}

void Analytics::LogEndGameLose(int lvl) {
    if (Ready()) SdkServices::Instance().analytics->LogEvent(fmt::format("level_lose_{:03}", lvl));
}

void Analytics::LogEventByName(const std::string& name) {
    if (Ready()) SdkServices::Instance().analytics->LogEvent(name);
}

void Analytics::LogEventWatchVideo(const std::string& name) {
    if (Ready())
        SdkServices::Instance().analytics->LogEvent(std::string(EVENT_WATCH_VIDEO),
                                                    {{std::string(PARAM_WATCH_VIDEO), name}});
}

void Analytics::LogEventShowInter(const std::string& name) {
    if (Ready())
        SdkServices::Instance().analytics->LogEvent(std::string(EVENT_SHOW_INTER),
                                                    {{std::string(PARAM_SHOW_INTER), name}});
}
