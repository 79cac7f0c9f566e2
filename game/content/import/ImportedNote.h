#pragma once
// One note of a chart read from another format, in the game's terms: when it reaches the button
// line (ms from the first sample of the audio file), its lane and how long it is held.
namespace Kestrel::Import {

struct ImportedNote {
    double timeMs = 0;
    int lane = 0;       // 0 left, 1 down, 2 up, 3 right
    double holdMs = 0;  // 0 for a tap
    int line = 0;       // where the note is written in its file, for problems about it

    bool operator==(const ImportedNote&) const = default;
};

}  // namespace Kestrel::Import
