#include "dsp/amps/american/calder/CalderQW500Kernel.h"

#include "dsp/amps/american/calder/FirstOrderPrototypes.h"
#include "dsp/amps/american/calder/SlicedProcess.h"
#include "dsp/blocks/filters/FilterDesigners.h"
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
} // namespace

CalderQW500Kernel::CalderQW500Kernel()
{
    TK::halfbandStateInit(up);
    TK::halfbandStateInit(down);
}

void CalderQW500Kernel::prepare()
{
    shaper.release();
    shaper.setTable(shaperCurve().data(), shaperPoints, -shaperRange, shaperRange, 0.0f, 0.0f);
    toneStack.allocate();
    ready = true;
    if (sampleRate > 0.0f) setSampleRate(sampleRate);
}

void CalderQW500Kernel::release()
{
    shaper.release();
    toneStack.release();
    ready = false;
}

void CalderQW500Kernel::setMaxBlockSize(int n)
{
    maxBlockSize = n;
}

void CalderQW500Kernel::setSampleRate(float fs)
{
    sampleRate = fs;
    float b[4], a[3];
    TK::bilinearSecondOrder(b, a, 0.0f, -1.9176e20f, 6.21674913e19f, 2.72e24f, 8.34155991e21f, 1.57429691e19f,
                            fs);
    s1.setCoefficients(b, a);
    TK::bilinearSecondOrder(b, a, 2e14f, 4.7e8f, 0.0f, 2e14f, 1.41e9f, 2209.0f, fs);
    s2.setCoefficients(b, a);
    TK::bilinearThirdOrder(b, a, 4.7e15f, 4.418e13f, 2.209e11f, 0.0f, 2.057e17f, 1.13152e15f, 3.81436e11f,
                           2.209e7f, fs);
    s3.setCoefficients(b, a);
    designDrive();
    designVolume();
    TK::bilinearSecondOrder(b, a, 1.71875e23f, 3.86821869e19f, 1.29023813e16f, 3.4375e23f, 2.28879055e20f,
                            2.58047627e16f, fs);
    s7.setCoefficients(b, a);
    TK::bilinearFirstOrder(b, a, 1.03125e9f, 875.0f, 1.5625e8f, 875.0f, fs);
    s8.setCoefficients(b, a);
    designHighPass(s9, 2.0f * std::numbers::pi_v<float> * 5.0f, fs);
    designToneStack();
    reset();
}

void CalderQW500Kernel::reset()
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

void CalderQW500Kernel::setOversampling(bool on)
{
    if (on == oversampling) return;
    oversampling = on;
    if (on)
    {
        TK::halfbandStateInit(up);
        TK::halfbandStateInit(down);
    }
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
    if (sampleRate <= 0.0f) return;
    const float x = drive;
    float b[3], a[2];
    TK::bilinearSecondOrder(b, a, 1e22f, 2.53047e20f + 2.20047e21f * x, 1.551e14f + 1.551e15f * x, 1e22f,
                            3.3047e19f + 4.7e17f * x, 1.551e14f + 1.551e15f * x, sampleRate);
    s4.setCoefficients(b, a);
    TK::bilinearFirstOrder(b, a, 0.0f, 103400.0f, -1e6f, 47000.0f * x - 48551.0f, sampleRate);
    s5.setCoefficients(b, a);
    ++driveDesignCount;
}

// The Volume pot with the Presence pot in its feedback: every numerator term carries the volume.
void CalderQW500Kernel::designVolume()
{
    if (sampleRate <= 0.0f) return;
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
    float bz[5], az[4];
    TK::bilinearFourthOrder(bz, az, n0, n1, n2, n3, 0.0f, d0, d1, d2, d3, d4, sampleRate);
    s6.setCoefficients(bz, az);
    ++volumeDesignCount;
}

void CalderQW500Kernel::designToneStack()
{
    if (sampleRate <= 0.0f || !toneStack.isReady()) return;
    toneStack.clearSystem();
    writeToneStack(toneStack, bass, mid, treble);
    toneStack.discretize(sampleRate);
    ++toneBuildCount;
}

void CalderQW500Kernel::process(const float* in, float* out, int n)
{
    processInSlices(in, out, n, maxBlockSize, ready && sampleRate > 0.0f, 1.0f,
                    [this](float* samples, int count)
                    {
                        processPreamp(samples, count);
                        processPowerAmp(samples, count);
                    });
}

void CalderQW500Kernel::processPreamp(float* samples, int n)
{
    s1.process(samples, samples, n);
    s2.process(samples, samples, n);
    s3.process(samples, samples, n);
    s4.process(samples, samples, n);
    s5.process(samples, samples, n);
    if (oversampling)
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
