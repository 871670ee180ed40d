/*
 * Gives the factories a rate conversion into a vector of exactly the requested length, and a fade
 * over a range of samples.
 */
#include "dsp/blocks/impulse/IrShaping.h"

#include "dsp/blocks/impulse/IrResampler.h"
#include "dsp/blocks/fft/Windows.h"

#include <algorithm>

namespace QN::ZRB::TK::SharedTables
{

std::vector<float> convertIrRate(const std::vector<float>& samples, float fromRate, float toRate,
                                 int32_t length)
{
    const auto frames = static_cast<int32_t>(samples.size());
    const auto converted = static_cast<int32_t>(toRate * static_cast<float>(frames) / fromRate);
    // Covers the longer of the requested and the natural length, with 4 spare samples; the resize
    // below cuts it to length.
    std::vector<float> out(static_cast<std::size_t>(std::max(length, converted) + 4), 0.0f);
    constexpr int taps = 128;
    constexpr int zeroCrossings = 16;
    IrResampler resampler;
    resampler.init(frames, taps, zeroCrossings, fromRate, toRate);
    resampler.process(samples.data(), frames, out.data(), length);
    resampler.release();
    out.resize(static_cast<std::size_t>(std::max(length, 0)));
    return out;
}

void fadeOutIr(std::vector<float>& samples, int32_t first, int32_t count)
{
    // Makes a fade of zero samples a no-op, and adds in size_t so that the sum can't overflow
    // int32_t.
    if (count < 1 || first < 0 || std::size_t(first) + std::size_t(count) > samples.size()) return;
    applyHannWindow(samples.data() + first, count, fallingHalf);
}

} // namespace QN::ZRB::TK::SharedTables
