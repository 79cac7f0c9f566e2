#pragma once
// One note of a chart, as the spawner reads it.

namespace Kestrel::Database {

struct ChartNote {
    float timeStart = 0;  // ms from the music start, before the song's timeDataOffset is subtracted
    int pos = 0;          // lane code 0..7: 0..3 the section owner's lanes, 4..7 the other singer's
    float length = 0;     // hold length in ms; below ALIVE_MIN it is a tap

    bool operator==(const ChartNote&) const = default;
};

}  // namespace Kestrel::Database
