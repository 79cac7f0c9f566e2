/*
 * Holds 142 opaque colour constants and declares the lookups, random picks and blending that work
 * with them. The constants can be used directly, while lookup by number goes through a map that is
 * built on the first request and kept behind one static pointer. The constants are declared in the
 * order of their numbers, starting at 0, so a colour's place in the list is also its index. The
 * functions are static, so no object of the class is needed.
 */
#pragma once
// A palette of named colours (the standard colour keywords and two of our own), random picks
// and a colour-blending operation.
#include <map>

#include "engine/core/Math.h"

namespace Kestrel::Utilities {

// To add a colour, declare it here, append it to kOrder and raise both 142 limits in the source
// file. Inserting one in the middle shifts the index of those after it, and so changes what
// GetColorAt returns for numbers already in use.
class KestrelColors {
public:
    // Selects the full-strength result of Colorize. Tint takes hue and saturation from the target;
    // Replace takes the target's alpha, ReplaceKeepAlpha the original's. The numbers are written
    // out, so reordering the names does not change a value held as an int.
    enum class ColoringMode : int { Tint = 0, Multiply = 1, Replace = 2, ReplaceKeepAlpha = 3, Add = 4 };

    // Index 0. The bytes are red, green, blue and alpha, and alpha is 255 throughout the palette.
    static constexpr Engine::Color AliceBlue = Engine::Color::FromBytes(240, 248, 255, 255);
    static constexpr Engine::Color AntiqueWhite = Engine::Color::FromBytes(250, 235, 215, 255);
    // Same bytes as Cyan, so this colour sits at both index 2 and index 20 and has two places in
    // RandomColor's range.
    static constexpr Engine::Color Aqua = Engine::Color::FromBytes(0, 255, 255, 255);
    static constexpr Engine::Color Aquamarine = Engine::Color::FromBytes(127, 255, 212, 255);
    static constexpr Engine::Color Azure = Engine::Color::FromBytes(240, 255, 255, 255);
    static constexpr Engine::Color Beige = Engine::Color::FromBytes(245, 245, 220, 255);
    static constexpr Engine::Color Bisque = Engine::Color::FromBytes(255, 228, 196, 255);
    // Its value is 0, so as a full-strength Tint target it turns an original black: the two
    // brightnesses are multiplied.
    static constexpr Engine::Color Black = Engine::Color::FromBytes(0, 0, 0, 255);
    static constexpr Engine::Color BlanchedAlmond = Engine::Color::FromBytes(255, 235, 205, 255);
    // Hue 2/3 in ToHsv: blue is the largest channel, so (0 - 0) / 1 + 4 = 4, and 4 / 6 = 0.667.
    static constexpr Engine::Color Blue = Engine::Color::FromBytes(0, 0, 255, 255);
    static constexpr Engine::Color BlueViolet = Engine::Color::FromBytes(138, 43, 226, 255);
    static constexpr Engine::Color Brown = Engine::Color::FromBytes(165, 42, 42, 255);
    // The last part of the name has no capital, as in Firebrick, Lavenderblush, Mintcream,
    // Olivedrab, Orangered and PaleVioletred.
    static constexpr Engine::Color Burlywood = Engine::Color::FromBytes(222, 184, 135, 255);
    static constexpr Engine::Color CadetBlue = Engine::Color::FromBytes(95, 158, 160, 255);
    // Green is the largest channel, so ToHsv takes (0 - 0.498) / 1 + 2 = 1.502, a hue of 0.250.
    static constexpr Engine::Color Chartreuse = Engine::Color::FromBytes(127, 255, 0, 255);
    static constexpr Engine::Color Chocolate = Engine::Color::FromBytes(210, 105, 30, 255);
    static constexpr Engine::Color Coral = Engine::Color::FromBytes(255, 127, 80, 255);
    static constexpr Engine::Color CornflowerBlue = Engine::Color::FromBytes(100, 149, 237, 255);
    static constexpr Engine::Color Cornsilk = Engine::Color::FromBytes(255, 248, 220, 255);
    // A red whose hue wraps in ToHsv: (20 - 60) / 200 = -0.2, divided by 6 is -0.033, and adding 1
    // gives 0.967.
    static constexpr Engine::Color Crimson = Engine::Color::FromBytes(220, 20, 60, 255);
    static constexpr Engine::Color Cyan = Engine::Color::FromBytes(0, 255, 255, 255);
    static constexpr Engine::Color DarkBlue = Engine::Color::FromBytes(0, 0, 139, 255);
    static constexpr Engine::Color DarkCyan = Engine::Color::FromBytes(0, 139, 139, 255);
    static constexpr Engine::Color DarkGoldenrod = Engine::Color::FromBytes(184, 134, 11, 255);
    // Lighter than Gray, 169 against 128: the names are the standard keywords and do not form a
    // brightness scale.
    static constexpr Engine::Color DarkGray = Engine::Color::FromBytes(169, 169, 169, 255);
    static constexpr Engine::Color DarkGreen = Engine::Color::FromBytes(0, 100, 0, 255);
    static constexpr Engine::Color DarkKhaki = Engine::Color::FromBytes(189, 183, 107, 255);
    static constexpr Engine::Color DarkMagenta = Engine::Color::FromBytes(139, 0, 139, 255);
    static constexpr Engine::Color DarkOliveGreen = Engine::Color::FromBytes(85, 107, 47, 255);
    static constexpr Engine::Color DarkOrange = Engine::Color::FromBytes(255, 140, 0, 255);
    static constexpr Engine::Color DarkOrchid = Engine::Color::FromBytes(153, 50, 204, 255);
    static constexpr Engine::Color DarkRed = Engine::Color::FromBytes(139, 0, 0, 255);
    static constexpr Engine::Color DarkSalmon = Engine::Color::FromBytes(233, 150, 122, 255);
    // Lighter than SeaGreen (46, 139, 87) in each colour channel, despite the name.
    static constexpr Engine::Color DarkSeaGreen = Engine::Color::FromBytes(143, 188, 143, 255);
    static constexpr Engine::Color DarkSlateBlue = Engine::Color::FromBytes(72, 61, 139, 255);
    // Green and blue tie as the largest channel. ToHsv tests green first and gets (79 - 47) / 32 +
    // 2 = 3, a hue of 0.5; the blue formula would give -1 + 4 = 3 as well.
    static constexpr Engine::Color DarkSlateGray = Engine::Color::FromBytes(47, 79, 79, 255);
    static constexpr Engine::Color DarkTurquoise = Engine::Color::FromBytes(0, 206, 209, 255);
    static constexpr Engine::Color DarkViolet = Engine::Color::FromBytes(148, 0, 211, 255);
    static constexpr Engine::Color DeepPink = Engine::Color::FromBytes(255, 20, 147, 255);
    static constexpr Engine::Color DeepSkyBlue = Engine::Color::FromBytes(0, 191, 255, 255);
    // The darkest neutral grey between Black and White: 105, followed by Gray 128, DarkGray 169,
    // Silver 192, LightGray 211, Gainsboro 220 and WhiteSmoke 245.
    static constexpr Engine::Color DimGray = Engine::Color::FromBytes(105, 105, 105, 255);
    static constexpr Engine::Color DodgerBlue = Engine::Color::FromBytes(30, 144, 255, 255);
    static constexpr Engine::Color Firebrick = Engine::Color::FromBytes(178, 34, 34, 255);
    static constexpr Engine::Color FloralWhite = Engine::Color::FromBytes(255, 250, 240, 255);
    static constexpr Engine::Color ForestGreen = Engine::Color::FromBytes(34, 139, 34, 255);
    // Same bytes as Magenta, so this colour sits at both index 45 and index 79.
    static constexpr Engine::Color Fuchsia = Engine::Color::FromBytes(255, 0, 255, 255);
    static constexpr Engine::Color Gainsboro = Engine::Color::FromBytes(220, 220, 220, 255);
    static constexpr Engine::Color GhostWhite = Engine::Color::FromBytes(248, 248, 255, 255);
    static constexpr Engine::Color Gold = Engine::Color::FromBytes(255, 215, 0, 255);
    static constexpr Engine::Color Goldenrod = Engine::Color::FromBytes(218, 165, 32, 255);
    static constexpr Engine::Color Gray = Engine::Color::FromBytes(128, 128, 128, 255);
    // Green at 128, about half strength; the full 255 is Lime.
    static constexpr Engine::Color Green = Engine::Color::FromBytes(0, 128, 0, 255);
    // Not to be confused with YellowGreen (154, 205, 50), which is darker.
    static constexpr Engine::Color GreenYellow = Engine::Color::FromBytes(173, 255, 47, 255);
    static constexpr Engine::Color Honeydew = Engine::Color::FromBytes(240, 255, 240, 255);
    static constexpr Engine::Color HotPink = Engine::Color::FromBytes(255, 105, 180, 255);
    static constexpr Engine::Color IndianRed = Engine::Color::FromBytes(205, 92, 92, 255);
    static constexpr Engine::Color Indigo = Engine::Color::FromBytes(75, 0, 130, 255);
    static constexpr Engine::Color Ivory = Engine::Color::FromBytes(255, 255, 240, 255);
    static constexpr Engine::Color Khaki = Engine::Color::FromBytes(240, 230, 140, 255);
    static constexpr Engine::Color Lavender = Engine::Color::FromBytes(230, 230, 250, 255);
    static constexpr Engine::Color Lavenderblush = Engine::Color::FromBytes(255, 240, 245, 255);
    static constexpr Engine::Color LawnGreen = Engine::Color::FromBytes(124, 252, 0, 255);
    static constexpr Engine::Color LemonChiffon = Engine::Color::FromBytes(255, 250, 205, 255);
    static constexpr Engine::Color LightBlue = Engine::Color::FromBytes(173, 216, 230, 255);
    static constexpr Engine::Color LightCoral = Engine::Color::FromBytes(240, 128, 128, 255);
    static constexpr Engine::Color LightCyan = Engine::Color::FromBytes(224, 255, 255, 255);
    // kOrder uses this same spelling, so a rename has to change both places.
    static constexpr Engine::Color LightGoldenodYellow = Engine::Color::FromBytes(250, 250, 210, 255);
    static constexpr Engine::Color LightGray = Engine::Color::FromBytes(211, 211, 211, 255);
    static constexpr Engine::Color LightGreen = Engine::Color::FromBytes(144, 238, 144, 255);
    static constexpr Engine::Color LightPink = Engine::Color::FromBytes(255, 182, 193, 255);
    static constexpr Engine::Color LightSalmon = Engine::Color::FromBytes(255, 160, 122, 255);
    static constexpr Engine::Color LightSeaGreen = Engine::Color::FromBytes(32, 178, 170, 255);
    static constexpr Engine::Color LightSkyBlue = Engine::Color::FromBytes(135, 206, 250, 255);
    static constexpr Engine::Color LightSlateGray = Engine::Color::FromBytes(119, 136, 153, 255);
    static constexpr Engine::Color LightSteelBlue = Engine::Color::FromBytes(176, 196, 222, 255);
    static constexpr Engine::Color LightYellow = Engine::Color::FromBytes(255, 255, 224, 255);
    // The pure green: ToHsv gives (0 - 0) / 1 + 2 = 2, a hue of 2 / 6 = 0.333.
    static constexpr Engine::Color Lime = Engine::Color::FromBytes(0, 255, 0, 255);
    static constexpr Engine::Color LimeGreen = Engine::Color::FromBytes(50, 205, 50, 255);
    static constexpr Engine::Color Linen = Engine::Color::FromBytes(250, 240, 230, 255);
    static constexpr Engine::Color Magenta = Engine::Color::FromBytes(255, 0, 255, 255);
    // Shares hue 0 and saturation 1 with Red, but its value is 128 / 255 = 0.502, so a tint with
    // it comes out about half as bright.
    static constexpr Engine::Color Maroon = Engine::Color::FromBytes(128, 0, 0, 255);
    static constexpr Engine::Color MediumAquamarine = Engine::Color::FromBytes(102, 205, 170, 255);
    static constexpr Engine::Color MediumBlue = Engine::Color::FromBytes(0, 0, 205, 255);
    static constexpr Engine::Color MediumOrchid = Engine::Color::FromBytes(186, 85, 211, 255);
    static constexpr Engine::Color MediumPurple = Engine::Color::FromBytes(147, 112, 219, 255);
    static constexpr Engine::Color MediumSeaGreen = Engine::Color::FromBytes(60, 179, 113, 255);
    static constexpr Engine::Color MediumSlateBlue = Engine::Color::FromBytes(123, 104, 238, 255);
    static constexpr Engine::Color MediumSpringGreen = Engine::Color::FromBytes(0, 250, 154, 255);
    static constexpr Engine::Color MediumTurquoise = Engine::Color::FromBytes(72, 209, 204, 255);
    static constexpr Engine::Color MediumVioletRed = Engine::Color::FromBytes(199, 21, 133, 255);
    static constexpr Engine::Color MidnightBlue = Engine::Color::FromBytes(25, 25, 112, 255);
    static constexpr Engine::Color Mintcream = Engine::Color::FromBytes(245, 255, 250, 255);
    static constexpr Engine::Color MistyRose = Engine::Color::FromBytes(255, 228, 225, 255);
    static constexpr Engine::Color Moccasin = Engine::Color::FromBytes(255, 228, 181, 255);
    static constexpr Engine::Color NavajoWhite = Engine::Color::FromBytes(255, 222, 173, 255);
    // The darkest of the blues without red or green: 128, then DarkBlue 139, MediumBlue 205 and
    // Blue 255.
    static constexpr Engine::Color Navy = Engine::Color::FromBytes(0, 0, 128, 255);
    static constexpr Engine::Color OldLace = Engine::Color::FromBytes(253, 245, 230, 255);
    // Yellow at about half strength: the same hue of 1/6, with value 0.502.
    static constexpr Engine::Color Olive = Engine::Color::FromBytes(128, 128, 0, 255);
    static constexpr Engine::Color Olivedrab = Engine::Color::FromBytes(107, 142, 35, 255);
    static constexpr Engine::Color Orange = Engine::Color::FromBytes(255, 165, 0, 255);
    static constexpr Engine::Color Orangered = Engine::Color::FromBytes(255, 69, 0, 255);
    static constexpr Engine::Color Orchid = Engine::Color::FromBytes(218, 112, 214, 255);
    static constexpr Engine::Color PaleGoldenrod = Engine::Color::FromBytes(238, 232, 170, 255);
    static constexpr Engine::Color PaleGreen = Engine::Color::FromBytes(152, 251, 152, 255);
    static constexpr Engine::Color PaleTurquoise = Engine::Color::FromBytes(175, 238, 238, 255);
    static constexpr Engine::Color PaleVioletred = Engine::Color::FromBytes(219, 112, 147, 255);
    static constexpr Engine::Color PapayaWhip = Engine::Color::FromBytes(255, 239, 213, 255);
    static constexpr Engine::Color PeachPuff = Engine::Color::FromBytes(255, 218, 185, 255);
    static constexpr Engine::Color Peru = Engine::Color::FromBytes(205, 133, 63, 255);
    static constexpr Engine::Color Pink = Engine::Color::FromBytes(255, 192, 203, 255);
    static constexpr Engine::Color Plum = Engine::Color::FromBytes(221, 160, 221, 255);
    static constexpr Engine::Color PowderBlue = Engine::Color::FromBytes(176, 224, 230, 255);
    // Fuchsia at about half strength: the hue is 5/6 for both, with value 0.502 here.
    static constexpr Engine::Color Purple = Engine::Color::FromBytes(128, 0, 128, 255);
    static constexpr Engine::Color Red = Engine::Color::FromBytes(255, 0, 0, 255);
    static constexpr Engine::Color RosyBrown = Engine::Color::FromBytes(188, 143, 143, 255);
    static constexpr Engine::Color RoyalBlue = Engine::Color::FromBytes(65, 105, 225, 255);
    static constexpr Engine::Color SaddleBrown = Engine::Color::FromBytes(139, 69, 19, 255);
    static constexpr Engine::Color Salmon = Engine::Color::FromBytes(250, 128, 114, 255);
    static constexpr Engine::Color SandyBrown = Engine::Color::FromBytes(244, 164, 96, 255);
    static constexpr Engine::Color SeaGreen = Engine::Color::FromBytes(46, 139, 87, 255);
    static constexpr Engine::Color SeaShell = Engine::Color::FromBytes(255, 245, 238, 255);
    static constexpr Engine::Color Sienna = Engine::Color::FromBytes(160, 82, 45, 255);
    static constexpr Engine::Color Silver = Engine::Color::FromBytes(192, 192, 192, 255);
    static constexpr Engine::Color SkyBlue = Engine::Color::FromBytes(135, 206, 235, 255);
    static constexpr Engine::Color SlateBlue = Engine::Color::FromBytes(106, 90, 205, 255);
    static constexpr Engine::Color SlateGray = Engine::Color::FromBytes(112, 128, 144, 255);
    static constexpr Engine::Color Snow = Engine::Color::FromBytes(255, 250, 250, 255);
    static constexpr Engine::Color SpringGreen = Engine::Color::FromBytes(0, 255, 127, 255);
    static constexpr Engine::Color SteelBlue = Engine::Color::FromBytes(70, 130, 180, 255);
    static constexpr Engine::Color Tan = Engine::Color::FromBytes(210, 180, 140, 255);
    // Cyan at about half strength, 128 against 255, with the same hue of 0.5.
    static constexpr Engine::Color Teal = Engine::Color::FromBytes(0, 128, 128, 255);
    static constexpr Engine::Color Thistle = Engine::Color::FromBytes(216, 191, 216, 255);
    static constexpr Engine::Color Tomato = Engine::Color::FromBytes(255, 99, 71, 255);
    static constexpr Engine::Color Turquoise = Engine::Color::FromBytes(64, 224, 208, 255);
    static constexpr Engine::Color Violet = Engine::Color::FromBytes(238, 130, 238, 255);
    static constexpr Engine::Color Wheat = Engine::Color::FromBytes(245, 222, 179, 255);
    // Index 136, and also what GetColorAt returns for an index outside the table, so a white
    // result does not prove that the index was valid. Tinting white at full strength gives the
    // target's own colour, because white's value is 1.
    static constexpr Engine::Color White = Engine::Color::FromBytes(255, 255, 255, 255);
    static constexpr Engine::Color WhiteSmoke = Engine::Color::FromBytes(245, 245, 245, 255);
    static constexpr Engine::Color Yellow = Engine::Color::FromBytes(255, 255, 0, 255);
    // Index 139, the last of the standard names.
    static constexpr Engine::Color YellowGreen = Engine::Color::FromBytes(154, 205, 50, 255);
    // Index 140, the first of the two additions, which follow the alphabetical run so that the
    // standard names keep their numbers.
    static constexpr Engine::Color QuilloYellow = Engine::Color::FromBytes(255, 196, 0, 255);
    // Index 141, the last in the table. GetColorAt and the constant itself reach it; RandomColor
    // without arguments does not.
    static constexpr Engine::Color BestRed = Engine::Color::FromBytes(255, 24, 0, 255);

