/*
 * Collects the placement strings in one place so that screens and analytics use identical
 * spellings. AdManager passes a placement on to the mediation controller and also logs it as an
 * event name, so changing a value here changes the name under which its events are counted.
 */
#pragma once
// The names under which screens ask for advertisements, and under which those requests (and
// plays) appear in analytics. Song placements take the song id appended directly.
#include <string_view>

namespace Kestrel::Constant {

// The first word of a value tells the kind: "inter_" for interstitials, "reward_" for rewarded
// requests and "play_" for plays. AdManager takes a std::string, to which a string_view does not
// convert implicitly, so callers have to build one explicitly.
struct AnalyticPlacements {
    static constexpr std::string_view INTER_COLLECT_END_GAME_WIN = "inter_collect_end_game_win";
    static constexpr std::string_view REWARD_X3_END_GAME_WIN = "reward_x3_end_game_win";
    static constexpr std::string_view REWARD_X3_TIME_ONLINE = "reward_x3_time_online";
    static constexpr std::string_view INTER_OUT_TIME_ONLINE = "inter_out_time_online";
    static constexpr std::string_view INTER_HOME_END_GAME_LOSE = "inter_home_end_game_lose";
    static constexpr std::string_view INTER_RETRY_END_GAME_LOSE = "inter_retry_end_game_lose";
    static constexpr std::string_view INTER_LONG_IN_LOBBY = "inter_long_in_lobby";
    static constexpr std::string_view INTER_HOME_PAUSE_GAME = "inter_home_pause_game";
    static constexpr std::string_view INTER_RESUME_PAUSE_GAME = "inter_resume_pause_game";
    static constexpr std::string_view INTER_RESTART_PAUSE_GAME = "inter_restart_pause_game";
    static constexpr std::string_view INTER_LONG_IN_PAUSE_GAME = "inter_long_in_pause_game";
    static constexpr std::string_view INTER_OPEN_PAUSE_GAME = "inter_open_pause_game";
    static constexpr std::string_view REWARD_X2_DAILY_REWARD = "reward_x2_daily_reward";
    static constexpr std::string_view INTER_OUT_DAILY_REWARD = "inter_out_daily_reward";
    static constexpr std::string_view INTER_OUT_SHOP = "inter_out_shop";
    static constexpr std::string_view INTER_OUT_LUCKY_WHEEL = "inter_out_lucky_wheel";
    static constexpr std::string_view INTER_OUT_SETTINGS = "inter_out_settings";
    static constexpr std::string_view REWARD_LUCKY_WHEEL = "reward_lucky_wheel";
    // A prefix, not a full name: with song id 12 it becomes "inter_play_song_12". The trailing
    // underscore is the only separator, so it has to stay.
    static constexpr std::string_view INTER_PLAY_SONG_ = "inter_play_song_";
    static constexpr std::string_view REWARD_PLAY_SONG_ = "reward_play_song_";
    // Complete as it stands, without the trailing underscore of the song prefixes.
    static constexpr std::string_view INTER_PLAY_EVERYONE_SINGS_IT = "inter_play_everyone_sings_it";
    static constexpr std::string_view REWARD_PLAY_EVERYONE_SINGS_IT = "reward_play_everyone_sings_it";
    // Also a prefix, although the constant's own name lacks the final underscore: id 12 gives
    // "play_song_12".
    static constexpr std::string_view PLAY_SONG = "play_song_";
    static constexpr std::string_view PLAY_NORMAL = "play_normal";
    static constexpr std::string_view PLAY_EVERYONE_SINGS_IT = "play_everyone_sings_it";
};

}  // namespace Kestrel::Constant
