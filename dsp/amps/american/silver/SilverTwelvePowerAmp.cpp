/*
 * Runs a push-pull output stage against its own sagging supply: each sample looks up the stage at
 * the present e and f, and the two currents found there move the supply before the next sample.
 * The stage sits between the input gain and the output filters and runs at fs or 2 fs. The
 * supply's state, e and f carry over from block to block and are set together. Table, rate and
 * block size must all be in place before process, which does not check for them.
 */
#include "dsp/amps/american/silver/SilverTwelvePowerAmp.h"

#include "dsp/amps/framework/PowerTubeCurves.h"
#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/FilterDesigners.h"

#include <algorithm>

namespace QN::ZRB::FX::VN3
{
namespace
{
constexpr int tablePoints = 2001;

// The stage's known behaviour: the output (inverting) on the diagonal curves at the breakpoint pairs
// (400, 300), (475, 340) and (520, 420), and both currents on the middle curve.
constexpr CurveAnchor lowCurve[] = {{-80, 19.4557}, {-40, 16.2223}, {0, 0}, {40, -16.2223}, {80, -19.4557}};
constexpr CurveAnchor middleCurve[] = {
    {-80, 23.1989}, {-40, 20.8688}, {0, 0}, {40, -20.8688}, {80, -23.1989}};
constexpr CurveAnchor highCurve[] = {{-80, 25.5735}, {-40, 24.8365}, {0, 0}, {40, -24.8365}, {80, -25.5735}};
// The outputs are odd in the drive and the currents even: -40 and 40 both give -0.1327. The
// negated current gains turn the sign round, so a positive setting draws from the supply.
constexpr CurveAnchor current1[] = {{-80, -0.145}, {-40, -0.1327}, {0, -0.0543}, {40, -0.1327}, {80, -0.145}};
constexpr CurveAnchor current2[] = {
    {-80, -0.0316}, {-40, -0.0154}, {0, -0.002}, {40, -0.0154}, {80, -0.0316}};
const MeasuredPowerTube tube{
    .driveLo = -80.0f,
    .driveHi = 80.0f,
    .axis1 = {400.0f, 475.0f, 520.0f},
    .axis2 = {300.0f, 340.0f, 420.0f},
    .diagonalOutput = {lowCurve, middleCurve, highCurve},
    .middleCurrent1 = current1,
    .middleCurrent2 = current2,
};

constexpr double restF = 340.0;
// f stands still while this state equals the second current, and 0.00203 is close to that current
// at drive 0 under the default gain, -0.002 times -1.
constexpr double restX4 = 0.0020300820469856262;
} // namespace

SilverTwelvePowerAmp::SilverTwelvePowerAmp()
{
    presence.init();
    lowpass.init();
    highpass.init();
    TK::halfbandStateInit(up);
    TK::halfbandStateInit(down);
    resetSupply();
}

void SilverTwelvePowerAmp::setInputGainDb(float dB)
{
    inGain = TK::dbToGain(dB);
}

void SilverTwelvePowerAmp::setOutputGainDb(float dB)
{
    outGain = TK::dbToGain(dB) * 0.0390625f;
}

void SilverTwelvePowerAmp::prepare()
{
    const PowerTubeCurves curves = measuredPowerTubeCurves(tube, tablePoints);
    const float* out[3][9];
    for (int o = 0; o < 3; ++o)
        for (int c = 0; c < 9; ++c)
            out[o][c] = curves.curve(o, c);
    table.build(tablePoints, out[0], out[1], out[2], tube.axis1.data(), tube.axis2.data(), tube.driveLo,
                tube.driveHi);
    // Undoes an earlier setInputGainDb, so the input gain has to be set after prepare.
    inGain = 1.0f;
    ready = true;
    computeSupplyNetwork();
}

void SilverTwelvePowerAmp::release()
{
    table.release();
    work.init();
    ready = false;
}

void SilverTwelvePowerAmp::setMaxBlockSize(int n)
{
    TK::allocateSampleBuffer(work, 2 * n);
}

void SilverTwelvePowerAmp::setSampleRate(float fs)
{
    sampleRate = fs;
    // Both are digital designs that land on their frequency at every rate.
    float b[3], a[2];
    TK::designBiquadPeak(b, a, TK::dbToGain(-10.5f), 4.6f, 5720.0f, 0.7f, fs);
    presence.setCoefficients(b, a);
    TK::designBiquadLowpass(b, a, TK::dbToGain(-10.5f), 11900.0f, 0.25f, fs);
    lowpass.setCoefficients(b, a);
    TK::designOnePoleHighpass(b, a, 1.0f, 10.0f, fs);
    highpass.setCoefficients(b, a);
    computeSupplyNetwork();
}

void SilverTwelvePowerAmp::setOversampling(bool on)
{
    // An unchanged setting must not reach the rebuild below, which would reset the supply during
    // play.
    if (on == oversampling) return;
    oversampling = on;
    computeSupplyNetwork();
    if (on)
    {
        TK::halfbandStateInit(up);
        TK::halfbandStateInit(down);
    }
}

// Inputs: the supply's three source branches (u0..u2) and the stage's two currents (u3, u4); outputs
// e = x0 + x1 + x2 and f = x3.
void SilverTwelvePowerAmp::computeSupplyNetwork()
{
    // prepare and setSampleRate both end here, so either may come first.
    if (sampleRate <= 0.0f) return;
    auto& n = network;
    n.clearSystem();
    // Settled, these rows give e = 4g + 2.8 - 101 u3 - 250 u4 and f = 3g + 2.1 - 51 u3 - 650 u4.
    // With g = 125, u3 = 0.1 and u4 = 0.002, e is 502.8 - 10.6 = 492.2 and f is 377.1 - 6.4 =
    // 370.7.
    n.A = {{{-100, 0, 0, 0, -20000},
            {0, -200, 0, 0, -10000},
            {0, 0, -200, 0, 0},
            {0, 0, 0, 0, 49999.99999999999},
            {0.1, 0.1, 0, -0.1, -40}}};
    n.B = {{{100, 0, 0, -100, 0},
            {0, 200, 0, -10000, 0},
            {0, 0, 200, -10000, 0},
            {0, 0, 0, 0, -49999.99999999999},
            {0, 0, 0, 0, 0}}};
    n.C = {{{1, 1, 1, 0, 0}, {0, 0, 0, 1, 0}}};
    n.discretize(oversampling ? 2.0 * sampleRate : double(sampleRate));
    resetSupply();
}

void SilverTwelvePowerAmp::resetSupply()
{
    const double g = supply;
    network.x = {2 * g, g, g, restF, restX4};
    e = float(4 * g);
    f = float(restF);
}

void SilverTwelvePowerAmp::reset()
{
    resetSupply();
    TK::halfbandStateInit(up);
    TK::halfbandStateInit(down);
    for (TK::BiquadSection* s : {&presence, &lowpass})
        s->clearState();
    highpass.clearState();
}

void SilverTwelvePowerAmp::runStage(float* samples, int n)
{
    // Read once per block, so a new supply voltage needs no rebuild: the states glide to it from
    // where they are.
    const double g = supply;
    // The supply's three source branches hold still; the stage's two currents change every sample.
    auto st = network.stepper<3>({2 * g + 1.4, g + 0.7, g + 0.7});
    const double a = gainA, b = gainB;
    float se = e, sf = f;
    for (int i = 0; i < n; ++i)
    {
        float stage[3];
        // The lookup uses the supply left by the sample before, which breaks the loop between the
        // currents and the voltages that set them.
        table.lookup(samples[i], se, sf, stage);
        samples[i] = stage[0];
        const auto y = st.step({a * stage[1], b * stage[2]});
        se = float(y[0]);
        sf = float(y[1]);
    }
    // A state that left the numbers goes back to where the supply starts.
    if (!(se - se == 0.0f && sf - sf == 0.0f))
        resetSupply();
    else
    {
        // The stepper carries the state through the loop, so without this call the next block
        // would start from the old one. The test above works because x - x is 0 for a finite x and
        // NaN for infinity or NaN.
        network.keep(st);
        e = se;
        f = sf;
    }
}

void SilverTwelvePowerAmp::process(const float* in, float* out, int n)
{
    for (int i = 0; i < n; ++i)
        out[i] = in[i] * inGain;
    if (oversampling)
    {
        int count = n;
        TK::halfbandUpsample2x(up, out, work.data.get(), count);
        runStage(work.data.get(), count);
        TK::halfbandDownsample2x(down, work.data.get(), out, count);
    }
    else
        runStage(out, n);
    presence.process(out, out, n);
    lowpass.process(out, out, n);
    highpass.process(out, out, n);
    for (int i = 0; i < n; ++i)
        out[i] *= outGain;
}

} // namespace QN::ZRB::FX::VN3
