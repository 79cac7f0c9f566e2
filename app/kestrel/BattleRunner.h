#pragma once
// `kestrel [--headless] --play SONG [--difficulty EASY|NORMAL|HARD] [--mashup] [--bot KIND]
// [--bot-multiply] [--retry KIND] [--result-wait S] [--practice [--rate R] [--section N]
// [--misses-lose]]`: the real start-up, one battle through GameManager.Play with a bot on the lane
// buttons, the result screen's collect or multiply (win) or home (lose), every advertisement on
// the way closed as a player would, and one JSON line with the outcome and the timing of every
// player note at the button line. Without --headless the battle plays in the window, which
// answers minimising and restoring as the game's own window does, and a trace of what is on
// screen goes to stderr (ScreenTrace).
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Kestrel::App {

struct BattleOptions {
    std::string song;        // empty: no battle asked for
    std::string replayFile;  // --replay: the battle of this replay, played back by its presses
    std::string difficulty = "NORMAL";
    bool mashup = false;
    std::string bot = "perfect";
    bool botMultiply = false;  // on the win screen, the multiply button (a rewarded advertisement)
    std::string retryBot;      // after a loss, Retry once and play the new battle with this bot
    double resultWait = 0.5;   // seconds the player looks at a result screen before tapping
    // A practice run instead of a battle: the section (from 1), the rate, whether misses lose.
    bool practice = false;
    int practiceSection = 1;
    double practiceRate = 1.0;
    bool practiceMissesLose = false;
    bool window = false;  // in a real window at the real clock instead of headless
    uint64_t seed = 1;
    std::vector<std::pair<std::string, double>> screenshots;  // file, session seconds
    std::filesystem::path assetsDir;
    std::filesystem::path dataDir;         // empty: an in-memory store
    std::filesystem::path settingsFile;    // service settings; empty: the usual place or the defaults
    std::filesystem::path keysFile;        // lane key bindings; empty: the default keys
    std::optional<int> audioBufferFrames;  // the sound card's buffer; empty: the player's setting
    std::string audioOut;
    // --fps: the window's frames a second in a --play battle (the game's own rate is 60)
    static constexpr int MIN_FRAME_RATE = 20;
    static constexpr int MAX_FRAME_RATE = 240;
    int frameRate = 60;
    // --frame-times: in the window, each frame's real time while the battle runs, in ms, one a line
    std::filesystem::path frameTimesFile;

    // Takes `arg` (and its value from argv at ++i) when it is one of the battle flags; sets
    // `error` when the flag is known but its value is not.
    static bool TryParse(int argc, char** argv, int& i, BattleOptions& out, std::string& error);
    static const char* Usage();
};

struct BattleResult {
    std::string song;
    std::string difficulty;
    bool mashup = false;
    std::string result;  // "win", "lose", or "error"
    std::string error;
    int score = 0;
    int misses = 0;
    int maxScore = 0;
    int stars = 0;
    int bestScore = 0;
    int goldBefore = 0;
    int goldAfter = 0;
    bool goldRead = false;  // the save's gold was read (a run that ends before start-up knows none)
    int timedNotes = 0;
    double meanAbsMs = 0;
    double maxAbsMs = 0;
    double meanMs = 0;
    int onTimeNotes = 0;  // taken by the spawner in the frame they were due
    double onTimeMaxAbsMs = 0;
    int presses = 0;
    std::array<int, 4> lanePresses{};  // presses that reached each lane button (bot, keys, pointer)
    int mashupChanges = 0;
    std::string reward;         // the win screen's choice: "collect" or "multiply"; "home" after a loss
    bool retried = false;       // a lost battle was retried (the result is the retried battle's)
    int multiplier = 0;         // the needle's value a multiplied reward paid with (1 when collected)
    int fullScreenAds = 0;      // advertisements that covered the game and were closed
    bool guideSkipped = false;  // the Tutorial's first-battle guide came up and was skipped
    // How the player's notes were judged (the result screens' detail line).
    int perfect = 0, good = 0, notBad = 0, missed = 0, unplayed = 0, chartNotes = 0, longestCombo = 0;
    bool newBest = false;
    std::string message;  // the message box the player met ("No Video!"), if any
    // A practice run: its section's name, its rate, whether misses could lose it.
    bool practice = false;
    std::string practiceSection;
    double practiceRate = 1.0;
    bool practiceMissesLose = false;
    double practiceMusicStart = 0;  // song seconds where its music began
    bool saved = false;  // the store kept every write of the run on disk (false: gold and scores are lost)

    std::string ToJson() const;
};

class BattleRunner {
public:
    explicit BattleRunner(BattleOptions options) : options_(std::move(options)) {}
    BattleResult Run();

private:
    BattleOptions options_;
};

}  // namespace Kestrel::App
