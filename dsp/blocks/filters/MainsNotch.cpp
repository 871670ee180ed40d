#include "dsp/blocks/filters/MainsNotch.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace QN::ZRB::TK
{

namespace
{
constexpr double mains[] = {50.0, 60.0};
constexpr float settleSeconds = 0.2f; // the time constant of every weight
constexpr float smoothSeconds = 0.5f; // of the weights that are taken off
constexpr float startSeconds = 0.01f; // the averaging span a reset starts from
// Hum stays below this peak level; anything louder is a string, which the weights must not learn fast.
constexpr float humCeiling = 0.03f; // -30 dBFS
constexpr float envelopeSeconds = 0.05f;
} // namespace

void MainsNotch::setSampleRate(float fs)
{
    for (int m = 0; m < 2; ++m)
        for (int k = 1; k <= harmonics; ++k)
        {
            Line& line = lines[size_t(m * harmonics + k - 1)];
            const double w = 2.0 * std::numbers::pi * mains[m] * k / double(fs);
            line.stepCos = std::cos(w);
            line.stepSin = std::sin(w);
        }
    // Each reference has power 1/2: stepped by twice the rate, a weight closes on its line by `rate` of
    // the gap per sample.
    rate = 1.0f / (settleSeconds * fs);
    smoothing = 1.0f - std::exp(-1.0f / (smoothSeconds * fs));
    firstSamples = startSeconds * fs;
    envelopeRelease = std::exp(-1.0f / (envelopeSeconds * fs));
    reset();
}

void MainsNotch::reset()
{
    learnt = 0.0f;
    envelope = 0.0f;
    for (Line& line : lines)
    {
        line.cos = 1.0;
        line.sin = 0.0;
        line.weightCos = line.weightSin = line.heldCos = line.heldSin = 0.0f;
    }
}

void MainsNotch::process(const float* in, float* out, int n)
{
    for (int i = 0; i < n; ++i)
    {
        float hum = 0.0f, held = 0.0f;
        for (const Line& line : lines)
        {
            hum += line.weightCos * float(line.cos) + line.weightSin * float(line.sin);
            held += line.heldCos * float(line.cos) + line.heldSin * float(line.sin);
        }
        // From a reset, while only hum is heard, the weights average what they have heard so far, which
        // finds the hum within a few of its periods; the steps then shrink to the slow ones.
        envelope = std::max(std::fabs(in[i]), envelopeRelease * envelope);
        const bool humOnly = envelope < humCeiling;
        const float now = humOnly ? std::max(rate, 1.0f / (learnt + firstSamples)) : rate;
        const float follow = now > rate ? now : smoothing;
        if (humOnly) learnt = std::min(learnt + 1.0f, 1e9f);
        const float step = 2.0f * now * (in[i] - hum);
        for (Line& line : lines)
        {
            line.weightCos += step * float(line.cos);
            line.weightSin += step * float(line.sin);
            line.heldCos += follow * (line.weightCos - line.heldCos);
            line.heldSin += follow * (line.weightSin - line.heldSin);
            const double c = line.cos * line.stepCos - line.sin * line.stepSin;
            line.sin = line.sin * line.stepCos + line.cos * line.stepSin;
            line.cos = c;
        }
        out[i] = in[i] - held;
    }
    // The rotations drift off the unit circle by rounding: brought back once a block.
    for (Line& line : lines)
    {
        const double r = std::sqrt(line.cos * line.cos + line.sin * line.sin);
        line.cos /= r;
        line.sin /= r;
    }
}

} // namespace QN::ZRB::TK
