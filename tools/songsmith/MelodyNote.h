#pragma once
// One sung note of the melody: where it falls on the grid, its pitch and vowel, and its singer.

namespace Kestrel::Songsmith {

struct MelodyNote {
    int step = 0;    // sixteenth from the music start
    int steps = 1;   // written length in sixteenths
    int degree = 0;  // scale degree from the tonic; 7 is the octave above
    int lane = 0;    // 0 left "iii", 1 down "ooo", 2 up "aaa", 3 right "eee"
    bool player = false;
    bool accent = false;  // a strong position that may carry a chord
    int phrase = 0;       // the chart section it belongs to
    bool duet = false;    // the other singer joins on this note
    int duetLane = 0;
    int duetDegree = 0;
};

}  // namespace Kestrel::Songsmith
