#pragma once
// Named events and user properties for the analytics service. Everything here is silent until
// the service start-up has marked the services initialised; earlier requests are dropped.
#include <string>
#include <string_view>

class Analytics {
public:
    static constexpr std::string_view EVENT_SHOW_INTER = "event_show_inter";
    static constexpr std::string_view PARAM_SHOW_INTER = "show_inter";
    static constexpr std::string_view EVENT_WATCH_VIDEO = "event_watch_video";
    static constexpr std::string_view PARAM_WATCH_VIDEO = "watch_video";

    static void SetUserProperty(const std::string& key, const std::string& value);
    static void LogPlaySong(const std::string& _songID);
    static void LogEndGameWin(int lvl);
    static void LogEndGameLose(int lvl);
    static void LogEventByName(const std::string& name);
    static void LogEventWatchVideo(const std::string& name);
    static void LogEventShowInter(const std::string& name);

private:
    static bool Ready();
};
