/*
 * Gives fixed integer values to the kinds, states and responses of advertising, so they can pass
 * through interfaces that take a plain int. Each set is numbered on its own, so a number means
 * something only together with its enum.
 */
#pragma once
// The advertisement vocabulary of the service layer. The facade's kind argument takes ShowType.
#include <cstdint>

namespace CorvidTeam::Sdk::Services::Ads {

class AdEnums {
public:
    enum class OS : int32_t { NONE = 0, ANDROID = 1, IOS = 2 };
    enum class AdLogStatus : int32_t { VIEW_ONLY = 1, CLICK = 2 };
    enum class Orientation : int32_t { UNKNOWN = 0, PORTRAIT = 1, LANDSCAPE = 2 };
    enum class ShowType : int32_t {
        NO_AD = 0,
        INTERSTITIAL = 1,
        VIDEO_REWARD = 2,
        BANNER = 3,
        INTERSTITIAL_REWARD = 4
    };
    enum class ImageType : int32_t { MORE_GAME_BACKGROUND = 0, MORE_GAME_ICON = 1, POPUP = 2, BUBBLE = 3 };
    enum class ScreenRatio : int32_t { UNKNOW = 0, RATIO_169 = 1, RATIO_43 = 2 };
    // Not interchangeable with the banner responses: CLOSED is 5 here but 3 there, since banners
    // have no STARTED or REWARDED step.
    enum class VideoRewardResponse : int32_t {
        LOADED = 0,
        FAILED_TO_LOAD = 1,
        OPENING = 2,
        STARTED = 3,
        REWARDED = 4,
        CLOSED = 5,
        LEAVING_APP = 6,
    };
    enum class BannerResponse : int32_t {
        LOADED = 0,
        FAILED_TO_LOAD = 1,
        OPENING = 2,
        CLOSED = 3,
        LEAVING_APP = 4
    };
};

}  // namespace CorvidTeam::Sdk::Services::Ads
