// A headless battle nobody hears reads its tracks for their lengths alone and never decodes them;
// it must be the very battle a run that keeps the music (--audio-out decodes and mixes it) plays:
// the same result line, judgement for judgement, for a plain battle and a stretched practice.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/engine/audio/AudioTestSupport.h"
#include "tests/scenario/battle/HeadlessBattle.h"

namespace {

namespace fs = std::filesystem;
using Kestrel::Testing::LastJsonLine;
using Kestrel::Testing::ProgramRun;
using Kestrel::Testing::RunKestrel;

TEST(UnheardMusic, AHeadlessBattleWithoutItsMusicIsTheBattleWithIt) {
    if (!fs::exists(Kestrel::Testing::KestrelBinary())) GTEST_SKIP() << "build the kestrel program first";
    const fs::path base = fs::path(testing::TempDir()) / ("kestrel-unheard-" + std::to_string(::getpid()));
    struct Case {
        const char* name;
        std::string battle;
    };
    const Case cases[] = {
        // A random player misses and mistimes, so any shift of the timeline shows in the judgement.
        {"random", "--play Tutorial --difficulty HARD --bot random --seed 7"},
        // The stretched tracks' length is the source's over the rate.
        {"practice", "--play Tutorial --difficulty HARD --practice --rate 0.75 --section 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto run = [&](const std::string& kind, const std::string& extra) {
            const fs::path dir = base / c.name / kind;
            fs::remove_all(dir);
            fs::create_directories(dir);
            return RunKestrel("--headless --assets '" KESTREL_SOURCE_DIR "/assets' --data-dir '" +
                                  (dir / "data").string() + "' " + c.battle + extra,
                              (dir / "stderr.txt").string());
        };
        const fs::path wav = base / c.name / "music.wav";
        const ProgramRun heard = run("heard", " --audio-out '" + wav.string() + "'");
        const ProgramRun unheard = run("unheard", "");
        ASSERT_EQ(heard.exitCode, 0) << heard.out << heard.err;
        ASSERT_EQ(unheard.exitCode, 0) << unheard.out << unheard.err;
        EXPECT_GT(AudioTest::Rms(AudioTest::ReadSoundFile(wav).samples), 0.01);  // the music was there
        const nlohmann::json withMusic = LastJsonLine(heard.out);
        ASSERT_TRUE(withMusic.is_object()) << heard.out;
        EXPECT_EQ(LastJsonLine(unheard.out), withMusic);
    }
    fs::remove_all(base);
}

}  // namespace
