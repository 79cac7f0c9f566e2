/*
 * Numbers the palette's colours, picks them by index or at random, and blends one colour toward
 * another. A table of addresses fixes the numbering; the first lookup copies it into a map that
 * the class then reaches through one static pointer. Blending first works out a full-strength
 * colour for the chosen mode, then moves the original toward it by the given amount. Only the tint
 * mode goes through the two hue helpers.
 */
#include "game/util/KestrelColors.h"

#include <algorithm>
#include <cmath>

#include "game/util/Random.h"

namespace Kestrel::Utilities {
namespace {
// Alphabetical order of the standard names; 140 and 141 are our own.
const Engine::Color* const kOrder[] = {
    &KestrelColors::AliceBlue,
    &KestrelColors::AntiqueWhite,
    &KestrelColors::Aqua,
    &KestrelColors::Aquamarine,
    &KestrelColors::Azure,
    &KestrelColors::Beige,
    &KestrelColors::Bisque,
    &KestrelColors::Black,
    &KestrelColors::BlanchedAlmond,
    &KestrelColors::Blue,
    &KestrelColors::BlueViolet,
    &KestrelColors::Brown,
    &KestrelColors::Burlywood,
    &KestrelColors::CadetBlue,
    &KestrelColors::Chartreuse,
    &KestrelColors::Chocolate,
    &KestrelColors::Coral,
    &KestrelColors::CornflowerBlue,
    &KestrelColors::Cornsilk,
    &KestrelColors::Crimson,
    &KestrelColors::Cyan,
    &KestrelColors::DarkBlue,
    &KestrelColors::DarkCyan,
    &KestrelColors::DarkGoldenrod,
    &KestrelColors::DarkGray,
    &KestrelColors::DarkGreen,
    &KestrelColors::DarkKhaki,
    &KestrelColors::DarkMagenta,
    &KestrelColors::DarkOliveGreen,
    &KestrelColors::DarkOrange,
    &KestrelColors::DarkOrchid,
    &KestrelColors::DarkRed,
    &KestrelColors::DarkSalmon,
    &KestrelColors::DarkSeaGreen,
    &KestrelColors::DarkSlateBlue,
    &KestrelColors::DarkSlateGray,
    &KestrelColors::DarkTurquoise,
    &KestrelColors::DarkViolet,
    &KestrelColors::DeepPink,
    &KestrelColors::DeepSkyBlue,
    &KestrelColors::DimGray,
    &KestrelColors::DodgerBlue,
    &KestrelColors::Firebrick,
    &KestrelColors::FloralWhite,
    &KestrelColors::ForestGreen,
    &KestrelColors::Fuchsia,
    &KestrelColors::Gainsboro,
    &KestrelColors::GhostWhite,
    &KestrelColors::Gold,
    &KestrelColors::Goldenrod,
    &KestrelColors::Gray,
    &KestrelColors::Green,
    &KestrelColors::GreenYellow,
    &KestrelColors::Honeydew,
    &KestrelColors::HotPink,
    &KestrelColors::IndianRed,
    &KestrelColors::Indigo,
    &KestrelColors::Ivory,
    &KestrelColors::Khaki,
    &KestrelColors::Lavender,
    &KestrelColors::Lavenderblush,
    &KestrelColors::LawnGreen,
    &KestrelColors::LemonChiffon,
    &KestrelColors::LightBlue,
    &KestrelColors::LightCoral,
    &KestrelColors::LightCyan,
    &KestrelColors::LightGoldenodYellow,
    &KestrelColors::LightGray,
    &KestrelColors::LightGreen,
    &KestrelColors::LightPink,
    &KestrelColors::LightSalmon,
    &KestrelColors::LightSeaGreen,
    &KestrelColors::LightSkyBlue,
    &KestrelColors::LightSlateGray,
    &KestrelColors::LightSteelBlue,
    &KestrelColors::LightYellow,
    &KestrelColors::Lime,
    &KestrelColors::LimeGreen,
    &KestrelColors::Linen,
    &KestrelColors::Magenta,
    &KestrelColors::Maroon,
    &KestrelColors::MediumAquamarine,
    &KestrelColors::MediumBlue,
    &KestrelColors::MediumOrchid,
    &KestrelColors::MediumPurple,
    &KestrelColors::MediumSeaGreen,
    &KestrelColors::MediumSlateBlue,
    &KestrelColors::MediumSpringGreen,
    &KestrelColors::MediumTurquoise,
    &KestrelColors::MediumVioletRed,
    &KestrelColors::MidnightBlue,
    &KestrelColors::Mintcream,
    &KestrelColors::MistyRose,
    &KestrelColors::Moccasin,
    &KestrelColors::NavajoWhite,
    &KestrelColors::Navy,
    &KestrelColors::OldLace,
    &KestrelColors::Olive,
    &KestrelColors::Olivedrab,
    &KestrelColors::Orange,
    &KestrelColors::Orangered,
    &KestrelColors::Orchid,
    &KestrelColors::PaleGoldenrod,
    &KestrelColors::PaleGreen,
    &KestrelColors::PaleTurquoise,
    &KestrelColors::PaleVioletred,
    &KestrelColors::PapayaWhip,
    &KestrelColors::PeachPuff,
    &KestrelColors::Peru,
    &KestrelColors::Pink,
    &KestrelColors::Plum,
    &KestrelColors::PowderBlue,
    &KestrelColors::Purple,
    &KestrelColors::Red,
    &KestrelColors::RosyBrown,
    &KestrelColors::RoyalBlue,
    &KestrelColors::SaddleBrown,
    &KestrelColors::Salmon,
    &KestrelColors::SandyBrown,
    &KestrelColors::SeaGreen,
    &KestrelColors::SeaShell,
    &KestrelColors::Sienna,
    &KestrelColors::Silver,
    &KestrelColors::SkyBlue,
    &KestrelColors::SlateBlue,
    &KestrelColors::SlateGray,
    &KestrelColors::Snow,
    &KestrelColors::SpringGreen,
    &KestrelColors::SteelBlue,
    &KestrelColors::Tan,
    &KestrelColors::Teal,
    &KestrelColors::Thistle,
    &KestrelColors::Tomato,
    &KestrelColors::Turquoise,
    &KestrelColors::Violet,
    &KestrelColors::Wheat,
    &KestrelColors::White,
    &KestrelColors::WhiteSmoke,
    &KestrelColors::Yellow,
    &KestrelColors::YellowGreen,
    &KestrelColors::QuilloYellow,
    &KestrelColors::BestRed,
};

// ToHsv gives the hue as a fraction of the circle, not in degrees: 0 is red, 1/3 green and 2/3
// blue.
struct Hsv {
    float h, s, v;
};

// Takes the hue from which channel is largest and from the difference of the other two over the
// spread. Orange (1, 0.647, 0) has spread 1, so its hue is 0.647 / 6 = 0.108, with saturation and
// value 1.
Hsv ToHsv(Engine::Color c) {
    float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
    float d = mx - mn;
    float h = 0;
    // A grey has no spread; skipping the division leaves its hue at 0.
    if (d > 0) {
        // Ties go to red first, without changing the hue: yellow (1, 1, 0) gives 1 here, and the
        // green formula would give -1 + 2 = 1 too.
        if (mx == c.r)
            h = std::fmod((c.g - c.b) / d, 6.0f);
        else if (mx == c.g)
            h = (c.b - c.r) / d + 2;
        else
            h = (c.r - c.g) / d + 4;
        h /= 6;
        // Hues between magenta and red come out negative: magenta (1, 0, 1) gives -1 / 6, which
        // wraps to 5 / 6.
        if (h < 0) h += 1;
    }
    // Black has a largest channel of 0, so the test avoids dividing by zero.
    return {h, mx > 0 ? d / mx : 0, mx};
}

// Cuts the circle into six sectors; within each, one channel rises or falls while the others hold.
// Hue 0.25 with saturation and value 1 scales to 1.5: sector 1, f = 0.5, p = 0, q = 0.5, giving
// (0.5, 1, 0).
Engine::Color FromHsv(Hsv hsv, float alpha) {
    float h = hsv.h * 6, s = hsv.s, v = hsv.v;
    // The remainder brings a hue of 1, which scales to 6, back to sector 0, red.
    int i = int(std::floor(h)) % 6;
    float f = h - std::floor(h);
    float p = v * (1 - s), q = v * (1 - f * s), t = v * (1 - (1 - f) * s);
    switch (i) {
        case 0:
            return {v, t, p, alpha};
        case 1:
            return {q, v, p, alpha};
        case 2:
            return {p, v, t, alpha};
        case 3:
            return {p, q, v, alpha};
        case 4:
            return {t, p, v, alpha};
        default:
            return {v, p, q, alpha};
    }
}
}  // namespace

// Refills one function-local map, so its address stays the same over repeated calls, but iterators
// and element references taken earlier become invalid.
void KestrelColors::InitializeDictionary() {
    static std::map<int, Engine::Color> dictionary;
    dictionary.clear();
    // The count must equal the length of kOrder: a larger one would read past its end, a smaller
    // one would leave colours out.
    for (int i = 0; i < 142; ++i) dictionary[i] = *kOrder[i];
    colorDictionary_ = &dictionary;
}

// Builds the map on first use. Index 141 gives BestRed; -1 and 142 are not in the map and give
// opaque white.
Engine::Color KestrelColors::GetColorAt(int index) {
    if (!colorDictionary_) InitializeDictionary();
    auto it = colorDictionary_->find(index);
    return index < 142 && it != colorDictionary_->end() ? it->second : Engine::Color(1, 1, 1, 1);
}

Engine::Color KestrelColors::RandomColor() {
    // The bounds passed here stop short of BestRed at 141.
    return GetColorAt(Random::Range(0, 140));
}

// Draws each channel separately, alpha included, so the result need not lie on a line between the
// two colours. The first argument has no effect.
Engine::Color KestrelColors::RandomColor(Engine::Color, Engine::Color min, Engine::Color max) {
    // Bounds may come in either order: 0.8 and 0.2 become Range(0.2, 0.8). Equal bounds are
    // returned without a draw.
    auto pick = [](float a, float b) { return a == b ? a : Random::Range(std::min(a, b), std::max(a, b)); };
    return {pick(min.r, max.r), pick(min.g, max.g), pick(min.b, max.b), pick(min.a, max.a)};
}

Engine::Color KestrelColors::Colorize(Engine::Color original, Engine::Color target, ColoringMode mode,
                                      float lerpAmount) {
    Engine::Color modeColor;
    switch (mode) {
        case ColoringMode::Tint: {
            Hsv a = ToHsv(original), b = ToHsv(target);
            // The original gives only its brightness, scaled by the target's. A grey of 0.5 tinted
            // with Red takes hue 0, saturation 1 and value 0.5, giving (0.5, 0, 0).
            modeColor = FromHsv({b.h, b.s, a.v * b.v}, original.a * target.a);
            break;
        }
        case ColoringMode::Multiply:
            modeColor = original * target;
            break;
        case ColoringMode::Replace:
            modeColor = target;
            break;
        case ColoringMode::ReplaceKeepAlpha:
            modeColor = target.WithAlpha(original.a);
            break;
        case ColoringMode::Add:
            // The sums are not limited here: 0.75 + 0.5 goes on as 1.25.
            modeColor = {original.r + target.r, original.g + target.g, original.b + target.b,
                         original.a + target.a};
            break;
        // Reached only by a number cast to the enum from outside its five values.
        default:
            modeColor = Engine::Color(1, 1, 1, 1);
            break;
    }
    return Engine::Color::Lerp(original, modeColor, std::clamp(lerpAmount, 0.0f, 1.0f));
}

}  // namespace Kestrel::Utilities
