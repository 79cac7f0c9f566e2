#pragma once
// Magnitude spectrum of a block of samples: Blackman-Harris window, then a radix-2 FFT. The block
// is twice the band count; band i covers i * rate / (2 * bands) Hz upward. A sine of amplitude A
// centred on a band reads about A there.
#include <complex>
#include <vector>

namespace Engine {

class SpectrumAnalyzer {
public:
    // `bands` must be a power of two. Reads 2 * bands samples from `samples`.
    void Analyze(const float* samples, int bands, float* out);
    static bool ValidBandCount(int bands) {
        return bands >= 1 && bands <= 4096 && (bands & (bands - 1)) == 0;
    }

private:
    void Prepare(int size);

    int size_ = 0;
    std::vector<float> window_;
    float windowSum_ = 0;
    std::vector<std::complex<float>> buffer_;
    std::vector<std::complex<float>> twiddles_;
};

}  // namespace Engine
