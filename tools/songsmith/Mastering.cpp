#include "tools/songsmith/Mastering.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "tools/songsmith/Dsp.h"

namespace Kestrel::Songsmith::Mastering {

double ActiveRms(const std::vector<float>& mono) {
    const size_t block = SAMPLE_RATE / 20;
    double sum = 0;
    size_t count = 0;
    const double floor = Dsp::DbToGain(-50);
    for (size_t start = 0; start < mono.size(); start += block) {
        const size_t end = std::min(mono.size(), start + block);
        double s = 0;
        for (size_t i = start; i < end; ++i) s += double(mono[i]) * mono[i];
        if (std::sqrt(s / double(end - start)) > floor) {
            sum += s;
            count += end - start;
        }
    }
    return count ? std::sqrt(sum / double(count)) : 0.0;
}

void Master(std::vector<float>& left, std::vector<float>& right, double targetRmsDb, double ceilingDb) {
    const bool stereo = !right.empty();
    const size_t n = left.size();
    std::vector<float> mono(n);
    for (size_t i = 0; i < n; ++i) mono[i] = stereo ? 0.5f * (left[i] + right[i]) : left[i];
    const double rms = ActiveRms(mono);
    if (rms <= 0) return;
    const double gain = Dsp::DbToGain(targetRmsDb) / rms;

    // Gain each sample needs, then the minimum over a look-ahead window, smoothed on release.
    const double ceiling = Dsp::DbToGain(ceilingDb);
    const size_t look = SAMPLE_RATE / 200;  // 5 ms
    std::vector<float> need(n);
    for (size_t i = 0; i < n; ++i) {
        double peak = std::fabs(left[i]) * gain;
        if (stereo) peak = std::max(peak, std::fabs(right[i]) * gain);
        need[i] = float(peak > ceiling ? ceiling / peak : 1.0);
    }
    // Minimum over a centred window, then a box average over the same radius: each average is
    // no higher than the need at its centre, and the gain moves smoothly into every peak.
    std::vector<float> held(n);
    std::deque<size_t> window;  // indices with increasing need: a sliding minimum
    size_t next = 0;
    for (size_t at = 0; at < n; ++at) {
        for (; next < n && next <= at + look; ++next) {
            while (!window.empty() && need[window.back()] >= need[next]) window.pop_back();
            window.push_back(next);
        }
        while (window.front() + look < at) window.pop_front();
        held[at] = need[window.front()];
    }
    std::vector<double> prefix(n + 1, 0.0);
    for (size_t i = 0; i < n; ++i) prefix[i + 1] = prefix[i] + held[i];
    const double release = std::exp(-1.0 / (0.08 * SAMPLE_RATE));
    double g = 1.0;
    for (size_t i = 0; i < n; ++i) {
        const size_t lo = i >= look ? i - look : 0;
        const size_t hi = std::min(n, i + look + 1);
        const double avg = std::min((prefix[hi] - prefix[lo]) / double(hi - lo), double(need[i]));
        g = avg < g ? avg : avg + (g - avg) * release;
        const double total = gain * g;
        left[i] = float(left[i] * total);
        if (stereo) right[i] = float(right[i] * total);
    }
}

}  // namespace Kestrel::Songsmith::Mastering
