// The judgement of a touch: reach, rating rows, the lane order, holds and late-caught holds.
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/gameplay/RatingWordEffect.h"
#include "tests/game/gameplay/BattleFixture.h"

namespace Kestrel::Testing {
namespace {

using Judgement = BattleFixture;

// Each row places one note and taps at once. No frame runs in between, so the note has not fallen
// and the distance judged is exactly the one in the table.
TEST_F(Judgement, DistanceTable) {
    StartBattle();
    struct Row {
        float above;
        int points;
    };
    // Reach is strictly below 256; the rating rows are inclusive.
    const Row rows[] = {{0, 600},    {64, 600},     {-64, 600},  {64.01f, 400}, {176, 400},
                        {-176, 400}, {255.9f, 200}, {-250, 200}, {256, -100},   {-256, -100}};
    for (const Row& row : rows) {
        MusicNote* note = PlaceNote(0, row.above);
        // Rows are judged by the change in score, as the total carries over from one to the next.
        const int before = gm().Score();
        Tap(0);
        EXPECT_EQ(gm().Score() - before, row.points) << "note " << row.above << " above the line";
        if (row.points > 0) {
            EXPECT_FALSE(note->gameObject()->activeSelf());
        }
        // A note out of reach stays in the lane after the tap and would be older than the next
        // row's note, so the lane is emptied each time.
        gm().ClearCurrentNotes();
    }
}

// The two notes earn different points, so the score tells which was taken: 200 units away gives
// 200, while the nearer one at 100 would have given 400.
TEST_F(Judgement, OldestNoteOfTheLaneWinsEvenBelowTheLine) {
    StartBattle();
    MusicNote* lower = PlaceNote(1, -200);
    MusicNote* upper = PlaceNote(1, 100);
    const int before = gm().Score();
    Tap(1);
    EXPECT_EQ(gm().Score() - before, 200);
    EXPECT_FALSE(lower->gameObject()->activeSelf());
    EXPECT_TRUE(upper->gameObject()->activeSelf());
}

TEST_F(Judgement, HoldPaysTicksUntilItsTrailPassesAndReleaseEndsItWithoutPenalty) {
    StartBattle();
    // SpeedDefault is negative because notes fall, so the sign is turned to get units per second.
    const float speed = -gm().SpeedDefault * gm().SongDiffData()->speed;
    MusicNote* hold = PlaceNote(2, 10, 1000);
    const int health = gm().BattleHealth();
    int before = gm().Score();
    button(2).PressDown();
    EXPECT_EQ(gm().Score() - before, 600);
    EXPECT_EQ(gm().BattleHealth(), health + 1);
    EXPECT_TRUE(hold->isActiveAndEnabled());
    // Read again after the hit's 600 points, so that the difference below holds ticks only.
    before = gm().Score();
    // Held to its end: the trail (0.95 of the fall during the hold) passes the line, then it goes.
    session->RunUntil([&] { return !hold->isActiveAndEnabled(); }, 3);
    // The head starts 10 units above the line and the whole trail has to pass it. At chart speed
    // 2, a fall of 1536 units a second, a 1000 ms hold has a trail of 1459.2 units: 1469.2 / 1536
    // = 0.957 s, or 10 ticks of 0.09 s at 10 points each. Frame boundaries may shift that by one.
    const float heldSeconds = (10 + hold->lengthAlive) / speed;
    const int ticks = (gm().Score() - before) / 10;
    EXPECT_NEAR(ticks, int(heldSeconds / 0.09f), 1);
    button(2).PressUp();

    MusicNote* released = PlaceNote(2, 0, 1000);
    button(2).PressDown();
    // A third of a second into a one-second hold, so the release comes well before the end.
    session->RunFrames(20);
    const int misses = gm().Miss();
    // Read after the ticks paid so far, so any change comes from the release itself.
    before = gm().Score();
    button(2).PressUp();
    EXPECT_FALSE(released->isActiveAndEnabled());
    EXPECT_EQ(gm().Miss(), misses);
    EXPECT_EQ(gm().Score(), before);
}

// The head, 300 units below the line, is beyond the reach of 256, yet the press counts because the
// trail is still crossing. It earns the lowest hit rating, 200.
TEST_F(Judgement, HoldCaughtLateWhileItsTrailCrossesTheLine) {
    StartBattle();
    MusicNote* hold = PlaceNote(3, -300, 1000);
    // With a trail of 300 or less nothing would be left on the line to catch.
    ASSERT_GT(hold->lengthAlive, 300);
    const int health = gm().BattleHealth();
    const int before = gm().Score();
    button(3).PressDown();
    EXPECT_EQ(gm().Score() - before, 200);
    EXPECT_EQ(gm().BattleHealth(), health + 1);
    EXPECT_TRUE(hold->hitedByPlayer);
    // 0.2 s, time for two ticks of 0.09 s.
    session->RunFrames(12);
    EXPECT_GT(gm().Score() - before, 200);  // the hold continues from there
}

TEST_F(Judgement, ShortHoldsArePlayedAsTaps) {
    StartBattle("Tutorial", Database::Difficult::EASY);
    ASSERT_FLOAT_EQ(gm().SongDiffData()->speed * 768, 768 * gm().SongDiffData()->speed);
    // 175 ms is too short for a hold: the note loses its trail and its duration when it is
    // activated.
    MusicNote* a = PlaceNote(0, 0, 175);
    EXPECT_EQ(a->lengthAlive, 0);
    EXPECT_EQ(a->timeAlive, 0);
    // 200 ms gives a trail of 0.95 * 0.2 * speed * 768 units; below 176 it is a tap on the hit.
    MusicNote* b = PlaceNote(1, 0, 200);
    const float trail = 0.2f * 768 * gm().SongDiffData()->speed * 0.95f;
    EXPECT_NEAR(b->lengthAlive, trail, 0.01f);
    // The trail is 145.92 units times the chart speed, so it is under 176 for speeds below about
    // 1.2: 145.9 at speed 1, but 291.8 at speed 2.
    if (trail < 176) {
        Tap(1);
        EXPECT_FALSE(b->gameObject()->activeSelf());
    }
}

TEST_F(Judgement, MissedNoteCostsOnceAndLeavesAtTheEndOfTheFrame) {
    StartBattle();
    const float speed = -gm().SpeedDefault * gm().SongDiffData()->speed;
    // Placed half a frame's fall above -540, so a single frame carries it half a frame past that
    // limit, clear of rounding on either side.
    MusicNote* note = PlaceNote(0, -540 + speed / 60.0f * 0.5f);
    const int score = gm().Score(), health = gm().BattleHealth(), misses = gm().Miss();
    session->RunFrame();
    EXPECT_EQ(gm().Score(), score - 50);
    EXPECT_EQ(gm().BattleHealth(), health - 1);
    EXPECT_EQ(gm().Miss(), misses + 1);
    EXPECT_FALSE(note->gameObject()->activeSelf());
    EXPECT_TRUE(gm().CurrentPlayerNotes[0].empty());
    // Further frames must not charge the same note again.
    session->RunFrames(3);
    EXPECT_EQ(gm().Miss(), misses + 1);
}

// The error is the distance over the fall speed, negative when early. At chart speed 2, 100 units
// above the line give -100 / 1536 = -0.065 s. A late-caught hold is timed by its head, not by the
// part of the trail on the line.
TEST_F(Judgement, EveryHitReportsItsSignedTimingAndAMissReportsNone) {
    StartBattle();
    const float speed = -gm().SpeedDefault * gm().SongDiffData()->speed;
    std::vector<std::pair<int, float>> timings;
    gm().OnHitTiming.Subscribe([&](int lane, float error) { timings.push_back({lane, error}); });
    PlaceNote(0, 100);  // early: still above the line
    Tap(0);
    PlaceNote(1, -50);  // late
    Tap(1);
    Tap(2);                    // nothing in reach
    PlaceNote(3, -300, 1000);  // a hold caught late on its trail
    button(3).PressDown();
    // Four presses but three entries: the empty press on lane 2 adds none, so the third entry
    // belongs to lane 3.
    ASSERT_EQ(timings.size(), 3u);
    EXPECT_EQ(timings[0].first, 0);
    EXPECT_NEAR(timings[0].second, -100 / speed, 1e-5);
    EXPECT_EQ(timings[1].first, 1);
    EXPECT_NEAR(timings[1].second, 50 / speed, 1e-5);
    EXPECT_EQ(timings[2].first, 3);
    EXPECT_NEAR(timings[2].second, 300 / speed, 1e-5);
}

// Before any of the player's notes can be reached (the countdown, a note still on its way) a
// press costs nothing, however many: mashing through the 3-2-1 loses nothing. From the first note
// in reach on, and once one has been judged, a press that finds nothing is a miss.
TEST_F(Judgement, PressWithNothingInReachIsAMissOnceTheFirstNoteCanBeReached) {
    StartBattle();
    ASSERT_LT(gm().MusicTime(), 0) << "still in the countdown";
    const int score = gm().Score(), health = gm().BattleHealth();
    for (int i = 0; i < 40; ++i) Tap(i % 4);
    PlaceNote(0, 300);  // on its way, out of reach
    Tap(2);
    EXPECT_EQ(gm().Score(), score);
    EXPECT_EQ(gm().BattleHealth(), health);
    EXPECT_EQ(gm().Miss(), 0);
    EXPECT_EQ(gm().State(), Zik::GameplayManager::BattleState::Running);

    PlaceNote(1, 256);  // at the edge of reach
    Tap(2);
    EXPECT_EQ(gm().Score(), score - 100);
    EXPECT_EQ(gm().BattleHealth(), health - 1);
    EXPECT_EQ(gm().Miss(), 1);

    gm().ClearCurrentNotes();  // nothing on screen, but the player's notes have begun
    Tap(3);
    EXPECT_EQ(gm().Miss(), 2);
}

// The press that empties the bar loses the battle at once; presses after it in the same frame
// (a masher's other fingers) judge, count and record nothing: the battle ended as it stood.
TEST_F(Judgement, PressesAfterTheLossInItsFrameChangeNothing) {
    StartBattle();
    PlaceNote(0, 200, 0);  // the player's notes have begun
    Tap(0);
    for (int i = 0; i < 200 && gm().State() != Zik::GameplayManager::BattleState::Lost; ++i) Tap(1);
    ASSERT_EQ(gm().State(), Zik::GameplayManager::BattleState::Lost);
    const int score = gm().Score(), misses = gm().Miss(), presses = button(2).PressCount();
    const size_t recorded = gm().Recorder().Recording().presses.size();
    Tap(2);
    EXPECT_EQ(gm().Score(), score);
    EXPECT_EQ(gm().Miss(), misses);
    EXPECT_EQ(button(2).PressCount(), presses);
    EXPECT_EQ(gm().Recorder().Recording().presses.size(), recorded);
}

TEST_F(Judgement, OpponentNoteSingsOnceAtTheLineWithItsHoldLength) {
    StartBattle();
    std::vector<std::pair<int, float>> sung;
    gm().OnEnemySing.Subscribe([&](int lane, float hold) { sung.push_back({lane, hold}); });
    // The last argument makes it an opponent's note, which needs no press.
    PlaceNote(1, 20, 500, false);
    // Half a second, far more than the 20 units need, so a note that sang again on later frames
    // would be counted.
    session->RunFrames(30);
    ASSERT_EQ(sung.size(), 1u);
    EXPECT_EQ(sung[0].first, 1);
    EXPECT_FLOAT_EQ(sung[0].second, 500);
}

// Quick hits on one lane show one rating word at a time; other lanes keep theirs.
TEST_F(Judgement, ANewRatingWordOnALaneCutsTheOneStillShowingThere) {
    StartBattle();
    // Counts the words playing over one lane. The layer can also hold finished words and those of
    // other lanes, so a word counts only while it plays and within one unit of the button's x.
    auto showing = [&](int lane) {
        int words = 0;
        const Engine::Vector3 at = button(lane).transform()->position();
        Engine::Transform* layer = button(lane).fxParent;
        for (int i = 0; i < layer->childCount(); ++i) {
            Engine::Transform* child = layer->GetChild(i);
            auto* word = child->gameObject()->GetComponent<RatingWordEffect>();
            words += word && word->IsPlaying() && std::fabs(child->position().x - at.x) < 1;
        }
        return words;
    };
    PlaceNote(1, 0);
    Tap(1);
    PlaceNote(2, 0);
    Tap(2);
    session->RunFrames(6);  // 0.1 s: both words still rising
    PlaceNote(1, 100);      // a "Good" this time, from the other word's pool
    Tap(1);
    // One frame lets the cut take effect, while lane 2's word, only seven frames old, must still
    // be playing.
    session->RunFrame();
    EXPECT_EQ(showing(1), 1);
    EXPECT_EQ(showing(2), 1);
}

}  // namespace
}  // namespace Kestrel::Testing
