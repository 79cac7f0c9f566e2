// Writes the characters' skeleton files (assets/characters/<id>.json) from the looks below.
// Usage: skelgen OUTPUT_DIR
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

#include "tools/skelgen/Humanoid.h"

using namespace Skelgen;

namespace {

using Pieces = std::function<void(Doc&, const std::string&, const std::string&, const Look&)>;

// --- hair and hats, in head space -----------------------------------------------------------

float Rx(const Look& l) {
    // Hair radii reach 6 past the head on each side: a 260 wide head gets 136, so the hair covers
    // its edge.
    return l.headW / 2 + 6;
}
float Ry(const Look& l) {
    return l.headH / 2 + 6;
}

// Spiky hair over the top of the head with a zigzag fringe; `lean` tips the spikes sideways.
J SpikyFront(const Look& l, const std::string& c, int spikes, float len, float lean,
             const std::string& c2 = "") {
    // The outline is one closed run: spikes over the top from left to right, then the fringe back
    // from right to left. Both halves must keep opposite directions, or the polygon crosses
    // itself.
    const float cy = HeadCenterY(l), rx = Rx(l), ry = Ry(l);
    Pts pts;
    const int n = spikes * 2;
    for (int i = 0; i <= n; ++i) {
        // Sweeps from 188 to 352 degrees through 270, which is straight up because y points down.
        // Four spikes give n = 8, steps of 20.5 degrees, tips at the odd points and valleys at
        // both ends.
        float a = (188 + 164.0f * i / n) * PI / 180;
        float out = i % 2 ? len : 0;
        // Tips move out by the full length vertically but by 0.6 of it sideways, so side spikes
        // stay shorter. The lean shifts tips alone; the valleys stay on the hair line.
        float x = std::cos(a) * (rx + out * 0.6f) + (i % 2 ? lean : 0);
        float y = cy + std::sin(a) * (ry + out);
        pts.push_back({x, y});
    }
    const float fy = cy - ry * 0.32f;
    for (int i = 0; i <= 6; ++i) {
        // Seven points, every odd one 22 lower. For rx = 136 they stand at 129.2, 86.1, 43.1, 0
        // and the same on the left.
        float x = rx * 0.95f - (2 * rx * 0.95f) * i / 6;
        pts.push_back({x, fy + (i % 2 ? 22 : 0)});
    }
    return Poly(pts, c, OW, c2);
}

// The default sweep of 210 degrees goes 15 past a half circle at each end, so the cut edge lies
// below the head's centre: about 34 lower for a vertical radius of 130.
J Dome(const Look& l, const std::string& c, float grow, float a0 = 165, float a1 = 375) {
    return Poly(Arc(0, HeadCenterY(l), Rx(l) + grow, Ry(l) + grow, a0, a1, 24), c);
}

// `side` is 1 or -1; it places the brim and also turns its 8 degree tilt, so the brim mirrors as a
// whole. The band without outline hides the dome's flat edge: with ry = 126 the edge is 31.5 above
// the centre and the band covers 28.8 to 46.8.
J Cap(const Look& l, const std::string& c, const std::string& brim, int side) {
    const float cy = HeadCenterY(l), rx = Rx(l), ry = Ry(l);
    Pts dome = Arc(0, cy - ry * 0.25f, rx * 0.98f, ry * 0.8f, 180, 360, 18);
    return Group(
        {Poly(dome, c), Rect(side * rx * 0.85f, cy - ry * 0.3f, rx * 1.0f, 26, 13, brim, OW, side * 8.0f),
         Rect(0, cy - ry * 0.3f, rx * 1.9f, 18, 9, brim, 0), Ell(0, cy - ry * 1.05f, 22, 14, brim, 4)});
}

// Band and cut edge of the dome share one height, and the band is slightly wider (2.1 rx against
// 2.04 rx), so the edge stays hidden. The dome ends at 1.22 ry, so the ball at 1.25 ry sits across
// its top.
J Beanie(const Look& l, const std::string& c, const std::string& band) {
    const float cy = HeadCenterY(l), rx = Rx(l), ry = Ry(l);
    return Group({Poly(Arc(0, cy - ry * 0.3f, rx * 1.02f, ry * 0.92f, 180, 360, 18), c),
                  Rect(0, cy - ry * 0.3f, rx * 2.1f, 46, 20, band), Ell(0, cy - ry * 1.25f, 56, 56, band)});
}

// Only the position follows the head; the widths are fixed and need changing for a much wider or
// narrower one. The base lies 30 below HeadTopY, the middle point 70 above it.
J Crown(const Look& l) {
    const float top = HeadTopY(l) + 20;
    Pts p = {{-80, top + 10}, {-95, top - 70}, {-48, top - 30}, {0, top - 90},
             {48, top - 30},  {95, top - 70},  {80, top + 10}};
    return Group({Poly(p, "#FFC83D", OW, "#FF9F1C"), Ell(0, top - 20, 22, 22, "#FF4F8B", 3),
                  Ell(-55, top - 10, 16, 16, "#20C9B0", 3), Ell(55, top - 10, 16, 16, "#9B6BFF", 3)});
}

// Centre and height are chosen so that the top edge stays half a head above the centre for any
// length, while the lower edge falls `length` below it. headH 230 and length 150 give a height of
// 265, from cy - 115 to cy + 150.
J LongHairBack(const Look& l, const std::string& c, float length, const std::string& c2 = "") {
    const float cy = HeadCenterY(l);
    return Rect(0, cy + length / 2 - l.headH * 0.25f, l.headW + 40, l.headH * 0.5f + length, 90, c, OW, 0,
                c2);
}

// The arc ends on the right, so the uneven lower edge is listed from right to left. Its points are
// fractions of rx and ry, which lets it fit heads of different sizes.
J Bangs(const Look& l, const std::string& c) {
    const float cy = HeadCenterY(l), rx = Rx(l), ry = Ry(l);
    Pts p = Arc(0, cy, rx, ry, 180, 360, 20);
    p.push_back({rx * 0.92f, cy - ry * 0.1f});
    p.push_back({rx * 0.5f, cy - ry * 0.42f});
    p.push_back({rx * 0.1f, cy - ry * 0.3f});
    p.push_back({-rx * 0.3f, cy - ry * 0.45f});
    p.push_back({-rx * 0.7f, cy - ry * 0.32f});
    p.push_back({-rx * 0.95f, cy - ry * 0.05f});
    return Poly(p, c);
}

// TheBaron repeats the factors 0.04 and 0.19 for his monocle, so change them together. At headW
// 260 a lens covers 15.6 to 83.2 from the middle, and the 40 wide bridge reaches 20 each way,
// enough to overlap both lenses.
J Shades(const Look& l, const std::string& lens, const std::string& frame) {
    const float ey = HeadCenterY(l) + l.headH * 0.04f, ex = l.headW * 0.19f;
    // `frame` colours the bridge only. Both glints are shifted to the left of their lens, not
    // mirrored, as under one light.
    return Group(
        {Rect(0, ey - 6, 40, 10, 4, frame, 0), Rect(-ex, ey, l.headW * 0.26f, l.headW * 0.17f, 18, lens, 5),
         Rect(ex, ey, l.headW * 0.26f, l.headW * 0.17f, 18, lens, 5),
         Rect(-ex - 10, ey - 8, 18, 8, 4, "#FFFFFF88", 0), Rect(ex - 10, ey - 8, 18, 8, 4, "#FFFFFF88", 0)});
}

// A skin without a shape for a slot falls back on the default skin's, so leaving a piece out isn't
// enough: the rocker would still wear the default cap. A tint with zero alpha hides it.
void Hide(Doc& d, const std::string& skin, const std::string& slot) {
    d.SlotColor(skin, slot, "#FFFFFF00");
}
void Show(Doc& d, const std::string& skin, const std::string& slot) {
    d.SlotColor(skin, slot, "#FFFFFF");
}

// --- the boy and his skins -------------------------------------------------------------------

struct BoySkin {
    std::string name;
    Look look;
    // BoyPieces also takes "bandana", and a name it doesn't match hides the slot. The crown
    // ignores both hat colours, the bandana ignores the brim's.
    std::string hat;  // cap, beanie, crown, none
    std::string hatColor, brimColor, chestColor, chestColor2;
    // "robe" works too; an unmatched name hides the slot. Star and bolt read chestColor alone, so
    // chestColor2 may stay empty for them.
    std::string chest;  // stripe, star, bolt, zip, scarf
    bool shades = false;
};

Look BoyBase() {
    Look l;
    l.skin = "#F6CFA6";
    l.skinShade = "#EDB68E";
    l.shirt = "#FFFFFF";
    l.shirt2 = "#E4E0F5";
    l.pants = "#3A5BD9";
    l.shoes = "#E8364F";
    l.hair = "#2D7FF9";
    l.hair2 = "#1B55C4";
    l.micSide = -1;  // he stands on the right and sings towards the middle
    return l;
}

Pieces BoyPieces(const BoySkin& s) {
    // The lambda keeps its own copy of the BoySkin, so a Look can be stored or copied without that
    // object staying alive. Hair colours come from the Look passed in, hat and chest from the
    // copy.
    return [s](Doc& d, const std::string& p, const std::string& skin, const Look& l) {
        d.Att(p + "hair_back", "hair_back", Dome(l, l.hair2.empty() ? l.hair : l.hair2, 4), skin);
        // The spike length is picked by skin name: renaming "rocker" in BoySkins would quietly
        // shorten its spikes from 120 to 70.
        d.Att(p + "hair_front", "hair_front", SpikyFront(l, l.hair, 4, s.name == "rocker" ? 120 : 70, 18),
              skin);
        // Set visible first; the final else of the chain overrides this when no hat matches.
        Show(d, skin, p + "hat");
        if (s.hat == "cap")
            d.Att(p + "hat", "hat", Cap(l, s.hatColor, s.brimColor, 1), skin);
        else if (s.hat == "beanie")
            d.Att(p + "hat", "hat", Beanie(l, s.hatColor, s.brimColor), skin);
        else if (s.hat == "crown")
            d.Att(p + "hat", "hat", Crown(l), skin);
        else if (s.hat == "bandana")
            d.Att(p + "hat", "hat",
                  Group({Poly(Arc(0, HeadCenterY(l) - Ry(l) * 0.3f, Rx(l), Ry(l) * 0.78f, 180, 360, 16),
                              s.hatColor),
                         Ell(Rx(l) * 0.95f, HeadCenterY(l) - Ry(l) * 0.25f, 50, 34, s.hatColor, OW, 30),
                         Ell(-30, HeadCenterY(l) - Ry(l) * 0.7f, 16, 16, "#FFFFFF", 0),
                         Ell(30, HeadCenterY(l) - Ry(l) * 0.85f, 16, 16, "#FFFFFF", 0)}),
                  skin);
        else
            Hide(d, skin, p + "hat");
        // Torso space: y runs from 0 at the lower end up to -h at the neck. Heights scale with h
        // but widths are fixed for a torso 150 wide at the top and 140 at the bottom, so the 142
        // wide stripe would stick out of a slimmer one.
        const float h = l.torsoH;
        J chest;
        if (s.chest == "stripe")
            chest = Group({Rect(0, -h * 0.45f, 142, 30, 0, s.chestColor, 0),
                           Rect(0, -h * 0.45f + 24, 142, 10, 0, s.chestColor2, 0)});
        else if (s.chest == "star")
            chest = Poly(Star(0, -h * 0.48f, 44), s.chestColor, 5);
        else if (s.chest == "bolt")
            chest = Poly({{10, -h * 0.8f},
                          {-30, -h * 0.42f},
                          {-4, -h * 0.42f},
                          {-16, -h * 0.12f},
                          {30, -h * 0.52f},
                          {4, -h * 0.52f}},
                         s.chestColor, 5);
        else if (s.chest == "zip")
            chest = Group({Rect(0, -h * 0.42f, 8, h * 0.9f, 3, s.chestColor, 0),
                           Rect(-44, -h * 0.25f, 40, 30, 8, s.chestColor2, 4),
                           Rect(44, -h * 0.25f, 40, 30, 8, s.chestColor2, 4),
                           Rect(0, -h + 6, 110, 30, 15, s.chestColor2, 5)});
        else if (s.chest == "scarf")
            chest = Group({Rect(0, -h + 10, 150, 40, 20, s.chestColor, 5),
                           Rect(-34, -h * 0.6f, 36, 90, 12, s.chestColor, 5, 6),
                           Rect(-34, -h * 0.45f, 36, 10, 0, s.chestColor2, 0, 6)});
        else if (s.chest == "robe")
            chest = Group({Rect(0, -h * 0.45f, 20, h * 0.95f, 0, s.chestColor, 0),
                           Ell(0, -h * 0.62f, 18, 18, s.chestColor2, 3),
                           Ell(0, -h * 0.36f, 18, 18, s.chestColor2, 3),
                           Rect(0, -h + 6, 150, 26, 13, s.chestColor, 5)});
        // A J that no branch has assigned is still null, which marks a chest name without a shape.
        if (!chest.is_null())
            d.Att(p + "chest", "chest", chest, skin);
        else
            Hide(d, skin, p + "chest");
        if (s.shades) {
            Show(d, skin, p + "glasses");
            d.Att(p + "glasses", "glasses", Shades(l, "#FF4F8B", "#1A1230"), skin);
        } else {
            Hide(d, skin, p + "glasses");
        }
    };
}

// MakeBoy takes the first entry as the default look and the source of the rig, so classic has to
// stay first.
std::vector<BoySkin> BoySkins() {
    std::vector<BoySkin> v;
    auto add = [&](const std::string& name, auto tweak, std::string hat, std::string hatC, std::string brimC,
                   std::string chest, std::string cc, std::string cc2, bool shades = false) {
        // The braces fill BoySkin in field order, where the chest name follows its colours, while
        // add takes it before them. Reordering the struct's fields can put strings into the wrong
        // ones and still compile.
        BoySkin s{name, BoyBase(), hat, hatC, brimC, cc, cc2, chest, shades};
        tweak(s.look);
        v.push_back(s);
    };
    add(
        "classic", [](Look&) {}, "cap", "#E8364F", "#FFFFFF", "stripe", "#E8364F", "#2D7FF9");
    add(
        "street",
        [](Look& l) {
            l.shirt = "#FF9F1C";
            l.shirt2 = "#F07A0A";
            l.pants = "#2A2A3A";
            l.shoes = "#20C9B0";
            l.hair = "#4A2C1D";
            l.hair2 = "#2E1A10";
        },
        "cap", "#20C9B0", "#1A1230", "zip", "#1A1230", "#FFB547");
    add(
        "rocker",
        [](Look& l) {
            l.shirt = "#2B2238";
            l.shirt2 = "#16111F";
            l.sleeve = "#2B2238";
            l.pants = "#8E1B3A";
            l.shoes = "#1A1230";
            l.hair = "#9B6BFF";
            l.hair2 = "#6B3FD0";
        },
        "none", "", "", "bolt", "#FFC83D", "");
    add(
        "winter",
        [](Look& l) {
            l.shirt = "#3FA45B";
            l.shirt2 = "#2E8246";
            l.pants = "#6B4A2F";
            l.shoes = "#5A3A22";
            l.hair = "#E0702B";
            l.hair2 = "#B8531A";
        },
        "beanie", "#E8364F", "#FFFFFF", "scarf", "#FFFFFF", "#E8364F");
    add(
        "royal",
        [](Look& l) {
            l.shirt = "#7A3FD0";
            l.shirt2 = "#5A2AA8";
            l.pants = "#2A1D55";
            l.shoes = "#FFC83D";
            l.hair = "#FFD84D";
            l.hair2 = "#E0A91A";
        },
        "crown", "", "", "robe", "#FFC83D", "#FF4F8B");
    add(
        "neon",
        [](Look& l) {
            l.shirt = "#1B1436";
            l.shirt2 = "#120C26";
            l.pants = "#20C9B0";
            l.shoes = "#FF4F8B";
            l.hair = "#FF4F8B";
            l.hair2 = "#D02A68";
            l.skin = "#C98E66";
            l.skinShade = "#B07650";
        },
        "none", "", "", "star", "#7CFF6B", "", true);
    add(
        "astro",
        [](Look& l) {
            l.shirt = "#F2F4FF";
            l.shirt2 = "#C9CFEA";
            l.pants = "#C9CFEA";
            l.shoes = "#7A86B8";
            l.hair = "#1A1A2E";
            l.hair2 = "#0E0E1C";
            l.skin = "#8D5B3E";
            l.skinShade = "#774A31";
        },
        "none", "", "", "zip", "#FF9F1C", "#4DD2FF");
    // Both stripe colours are equal here. At h = 170 the bands cover -91.5 to -61.5 and -57.5 to
    // -47.5, so 4 units of shirt show between them.
    add(
        "pirate",
        [](Look& l) {
            l.shirt = "#FFFFFF";
            l.shirt2 = "#E8E2D0";
            l.pants = "#2A2A3A";
            l.shoes = "#3A2A1A";
            l.hair = "#2A1A10";
            l.hair2 = "#1A0F08";
        },
        "bandana", "#E8364F", "", "stripe", "#1A1230", "#1A1230");
    return v;
}

Doc MakeBoy(const std::string& id, std::vector<BoySkin> skins) {
    Doc d(id);
    d.Bone("root", "", 0, 0);
    Figure f;
    // skins must not be empty: its first entry supplies the rig, the default skin and the
    // animations.
    Look base = skins[0].look;
    base.pieces = BoyPieces(skins[0]);
    // Bones are built once, from the first look, and all skins hang on them. Let skins vary in
    // colours and pieces; a different headH or legLen would no longer match the bones.
    BuildRig(d, base, f);
    BuildSkin(d, base, f, "default");
    BuildAnimations(d, base, f, true);
    AddMicFall(d, base, f);
    // A second pass over the default skin: the pieces write to the same slot and attachment names,
    // so their shapes are replaced, not doubled.
    BuildSkin(d, base, f, "default");
    for (size_t i = 0; i < skins.size(); ++i) {
        Look l = skins[i].look;
        l.pieces = BoyPieces(skins[i]);
        // The empty entry makes the name selectable while its shapes come from the default skin.
        // Eight boy skins give nine entries: "default", an empty "classic" and seven built ones.
        if (i == 0)
            d.Skin(skins[i].name);  // skin 0 is the default look itself
        else
            BuildSkin(d, l, f, skins[i].name);
    }
    return d;
}

// --- the girl on her speakers ------------------------------------------------------------------

struct GirlSkin {
    std::string name;
    // Rows are filled by position and `style` comes last, so a row that names a style must spell
    // out both skin tones, as candy does with the very defaults set here.
    std::string dress, dress2, hair, hair2, bow, shoes, skin = "#FBD9BC", shade = "#F0BE98";
    std::string style = "long";  // long, pigtails, bob
};

Look GirlLook(const GirlSkin& s) {
    Look l;
    l.sitting = true;
    // This one number also sizes the speaker boxes and places the cone bones in MakeGirl. Legs of
    // 135 from a seat at 300 end well above the floor.
    l.seat = 300;
    l.legLen = 135;
    l.legW = 40;
    l.hipW = 54;
    l.footW = 64;
    l.footH = 34;
    l.torsoH = 140;
    l.torsoTop = 120;
    l.torsoBot = 130;
    l.headW = 250;
    l.headH = 230;
    l.upperArm = 70;
    l.lowerArm = 66;
    l.armW = 32;
    l.skin = s.skin;
    l.skinShade = s.shade;
    l.shirt = s.dress;
    l.shirt2 = s.dress2;
    l.sleeve = s.dress;
    l.pants = s.skin;  // bare legs under the skirt
    l.shoes = s.shoes;
    l.hair = s.hair;
    l.hair2 = s.hair2;
    l.mouth = "#B0244F";
    l.micSide = 1;
    l.energy = 0.8f;
    l.idleTime = 1.5f;
    // Inside the lambda `l` is the parameter and hides the outer one. s is captured by copy,
    // because the pieces run after GirlLook has returned.
    l.pieces = [s](Doc& d, const std::string& p, const std::string& skin, const Look& l) {
        const float cy = HeadCenterY(l);
        // Each style fills the whole hair_back shape, and an unknown style gives long hair.
        // Pigtails hang 0.58 of the head width to either side, 145 for a head of 250, turned 15
        // degrees in opposite directions.
        if (s.style == "pigtails")
            d.Att(p + "hair_back", "hair_back",
                  Group({Ell(-l.headW * 0.58f, cy + 30, 90, 150, s.hair, OW, 15),
                         Ell(l.headW * 0.58f, cy + 30, 90, 150, s.hair, OW, -15), Dome(l, s.hair2, 6)}),
                  skin);
        else if (s.style == "bob")
            d.Att(p + "hair_back", "hair_back", Rect(0, cy + 10, l.headW + 50, l.headH + 30, 100, s.hair2),
                  skin);
        else
            d.Att(p + "hair_back", "hair_back", LongHairBack(l, s.hair2, 150, s.hair), skin);
        d.Att(p + "hair_front", "hair_front", Bangs(l, s.hair), skin);
        // The bow sits off centre: two triangles meet at x = 40, each reaching 60 outwards, and
        // the knot covers the point where they touch.
        d.Att(
            p + "hat", "hat",
            Group({Poly({{40, HeadTopY(l) + 30}, {100, HeadTopY(l) - 5}, {100, HeadTopY(l) + 55}}, s.bow, 5),
                   Poly({{40, HeadTopY(l) + 30}, {-20, HeadTopY(l) - 5}, {-20, HeadTopY(l) + 55}}, s.bow, 5),
                   Ell(40, HeadTopY(l) + 28, 30, 30, s.bow, 5)}),
            skin);
        // The skirt sits over the lap and falls over the speaker's edge.
        d.Att(p + "gown", "gown", Poly({{-70, -10}, {70, -10}, {100, 60}, {-100, 60}}, s.dress, OW, s.dress2),
              skin);
        d.Att(p + "chest", "chest",
              Group({Rect(0, -l.torsoH * 0.15f, 128, 16, 8, s.bow, 4),
                     Poly(Star(0, -l.torsoH * 0.55f, 26), "#FFFFFF", 4)}),
              skin);
        // Speakers she sits on: two boxes with pulsing cones.
        auto box = [&](float x) {
            // Centred at half the seat height, a box spans from the floor at y = 0 up to the seat.
            // At x = 88 and 170 wide, the boxes cover 3 to 173 on each side, with a gap of 6
            // between them.
            return Group({Rect(x, -l.seat / 2, 170, l.seat, 24, "#2E2450", OW, 0, "#1C1533"),
                          Rect(x, -l.seat + 14, 150, 10, 5, "#463A74", 0)});
        };
        d.Att("speakers", "speakers", Group({box(-88), box(88)}), skin);
        // The rings are centred on the cone's own bone, so scaling that bone swells the cone in
        // place. Sizes are diameters: r = 56 gives 112, 72.8 and 28.
        auto cone = [&](float r) {
            return Group({Ell(0, 0, r * 2, r * 2, "#4A3F70", 5), Ell(0, 0, r * 1.3f, r * 1.3f, "#1A1230", 4),
                          Ell(0, 0, r * 0.5f, r * 0.5f, "#9B6BFF", 0)});
        };
        d.Att("cone_l_top", "cone", cone(34), skin);
        d.Att("cone_r_top", "cone", cone(34), skin);
        d.Att("cone_l", "cone", cone(56), skin);
        d.Att("cone_r", "cone", cone(56), skin);
    };
    return l;
}

Doc MakeGirl() {
    std::vector<GirlSkin> skins = {
        {"classic", "#FF6FA8", "#E0457F", "#6B3A2A", "#4E2618", "#FFD84D", "#FF4F8B"},
        {"sunset", "#FF9F1C", "#F05A28", "#C8321E", "#9E2414", "#FFC83D", "#7A2E1A", "#F2C29A", "#E3A77A",
         "bob"},
        {"mint", "#5BE3B0", "#2FBF8C", "#1E1E2E", "#101018", "#FF6FA8", "#1E1E2E"},
        {"starlight", "#2A3A8F", "#1B2566", "#E6E9FF", "#B9C0EE", "#4DD2FF", "#E6E9FF", "#8D5B3E", "#774A31"},
        {"gothic", "#2B2238", "#16111F", "#7A3FD0", "#4E2396", "#1A1230", "#1A1230", "#FFE6DA", "#F2CDBC",
         "bob"},
        {"candy", "#FFB3D1", "#FF7EB0", "#FFE27A", "#F5C63C", "#5BCBFF", "#FF4F8B", "#FBD9BC", "#F0BE98",
         "pigtails"},
    };
    Doc d("girl");
    d.Bone("root", "", 0, 0);
    Look base = GirlLook(skins[0]);
    const float seat = base.seat;
    d.Bone("speakers", "root", 0, 0);
    // The 88 has to match the boxes drawn in GirlLook. At seat 300 the cones centre on -216 and
    // -90; with radii 34 and 56 they cover -250 to -182 and -146 to -34, so they stay apart even
    // at the strongest thump of 1.18.
    d.Bone("cone_l_top", "speakers", -88, -seat * 0.72f);
    d.Bone("cone_r_top", "speakers", 88, -seat * 0.72f);
    d.Bone("cone_l", "speakers", -88, -seat * 0.3f);
    d.Bone("cone_r", "speakers", 88, -seat * 0.3f);
    d.Slot("speakers", "speakers", "speakers");
    // The setup attachment "cone" must equal the name GirlLook gives the shapes, or Finish drops
    // it and the slots start empty.
    for (const char* c : {"cone_l_top", "cone_r_top", "cone_l", "cone_r"}) d.Slot(c, c, "cone");
    Figure f;
    BuildRig(d, base, f);
    for (size_t i = 0; i < skins.size(); ++i) {
        Look l = GirlLook(skins[i]);
        BuildSkin(d, l, f, i == 0 ? "default" : skins[i].name);
        if (i == 0) d.Skin(skins[i].name);  // skin 0 is the default look itself, listed first
    }
    BuildAnimations(d, base, f, false);
    // The speakers thump twice per idle loop and once per sung note.
    auto idle = d.Animation("idle", base.idleTime);
    const float T = base.idleTime;
    // Two equal beats, the second starting at half the loop: for T = 1.5 the keys fall at 0, 0.06,
    // 0.45, 0.75, 0.81, 1.2 and 1.5. First and last values agree, so the loop has no jump. T must
    // stay above 0.2 to keep the times rising.
    std::vector<K> thump = {{0, 1, 1},
                            {0.06f, 1.14f, 1.14f},
                            {T * 0.3f, 1, 1},
                            {T * 0.5f, 1, 1},
                            {T * 0.5f + 0.06f, 1.14f, 1.14f},
                            {T * 0.8f, 1, 1},
                            {T, 1, 1}};
    // The use of `idle` ends here, before Animation is called again; it holds a reference into the
    // tree that a new animation can invalidate.
    for (const char* c : {"cone_l_top", "cone_r_top", "cone_l", "cone_r"}) idle.Scale(c, thump);
    for (const char* v : {"iii", "ooo", "aaa", "eee"}) {
        // 0.62 is a minimum: if the animation already exists with a longer duration, that one
        // stays.
        auto a = d.Animation(v, 0.62f);
        for (const char* c : {"cone_l_top", "cone_r_top", "cone_l", "cone_r"})
            a.Scale(c, {{0, 1, 1}, {0.06f, 1.18f, 1.18f}, {0.3f, 1, 1}});
    }
    return d;
}

// --- opponents -------------------------------------------------------------------------------

Doc MakeSingle(const std::string& id, Look l) {
    // One Look supplies rig, default skin and animations. `false` leaves out the player's misses
    // and mic drop.
    Doc d(id);
    d.Bone("root", "", 0, 0);
    Figure f;
    BuildRig(d, l, f);
    BuildSkin(d, l, f, "default");
    BuildAnimations(d, l, f, false);
    return d;
}

Look DjRook() {
    Look l;
    l.legLen = 210;
    l.legW = 44;
    l.torsoH = 190;
    l.torsoTop = 140;
    l.torsoBot = 128;
    l.headW = 230;
    l.headH = 240;
    l.upperArm = 92;
    l.lowerArm = 86;
    l.skin = "#9C6644";
    l.skinShade = "#845434";
    l.shirt = "#6B3FA0";
    l.shirt2 = "#4E2A7E";
    l.pants = "#1F1B2E";
    l.shoes = "#20C9B0";
    l.hair = "#1A1230";
    l.energy = 1.1f;
    l.idleTime = 1.2f;
    // The pieces capture nothing and spell out their colours, so a change to l.hair or l.shirt
    // above has to be repeated in the shapes. The same holds for the other single opponents.
    l.pieces = [](Doc& d, const std::string& p, const std::string& skin, const Look& l) {
        const float cy = HeadCenterY(l), rx = Rx(l), ry = Ry(l);
        // A tall flat-top with headphones over it.
        d.Att(p + "hair_back", "hair_back",
              Rect(0, cy - ry * 0.7f, l.headW * 0.86f, ry * 1.3f, 30, "#1A1230"), skin);
        // The headband is a strip 16 thick: the outer arc from left to right, then the inner arc
        // back. Without Reverse the outline would cross itself.
        Pts band = Concat(Arc(0, cy - 10, rx + 26, ry + 60, 195, 345, 16),
                          Reverse(Arc(0, cy - 10, rx + 10, ry + 44, 195, 345, 16)));
        d.Att(p + "hat", "hat",
              Group({Poly(band, "#20C9B0"), Rect(-rx - 8, cy + 6, 56, 96, 24, "#20C9B0"),
                     Rect(rx + 8, cy + 6, 56, 96, 24, "#20C9B0"),
                     Rect(-rx - 8, cy + 6, 22, 60, 10, "#FF4F8B", 0),
                     Rect(rx + 8, cy + 6, 22, 60, 10, "#FF4F8B", 0)}),
              skin);
        d.Att(p + "glasses", "glasses", Shades(l, "#1A1230", "#1A1230"), skin);
        d.Att(p + "chest", "chest",
              Group({Rect(0, -l.torsoH * 0.3f, 100, 56, 18, "#4E2A7E", 5),
                     Rect(-22, -l.torsoH + 40, 6, 60, 3, "#FFFFFF", 0),
                     Rect(22, -l.torsoH + 40, 6, 60, 3, "#FFFFFF", 0),
                     Rect(0, -l.torsoH + 8, 130, 34, 17, "#4E2A7E", 5)}),
              skin);
        d.Att(p + "face_extra", "face_extra", Rect(0, cy + l.headH * 0.43f, 40, 14, 7, "#1A1230", 0), skin);
    };
    return l;
}

Look MadameVex() {
    Look l;
    l.legLen = 180;
    l.torsoH = 160;
    l.torsoTop = 130;
    l.torsoBot = 110;
    l.torsoRadius = 50;
    l.headW = 240;
    l.headH = 236;
    l.skin = "#FFE0D0";
    l.skinShade = "#F5C4B0";
    l.shirt = "#D62C8A";
    l.shirt2 = "#A81C6A";
    l.pants = "#D62C8A";
    l.shoes = "#1A1230";
    l.hair = "#5A1A6B";
    l.mouth = "#C2185B";
    l.tongue = "#FF8FB0";
    l.cheek = "#FF6FA8AA";
    l.energy = 0.9f;
    l.idleTime = 1.6f;
    l.pieces = [](Doc& d, const std::string& p, const std::string& skin, const Look& l) {
        // The gown below is measured from legLen: at 180 its hem lies at y = 174. Longer legs move
        // the hem along, while its width stays at 340.
        const float cy = HeadCenterY(l), top = HeadTopY(l);
        // A towering curled updo.
        d.Att(p + "hair_back", "hair_back",
              Group({Ell(0, top - 60, 200, 180, "#5A1A6B"), Ell(-70, top + 10, 130, 130, "#5A1A6B"),
                     Ell(70, top + 10, 130, 130, "#5A1A6B"), Ell(0, top - 150, 120, 110, "#7A2A8F"),
                     Ell(-40, cy + 40, 120, 160, "#5A1A6B"), Ell(40, cy + 40, 120, 160, "#5A1A6B")}),
              skin);
        // The lower edge runs from right to left with its middle point highest, at 0.55 of the
        // hair radius, so the fringe parts in the centre.
        d.Att(p + "hair_front", "hair_front",
              Poly(Concat(Arc(0, cy, Rx(l), Ry(l), 180, 360, 20),
                          {{Rx(l) * 0.9f, cy - 20}, {0, cy - Ry(l) * 0.55f}, {-Rx(l) * 0.9f, cy - 20}}),
                   "#7A2A8F"),
              skin);
        d.Att(p + "hat", "hat",
              Group({Poly(Star(60, top - 40, 34), "#FFC83D", 5), Ell(60, top - 40, 14, 14, "#FF4F8B", 0)}),
              skin);
        // The gown: a wide bell from the waist to the floor, hiding the legs.
        d.Att(p + "gown", "gown",
              Poly({{-60, -20},
                    {60, -20},
                    {150, l.legLen - 30},
                    {170, l.legLen - 6},
                    {-170, l.legLen - 6},
                    {-150, l.legLen - 30}},
                   "#D62C8A", OW, "#8E1458"),
              skin);
        d.Att(p + "chest", "chest",
              Group({Ell(-60, -l.torsoH + 20, 70, 50, "#FFFFFF", 5),
                     Ell(0, -l.torsoH + 10, 80, 50, "#FFFFFF", 5),
                     Ell(60, -l.torsoH + 20, 70, 50, "#FFFFFF", 5),
                     Ell(0, -l.torsoH * 0.35f, 30, 30, "#FFC83D", 4)}),
              skin);
        d.Att(p + "face_extra", "face_extra", Ell(l.headW * 0.28f, cy + l.headH * 0.2f, 10, 10, "#1A1230", 0),
              skin);
        // The glasses slot carries two slanted bars above the eyes instead of lenses; the angles
        // -14 and 14 mirror each other.
        d.Att(p + "glasses", "glasses",
              Group({Rect(-l.headW * 0.19f, cy - l.headH * 0.08f, 60, 8, 4, "#1A1230", 0, -14),
                     Rect(l.headW * 0.19f, cy - l.headH * 0.08f, 60, 8, 4, "#1A1230", 0, 14)}),
              skin);
    };
    return l;
}

Look CaptainBrass() {
    Look l;
    l.legLen = 140;
    l.legW = 60;
    l.hipW = 90;
    l.footW = 96;
    l.torsoH = 200;
    l.torsoTop = 220;
    l.torsoBot = 240;
    l.torsoRadius = 90;
    l.headW = 250;
    l.headH = 230;
    l.upperArm = 80;
    l.lowerArm = 80;
    l.armW = 48;
    l.skin = "#F1B99A";
    l.skinShade = "#E09A78";
    l.shirt = "#22306B";
    l.shirt2 = "#18214D";
    l.pants = "#18214D";
    l.shoes = "#1A1230";
    l.hair = "#FFFFFF";
    l.brows = "#FFFFFF";
    l.energy = 0.8f;
    l.idleTime = 1.7f;
    l.pieces = [](Doc& d, const std::string& p, const std::string& skin, const Look& l) {
        // `my` is the mouth's height, on which the beard and moustache points hang: 66.7 below the
        // centre for headH 230. TheBaron places his moustache by the same factor.
        const float cy = HeadCenterY(l), top = HeadTopY(l), my = cy + l.headH * 0.29f;
        d.Att(p + "hair_back", "hair_back", Dome(l, "#E8E8F0", 6, 150, 390), skin);
        // A big white beard around the mouth, and a curled moustache above it.
        Pts beard = {{-l.headW * 0.47f, cy}, {-l.headW * 0.36f, my - 20},
                     {-60, my - 30},         {-62, my + 30},
                     {0, my + 44},           {62, my + 30},
                     {60, my - 30},          {l.headW * 0.36f, my - 20},
                     {l.headW * 0.47f, cy},  {l.headW * 0.4f, my + 80},
                     {0, my + 130},          {-l.headW * 0.4f, my + 80}};
        // Between x = -60 and 60 the beard's upper edge dips from my - 30 to my + 44, a notch that
        // leaves the mouth free. The moustache ellipses meet near x = 0, across the top of the
        // notch.
        d.Att(p + "face_extra", "face_extra",
              Group({Poly(beard, "#F4F4FA", OW, "#D9D9E6"), Ell(-40, my - 28, 80, 30, "#F4F4FA", 5, -10),
                     Ell(40, my - 28, 80, 30, "#F4F4FA", 5, 10)}),
              skin);
        d.Att(p + "hat", "hat",
              Group({Rect(0, top + 10, l.headW * 0.95f, 90, 40, "#FFFFFF"),
                     Rect(0, top + 50, l.headW * 0.9f, 30, 8, "#22306B"),
                     Rect(0, top + 72, l.headW * 0.8f, 20, 10, "#1A1230"),
                     Ell(0, top + 44, 48, 40, "#FFC83D", 5), Poly(Star(0, top + 44, 14), "#FF9F1C", 0)}),
              skin);
        const float h = l.torsoH;
        std::vector<J> chest = {Rect(-l.torsoTop * 0.46f, -h + 24, 80, 30, 12, "#FFC83D", 5),
                                Rect(l.torsoTop * 0.46f, -h + 24, 80, 30, 12, "#FFC83D", 5),
                                Rect(0, -h * 0.15f, 230, 24, 6, "#FFC83D", 4)};
        // Three rows of two buttons, 44 apart: at h = 200 they sit at -150, -106 and -62, clear of
        // the belt, whose top is at -42. The comma joins both push_back calls into one statement,
        // so the loop needs no braces.
        for (int i = 0; i < 3; ++i)
            chest.push_back(Ell(-30, -h * 0.75f + i * 44, 22, 22, "#FFC83D", 4)),
                chest.push_back(Ell(30, -h * 0.75f + i * 44, 22, 22, "#FFC83D", 4));
        d.Att(p + "chest", "chest", Group(chest), skin);
    };
    return l;
}

Look LilSpark() {
    Look l;
    l.legLen = 130;
    l.legW = 42;
    l.hipW = 54;
    l.footW = 84;
    l.footH = 44;
    l.torsoH = 130;
    l.torsoTop = 130;
    l.torsoBot = 130;
    l.headW = 290;
    l.headH = 270;
    l.upperArm = 62;
    l.lowerArm = 58;
    l.armW = 32;
    l.skin = "#FFD9B8";
    l.skinShade = "#F5BE94";
    l.shirt = "#2FA8FF";
    l.shirt2 = "#1A7FD6";
    l.pants = "#FF9F1C";
    l.shoes = "#FFFFFF";
    l.sole = "#FF4F8B";
    l.hair = "#FFE14D";
    l.hair2 = "#F5B800";
    l.energy = 1.3f;
    l.idleTime = 1.0f;
    l.pieces = [](Doc& d, const std::string& p, const std::string& skin, const Look& l) {
        d.Att(p + "hair_back", "hair_back", Dome(l, "#F5B800", 6), skin);
        // With five spikes and no lean, the third tip falls exactly at 270 degrees and points
        // straight up, so the hair is symmetrical.
        d.Att(p + "hair_front", "hair_front", SpikyFront(l, "#FFE14D", 5, 120, 0, "#FFC21A"), skin);
        const float h = l.torsoH;
        d.Att(p + "chest", "chest",
              Poly({{14, -h * 0.9f},
                    {-26, -h * 0.45f},
                    {0, -h * 0.45f},
                    {-12, -h * 0.08f},
                    {30, -h * 0.56f},
                    {6, -h * 0.56f}},
                   "#FFE14D", 5),
              skin);
        d.Att(p + "face_extra", "face_extra",
              Group({Poly({{-l.headW * 0.36f, HeadCenterY(l) + 40},
                           {-l.headW * 0.3f, HeadCenterY(l) + 30},
                           {-l.headW * 0.33f, HeadCenterY(l) + 50}},
                          "#FF9F1C", 0)}),
              skin);
    };
    return l;
}

Look TheBaron() {
    Look l;
    l.legLen = 220;
    l.legW = 40;
    l.hipW = 56;
    l.footW = 84;
    l.torsoH = 200;
    l.torsoTop = 130;
    l.torsoBot = 110;
    l.torsoRadius = 30;
    l.headW = 210;
    l.headH = 250;
    l.upperArm = 96;
    l.lowerArm = 90;
    l.armW = 34;
    l.skin = "#E8D8F0";
    l.skinShade = "#CDB8DC";
    l.shirt = "#8E1B3A";
    l.shirt2 = "#5E0F25";
    l.pants = "#1A1230";
    l.shoes = "#1A1230";
    l.hair = "#1A1230";
    l.mouth = "#5E0F25";
    l.cheek = "#FF8FA355";
    l.energy = 0.7f;
    l.idleTime = 1.8f;
    l.pieces = [](Doc& d, const std::string& p, const std::string& skin, const Look& l) {
        const float cy = HeadCenterY(l), top = HeadTopY(l), my = cy + l.headH * 0.29f;
        d.Att(p + "hair_back", "hair_back", Dome(l, "#1A1230", 4, 170, 370), skin);
        // The brim overlaps the foot of the crown: the crown runs from top - 165 to top + 25, the
        // brim from top + 11 to top + 37.
        d.Att(p + "hat", "hat",
              Group({Rect(0, top - 70, 150, 190, 14, "#1A1230", OW, 0, "#2B2238"),
                     Rect(0, top + 4, 150, 26, 0, "#8E1B3A", 0), Rect(0, top + 24, 250, 26, 13, "#1A1230")}),
              skin);
        d.Att(p + "face_extra", "face_extra",
              Group({Poly({{0, my - 26}, {-40, my - 30}, {-80, my - 50}, {-70, my - 20}, {-30, my - 14}},
                          "#1A1230", 0),
                     Poly({{0, my - 26}, {40, my - 30}, {80, my - 50}, {70, my - 20}, {30, my - 14}},
                          "#1A1230", 0)}),
              skin);
        const float ey = cy + l.headH * 0.04f, ex = l.headW * 0.19f;
        const float mr = l.headW * 0.13f;
        // One polygon outline can't hold a hole, so the rim is a strip bent through 345 degrees,
        // outer edge forwards and inner edge back. The 15 degrees left open lie near the top. With
        // mr = 27.3 the radii are 32.3 and 25.3, a rim 7 thick.
        Pts ring = Concat(Arc(ex, ey, mr + 5, mr + 5, -80, 265, 24),
                          Reverse(Arc(ex, ey, mr - 2, mr - 2, -80, 265, 24)));
        d.Att(p + "glasses", "glasses",
              Group({Poly(ring, "#FFC83D", 0), Rect(ex + mr * 0.7f, ey + mr + 34, 4, 70, 2, "#FFC83D", 0)}),
              skin);
        const float h = l.torsoH;
        // The two dark triangles share the point at 0, -h + 30, which makes them a bow tie over
        // the white shirt front.
        d.Att(p + "chest", "chest",
              Group({Poly({{-30, -h + 10}, {30, -h + 10}, {0, -h * 0.35f}}, "#FFFFFF", 4),
                     Poly({{0, -h + 30}, {-30, -h + 14}, {-30, -h + 46}}, "#1A1230", 0),
                     Poly({{0, -h + 30}, {30, -h + 14}, {30, -h + 46}}, "#1A1230", 0),
                     Ell(0, -h * 0.25f, 14, 14, "#FFC83D", 3), Ell(0, -h * 0.05f, 14, 14, "#FFC83D", 3)}),
              skin);
        // Coat tails behind the legs.
        d.Att(p + "back", "back",
              Poly({{-70, -20}, {70, -20}, {90, 120}, {20, 100}, {0, 60}, {-20, 100}, {-90, 120}}, "#5E0F25"),
              skin);
    };
    return l;
}

Look NovaK() {
    Look l;
    l.legLen = 190;
    l.legW = 42;
    l.torsoH = 160;
    l.torsoTop = 130;
    l.torsoBot = 120;
    l.headW = 250;
    l.headH = 236;
    l.skin = "#B9825C";
    l.skinShade = "#A06C48";
    l.shirt = "#DDE6FF";
    l.shirt2 = "#9FB0E0";
    l.pants = "#DDE6FF";
    l.shoes = "#4DD2FF";
    l.sole = "#9B6BFF";
    l.hair = "#4DD2FF";
    l.hair2 = "#20A0E0";
    l.mouth = "#7A1F5A";
    l.cheek = "#FF6FD0AA";
    l.energy = 1.2f;
    l.idleTime = 1.3f;
    l.pieces = [](Doc& d, const std::string& p, const std::string& skin, const Look& l) {
        const float cy = HeadCenterY(l), top = HeadTopY(l);
        // Space buns, and a visor across the eyes.
        d.Att(p + "hair_back", "hair_back",
              Group({Ell(-110, top + 10, 120, 120, "#FF6FD0"), Ell(110, top + 10, 120, 120, "#4DD2FF"),
                     Dome(l, "#20A0E0", 6)}),
              skin);
        d.Att(p + "hair_front", "hair_front", Bangs(l, "#4DD2FF"), skin);
        // The visor sits at the same eye height as the lenses in Shades, and its alpha of CC makes
        // it partly transparent.
        d.Att(p + "glasses", "glasses",
              Group({Rect(0, cy + l.headH * 0.04f, l.headW * 0.8f, 56, 28, "#9B6BFFCC", 5),
                     Rect(-40, cy + l.headH * 0.04f - 12, 60, 10, 5, "#FFFFFF99", 0)}),
              skin);
        d.Att(p + "face_extra", "face_extra",
              Group({Poly(Star(-l.headW * 0.32f, cy + l.headH * 0.2f, 16), "#FFC83D", 3),
                     Poly(Star(l.headW * 0.32f, cy + l.headH * 0.2f, 16), "#FFC83D", 3)}),
              skin);
        const float h = l.torsoH;
        d.Att(p + "chest", "chest",
              Group({Poly(Star(0, -h * 0.5f, 46), "#FF6FD0", 5),
                     Rect(0, -h * 0.05f, 130, 18, 9, "#9B6BFF", 4)}),
              skin);
        d.Att(p + "hat", "hat",
              Group({Rect(0, top - 40, 8, 60, 4, "#DDE6FF", 3), Ell(0, top - 74, 30, 30, "#7CFF6B", 4)}),
              skin);
    };
    return l;
}

Look Grizzle() {
    Look l;
    l.legLen = 140;
    l.legW = 70;
    l.hipW = 100;
    l.footW = 100;
    l.footH = 46;
    l.torsoH = 230;
    l.torsoTop = 270;
    l.torsoBot = 280;
    l.torsoRadius = 120;
    l.headW = 280;
    l.headH = 250;
    l.upperArm = 90;
    l.lowerArm = 84;
    l.armW = 58;
    l.skin = "#8A5A3B";
    l.skinShade = "#6E442A";
    // Shirt and sleeves repeat the skin colours, so torso and arms read as fur; change them
    // together.
    l.shirt = "#8A5A3B";
    l.shirt2 = "#6E442A";
    l.sleeve = "#8A5A3B";
    l.pants = "#3A4A7A";
    l.shoes = "#2A1A10";
    l.hair = "#6E442A";
    l.brows = "#3A2414";
    l.cheek = "#FF8FA355";
    l.eyes = "#1A1230";
    l.energy = 0.9f;
    l.idleTime = 1.6f;
    l.pieces = [](Doc& d, const std::string& p, const std::string& skin, const Look& l) {
        const float cy = HeadCenterY(l), top = HeadTopY(l);
        d.Att(p + "hair_back", "hair_back",
              Group({Ell(-l.headW * 0.36f, top + 30, 100, 100, "#8A5A3B"),
                     Ell(-l.headW * 0.36f, top + 30, 54, 54, "#D9A27A", 0),
                     Ell(l.headW * 0.36f, top + 30, 100, 100, "#8A5A3B"),
                     Ell(l.headW * 0.36f, top + 30, 54, 54, "#D9A27A", 0)}),
              skin);
        // A pale snout around the nose and mouth; the nose sits on top of it.
        d.Att(p + "face_extra", "face_extra", Ell(0, cy + l.headH * 0.14f, 60, 40, "#2A1A10", 4), skin);
        // The snout fills the cheeks slot, and the nose stays on top only while that slot is drawn
        // before face_extra. The nose covers cy + 15 to cy + 55, inside the snout's cy + 5 to cy +
        // 115.
        d.Att(p + "cheeks", "cheeks", Ell(0, cy + l.headH * 0.24f, 150, 110, "#D9A27A", 0), skin);
        const float h = l.torsoH;
        d.Att(p + "chest", "chest",
              Group({Ell(0, -h * 0.45f, 170, 170, "#D9A27A", 0),
                     Poly({{-120, -h + 10}, {-40, -h + 10}, {-60, -10}, {-120, -10}}, "#3A2A4A"),
                     Poly({{120, -h + 10}, {40, -h + 10}, {60, -10}, {120, -10}}, "#3A2A4A"),
                     Ell(-80, -h * 0.5f, 16, 16, "#FFC83D", 3)}),
              skin);
    };
    return l;
}

Doc MakeEchoTwins() {
    Doc d("echo_twins");
    d.Bone("root", "", 0, 0);
    auto twin = [](const std::string& shirt, const std::string& shirt2, const std::string& hair,
                   int micSide) {
        Look l;
        l.legLen = 175;
        l.legW = 40;
        l.hipW = 50;
        l.footW = 66;
        l.torsoH = 150;
        l.torsoTop = 120;
        l.torsoBot = 120;
        l.headW = 240;
        l.headH = 246;
        l.upperArm = 62;
        l.lowerArm = 58;
        l.armW = 30;
        l.skin = "#F2C6A0";
        l.skinShade = "#E3A97E";
        l.shirt = shirt;
        l.shirt2 = shirt2;
        l.pants = "#2A2147";
        l.shoes = shirt;
        l.hair = hair;
        l.micSide = micSide;
        l.energy = 1.1f;
        l.idleTime = 1.2f;
        // `hair` is copied into the lambda, because the parameter refers to a temporary string
        // that is gone before the pieces run.
        l.pieces = [hair](Doc& d, const std::string& p, const std::string& skin, const Look& l) {
            const float cy = HeadCenterY(l);
            // Matching bowl cuts.
            d.Att(p + "hair_back", "hair_back", Dome(l, hair, 8, 160, 380), skin);
            // The fringe ends in one straight line, a quarter of Ry above the centre. It grows by
            // the same 8 as the dome behind it, so both layers line up.
            d.Att(p + "hair_front", "hair_front",
                  Poly(Concat(Arc(0, cy, Rx(l) + 8, Ry(l) + 8, 180, 360, 20),
                              {{Rx(l) + 8, cy - Ry(l) * 0.25f}, {-Rx(l) - 8, cy - Ry(l) * 0.25f}}),
                       hair),
                  skin);
            d.Att(p + "chest", "chest",
                  Group({Ell(0, -l.torsoH * 0.5f, 56, 56, "#FFFFFF", 5),
                         Ell(0, -l.torsoH * 0.5f, 26, 26, hair, 0)}),
                  skin);
        };
        return l;
    };
    // Twin a stands on the left with the microphone in the screen-right hand, b on the right with
    // it in the screen-left, so both hold it towards the middle.
    Look a = twin("#20C9B0", "#149C88", "#1E3A5F", 1), b = twin("#FF5A5F", "#D63A44", "#5F1E3A", -1);
    // The prefixes keep two sets of bones and slots apart in one document; without them b's shapes
    // would replace a's under the same slot names. The offsets put the hips 240 apart.
    Figure fa{"a_", -120}, fb{"b_", 120};
    BuildRig(d, a, fa);
    BuildRig(d, b, fb);
    BuildSkin(d, a, fa, "default");
    BuildSkin(d, b, fb, "default");
    BuildAnimations(d, a, fa, false);
    // Adds b's tracks to the animations a has already filled. Their bone names differ, so neither
    // twin replaces the other's tracks.
    BuildAnimations(d, b, fb, false, 0.08f);  // the echo
    return d;
}

Doc MakeCustomBoy() {
    // The stage's own boy: a robot version of him, same animations.
    BoySkin s{"robot", BoyBase(), "none", "", "", "#4DD2FF", "#FFC83D", "zip", false};
    // A reference: the edits below change s itself, so they have to come before MakeBoy receives
    // its copy.
    Look& l = s.look;
    l.skin = "#B8C4DC";
    l.skinShade = "#8E9AB8";
    l.shirt = "#5A6A90";
    l.shirt2 = "#3E4A6C";
    l.pants = "#3E4A6C";
    l.shoes = "#FFC83D";
    l.hair = "#4DD2FF";
    l.hair2 = "#2A90C0";
    l.cheek = "#4DD2FF88";
    l.mouth = "#1A1230";
    l.tongue = "#4DD2FF";
    Doc d = MakeBoy("boy_custom", {s});
    // Antenna instead of hair spikes.
    J& skin = d.Skin("default");
    const float top = HeadTopY(l);
    skin["attachments"]["hair_front"]["hair_front"] =
        Group({Rect(0, top - 30, 10, 70, 5, "#8E9AB8", 4), Ell(0, top - 70, 36, 36, "#FF4F8B", 5),
               Rect(-l.headW * 0.5f, HeadCenterY(l), 30, 70, 10, "#FFC83D", 5),
               Rect(l.headW * 0.5f, HeadCenterY(l), 30, 70, 10, "#FFC83D", 5)});
    skin["attachments"]["hair_back"]["hair_back"] =
        Poly(Arc(0, HeadCenterY(l), l.headW / 2 + 14, l.headH / 2 + 14, 180, 360, 24), "#8E9AB8");
    return d;
}

}  // namespace