    // GetColorAt calls this when the map is missing, so a direct call is needed only before
    // reading ColorDictionary with no earlier lookup.
    static void InitializeDictionary();
    // White for 142 and above; negative indices are outside the table.
    static Engine::Color GetColorAt(int index);
    // Picks an index and passes it to GetColorAt, so it also builds the map when needed.
    static Engine::Color RandomColor();
    // Uses only min and max, channel by channel and in either order. Give both the same alpha to
    // keep the result's alpha fixed.
    static Engine::Color RandomColor(Engine::Color color, Engine::Color min, Engine::Color max);
    // lerpAmount is limited to 0 to 1 and sets how far the original moves toward the mode's
    // result. Black replaced by White at 0.25 gives 0.25 in each colour channel, with alpha still
    // 1.
    static Engine::Color Colorize(Engine::Color originalColor, Engine::Color targetColor,
                                  ColoringMode coloringMode, float lerpAmount);
    // Null until InitializeDictionary, GetColorAt or the RandomColor without arguments has run.
    // The map is a static object, so callers must not delete it.
    static const std::map<int, Engine::Color>* ColorDictionary() { return colorDictionary_; }

private:
    // Points to the static map inside InitializeDictionary and owns nothing; null means that the
    // map has not been built yet.
    static inline std::map<int, Engine::Color>* colorDictionary_ = nullptr;
};

}  // namespace Kestrel::Utilities
