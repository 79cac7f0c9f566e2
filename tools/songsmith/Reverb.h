#pragma once
// A small room: parallel damped combs into series allpasses per channel (the classic design),
// with slightly different delays left and right for width.
#include <vector>

#include "tools/songsmith/StereoBuffer.h"

namespace Kestrel::Songsmith {

class Reverb {
public:
    Reverb(double roomSize, double damping);
    // Returns the wet signal of `in` (same length), to be mixed under the dry one.
    StereoBuffer Process(const StereoBuffer& in);

private:
    struct Comb {
        std::vector<float> line;
        size_t pos = 0;
        float store = 0;
    };
    struct Allpass {
        std::vector<float> line;
        size_t pos = 0;
    };
    float feedback_, damp_;
    std::vector<Comb> combs_[2];
    std::vector<Allpass> allpasses_[2];
};

}  // namespace Kestrel::Songsmith
