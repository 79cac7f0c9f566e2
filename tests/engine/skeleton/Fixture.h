/*
 * Gives the skeleton tests one small JSON document and a helper that turns it into shared,
 * read-only data through the engine's own parser, so tests need no asset file on disk.
 */
#pragma once
// A tiny skeleton for the runtime tests: a root with an arm bone 100 units to its right, one slot
// on the arm, a "red" skin that swaps the shape and colour, and a few timed animations.
#include <string>

#include "engine/skeleton/SkeletonData.h"

namespace Engine::Testing {

// The tests depend on these names and numbers, so add new entries rather than altering old ones.
// "hold0" and "hold80" have a single rotate key each, 80 degrees apart, and only "hold80" also
// moves the arm, by 40 in y. "step" gives no duration; its latest key is at 1. "wave" ends on an
// empty attachment name at 0.7 and then on "claw" at 0.9, which no skin here defines. "red" has
// its own "fist" but no "open", which exists only in "default".
inline const char* TINY_SKELETON = R"({
  "skeleton": {"name": "tiny"},
  "bones": [
    {"name": "root"},
    {"name": "arm", "parent": "root", "x": 100, "y": 0}
  ],
  "slots": [
    {"name": "body", "bone": "root", "attachment": "torso"},
    {"name": "hand", "bone": "arm", "color": "#FFFFFF", "attachment": "fist"}
  ],
  "skins": {
    "default": {
      "attachments": {
        "body": {"torso": {"type": "rect", "width": 40, "height": 20}},
        "hand": {"fist": {"type": "polygon", "vertices": [0,0, 10,0, 10,10, 0,10], "color": "#00FF00"},
                 "open": {"type": "mesh", "vertices": [0,0, 10,0, 0,10],
                          "colors": ["#FF0000", "#00FF00", "#0000FF"], "triangles": [0,1,2]}}
      }
    },
    "red": {
      "attachments": {"hand": {"fist": {"type": "ellipse", "width": 30, "height": 30}}},
      "colors": {"hand": "#FF0000"}
    }
  },
  "animations": {
    "turn":  {"duration": 1, "bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]}}},
    "hold0": {"duration": 1, "bones": {"arm": {"rotate": [{"time": 0, "angle": 0}]}}},
    "hold80": {"duration": 1, "bones": {"arm": {"rotate": [{"time": 0, "angle": 80}],
                                                "translate": [{"time": 0, "x": 0, "y": 40}]}}},
    "step":  {"bones": {"arm": {"rotate": [{"time": 0, "angle": 0, "curve": "stepped"}, {"time": 1, "angle": 90}],
                                "scale": [{"time": 0, "x": 2, "y": 3}]}},
              "slots": {"hand": {"attachment": [{"time": 0.5, "name": "open"}],
                                 "color": [{"time": 0, "color": "#000000"}, {"time": 1, "color": "#FFFFFF"}]}}},
    "wave":  {"duration": 1, "slots": {"hand": {"attachment": [{"time": 0, "name": "open"}, {"time": 0.5, "name": "fist"},
                                                               {"time": 0.7, "name": ""}, {"time": 0.9, "name": "claw"}]}}},
    "beat":  {"duration": 0.5, "bones": {"root": {"translate": [{"time": 0, "y": 0}, {"time": 0.5, "y": -10}]}}}
  }
})";

// The text comes from the constant above; "tiny.json" is only the name handed to the parser with
// it. The pointer is to const, so a test cannot change the data through it.
inline std::shared_ptr<const SkeletonData> TinyData() {
    auto r = SkeletonData::Parse(TINY_SKELETON, "tiny.json");
    return r.data;
}

}  // namespace Engine::Testing
