// The content fuzz targets' seed corpora, replayed through the same checks.
#include <gtest/gtest.h>

#include "tests/fuzz/ContentFuzzChecks.h"
#include "tests/fuzz/FuzzCorpusReplay.h"
#include "tests/fuzz/ImportFuzzChecks.h"

namespace {

using KestrelFuzz::ReplayCorpus;

// Pairs each content check with the name of its fuzz target and hands both to ReplayCorpus, so
// that the kept fuzz inputs also run as ordinary test cases. The tests here hold no common state
// and need no order. Name and check are tied together only by the call, so change them as a pair.
TEST(FuzzCorpus, SongJson) {
    ReplayCorpus("fuzz_song_json", KestrelFuzz::CheckSongJson);
}
TEST(FuzzCorpus, SongDescription) {
    ReplayCorpus("fuzz_song_description", KestrelFuzz::CheckSongDescription);
}
TEST(FuzzCorpus, Catalogue) {
    ReplayCorpus("fuzz_catalogue", KestrelFuzz::CheckCatalogue);
}
TEST(FuzzCorpus, Tables) {
    ReplayCorpus("fuzz_tables", KestrelFuzz::CheckTables);
}
TEST(FuzzCorpus, StepChart) {
    ReplayCorpus("fuzz_step_chart", KestrelFuzz::CheckStepChart);
}
TEST(FuzzCorpus, OsuChart) {
    ReplayCorpus("fuzz_osu_chart", KestrelFuzz::CheckOsuChart);
}
TEST(FuzzCorpus, OwnSongManifest) {
    ReplayCorpus("fuzz_own_song_manifest", KestrelFuzz::CheckOwnSongManifest);
}
TEST(FuzzCorpus, SoundTable) {
    ReplayCorpus("fuzz_sound_table", KestrelFuzz::CheckSoundTable);
}

}  // namespace
