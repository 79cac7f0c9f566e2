/*
 * The names a character's poses are looked up by: each miss name is a sing name with "sad " in
 * front, numbered left, down, up, right, so SING_MISS_3 ("sad aaa") belongs to SING_UP ("aaa").
 */
#pragma once
// The animation names every character skeleton must contain.
namespace Kestrel::Constant {

struct AnimatorParameters {
    static constexpr const char* IDLE = "idle";
    static constexpr const char* MIC_DROP = "mic drop";
    static constexpr const char* SING_MISS_1 = "sad iii";
    static constexpr const char* SING_MISS_2 = "sad ooo";
    static constexpr const char* SING_MISS_3 = "sad aaa";
    static constexpr const char* SING_MISS_4 = "sad eee";
    static constexpr const char* SING_LEFT = "iii";
    static constexpr const char* SING_DOWN = "ooo";
    static constexpr const char* SING_UP = "aaa";
    static constexpr const char* SING_RIGHT = "eee";
};

}  // namespace Kestrel::Constant
