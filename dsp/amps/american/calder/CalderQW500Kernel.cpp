#include "dsp/amps/american/calder/CalderQW500Kernel.h"

#include "dsp/amps/american/calder/FirstOrderPrototypes.h"
#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/filters/MatchedCornerDesign.h"
#include "dsp/blocks/rate/HalfbandOversampler.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace QN::ZRB::FX::VN3
{
namespace
{
constexpr int shaperPoints = 1001;
constexpr float shaperRange = 15.0f;
constexpr float clipLevel = 2.0f;
// The input at unity, applied as a product all the same: under flush-to-zero a subnormal sample enters
// the filters as 0.
constexpr float inputTrim = 1.0f;

// The waveshaper: unity gain for small signals, saturating softly towards +-3.
const std::array<float, shaperPoints>& shaperCurve()
{
    static const std::array<float, shaperPoints> values = []
    {
        std::array<float, shaperPoints> v{};
        for (int i = 0; i < shaperPoints; ++i)
        {
            const double x = -shaperRange + 2.0 * shaperRange * i / (shaperPoints - 1);
            v[size_t(i)] = float(3.0 * std::tanh(x / 3.0));
        }
        return v;
    }();
    return values;
}

// An analog section in ascending powers of s, each corner kept at its frequency at every rate.
template <typename Section, size_t N>
void designMatched(Section& section, const double (&p)[N], const double (&q)[N], float fs)
{
    float b[N], a[N - 1];
    TK::designMatchedCorners(b, a, p, q, int(N) - 1, fs);
    section.setCoefficients(b, a);
}
} // namespace

CalderQW500Kernel::CalderQW500Kernel()
{
    TK::halfbandStateInit(up);
    TK::halfbandStateInit(down);
}

void CalderQW500Kernel::buildTables()
{
    shaper.release();
    shaper.setTable(shaperCurve().data(), shaperPoints, -shaperRange, shaperRange, 0.0f, 0.0f);
    toneStack.allocate();
}

void CalderQW500Kernel::freeTables()
{
    shaper.release();
    toneStack.release();
}

void CalderQW500Kernel::designStages()
{
    const float fs = sampleRate();
    designMatched(s1, {0.0, -1.9176e20, 6.21674913e19}, {2.72e24, 8.34155991e21, 1.57429691e19}, fs);
    designMatched(s2, {2e14, 4.7e8, 0.0}, {2e14, 1.41e9, 2209.0}, fs);
    designMatched(s3, {4.7e15, 4.418e13, 2.209e11, 0.0}, {2.057e17, 1.13152e15, 3.81436e11, 2.209e7}, fs);
    designDrive();
    designVolume();
    designMatched(s7, {1.71875e23, 3.86821869e19, 1.29023813e16}, {3.4375e23, 2.28879055e20, 2.58047627e16},
                  fs);
    designMatched(s8, {1.03125e9, 875.0}, {1.5625e8, 875.0}, fs);
    designHighPass(s9, 2.0f * std::numbers::pi_v<float> * 5.0f, fs);
    designToneStack();
    clearState();
}

void CalderQW500Kernel::clearState()
{
    for (TK::BiquadSection* f : {&s1, &s2, &s4, &s7})
        f->clearState();
    s3.clearState();
    for (TK::FirstOrderSection* f : {&s5, &s8, &s9})
        f->clearState();
    s6.clearState();
    if (toneStack.isReady()) toneStack.resetState();
    TK::halfbandStateInit(up);
    TK::halfbandStateInit(down);
}

void CalderQW500Kernel::clearPreampOversampling()
{
    TK::halfbandStateInit(up);
    TK::halfbandStateInit(down);
}

void CalderQW500Kernel::setDrive(float x)
{
    if (x == drive) return;
    drive = x;
    designDrive();
}

void CalderQW500Kernel::setVolume(float x)
{
    if (x == volume) return;
    volume = x;
    designVolume();
}

void CalderQW500Kernel::setPresence(float x)
{
    if (x == presence) return;
    presence = x;
    designVolume();
}

void CalderQW500Kernel::setBass(float x)
{
    if (x == bass) return;
    bass = x;
    designToneStack();
}

void CalderQW500Kernel::setMid(float x)
{
    if (x == mid) return;
    mid = x;
    designToneStack();
}

void CalderQW500Kernel::setTreble(float x)
{
    if (x == treble) return;
    treble = x;
    designToneStack();
}

// The Drive network and the inverting gain stage whose gain grows with the drive.
void CalderQW500Kernel::designDrive()
{
    if (sampleRate() <= 0.0f) return;
    const double x = drive;
    designMatched(s4, {1e22, 2.53047e20 + 2.20047e21 * x, 1.551e14 + 1.551e15 * x},
                  {1e22, 3.3047e19 + 4.7e17 * x, 1.551e14 + 1.551e15 * x}, sampleRate());
    designMatched(s5, {0.0, 103400.0}, {-1e6, 47000.0 * x - 48551.0}, sampleRate());
    ++driveDesignCount;
}

// The Volume pot with the Presence pot in its feedback: every numerator term carries the volume.
void CalderQW500Kernel::designVolume()
{
    if (sampleRate() <= 0.0f) return;
    const float a = volume, b = presence, aa = a * a, bb = b * b;
    const float n0 = -12.8f * a;
    const float n1 = -0.011424f * a - 0.02112f * aa;
    const float n2 = 7.2e-6f * a * bb - 8.28e-6f * a * b - 1.88496e-5f * aa - 1.44e-7f * a;
    const float n3 = 1.188e-8f * aa * bb - 1.3662e-8f * aa * b - 2.376e-10f * aa;
    const float d0 = 6.4f;
    const float d1 = 0.0071088f + 0.01088f * a;
    const float d2 = 1.42718397e-6f + 1.02554404e-5f * a + 5.28e-7f * aa + 3.6e-6f * b - 3.6e-6f * bb +
                     2.16840434e-25f * a * b;
    const float d3 = 1.35432004e-11f + 8.81575202e-10f * a + 4.95e-10f * aa + 6.7716e-10f * b -
                     6.237e-10f * bb + 6.12e-9f * a * b - 6.12e-9f * a * bb + 1.08420219e-29f * aa * b;
    const float d4 = 6.7716e-16f * a + 4.05108e-14f * aa + 3.3858e-14f * a * b - 3.1185e-14f * a * bb +
                     2.97e-13f * aa * b - 2.97e-13f * aa * bb;
    designMatched(s6, {n0, n1, n2, n3, 0.0}, {d0, d1, d2, d3, d4}, sampleRate());
    ++volumeDesignCount;
}

void CalderQW500Kernel::designToneStack()
{
    if (sampleRate() <= 0.0f || !toneStack.isReady()) return;
    toneStack.clearSystem();
    writeToneStack(toneStack, bass, mid, treble);
    toneStack.discretize(sampleRate());
    ++toneBuildCount;
}

void CalderQW500Kernel::processPreamp(const float* in, float* samples, int n)
{
    applyBlockGain(in, samples, n, inputTrim);
    s1.process(samples, samples, n);
    s2.process(samples, samples, n);
    s3.process(samples, samples, n);
    s4.process(samples, samples, n);
    s5.process(samples, samples, n);
    if (preampOversampling())
        TK::halfbandOversample4x(up, down, samples, n, [this](float x) { return shaper.lookup(x); });
    else
        shaper.process(samples, samples, n);
    s6.process(samples, samples, n);
    s7.process(samples, samples, n);
    s8.process(samples, samples, n);
    toneStack.process(samples, samples, n);
    s9.process(samples, samples, n);
}

void CalderQW500Kernel::processPowerAmp(float* samples, int n)
{
    for (int t = 0; t < n; ++t)
        samples[t] = std::clamp(samples[t], -clipLevel, clipLevel);
}

} // namespace QN::ZRB::FX::VN3
