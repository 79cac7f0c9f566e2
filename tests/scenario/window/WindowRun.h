#pragma once
// Runs the real program in a real SDL window under Xvfb and plays it as a person would, through
// X events (xdotool: clicks, keys, hiding and showing the window). A battle run in the window
// traces what is on screen to stderr (one JSON line per change, with where its buttons are); the
// script a test gives reads that trace to know when and where to act, with these shell helpers:
//   wait_for PATTERN [SECONDS]  until the latest trace line matches PATTERN (grep -E)
//   click NAME                  a left click on the button NAME of the latest trace line
//   settle                      until the trace has been still for a second (a popup's pop-in
//                               has come to rest, so its buttons are where the trace says)
//   tap NAME PATTERN [SECONDS]  settle, click NAME, and tap again while PATTERN does not show
//                               within a few seconds (a person taps again when nothing happened)
// (each gives up, ending the game, when it cannot; the test then finds no result)
//   keys KEY...                 key presses sent to the window
//   win                         the window's id
// $trace is the trace file, $pid the game. The test then reads the trace and the result line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace Kestrel::WindowTest {

inline const std::string kBinary = (std::filesystem::path(KESTREL_BINARY_DIR) / "kestrel").string();
inline const std::string kAssets = KESTREL_SOURCE_DIR "/assets";

inline bool Installed(const char* program) {
    return std::system(("command -v " + std::string(program) + " >/dev/null 2>&1").c_str()) == 0;
}

// Runs a shell command; what it exits with shows in what it leaves behind.
inline void Shell(const std::string& command) {
    [[maybe_unused]] const int status = std::system(command.c_str());
}

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The JSON objects among the lines of `text`, in order.
inline std::vector<nlohmann::json> JsonLines(const std::string& text) {
    std::vector<nlohmann::json> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_object()) out.push_back(std::move(j));
    }
    return out;
}

// The last line that reads as a JSON object (a battle's result).
inline nlohmann::json Result(const std::string& out) {
    auto lines = JsonLines(out);
    return lines.empty() ? nlohmann::json() : lines.back();
}

// A test that needs the given programs, with a directory of its own (kept when it fails, to look at).
class WindowScenario : public ::testing::Test {
protected:
    void Prepare(std::initializer_list<const char*> programs) {
        for (const char* program : programs)
            if (!Installed(program)) GTEST_SKIP() << program << " is not installed";
        dir = std::filesystem::temp_directory_path() /
              ("kestrel-window-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ec;
        if (!dir.empty() && !HasFailure()) std::filesystem::remove_all(dir, ec);
    }
    std::filesystem::path dir;
};

struct WindowRun {
    nlohmann::json result;              // the program's result line (null when there is none)
    std::vector<nlohmann::json> trace;  // what was on screen, change by change
    std::string log;                    // what the script said (a helper that timed out)
};

// Starts `kestrel ARGS` in a window under a fresh Xvfb display and runs `script` beside it; the
// program runs on until it ends by itself.
inline WindowRun RunInWindow(const std::filesystem::path& dir, const std::string& args,
                             const std::string& script) {
    const std::filesystem::path file = dir / "play.sh";
    std::ofstream(file) << "trace='" << (dir / "trace.jsonl").string() << "'\n"
                        << "'" << kBinary << "' --assets '" << kAssets << "' --data-dir '"
                        << (dir / "data").string() << "' " << args << " > '" << (dir / "result.json").string()
                        << "' 2> \"$trace\" &\n"
                        << R"SH(pid=$!
win() { xdotool search --name Kestrel 2>/dev/null | head -1; }
give_up() { echo "$1"; kill $pid; exit 1; }
wait_for() {
  i=0
  while ! tail -n 1 "$trace" | grep -Eq "$1"; do
    kill -0 $pid 2>/dev/null || give_up "the game ended while waiting for $1"
    i=$((i+1)); [ $i -gt $(( ${2:-120} * 10 )) ] && give_up "timed out waiting for $1"
    sleep 0.1
  done
}
click() {
  xy=$(tail -n 1 "$trace" | grep -Eo "\"$1\":\[[0-9]+,[0-9]+\]" | grep -Eo '[0-9]+,[0-9]+')
  [ -n "$xy" ] || give_up "no button $1 to click"
  xdotool mousemove --window "$(win)" "${xy%,*}" "${xy#*,}" click 1
}
settle() {
  i=0; last=
  while [ $i -lt 300 ]; do
    now=$(wc -c < "$trace")
    [ "$now" = "$last" ] && return 0
    last=$now; i=$((i+1)); sleep 1
  done
}
tap() {
  n=0
  while [ $n -lt ${3:-5} ]; do
    settle; click "$1"
    j=0
    while [ $j -lt 50 ]; do
      tail -n 1 "$trace" | grep -Eq "$2" && return 0
      kill -0 $pid 2>/dev/null || give_up "the game ended while tapping $1"
      j=$((j+1)); sleep 0.1
    done
    n=$((n+1))
  done
  give_up "tapping $1 never showed $2"
}
keys() { xdotool windowfocus --sync "$(win)" 2>/dev/null; xdotool key --delay 60 "$@"; }
)SH" << script << "\nwait $pid\n";
    const std::string command = "timeout 400 xvfb-run -a -s '-screen 0 1280x1024x24' sh '" + file.string() +
                                "' > '" + (dir / "script.log").string() + "' 2>&1";
    Shell(command);
    WindowRun run;
    run.result = Result(ReadFile(dir / "result.json"));
    run.trace = JsonLines(ReadFile(dir / "trace.jsonl"));
    run.log = ReadFile(dir / "script.log");
    return run;
}

}  // namespace Kestrel::WindowTest
