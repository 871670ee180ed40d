/*
 * Builds the response in one pass after the transient, scaling modes and noise by the transient's
 * magnitude; peakAt must lie within length, as nothing here checks it.
 */
#include "dsp/effects/acoustic/SynthesisedBody.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

std::vector<float> synthesiseBody(const BodyDescription& body)
{
    constexpr double rate = 44100.0;
    std::vector<float> h(size_t(body.length), 0.0f);
    h[size_t(body.peakAt)] = body.peakValue;
    const double limit = 0.9 * std::fabs(body.peakValue);
    uint32_t noise = body.seed;
    for (int n = body.peakAt + 1; n < body.length; ++n)
    {
        const double t = double(n - body.peakAt) / rate;
        double v = 0.0;
        for (const BodyMode& mode : body.modes)
            v += mode.amplitude * std::exp(-t / mode.decaySeconds) *
                 std::sin(2.0 * std::numbers::pi * mode.hz * t);
        // The unsigned product wraps modulo 2^32, which the generator relies on; the top 24 bits
        // then map to [-1, 1).
        noise = noise * 1664525u + 1013904223u;
        const double white = double(noise >> 8) / double(1u << 24) * 2.0 - 1.0;
        v += body.tailLevel * white * std::exp(-t / body.tailSeconds);
        h[size_t(n)] = float(std::clamp(v * std::fabs(body.peakValue), -limit, limit));
    }
    // Copied last, so these samples replace even the transient if they reach it, and bypass the
    // limit; they must not outnumber length.
    std::copy(body.firstSamples.begin(), body.firstSamples.end(), h.begin());
    return h;
}
