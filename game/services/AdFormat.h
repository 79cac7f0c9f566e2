#pragma once
// The format of a paid impression; its value names are part of the revenue keys in the store.
#include <cstdint>
#include <string_view>

enum class AdFormat : int32_t { interstitial = 0, video_rewarded = 1, banner = 2 };

constexpr std::string_view AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::interstitial:
            return "interstitial";
        case AdFormat::video_rewarded:
            return "video_rewarded";
        case AdFormat::banner:
            return "banner";
    }
    return "";
}
