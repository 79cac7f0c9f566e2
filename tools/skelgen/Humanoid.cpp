/*
 * Builds a cartoon figure as a skeleton document: bones and slots from BuildRig, the drawn parts
 * from BuildSkin and keyframes from BuildAnimations. The functions share no state but the Doc and
 * meet through names, which carry the figure's prefix so that several figures can live in one
 * document. Y grows downwards with the floor at 0, so heights are negative. AddMicFall needs the
 * rig and the player's "mic drop" animation in place, and BuildSkin gives the falling mic a shape
 * only if AddMicFall has already made its slot.
 */
#include "tools/skelgen/Humanoid.h"

#include <algorithm>
#include <cmath>

#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"

namespace Skelgen {

// Measured from the head bone, which sits at the neck. The chin lands 24 below the bone whatever
// the head's height: with headH = 200 the centre is at -76, the top at -176 and the chin at 24.
float HeadCenterY(const Look& l) {
    return -l.headH / 2 + 24;
}
float HeadTopY(const Look& l) {
    return HeadCenterY(l) - l.headH / 2;
}

namespace {

// Which arm holds the mic, both as a sign for mirroring angles and as a suffix for bone names.
struct Side {
    int mic;   // +1 right, -1 left
    int free;  // the other arm
    std::string micArm, freeArm;
};

Side Sides(const Look& l) {
    // A micSide of 0 means no mic but still yields the right arm here, so code that touches the
    // mic must test l.micSide itself.
    int m = l.micSide >= 0 ? 1 : -1;
    return {m, -m, m > 0 ? "r" : "l", m > 0 ? "l" : "r"};
}

// Setup angles of the arms: the free one hangs slightly out, the mic arm is bent up to the chest.
// The mic is held at the chest, its head under the chin, so the mouth stays readable.
float UpperSetup(const Look& l, int side) {
    // Negative angles swing the right arm outwards and positive ones the left, hence the -side.
    return side == Sides(l).mic && l.micSide != 0 ? -side * 25.0f : -side * 10.0f;
}
float ForeSetup(const Look& l, int side) {
    // Bends the forearm back across the body. For a right-hand mic, -25 at the shoulder and 100 at
    // the elbow add up to 75, which points the forearm inwards and slightly down.
    return side == Sides(l).mic && l.micSide != 0 ? side * 100.0f : side * 6.0f;
}

}  // namespace

// Adds the bones, parents before children, and then the slots. Animation keys are offsets from the
// angles and positions set here, so changing a setup value shifts the poses built on it.
void BuildRig(Doc& doc, const Look& l, const Figure& f) {
    const std::string p = f.prefix;
    // Standing, the hip is one leg length above the floor, which puts the foot bones at y = 0.
    // Sitting, it is at seat height and the feet go wherever the leg length takes them.
    const float hipY = l.sitting ? -l.seat : -l.legLen;
    doc.Bone(p + "hip", "root", f.x, hipY);
    doc.Bone(p + "leg_l", p + "hip", -l.hipW / 2, 0);
    doc.Bone(p + "foot_l", p + "leg_l", 0, l.legLen);
    doc.Bone(p + "leg_r", p + "hip", l.hipW / 2, 0);
    doc.Bone(p + "foot_r", p + "leg_r", 0, l.legLen);
    doc.Bone(p + "torso", p + "hip", 0, 0);
    doc.Bone(p + "head", p + "torso", 0, -l.torsoH + 8);
    for (int side : {-1, 1}) {
        const std::string s = side < 0 ? "l" : "r";
        // The shoulder lies 10 inside the torso's top edge and 30 below its top, so the torso
        // covers the joint.
        doc.Bone(p + "arm_" + s, p + "torso", side * (l.torsoTop / 2 - 10), -l.torsoH + 30,
                 UpperSetup(l, side));
        doc.Bone(p + "forearm_" + s, p + "arm_" + s, 0, l.upperArm, ForeSetup(l, side));
        doc.Bone(p + "hand_" + s, p + "forearm_" + s, 0, l.lowerArm);
    }
    const Side sd = Sides(l);
    if (l.micSide != 0) {
        // The hand adds no turn of its own, so this sum is the mic hand's angle relative to the
        // torso. Subtracting it stands the mic upright apart from a lean of 8 degrees: for a
        // right-hand mic 75 - 83 = -8.
        const float world = UpperSetup(l, sd.mic) + ForeSetup(l, sd.mic);
        doc.Bone(p + "mic", p + "hand_" + sd.micArm, 0, 2, -world - sd.mic * 8.0f);
    }

    // Slots are layered in the order they are added, back to front. The upper arms go behind the
    // torso, the forearms in front of the face, and the mic between its forearm and the hand that
    // grips it.
    const std::string fa = sd.freeArm, ma = sd.micArm;
    for (const char* s : {"back", "hair_back"})
        doc.Slot(p + s, std::string(s) == "back" ? p + "torso" : p + "head", s);
    doc.Slot(p + "upper_arm_l", p + "arm_l", "upper_arm");
    doc.Slot(p + "upper_arm_r", p + "arm_r", "upper_arm");
    doc.Slot(p + "leg_l", p + "leg_l", "leg");
    doc.Slot(p + "leg_r", p + "leg_r", "leg");
    doc.Slot(p + "shoe_l", p + "foot_l", "shoe_l");
    doc.Slot(p + "shoe_r", p + "foot_r", "shoe_r");
    doc.Slot(p + "pants", p + "hip", "pants");
    doc.Slot(p + "gown", p + "hip", "gown");
    doc.Slot(p + "torso", p + "torso", "torso");
    doc.Slot(p + "chest", p + "torso", "chest");
    // A slot starts out showing the attachment that shares its name, except the mouth, whose
    // shapes are all named mouth_ plus something.
    for (const char* s : {"ears", "head", "cheeks", "eyes", "brows", "nose", "mouth", "face_extra",
                          "hair_front", "hat", "glasses"})
        doc.Slot(p + s, p + "head", std::string(s) == "mouth" ? "mouth_idle" : s);
    doc.Slot(p + "forearm_" + fa, p + "forearm_" + fa, "forearm");
    doc.Slot(p + "hand_" + fa, p + "hand_" + fa, "hand");
    doc.Slot(p + "forearm_" + ma, p + "forearm_" + ma, "forearm");
    if (l.micSide != 0) doc.Slot(p + "mic", p + "mic", "mic");
    doc.Slot(p + "hand_" + ma, p + "hand_" + ma, "hand");
    // Has no starting attachment, so the drop stays hidden until an animation shows it.
    doc.Slot(p + "sweat", p + "head");
}

// Fills the rig's slots for one skin. Attachment names are the same in each skin, which is what
// lets one set of animations swap eyes and mouths whatever the figure wears.
void BuildSkin(Doc& doc, const Look& l, const Figure& f, const std::string& skin) {
    const std::string p = f.prefix;
    const float cy = HeadCenterY(l);
    // Face measures scale with the head: at headW = 200 the eyes are 38 either side of the middle,
    // 34 wide and 42 high. Eye height follows the head's width, so a taller head moves the eyes
    // without stretching them.
    const float ex = l.headW * 0.19f, ey = cy + l.headH * 0.04f, ew = l.headW * 0.17f, eh = l.headW * 0.21f;
    const float my = cy + l.headH * 0.29f, mw = l.headW * 0.26f;
    // Sleeves and brows are optional in the look and fall back to the shirt and hair colours.
    const std::string sleeve = l.sleeve.empty() ? l.shirt : l.sleeve;
    const std::string brow = l.brows.empty() ? l.hair : l.brows;
    auto att = [&](const std::string& slot, const std::string& name, J shape) {
        doc.Att(p + slot, name, std::move(shape), skin);
    };

    // Limbs and body.
    for (const char* s : {"leg_l", "leg_r"})
        att(s, "leg", Rect(0, l.legLen / 2 - 4, l.legW, l.legLen + 8, l.legW / 2, l.pants));
    // The shoes have a name per side, unlike legs and hands, because they are shifted 10 outwards
    // and so are not interchangeable.
    for (int side : {-1, 1}) {
        // Shoes rise from the foot bone, which is on the floor.
        J shoe = Group({Rect(side * 10, -l.footH / 2 + 2, l.footW, l.footH, l.footH / 2, l.shoes),
                        Rect(side * 10, -6, l.footW - 6, 10, 5, l.sole, 0)});
        att(side < 0 ? "shoe_l" : "shoe_r", side < 0 ? "shoe_l" : "shoe_r", shoe);
    }
    att("pants", "pants", Rect(0, 14, l.hipW + l.legW + 6, 56, 22, l.pants));
    att("torso", "torso",
        Rect(0, -l.torsoH / 2 + 6, (l.torsoTop + l.torsoBot) / 2, l.torsoH + 24, l.torsoRadius, l.shirt, OW,
             0, l.shirt2.empty() ? l.shirt : l.shirt2));
    // The limb sticks out 11 beyond the bone at both ends, and its corner radius is half its
    // width, so the round ends overlap at shoulder and elbow and leave no gap when the arm bends.
    for (const char* s : {"upper_arm_l", "upper_arm_r"})
        att(s, "upper_arm", Rect(0, l.upperArm / 2, l.armW + 6, l.upperArm + 22, (l.armW + 6) / 2, sleeve));
    for (const char* s : {"forearm_l", "forearm_r"})
        att(s, "forearm", Rect(0, l.lowerArm / 2, l.armW, l.lowerArm + 14, l.armW / 2, l.skin));
    for (const char* s : {"hand_l", "hand_r"}) att(s, "hand", Ell(0, 6, 46, 44, l.skin));
    // The grip reaches from 6 below the mic bone upwards, with the ball centred 80 above it, so
    // the hand closes around the lower end.
    if (l.micSide != 0) {
        att("mic", "mic",
            Group({Rect(0, -26, 20, 64, 8, "#3B3350", 5), Rect(0, -58, 30, 12, 4, "#FF4F8B", 4),
                   Ell(0, -80, 46, 46, "#D9D6E8", 5, 0, "#8E8AA6"), Rect(0, -80, 34, 5, 2, "#6E6A86", 0),
                   Rect(0, -90, 26, 4, 2, "#6E6A86", 0)}));
        // The slot exists only after AddMicFall. The shape is copied from the held mic, so it has
        // to come after the attachment above, and the two mics look the same when one replaces the
        // other.
        if (doc.HasSlot(p + "mic_fall"))
            doc.Att(p + "mic_fall", "mic", doc.Skin(skin)["attachments"][p + "mic"]["mic"], skin);
    }

    // Head and face.
    att("ears", "ears",
        Group(
            {Ell(-l.headW / 2 + 4, cy + 14, 46, 60, l.skin), Ell(l.headW / 2 - 4, cy + 14, 46, 60, l.skin)}));
    att("head", "head", Ell(0, cy, l.headW, l.headH, l.skin, OW, 0, l.skinShade));
    att("cheeks", "cheeks",
        Group({Ell(-l.headW * 0.3f, ey + eh * 0.75f, 44, 24, l.cheek, 0),
               Ell(l.headW * 0.3f, ey + eh * 0.75f, 44, 24, l.cheek, 0)}));
    att("nose", "nose", Ell(0, ey + eh * 0.5f, 24, 16, l.skinShade, 0));
    {
        // Three complete pairs of eyes, collected side by side. Within a group later shapes cover
        // earlier ones, so the white goes in first and the highlight last.
        std::vector<J> open, closed, sad;
        for (int side : {-1, 1}) {
            float x = side * ex;
            open.push_back(Ell(x, ey, ew, eh, "#FFFFFF", 4));
            open.push_back(Ell(x + side * 2, ey + 4, ew * 0.58f, eh * 0.62f, l.eyes, 0));
            open.push_back(Ell(x + 7, ey - 5, ew * 0.22f, ew * 0.22f, "#FFFFFF", 0));
            // A closed eye is a thin arch: an outer arc, then an inner one with radii smaller by
            // 8, reversed so that the outline runs there and back without crossing itself.
            closed.push_back(
                Poly(Concat(Arc(x, ey + 8, ew * 0.55f, eh * 0.42f, 195, 345, 10),
                            Reverse(Arc(x, ey + 8, ew * 0.55f - 8, eh * 0.42f - 8, 200, 340, 10))),
                     l.eyes, 0));
            sad.push_back(Ell(x, ey + 4, ew, eh * 0.85f, "#FFFFFF", 4));
            sad.push_back(Ell(x, ey + 12, ew * 0.55f, eh * 0.5f, l.eyes, 0));
            // A tilted, skin-coloured lid hides the upper part of the eye, and the thin line after
            // it marks the lid's lower edge. Multiplying by side mirrors the tilt so that both
            // eyes droop.
            sad.push_back(Rect(x, ey - eh * 0.28f, ew + 14, eh * 0.5f, 6, l.skin, 0, side * -14.0f));
            sad.push_back(Rect(x, ey - eh * 0.04f, ew + 6, 5, 2, l.eyes, 0, side * -14.0f));
        }
        att("eyes", "eyes", Group(open));
        att("eyes", "eyes_closed", Group(closed));
        att("eyes", "eyes_sad", Group(sad));
        att("brows", "brows",
            Group({Rect(-ex, ey - eh * 0.78f, ew, 13, 6, brow, 0, -6),
                   Rect(ex, ey - eh * 0.78f, ew, 13, 6, brow, 0, 6)}));
        att("brows", "brows_sad",
            Group({Rect(-ex, ey - eh * 0.7f, ew, 13, 6, brow, 0, -20),
                   Rect(ex, ey - eh * 0.7f, ew, 13, 6, brow, 0, 20)}));
    }
    // A smile cut from two arcs, 24 deep outside and 7 deep inside. The second runs from 170 back
    // to 10, which closes the crescent.
    att("mouth", "mouth_idle",
        Poly(Concat(Arc(0, my - 6, mw / 2, 24, 0, 180, 14), Arc(0, my - 6, mw / 2 - 2, 7, 170, 10, 10)),
             l.mouth, 4));
    // This and the next three shapes are looked up as "mouth_" plus an entry of VOWEL, so their
    // names must stay in step with that table.
    att("mouth", "mouth_iii",
        Group(
            {Rect(0, my, mw * 1.2f, 30, 14, l.mouth, 5), Rect(0, my - 5, mw * 1.05f, 11, 5, "#FFFFFF", 0)}));
    att("mouth", "mouth_ooo",
        Group({Ell(0, my + 4, 38, 46, l.mouth, 5), Ell(0, my + 14, 22, 14, l.tongue, 0)}));
    att("mouth", "mouth_aaa",
        Group({Ell(0, my + 10, mw * 1.05f, 70, l.mouth, 5), Ell(0, my + 30, mw * 0.6f, 24, l.tongue, 0),
               Rect(0, my - 16, mw * 0.62f, 10, 4, "#FFFFFF", 0)}));
    att("mouth", "mouth_eee",
        Group({Rect(0, my + 4, mw * 1.15f, 40, 18, l.mouth, 5), Rect(0, my - 8, mw, 10, 4, "#FFFFFF", 0),
               Ell(0, my + 16, mw * 0.55f, 12, l.tongue, 0)}));
    att("mouth", "mouth_sad",
        Poly(Concat(Arc(0, my + 16, mw / 2.2f, 20, 180, 360, 14),
                    Arc(0, my + 16, mw / 2.2f - 2, 6, 350, 190, 10)),
             l.mouth, 4));
    att("mouth", "mouth_oh",
        Group({Ell(0, my + 6, 40, 52, l.mouth, 5), Ell(0, my + 18, 24, 14, l.tongue, 0)}));
    // A teardrop: a single point for the tip, joined to an arc that runs around the bottom from
    // -30 to 210 degrees.
    att("sweat", "sweat",
        Poly(Concat({{l.headW * 0.44f, cy - l.headH * 0.34f}},
                    Arc(l.headW * 0.44f, cy - l.headH * 0.2f, 16, 20, -30, 210, 12)),
             "#8FD3FF", 4));

    // Optional hook, run once the standard parts are in place. Hair, hat, glasses, gown, chest,
    // back and face_extra slots get nothing above, so here is where a look can fill them.
    if (l.pieces) l.pieces(doc, p, skin, l);
}

namespace {

// Bump to `peak` quickly, hold near `hold`, settle back by the end of a sing.
std::vector<K> Pulse(float peak, float hold, float d) {
    // d delays the peak, the hold and the return together: with d = 0.1 the keys fall at 0, 0.19,
    // 0.52 and 0.72. The first key stays at 0, so a delayed figure eases in over a longer time
    // instead of standing still until d.
    return {{0, 0}, {d + 0.09f, peak}, {d + 0.42f, hold}, {d + 0.62f, 0}};
}
// Same timing as Pulse, for movement in x and y.
std::vector<K> Pulse2(float px, float py, float hx, float hy, float d) {
    return {{0, 0, 0}, {d + 0.09f, px, py}, {d + 0.42f, hx, hy}, {d + 0.62f, 0, 0}};
}
// Same timing for scales, which rest at 1. The hold keeps 60 percent of the stretch, so a peak of
// 0.94 relaxes to 0.964.
std::vector<K> PulseScale(float px, float py, float d) {
    return {{0, 1, 1},
            {d + 0.09f, px, py},
            {d + 0.42f, 1 + (px - 1) * 0.6f, 1 + (py - 1) * 0.6f},
            {d + 0.62f, 1, 1}};
}

// The values index VOWEL and the gesture tables in Sing, and 3 - lane gives the opposite entry, so
// the order must not change.
enum Lane { LEFT, DOWN, UP, RIGHT };
const char* VOWEL[4] = {"iii", "ooo", "aaa", "eee"};

// Writes the animation for one lane, named after its vowel. It lasts 0.62 + d, which is where the
// Pulse curves come back to rest.
void Sing(Doc& doc, const Look& l, const Figure& f, Lane lane, float d) {
    const std::string p = f.prefix;
    const float e = l.energy;
    const Side sd = Sides(l);
    const int dir = lane == LEFT ? -1 : lane == RIGHT ? 1 : 0;
    auto a = doc.Animation(VOWEL[lane], 0.62f + d);
    // Body: lean into the lane, crouch for down, hop for up.
    float hx = dir * 16 * e, hy = lane == DOWN ? 18 * e : lane == UP ? -14 * e : 0;
    // A seated figure can't bend its legs to follow the hip, so the bounce is damped and the leg
    // scaling below is skipped.
    if (l.sitting) hy *= 0.4f;
    a.Move(p + "hip", Pulse2(hx, hy, hx * 0.7f, hy * 0.7f, d));
    if (!l.sitting && hy > 0) {
        // Shortens the legs by as much as the hip sinks, so the feet stay on the floor at the
        // peak: with legLen = 100 and hy = 18 the scale is 0.82, and 18 + 82 = 100. A hop has
        // negative hy and is left alone, so the feet leave the floor.
        float s = 1 - hy / l.legLen;
        a.Scale(p + "leg_l", PulseScale(1, s, d)).Scale(p + "leg_r", PulseScale(1, s, d));
    }
    a.Rot(p + "torso", Pulse(dir * 10 * e, dir * 7 * e, d));
    a.Scale(p + "torso", PulseScale(lane == DOWN ? 1.05f
                                    : lane == UP ? 0.97f
                                                 : 1,
                                    lane == DOWN ? 0.94f
                                    : lane == UP ? 1.05f
                                                 : 1.02f,
                                    d));
    a.Rot(p + "head", Pulse(dir * 12 * e + (lane == UP ? -4.0f : 0), dir * 8 * e, d));
    a.Move(p + "head", Pulse2(0, lane == DOWN ? 6 : lane == UP ? -8 : -3, 0, 0, d));
    // Free arm gestures; written for a free left arm and mirrored for a free right one.
    Lane g = sd.free < 0 ? lane : (lane == LEFT ? RIGHT : lane == RIGHT ? LEFT : lane);
    // Towards its own side the arm flings out; towards the other side it pumps up by the head.
    const float upper[4] = {110, 45, 155, 75}, fore[4] = {-15, -100, -10, -95};
    float m = sd.free < 0 ? 1.0f : -1.0f;
    // Energy drives the peak but is capped at 1.2 so that a lively look doesn't overturn the arm;
    // the hold ignores it.
    a.Rot(p + "arm_" + sd.freeArm, Pulse(m * upper[g] * std::min(e, 1.2f), m * upper[g] * 0.85f, d));
    a.Rot(p + "forearm_" + sd.freeArm, Pulse(m * fore[g], m * fore[g] * 0.85f, d));
    if (l.micSide != 0) {
        // Mic towards the mouth, higher for the up lane; the mic itself stays upright.
        float du = -sd.mic * (lane == UP ? 44.0f : 30.0f), df = sd.mic * (lane == UP ? 36.0f : 18.0f);
        a.Rot(p + "arm_" + sd.micArm, Pulse(du, du * 0.85f, d));
        a.Rot(p + "forearm_" + sd.micArm, Pulse(df, df * 0.85f, d));
        // Undoes the turn of both arm bones, with 6 degrees of extra tilt at the peak. For a
        // right-hand mic on a side lane the arm adds -30 + 18 = -12, so the mic gets 12 - 6 = 6.
        // At the hold the 0.85 factors match and cancel exactly.
        a.Rot(p + "mic", Pulse(-(du + df) - sd.mic * 6.0f, -(du + df) * 0.85f, d));
    } else {
        // Without a mic the second arm joins in, mirrored, at 60 percent of the opposite table
        // entry: on the left lane it peaks at -75 * 0.6 = -45.
        a.Rot(p + "arm_" + sd.micArm, Pulse(-m * upper[3 - g] * 0.6f, -m * upper[3 - g] * 0.5f, d));
    }
    a.Show(p + "mouth", {{0, std::string("mouth_") + VOWEL[lane]}, {d + 0.5f, "mouth_idle"}});
    // In this track a delayed figure keeps its resting mouth until d, so the two singers of a pair
    // open up one after the other.
    if (d > 0)
        a.Show(p + "mouth",
               {{0, "mouth_idle"}, {d, std::string("mouth_") + VOWEL[lane]}, {d + 0.5f, "mouth_idle"}});
    if (lane == DOWN || lane == UP)
        a.Show(p + "eyes", {{0, "eyes"}, {d + 0.07f, "eyes_closed"}, {d + 0.45f, "eyes"}});
}

// The reaction to a missed note, named "sad " plus the vowel. It takes no delay, and its curves
// return to rest at 0.62 so that another animation can follow without a jump.
void Miss(Doc& doc, const Look& l, const Figure& f, Lane lane) {
    const std::string p = f.prefix;
    const Side sd = Sides(l);
    const int dir = lane == LEFT ? -1 : lane == RIGHT ? 1 : 0;
    auto a = doc.Animation(std::string("sad ") + VOWEL[lane], 0.62f);
    // Centre of the head shake: the keys swing about 5 degrees either side of a small lean into
    // the lane.
    const float wob = dir * 6.0f;
    a.Rot(p + "head",
          {{0, 0}, {0.1f, wob - 5}, {0.2f, wob + 5}, {0.3f, wob - 4}, {0.42f, wob + 2}, {0.62f, 0}});
    a.Move(p + "head", Pulse2(0, 10, 0, 8, 0));
    a.Rot(p + "torso",
          {{0, 0}, {0.12f, dir * 4.0f - 2}, {0.24f, dir * 4.0f + 2}, {0.4f, dir * 3.0f}, {0.62f, 0}});
    a.Scale(p + "torso", PulseScale(1.03f, lane == DOWN ? 0.92f : 0.96f, 0));
    float hy = lane == DOWN ? 14 : 8;
    a.Move(p + "hip", Pulse2(dir * 6.0f, hy, dir * 4.0f, hy * 0.8f, 0));
    // The legs shorten by the hip's drop, as in Sing: with legLen = 100 and hy = 14 they scale to
    // 0.86.
    a.Scale(p + "leg_l", PulseScale(1, 1 - hy / l.legLen, 0))
        .Scale(p + "leg_r", PulseScale(1, 1 - hy / l.legLen, 0));
    // Arms droop; for up the free hand goes to the head.
    float m = sd.free < 0 ? 1.0f : -1.0f;
    if (lane == UP) {
        a.Rot(p + "arm_" + sd.freeArm, Pulse(m * 150, m * 140, 0))
            .Rot(p + "forearm_" + sd.freeArm, Pulse(m * 40, m * 35, 0));
    } else {
        a.Rot(p + "arm_" + sd.freeArm, Pulse(-m * 8, -m * 6, 0))
            .Rot(p + "forearm_" + sd.freeArm, Pulse(m * 10, m * 8, 0));
    }
    a.Rot(p + "arm_" + sd.micArm, Pulse(sd.mic * 14.0f, sd.mic * 12.0f, 0));
    a.Rot(p + "forearm_" + sd.micArm, Pulse(-sd.mic * 30.0f, -sd.mic * 25.0f, 0));
    // Cancels the droop of the arm. For a right-hand mic the peaks are 14 - 30 + 16 = 0 and the
    // hold 12 - 25 + 13 = 0, so changing one of the three means changing another.
    if (l.micSide != 0) a.Rot(p + "mic", Pulse(sd.mic * 16.0f, sd.mic * 13.0f, 0));
    const char* mouth = lane == LEFT || lane == RIGHT ? "mouth_sad" : "mouth_oh";
    a.Show(p + "mouth", {{0, mouth}, {0.5f, "mouth_idle"}});
    a.Show(p + "eyes", {{0, "eyes_sad"}, {0.52f, "eyes"}});
    a.Show(p + "brows", {{0, "brows_sad"}, {0.52f, "brows"}});
    // The empty name clears the slot again, as the drop has no place in the resting face.
    a.Show(p + "sweat", {{0.04f, "sweat"}, {0.55f, ""}});
    a.Tint(p + "head", {{0, "#FFFFFF"}, {0.12f, "#C4CEFF"}, {0.45f, "#D8DEFF"}, {0.62f, "#FFFFFF"}});
}

// A breathing loop of l.idleTime seconds. The curves end on the values they start with, so the
// repeat has no visible seam.
void Idle(Doc& doc, const Look& l, const Figure& f, float d) {
    const std::string p = f.prefix;
    const float T = l.idleTime;
    const Side sd = Sides(l);
    auto a = doc.Animation("idle", T);
    auto wave = [&](float amp) {
        return std::vector<K>{{0, 0}, {T * 0.25f, amp}, {T * 0.75f, -amp}, {T, 0}};
    };
    // The echo twin is half a breath behind: its curve starts from the other end.
    auto breath = [&](float x, float y) {
        // Any positive d swaps the phase by half a cycle, starting at the full breath; how large d
        // is affects nothing here, just the time of the blink.
        if (d > 0) return std::vector<K>{{0, x, y}, {T / 2, 0, 0}, {T, x, y}};
        return std::vector<K>{{0, 0, 0}, {T / 2, x, y}, {T, 0, 0}};
    };
    auto breathScale = [&](float x, float y) {
        if (d > 0) return std::vector<K>{{0, x, y}, {T / 2, 1, 1}, {T, x, y}};
        return std::vector<K>{{0, 1, 1}, {T / 2, x, y}, {T, 1, 1}};
    };
    a.Move(p + "hip", breath(0, l.sitting ? 2 : 5));
    if (l.sitting) {
        a.Rot(p + "leg_l", wave(7)).Rot(p + "leg_r", wave(-7));
    } else {
        // Takes up the 5 units the hip sinks, with the same timing, so the feet don't slide into
        // the floor.
        a.Scale(p + "leg_l", breathScale(1, 1 - 5 / l.legLen))
            .Scale(p + "leg_r", breathScale(1, 1 - 5 / l.legLen));
    }
    a.Scale(p + "torso", breathScale(1.012f, 0.982f));
    a.Rot(p + "torso", wave(1.5f));
    a.Rot(p + "head", wave(-3));
    a.Move(p + "head", breath(0, 3));
    a.Rot(p + "arm_" + sd.freeArm, wave(sd.free * -4.0f));
    a.Rot(p + "forearm_" + sd.freeArm, wave(sd.free * 5.0f));
    a.Rot(p + "arm_" + sd.micArm, wave(sd.mic * 3.0f));
    // The blink has to fit inside the loop: with T = 2 and d = 0.1 it runs from 1.5 to 1.6.
    const float blink = T * 0.7f + d;
    a.Show(p + "eyes", {{0, "eyes"}, {blink, "eyes_closed"}, {blink + 0.1f, "eyes"}});
}

}  // namespace

// Gives a figure its idle and four singing animations; a player also gets the four misses and the
// "mic drop". The delay reaches the idle and singing ones alone. A player needs a non-zero
// micSide, because the drop animates the mic bone and slot that BuildRig makes just in that case.
void BuildAnimations(Doc& doc, const Look& l, const Figure& f, bool player, float delay) {
    Idle(doc, l, f, delay);
    for (Lane lane : {LEFT, DOWN, UP, RIGHT}) Sing(doc, l, f, lane, delay);
    if (!player) return;
    for (Lane lane : {LEFT, DOWN, UP, RIGHT}) Miss(doc, l, f, lane);

    // "mic drop": raise the mic, let go, slump to the floor. The falling mic is a slot on the root
    // that starts where the held one was at the moment of letting go.
    const std::string p = f.prefix;
    const Side sd = Sides(l);
    // Both numbers are repeated in AddMicFall and must agree, or the held mic vanishes at another
    // moment than the falling one appears.
    const float T = 2.4f, drop = 0.42f;
    auto a = doc.Animation("mic drop", T);
    const float du = -sd.mic * 143.0f, df = -sd.mic * 72.0f;
    // Offsets that undo the bent setup pose once the mic is gone: on the right, -25 + 21 = -4 at
    // the shoulder and 100 - 100 = 0 at the elbow, so the arm hangs almost straight.
    const float hangU = sd.mic * 21.0f, hangF = -sd.mic * 100.0f;
    a.Rot(p + "arm_" + sd.micArm,
          {{0, 0}, {0.3f, du}, {drop, du}, {0.9f, hangU + sd.mic * 10.0f}, {1.4f, hangU}});
    a.Rot(p + "forearm_" + sd.micArm, {{0, 0}, {0.3f, df}, {drop, df}, {0.9f, hangF}, {1.4f, hangF}});
    a.Rot(p + "mic", {{0, 0}, {0.3f, -(du + df)}, {drop, -(du + df)}});
    // The hand's mic disappears at the moment AddMicFall shows its own, and the swap reads as
    // letting go.
    a.Show(p + "mic", {{0, "mic"}, {drop, ""}});
    a.Rot(p + "arm_" + sd.freeArm,
          {{0, 0}, {0.3f, sd.free * -20.0f}, {0.9f, sd.free * 8.0f}, {1.4f, sd.free * 4.0f}});
    a.Rot(p + "forearm_" + sd.freeArm, {{0, 0}, {0.3f, sd.free * 30.0f}, {1.4f, -sd.free * 6.0f}});
    // Slump: the hip sinks and the legs fold out so the feet stay on the floor.
    const float sink = l.legLen * 0.5f, fold = 58;
    a.Move(p + "hip", {{0, 0, 0},
                       {0.3f, 0, -10},
                       {drop, 0, -6},
                       {1.0f, 0, sink + 8},
                       {1.2f, 0, sink - 4},
                       {1.4f, 0, sink}});
    a.Rot(p + "leg_l", {{0, 0}, {drop, 0}, {1.0f, fold + 4}, {1.4f, fold}});
    a.Rot(p + "leg_r", {{0, 0}, {drop, 0}, {1.0f, -fold - 4}, {1.4f, -fold}});
    // The feet turn back by the angle of the fold, which keeps the shoes level while the legs
    // spread.
    a.Rot(p + "foot_l", {{0, 0}, {drop, 0}, {1.0f, -fold}, {1.4f, -fold}});
    a.Rot(p + "foot_r", {{0, 0}, {drop, 0}, {1.0f, fold}, {1.4f, fold}});
    a.Scale(p + "torso", {{0, 1, 1}, {0.3f, 0.98f, 1.04f}, {1.0f, 1.04f, 0.9f}, {1.4f, 1.03f, 0.92f}});
    a.Rot(p + "torso", {{0, 0}, {0.3f, -sd.mic * 3.0f}, {1.4f, sd.mic * 5.0f}});
    a.Rot(p + "head", {{0, 0},
                       {0.3f, -sd.mic * 6.0f},
                       {drop, -sd.mic * 6.0f},
                       {1.2f, sd.mic * 16.0f},
                       {1.6f, sd.mic * 13.0f},
                       {2.4f, sd.mic * 15.0f}});
    a.Move(p + "head", {{0, 0, 0}, {0.3f, 0, -8}, {1.2f, 0, 14}, {2.4f, 0, 12}});
    a.Show(p + "mouth", {{0, "mouth_oh"}, {0.8f, "mouth_sad"}});
    a.Show(p + "eyes", {{0, "eyes"}, {0.8f, "eyes_sad"}});
    a.Show(p + "brows", {{0, "brows"}, {0.5f, "brows_sad"}});
    a.Show(p + "sweat", {{1.1f, "sweat"}});
    a.Tint(p + "head", {{0, "#FFFFFF"}, {0.8f, "#FFFFFF"}, {1.4f, "#D2D9FF"}});
}

// Where the held mic is when the hand lets go, found by posing the figure with our own runtime.
void AddMicFall(Doc& doc, const Look& l, const Figure& f) {
    // Runs after BuildRig and BuildAnimations, since it poses the figure in "mic drop" to learn
    // where the mic is.
    const std::string p = f.prefix;
    const Side sd = Sides(l);
    const float drop = 0.42f, land = 0.8f;
    // Finished and parsed as a copy, which leaves doc open for the bone, slot and keys added
    // below.
    Doc probe = doc;
    probe.Finish();
    auto parsed = Engine::SkeletonData::Parse(probe.json().dump(), "mic drop");
    if (!parsed) throw std::runtime_error(parsed.error);
    Engine::Skeleton sk(parsed.data);
    Engine::AnimationState st(parsed.data);
    st.SetAnimation(0, "mic drop", false);
    // Just short of the release, while the raised pose is still held between its keys at 0.3 and
    // 0.42.
    st.Update(drop - 0.001f);
    st.Apply(sk);
    sk.UpdateWorldTransform();
    const Engine::Bone& mic = *sk.FindBone(p + "mic");
    const float x0 = mic.worldX, y0 = mic.worldY;
    // The direction of the bone's x axis in world space, in degrees, so the fall starts at the
    // angle the held mic had.
    const float r0 = std::atan2(mic.c, mic.a) * 180 / PI;
    // Fall under gravity, spin, bounce once and lie on the floor on its side.
    const float xEnd = x0 + sd.mic * 110.0f, rest = -23;
    std::vector<K> move, rot;
    for (int i = 0; i <= 6; ++i) {
        float u = i / 6.0f;
        // Squaring u gives the acceleration of a fall: halfway through the time, a quarter of the
        // height is gone. Sideways the mic covers 80 percent by landing and leaves the rest for
        // the bounce.
        move.push_back(
            {drop + (land - drop) * u, x0 + (xEnd - x0) * u * 0.8f, y0 + (rest - y0) * u * u, "linear"});
        rot.push_back({drop + (land - drop) * u, r0 + (sd.mic * 270.0f - r0) * u, 0, "linear"});
    }
    // Keys run in time order, so this goes in front. Being stepped, it holds the release point
    // until the fall begins at drop.
    move.insert(move.begin(), K{0, x0, y0, "stepped"});
    rot.insert(rot.begin(), K{0, r0, 0, "stepped"});
    // The bounce: 34 above the resting height at 0.9, then down for good at 1.0.
    move.push_back({0.9f, xEnd - sd.mic * 10.0f, rest - 34});
    move.push_back({1.0f, xEnd, rest, "linear"});
    rot.push_back({1.0f, sd.mic * 270.0f});
    // Hung on the root at 0, 0, so the world positions measured above serve directly as its keys
    // and the moving arm no longer carries it.
    doc.Bone(p + "mic_fall", "root", 0, 0);
    doc.Slot(p + "mic_fall", p + "mic_fall");
    auto a = doc.Animation("mic drop", 2.4f);
    // The slot starts empty and takes the "mic" attachment at drop, which BuildSkin copies from
    // the held one.
    a.Move(p + "mic_fall", move).Rot(p + "mic_fall", rot).Show(p + "mic_fall", {{drop, "mic"}});
}

}  // namespace Skelgen
