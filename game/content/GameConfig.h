/*
 * Supplies compile-time constants and one lookup, GetRateStarByDiff, which picks among nine star
 * rates by star count and difficulty. The class has no data members, so the object from Instance()
 * carries no state and the constants can be read through the class name, as SongData::GetMaxScore
 * does with POINT_HIT_PERFECT. That constant and the star rates work together: the rates are
 * fractions of the maximum score it sets.
 */
#pragma once
// The game's tuning table: prices, rewards, category ids, hit windows, points, the starting
// battle bar and the star thresholds.
#include <string_view>

#include "game/content/chart/Difficult.h"

namespace Kestrel::Utils {

class GameConfig {
public:
    static GameConfig& Instance() {
        static GameConfig instance;
        return instance;
    }
    void Setup() {}

    static constexpr int GOLD_UNLOCK_SONG = 500;
    static constexpr int GOLD_WIN = 50;
    static constexpr int GOLD_TIME_ONLINE = 50;
    static constexpr int GOLD_PLAY_EVERYONE_SINGS_IT = 200;
    static constexpr int NUM_PLAY_EVERYONE_SINGS_IT = 1;
    static constexpr float SAME_THRESHOLD = 64.0f;
    static constexpr float ALIVE_MIN = 176.0f;
    static constexpr std::string_view HOT_CATEGORY = "HOT";
    static constexpr std::string_view NEW_CATEGORY = "NEW";
    static constexpr std::string_view HOT_AND_NEW_CATEGORY = "Hot & New";
    static constexpr std::string_view MASHUP_CATEGORY = "Everyone Sings it";
    static constexpr int HOT_CATEGORY_NUMBER = 6;
    static constexpr int NEW_CATEGORY_NUMBER = 4;
    // The windows widen, 64 to 176 to 256, while the points below fall, 600 to 400 to 200; keep
    // both orders when tuning.
    static constexpr int OFFSET_HIT_PERFECT = 64;
    static constexpr int OFFSET_HIT_GOOD = 176;
    static constexpr int OFFSET_HIT_NOT_BAD = 256;
    // Also the factor of a song's maximum score: 100 player notes give 60000, so raising it raises
    // the score needed for each star.
    static constexpr int POINT_HIT_PERFECT = 600;
    static constexpr int POINT_HIT_GOOD = 400;
    static constexpr int POINT_HIT_NOT_BAD = 200;
    static constexpr int POINT_HIT_PRESS = 10;
    static constexpr int POINT_PRESS_MISS = 100;
    static constexpr int POINT_NOTE_MISS = 50;
    static constexpr int BATTLE_HEALTH = 25;
    // Within a difficulty the rates must rise with the star count, or a higher star would need
    // less than a lower one.
    static constexpr float RATE_1_STAR_EASY = 0.25f;
    static constexpr float RATE_2_STAR_EASY = 0.5f;
    static constexpr float RATE_3_STAR_EASY = 0.7f;
    static constexpr float RATE_1_STAR_NORMAL = 0.35f;
    static constexpr float RATE_2_STAR_NORMAL = 0.65f;
    static constexpr float RATE_3_STAR_NORMAL = 0.85f;
    static constexpr float RATE_1_STAR_HARD = 0.55f;
    static constexpr float RATE_2_STAR_HARD = 0.75f;
    static constexpr float RATE_3_STAR_HARD = 0.95f;

    // Fraction of the song's maximum score needed for `numOfStar` stars; any value other
    // than 3 or 2 reads as one star, any difficulty other than NORMAL and HARD as EASY.
    static constexpr float GetRateStarByDiff(int numOfStar, Database::Difficult diff) {
        const bool normal = diff == Database::Difficult::NORMAL;
        const bool hard = diff == Database::Difficult::HARD;
        switch (numOfStar) {
            case 3:
                return hard ? RATE_3_STAR_HARD : normal ? RATE_3_STAR_NORMAL : RATE_3_STAR_EASY;
            case 2:
                return hard ? RATE_2_STAR_HARD : normal ? RATE_2_STAR_NORMAL : RATE_2_STAR_EASY;
            // A count of 0 lands here too, so on EASY it yields 0.25, not 0.
            default:
                return hard ? RATE_1_STAR_HARD : normal ? RATE_1_STAR_NORMAL : RATE_1_STAR_EASY;
        }
    }
};

}  // namespace Kestrel::Utils
