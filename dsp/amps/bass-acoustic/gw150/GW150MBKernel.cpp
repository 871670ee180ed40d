/*
 * Runs the amp as one chain of filters in place on the output buffer, with two curve stages in the
 * preamp and the hard clip as the whole power half. Volume and HiBoost sit between the stages, so
 * they set how hard the second is driven, while the Output level sets the drive into the limiter
 * and the clip. A filter knob is stored first and mapped to coefficients only once a sample rate
 * is known; designStages maps them all from the stored values.
 */
#include "dsp/amps/bass-acoustic/gw150/GW150MBKernel.h"

#include "dsp/amps/bass-acoustic/gw150/AnalogSectionMap.h"
#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/FilterDesigners.h"

#include <algorithm>
#include <cmath>

namespace QN::ZRB::FX::VN3
{
namespace
{
const float outputCeiling = TK::dbToGain(-2.0f);
// About 3.63, folded into the numerator of the output high-pass so that this gain needs no pass of
// its own.
const double outputLift = TK::dbToGain(11.2f);

// The transistor input stage: inverting, -3.53 per volt near rest, flat below -3.11 V, bottoming out at
// 5.02 V.
constexpr CurveAnchor stage1Points[] = {{-4, 10.66},    {-3.11, 10.66}, {-2, 7.022}, {-1, 3.524},
                                        {0, 0},         {1, -3.531},    {2, -7.056}, {3, -10.57},
                                        {5.02, -12.94}, {6, -12.15}};
// The op-amp stage: a gain of 2 rounding into its 14 V rails, the same both ways.
constexpr CurveAnchor stage2Points[] = {{-8, -14}, {-7.1, -14}, {-6, -12}, {-4, -8},  {-1, -2}, {0, 0},
                                        {1, 2},    {4, 8},      {6, 12},   {7.1, 14}, {8, 14}};

bool store(float& stored, float x)
{
    if (stored == x) return false;
    stored = x;
    return true;
}
} // namespace

// 1001 points from -4 to 6 make a step of 0.01; the second curve's 801 from -8 to 8 make 0.02.
const StoredCurve GW150MBKernel::stage1Curve{1001, -4.0f, 6.0f, 0.0f, 0.00966f, stage1Points};
const StoredCurve GW150MBKernel::stage2Curve{801, -8.0f, 8.0f, 0.0f, 0.0f, stage2Points};

GW150MBKernel::GW150MBKernel()
{
    for (TK::FirstOrderSection* s : {&inputHighPass, &highPass2, &highPass3, &outputHighPass})
        s->init();
    for (TK::BiquadSection* s : {&volumeFilter, &trebleFilter})
        s->init();
    for (TK::ThirdOrderSectionD* s : {&hiBoostFilter, &bassFilter})
        s->init();
    for (TK::FourthOrderSectionD* s : {&middleHiFilter, &middleLowFilter})
        s->init();
    // Brings the 100 kilohm series resistor to about 62 kilohms. The limiter's makeup uses the
    // same product, so its gain at rest stays 1.
    limiter.setSeriesScale(0.62068963f);
    limiter.setTimes(9.0f, 140.0f);
}

void GW150MBKernel::buildTables()
{
    loadStoredCurve(stages[0].table, stage1Curve);
    loadStoredCurve(stages[1].table, stage2Curve);
    limiter.prepare();
    limiter.setDrive(1.0f - limiterAmount);
}

void GW150MBKernel::freeTables()
{
    for (OversampledStageCurve& s : stages)
        s.table.release();
    limiter.release();
}

void GW150MBKernel::designStages()
{
    const float fs = sampleRate();
    // Each of these is s / (w + s) with w in rad/s: 81.68 is 13 Hz, 50.27 is 8 Hz and 314.16 is 50
    // Hz.
    mapAnalog<1>(inputHighPass, {0, 1}, {81.68141, 1}, fs);
    mapAnalog<1>(highPass2, {0, 1}, {50.265484, 1}, fs);
    mapAnalog<1>(highPass3, {0, 1}, {314.15927, 1}, fs);
    mapAnalog<1>(outputHighPass, {0, outputLift}, {50.265484, 1}, fs);
    designVolume();
    designContour();
    designHiBoost();
    designTreble();
    designMiddleHi();
    designMiddleLow();
    designBass();
    limiter.setSampleRate(fs);
}

// Off: a flat -3.2 dB times the taper above 5 Hz; on: a second-order high-pass near 10.6 Hz.
void GW150MBKernel::designVolume()
{
    // The exponent is log2(10), so half a turn gives v = 0.1, or -20 dB, and 0 gives silence.
    const double v = std::pow(double(volume), 3.321928);
    if (lowCut)
        mapAnalog<2>(volumeFilter, {0, 0, 235 * v}, {1050000, 112285, 235}, sampleRate());
    else
        mapAnalog<2>(volumeFilter, {0, 3472.2222 * v, 0}, {140182.02, 5000, 0}, sampleRate());
}

void GW150MBKernel::designContour()
{
    contourNetwork.design(contour, sampleRate());
}

// +6 dB flat at 0, +20 dB at 2 kHz at 1.
void GW150MBKernel::designHiBoost()
{
    const double a = hiBoost, a2 = a * a;
    // The top coefficient of both polynomials, so the gain tends to 1 far above the audio band. It
    // stays positive over the knob's range (4.8e-8 at a = 1), which keeps the response third
    // order.
    const double c = 5.4206396e-7 + 3.154041e-8 * a - 5.256735e-7 * a2;
    mapAnalog<3>(hiBoostFilter,
                 {63410720, 28413.168 + 196.66858 * a - 3277.8098 * a2,
                  0.5418842 + 0.005592271 * a - 0.09320452 * a2, c},
                 {31705360, 14776.963 - 10718.4375 * a - 1638.9048 * a2,
                  0.28995475 + 0.003558718 * a - 0.059311967 * a2, c},
                 sampleRate());
}

// Flat at 1, a low-pass at 0.
void GW150MBKernel::designTreble()
{
    const double a = treble, a2 = a * a;
    const double t = 3558.153 - 2470.9397 * a;
    // The a - a2 term is 0 at both ends of the knob, where the response falls to first order. At 0
    // that is a low-pass at 3558.153 / 2.674545 = 1330 rad/s, about 212 Hz; at 1 numerator and
    // denominator agree.
    mapAnalog<2>(trebleFilter, {t, 8.36166 * a - 5.8067083 * a2, 0},
                 {t, 2.674545 + 5.6871147 * a - 5.8067083 * a2, 0.0002810447 * (a - a2)}, sampleRate());
}

// -5 to +14 dB around 2 kHz; the low cut adds a high-pass (its terms scaled by 1e9).
void GW150MBKernel::designMiddleHi()
{
    const double a = middleHi, a2 = a * a;
    // With the low cut off, every l term vanishes, the fourth-order coefficients among them, and
    // the response is mapped as third order.
    const double l = lowCut ? 1e9 : 0.0;
    mapAnalog<4>(
        middleHiFilter,
        {-6.328581e10, -31308862 - 42638816 * a + 3625749.5 * a2 - 1392.2878 * l,
         -422.8211 - 27.288841 * a + 48.730072 * a2 + l * (-0.688795 - 0.9380539 * a + 0.07976649 * a2),
         l * (-9.302064e-6 - 6.003545e-7 * a + 1.0720617e-6 * a2), 0},
        {6.328581e10 + 1431464.8 * l,
         55715244 - 38577976 * a - 3625749.5 * a2 + l * (2423.7683 + 3.6257496 * a - 6.4745526 * a2),
         520.0775 + 80.72949 * a - 144.1598 * a2 + l * (1.2638966 - 0.8443886 * a - 0.08408476 * a2),
         0.0007859623 + 0.0007182423 * a - 0.0012825755 * a2 +
             l * (1.1485092e-5 + 1.8072581e-6 * a - 3.2272467e-6 * a2),
         l * (1.729117e-11 + 1.580133e-11 * a - 2.8216662e-11 * a2)},
        sampleRate());
}

// -13.6 to +6.2 dB around 500 Hz.
void GW150MBKernel::designMiddleLow()
{
    const double a = middleLow, a2 = a * a;
    mapAnalog<4>(
        middleLowFilter,
        {-2242.0527, -224206.72 - 5.1097946 * a + 0.6517595 * a2, -144.6221 - 510.97955 * a + 65.176025 * a2,
         -0.031177714 - 0.009116291 * a + 0.0073518474 * a2, 0},
        {58937104, 349622.47 + 2445.5422 * a - 1975.6807 * a2, 708.6115 - 341.22968 * a - 71.55599 * a2,
         0.03183422 + 0.010432981 * a - 0.008413694 * a2, 1.696724e-8 + 1.4139367e-7 * a - 1.1402715e-7 * a2},
        sampleRate());
}

// -12 to +11 dB at 20 Hz.
void GW150MBKernel::designBass()
{
    // The Volume's taper again: at 0.5 x is 0.1 and the gain towards DC is 3579514 / 5721373 =
    // 0.63, about -4 dB.
    const double x = std::pow(double(bass), 3.321928);
    mapAnalog<3>(bassFilter,
                 {-1396883.5 - 21826304 * x, -906.5774 - 5570.0728 * x, -0.037373267 - 1.8686634 * x, 0},
                 {5692998.5 + 283741.94 * x, 746.2357 + 16265.957 * x, 0.029267963 + 1.2765318 * x,
                  1.7565436e-7 + 8.7827175e-6 * x},
                 sampleRate());
}

void GW150MBKernel::clearPreampOversampling()
{
    for (OversampledStageCurve& s : stages)
        s.clear();
}

void GW150MBKernel::clearPowerAmpOversampling()
{
    clip.clear();
}

void GW150MBKernel::clearState()
{
    for (TK::FirstOrderSection* s : {&inputHighPass, &highPass2, &highPass3, &outputHighPass})
        s->clearState();
    for (TK::BiquadSection* s : {&volumeFilter, &trebleFilter})
        s->clearState();
    for (TK::ThirdOrderSectionD* s : {&hiBoostFilter, &bassFilter})
        s->clearState();
    contourNetwork.clear();
    for (TK::FourthOrderSectionD* s : {&middleHiFilter, &middleLowFilter})
        s->clearState();
    clearPreampOversampling();
    clearPowerAmpOversampling();
    // Returns the envelope to 0 and, once the curve is built, the channel resistance to its value
    // at the bias.
    limiter.reset();
}

// Each knob designs its filter again only when its value changes.
void GW150MBKernel::setLowCut(float on)
{
    if ((on != 0.0f) == lowCut) return;
    lowCut = on != 0.0f;
    // The flag is already stored, so designStages picks it up when the rate arrives.
    if (sampleRate() <= 0.0f) return;
    designVolume();
    // The low cut changes the coefficients of this filter as well as the Volume's, so both must
    // follow the switch.
    designMiddleHi();
}

void GW150MBKernel::setKnob(float& stored, float x, void (GW150MBKernel::*design)())
{
    // store comes first in the condition, so the value is kept even while there is no rate to
    // design for.
    if (store(stored, x) && sampleRate() > 0.0f) (this->*design)();
}

void GW150MBKernel::setLimiter(float x)
{
    limiterAmount = x;
    // The drive runs against the knob: 0.8 gives a drive of 0.2, and 1 gives 0, where the limiter
    // never acts.
    limiter.setDrive(1.0f - x);
}

void GW150MBKernel::processPreamp(const float* in, float* out, int n)
{
    // Read once, so both stages run at the same rate through the block.
    const bool oversampled = preampOversampling();
    inputHighPass.process(in, out, n);
    stages[0].process(out, n, oversampled);
    volumeFilter.process(out, out, n);
    hiBoostFilter.process(out, out, n);
    stages[1].process(out, n, oversampled);
    contourNetwork.process(out, scratchBuffer(0), n);
    highPass2.process(out, out, n);
    middleHiFilter.process(out, out, n);
    middleLowFilter.process(out, out, n);
    highPass3.process(out, out, n);
    trebleFilter.process(out, out, n);
    bassFilter.process(out, out, n);
    outputHighPass.process(out, out, n);
    applyBlockGain(out, n, output);
    // While switched off, the limiter's envelope stands still, and switching it on resumes from
    // the value it last held. It follows the Output level, so a higher output also means more
    // limiting.
    if (limiterOn) limiter.process(out, n);
}

void GW150MBKernel::processPowerAmp(float* samples, int n)
{
    clip.process(samples, n, outputCeiling, powerAmpOversampling());
}

} // namespace QN::ZRB::FX::VN3
