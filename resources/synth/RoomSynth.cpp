/*
 * Builds a room's impulse response from seeded random numbers: scattered early reflections, then a
 * two-band noise tail added over them. The sum is high-passed, faded and brought to unit energy
 * before the item's gain is applied; a gain set earlier would be normalised away.
 */
#include "resources/synth/RoomSynth.h"

#include "resources/synth/SeededRandom.h"
#include "resources/synth/SynthFilter.h"

#include <cmath>
#include <stdexcept>

namespace Resources
{

std::vector<double> roomResponse(const ManifestItem& item, double fs, std::size_t n)
{
    const double predelay = item.number("predelay") * 0.001;
    const double decay = item.number("decay");
    const double highDecay = item.number("highdecay", decay * 0.55);
    if (predelay < 0 || decay <= 0.05 || highDecay <= 0.05)
        throw std::runtime_error(item.name + ": room values out of range");
    SeededRandom random(static_cast<uint32_t>(item.number("seed")));
    std::vector<double> h(n, 0.0);
    const auto start = static_cast<std::size_t>(predelay * fs);
    // Reflections fall within 70 ms of the predelay, alternate in sign and weaken with k, the last
    // being scaled by 0.44.
    for (int k = 0; k < 8; ++k)
    {
        const auto at = start + static_cast<std::size_t>(random.uniform(0.0, 0.07) * fs);
        if (at < n) h[at] += random.uniform(0.3, 0.7) * (k % 2 == 0 ? 1.0 : -1.0) * (1.0 - 0.08 * k);
    }
    // The tail: noise split at 2 kHz, each band with its own decay, rising over its first 20 ms.
    const double split = std::exp(-2 * 3.14159265358979 * 2000 / fs);
    // Three factors of ten in amplitude are 60 dB, so exp(-rate * t) reaches 0.001 after decay *
    // fs samples.
    const double lowRate = 3.0 * std::log(10.0) / (decay * fs);
    const double highRate = 3.0 * std::log(10.0) / (highDecay * fs);
    const auto tailStart = start + static_cast<std::size_t>(0.01 * fs);
    const double rise = 0.02 * fs;
    double low = 0;
    for (std::size_t i = tailStart; i < n; ++i)
    {
        const double noise = random.gaussian();
        // A one-pole low-pass; noise - low is its exact complement, so the bands add up to the
        // plain noise before their decays separate them.
        low = (1 - split) * noise + split * low;
        const double t = double(i - tailStart);
        const double onset = std::min(1.0, t / rise);
        h[i] += 0.08 * onset * (low * std::exp(-lowRate * t) + (noise - low) * std::exp(-highRate * t));
    }
    SynthFilter::highpass(80, 0.7, fs).apply(h);
    fadeTail(h, 0.05);
    normaliseEnergy(h);
    scaleByDecibels(h, item.number("gain", 0.0));
    return h;
}

} // namespace Resources
