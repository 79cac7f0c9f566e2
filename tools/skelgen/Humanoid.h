#pragma once
// The shared cartoon figure: a big head on a short body, a microphone in one hand. Each character
// is a Look (proportions, colours, and its own pieces), built into bones, slots and skins, and
// given the game's animation set.
#include <functional>
#include <string>

#include "tools/skelgen/Shapes.h"

namespace Skelgen {

struct Look {
    // proportions
    float legLen = 170, legW = 50, hipW = 64, footW = 80, footH = 40;
    float torsoH = 170, torsoTop = 150, torsoBot = 140, torsoRadius = 40;
    float headW = 260, headH = 240;
    float upperArm = 80, lowerArm = 75, armW = 38;
    // colours
    std::string skin = "#F6CFA6", skinShade = "#E9AE86";
    std::string shirt = "#FFFFFF", shirt2 = "", sleeve = "";
    std::string pants = "#3A5BD9", shoes = "#E8364F", sole = "#FFFFFF";
    std::string hair = "#2D7FF9", hair2 = "";
    std::string eyes = "#2B1B3D", cheek = "#FF8FA3AA", mouth = "#8C1D3F", tongue = "#FF6B8A";
    std::string brows = "";  // hair colour when empty
    // 1: microphone in the screen-right hand, -1: screen-left, 0: none
    int micSide = 1;
    float energy = 1;  // how big the sing moves are
    float idleTime = 1.4f;
    bool sitting = false;  // on the speakers: legs dangle from a seat `seat` above the floor
    float seat = 0;
    bool longLegsHidden = false;  // a gown covers the legs
    // Pieces of the character's own: hair, hats, clothes details. Called per skin.
    std::function<void(Doc&, const std::string& prefix, const std::string& skin, const Look&)> pieces;
};

struct Figure {
    std::string prefix;  // bone and slot names start with it (the twins are two figures)
    float x = 0;         // offset of the hip from the root
};

// Geometry helpers the pieces use (head space: the head bone sits at the neck).
float HeadCenterY(const Look& l);
float HeadTopY(const Look& l);

// Bones and slots; call once per figure before any skin.
void BuildRig(Doc& doc, const Look& look, const Figure& f);
// The attachments of one skin (use "default" for the base look).
void BuildSkin(Doc& doc, const Look& look, const Figure& f, const std::string& skin);
// idle, the four sings; with `player` also the four misses and "mic drop".
// `delay` shifts the figure's moves (the second twin echoes the first).
void BuildAnimations(Doc& doc, const Look& look, const Figure& f, bool player, float delay = 0);
// The falling microphone of "mic drop"; after BuildAnimations, before the skins other than default.
void AddMicFall(Doc& doc, const Look& look, const Figure& f);

}  // namespace Skelgen