int main(int argc, char** argv) {
    // Exit code 2 means wrong usage, 1 a file that couldn't be written, 0 success.
    if (argc != 2) {
        std::fprintf(stderr, "usage: skelgen OUTPUT_DIR\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    // The key becomes the file name, while the id passed to a builder becomes the skeleton's name,
    // so keep the two strings equal. A std::map iterates by key, so files are written in
    // alphabetical order, not in the order below.
    std::map<std::string, Doc> docs;
    docs.emplace("boy", MakeBoy("boy", BoySkins()));
    docs.emplace("boy_custom", MakeCustomBoy());
    docs.emplace("girl", MakeGirl());
    docs.emplace("dj_rook", MakeSingle("dj_rook", DjRook()));
    docs.emplace("madame_vex", MakeSingle("madame_vex", MadameVex()));
    docs.emplace("captain_brass", MakeSingle("captain_brass", CaptainBrass()));
    docs.emplace("lil_spark", MakeSingle("lil_spark", LilSpark()));
    docs.emplace("the_baron", MakeSingle("the_baron", TheBaron()));
    docs.emplace("nova_k", MakeSingle("nova_k", NovaK()));
    docs.emplace("grizzle", MakeSingle("grizzle", Grizzle()));
    docs.emplace("echo_twins", MakeEchoTwins());
    for (auto& [id, doc] : docs) {
        // Has to run between the builders and the dump, once all skins are in place.
        doc.Finish();
        std::ofstream f(out / (id + ".json"));
        f << doc.json().dump(1) << "\n";
        // Tested after the write, so it also catches a file that failed to open: a stream in error
        // ignores further output. The run stops at the first such file and leaves those already
        // written.
        if (!f) {
            std::fprintf(stderr, "%s: cannot write\n", (out / (id + ".json")).c_str());
            return 1;
        }
    }
    std::printf("wrote %zu characters to %s\n", docs.size(), out.c_str());
    return 0;
}
