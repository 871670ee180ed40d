/*
 * Simulates springs as recirculating delay lines and sums them into one impulse response. A unit
 * impulse is shaped by the transducer filters, drives each spring in turn, and the sum passes the
 * same filters again on the way out. Fading comes before the energy is normalised, so the final
 * level accounts for it.
 */
#include "resources/synth/SpringTankSynth.h"

#include "resources/synth/SeededRandom.h"
#include "resources/synth/SynthFilter.h"

#include <cmath>
#include <stdexcept>

namespace Resources
{
namespace
{
constexpr int allpassSections = 40;

// One spring's loop driven by the transducer's signal, added into `out` with `gain`.
void runSpring(const std::vector<double>& drive, double transitSeconds, double dispersion, double decay,
               double gain, double fs, std::vector<double>& out)
{
    // Must come to at least one sample, as the loop reads line[0] at once; the caller's limit on
    // transit ensures this.
    const auto delay = static_cast<std::size_t>(transitSeconds * fs);
    // The loss of one trip: 40 ms with a 2.5 s decay gives 10^-0.048, about 0.895, and 62.5 such
    // trips make 60 dB.
    const double loopGain = std::pow(10.0, -3.0 * transitSeconds / decay);
    std::vector<double> line(delay, 0.0);
    double allpassState[allpassSections] = {};
    double damping = 0;
    std::size_t index = 0;
    for (std::size_t i = 0; i < out.size(); ++i)
    {
        // The slot holds what was written one full delay ago and is overwritten below, so the read
        // must come first.
        double x = line[index];
        out[i] += gain * x;
        for (double& state : allpassState)
        {
            // First-order allpass: y = a·x + s; s = x − a·y.
            const double y = dispersion * x + state;
            state = x - dispersion * y;
            x = y;
        }
        // Has unit gain at 0 Hz, so loopGain alone sets the decay of the lows while the highs lose
        // more on each trip.
        damping = 0.75 * x + 0.25 * damping;
        line[index] = drive[i] + loopGain * damping;
        index = index + 1 == delay ? 0 : index + 1;
    }
}
} // namespace

std::vector<double> springTankResponse(const ManifestItem& item, double fs, std::size_t n)
{
    const int springs = static_cast<int>(item.number("springs"));
    const double decay = item.number("decay");
    const double transit = item.number("transit") * 0.001;
    const double dispersion = item.number("dispersion", 0.62);
    if (springs < 1 || springs > 6 || decay <= 0.1 || transit <= 0.005 || dispersion <= 0 || dispersion >= 1)
        throw std::runtime_error(item.name + ": spring tank values out of range");
    SeededRandom random(static_cast<uint32_t>(item.number("seed")));
    const std::vector<SynthFilter> transducer = {SynthFilter::highpass(120, 0.7, fs),
                                                 SynthFilter::lowpass(4200, 0.7, fs)};
    auto drive = filteredImpulse(transducer, n);
    std::vector<double> out(n, 0.0);
    for (int k = 0; k < springs; ++k)
    {
        // Nominal transits of 40, 45.2 and 50.4 ms for a 40 ms tank keep the springs' echoes from
        // coinciding.
        const double seconds = transit * (1.0 + 0.13 * k) * random.uniform(0.97, 1.03);
        runSpring(drive, seconds, dispersion * random.uniform(0.97, 1.03), decay * random.uniform(0.95, 1.05),
                  k % 2 == 0 ? 1.0 : -1.0, fs, out);
    }
    for (const auto& f : transducer)
        f.apply(out);
    fadeTail(out, 0.05);
    normaliseEnergy(out);
    return out;
}

} // namespace Resources
