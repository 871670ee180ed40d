/*
 * Synthesises one drum hit from a set of numbers per piece: a decaying sine with a falling pitch
 * is mixed with decaying noise, the end is faded, and the whole is scaled to a peak of 0.5. Fading
 * comes before the peak is measured, so the scale fits the samples that are returned.
 */
#include "resources/synth/DrumKitSynth.h"

#include "resources/synth/SeededRandom.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Resources
{
namespace
{
// A decaying sine whose pitch falls from `startHz` to `endHz`, plus decaying noise through a one-pole
// high-pass of `noiseCutHz` (0 keeps it unfiltered).
struct Voice
{
    double seconds;
    // sweepSeconds and toneDecay divide the time, so pieces without a tone hold 1 there, not 0.
    double startHz, endHz, sweepSeconds, toneDecay, toneLevel;
    double noiseDecay, noiseLevel, noiseCutHz;
};

Voice voiceOf(DrumPiece piece)
{
    switch (piece)
    {
    case DrumPiece::kick:
        return {0.45, 150, 48, 0.04, 0.16, 1.0, 0.004, 0.25, 0};
    case DrumPiece::snare:
        return {0.3, 240, 180, 0.02, 0.06, 0.55, 0.09, 0.8, 1200};
    case DrumPiece::closedHat:
        return {0.09, 0, 0, 1, 1, 0.0, 0.02, 0.7, 7000};
    case DrumPiece::openHat:
        return {0.4, 0, 0, 1, 1, 0.0, 0.16, 0.6, 6500};
    case DrumPiece::tom:
        return {0.45, 160, 110, 0.08, 0.18, 0.9, 0.03, 0.2, 800};
    case DrumPiece::crash:
        return {2.5, 0, 0, 1, 1, 0.0, 0.8, 0.7, 4500};
    }
    // A value outside the enum gets zero seconds, hence no frames and an empty result.
    return {};
}
} // namespace

std::vector<float> drumPiece(DrumPiece piece, double fs, uint32_t seed)
{
    const Voice v = voiceOf(piece);
    const auto n = std::size_t(v.seconds * fs);
    SeededRandom random(seed);
    // At 48 kHz a 7000 Hz cut gives about 0.40.
    const double cut = v.noiseCutHz > 0 ? std::exp(-2 * std::numbers::pi * v.noiseCutHz / fs) : 0.0;
    std::vector<double> x(n);
    double phase = 0, previousNoise = 0, highPassed = 0;
    for (std::size_t i = 0; i < n; ++i)
    {
        const double t = double(i) / fs;
        const double hz = v.endHz + (v.startHz - v.endHz) * std::exp(-t / v.sweepSeconds);
        // The phase is summed frame by frame because the pitch moves; sin(2 * pi * hz * t) would
        // apply each new pitch to all the time already passed.
        phase += 2 * std::numbers::pi * hz / fs;
        const double noise = random.gaussian();
        highPassed = cut * (highPassed + noise - previousNoise);
        previousNoise = noise;
        const double shaped = v.noiseCutHz > 0 ? highPassed : noise;
        x[i] = v.toneLevel * std::exp(-t / v.toneDecay) * std::sin(phase) +
               v.noiseLevel * std::exp(-t / v.noiseDecay) * shaped;
    }
    // The last 20 ms fade out, so every piece ends in silence.
    const auto fade = std::min(n, std::size_t(0.02 * fs));
    for (std::size_t i = 0; i < fade; ++i)
        x[n - 1 - i] *= double(i) / double(fade);
    // Starts above zero so that a silent piece does not cause a division by zero.
    double peak = 1e-9;
    for (double s : x)
        peak = std::max(peak, std::fabs(s));
    const double gain = 0.5 / peak;
    std::vector<float> out(n);
    std::transform(x.begin(), x.end(), out.begin(), [gain](double s) { return float(s * gain); });
    return out;
}

} // namespace Resources
