#include "resources/synth/ClickSynth.h"

#include "resources/synth/SeededRandom.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Resources
{

std::vector<float> sticksClick(double fs, uint32_t seed)
{
    struct Mode
    {
        double hz, decaySeconds, amplitude;
    };
    // Stick modes: the lowest rings longest.
    constexpr Mode modes[] = {{1850, 0.018, 1.0}, {2950, 0.012, 0.7}, {4200, 0.009, 0.5}, {6100, 0.006, 0.35}};
    constexpr double noiseDecaySeconds = 0.0015;
    constexpr double attackSeconds = 0.0003;
    const auto n = std::size_t(0.12 * fs);
    SeededRandom random(seed);
    std::vector<double> x(n);
    double previousNoise = 0;
    for (std::size_t i = 0; i < n; ++i)
    {
        const double t = double(i) / fs;
        double v = 0;
        for (const auto& m : modes)
            v += m.amplitude * std::exp(-t / m.decaySeconds) * std::sin(2 * std::numbers::pi * m.hz * t);
        // High-passed noise: the crack of the strike.
        const double noise = random.gaussian();
        v += 0.6 * std::exp(-t / noiseDecaySeconds) * (noise - previousNoise);
        previousNoise = noise;
        // The attack reaches its first step at frame 0, so the click sounds from the beat's own frame.
        const double rise = double(i + 1) / fs;
        const double attack =
            rise < attackSeconds ? 0.5 - 0.5 * std::cos(std::numbers::pi * rise / attackSeconds) : 1;
        x[i] = v * attack;
    }
    // The last 10 ms fade out, so the click ends in silence.
    const auto fade = std::size_t(0.01 * fs);
    for (std::size_t i = 0; i < fade; ++i)
        x[n - 1 - i] *= double(i) / double(fade);
    double peak = 0;
    for (double v : x)
        peak = std::max(peak, std::fabs(v));
    const double gain = std::pow(10.0, -3.0 / 20.0) / peak;
    std::vector<float> out(n);
    std::transform(x.begin(), x.end(), out.begin(), [gain](double v) { return float(v * gain); });
    return out;
}

} // namespace Resources
