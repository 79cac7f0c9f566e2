#pragma once
// Opens a web or store address in the desktop's handler. Only http, https and store
// addresses (market://) are opened, always through an argument vector, never a shell;
// anything else is refused with a log line. Tests switch recording on and read the list.
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class UrlOpener {
public:
    // True when the address was handed to the handler (or recorded).
    static bool Open(const std::string& url);
    static bool IsAllowed(std::string_view url);

    static void SetRecording(bool recording);
    static const std::vector<std::string>& Recorded();
    static void ClearRecorded();

    static constexpr const char* HANDLER = "xdg-open";
};

}  // namespace Engine
