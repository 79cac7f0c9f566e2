/*
 * Folds the input to mono and runs it through two separate filter banks, one per output side:
 * parallel combs are summed, then pass through the allpasses in turn. Delay lines and positions
 * live in the object, so a second Process call starts with the tail the first one left.
 */
#include "tools/songsmith/Reverb.h"

namespace Kestrel::Songsmith {

Reverb::Reverb(double roomSize, double damping)
    : feedback_(float(0.7 + 0.28 * roomSize)), damp_(float(damping)) {
    static const int combTuning[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    static const int allpassTuning[] = {556, 441, 341, 225};
    for (int ch = 0; ch < 2; ++ch) {
        // The right side's lines are 23 samples longer: the first comb is 1116 on the left and
        // 1139 on the right.
        const int spread = ch == 0 ? 0 : 23;
        for (int t : combTuning) combs_[ch].push_back({std::vector<float>(size_t(t + spread), 0.0f)});
        for (int t : allpassTuning) allpasses_[ch].push_back({std::vector<float>(size_t(t + spread), 0.0f)});
    }
}

StereoBuffer Reverb::Process(const StereoBuffer& in) {
    StereoBuffer out(in.Frames());
    for (int ch = 0; ch < 2; ++ch) {
        auto& dst = ch == 0 ? out.left : out.right;
        for (size_t i = 0; i < in.left.size(); ++i) {
            const float x = (in.left[i] + in.right[i]) * 0.5f * 0.015f;
            float acc = 0;
            for (auto& c : combs_[ch]) {
                // Read before the write below: the slot holds the sample from one full line length
                // ago.
                const float y = c.line[c.pos];
                c.store = y * (1.0f - damp_) + c.store * damp_;
                c.line[c.pos] = x + c.store * feedback_;
                if (++c.pos == c.line.size()) c.pos = 0;
                acc += y;
            }
            for (auto& a : allpasses_[ch]) {
                const float b = a.line[a.pos];
                a.line[a.pos] = acc + b * 0.5f;
                acc = b - acc;
                if (++a.pos == a.line.size()) a.pos = 0;
            }
            dst[i] = acc;
        }
    }
    return out;
}

}  // namespace Kestrel::Songsmith
