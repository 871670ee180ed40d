#include "dsp/amps/british-chime/tamber/TamberTV50Kernel.h"

#include "dsp/blocks/convolution/SimdKernel.h"
#include "dsp/amps/framework/StageCurveStep.h"
#include "dsp/amps/british-chime/tamber/TamberPotLaw.h"
#include "dsp/amps/british-chime/tamber/TamberPowerStages.h"
#include "dsp/amps/british-chime/tamber/TamberToneStacks.h"
#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/filters/SectionsInSeries.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace QN::ZRB::FX::VN3
{
namespace
{
constexpr float twoPi = 2.0f * std::numbers::pi_v<float>;
const float preampTrim = TK::dbToGain(-30.0f);
const float prePowerGain = TK::dbToGain(11.9540215f);
const float outputGain = TK::dbToGain(2.5977f) * 0.0317460336f;
constexpr float driveOffsetDb = -7.16091156f;


// A peak (or cut) of 2 log10(h) * 20 dB at w0 whose width follows q: (1 + h/(q w0) s + s²/w0²) over
// (1 + 1/(q h w0) s + s²/w0²).
void designPeak(TK::BiquadSection& section, float w0, float h, float q, float fs)
{
    float b[3], a[2];
    const float s2 = 1.0f / (w0 * w0);
    TK::bilinearSecondOrder(b, a, 1.0f, h / (q * w0), s2, 1.0f, 1.0f / (q * h * w0), s2, fs);
    section.setCoefficients(b, a);
}
} // namespace

TamberTV50Kernel::TamberTV50Kernel()
    : tone(TamberToneStacks::tv50, 0.4796875f, 0.471875f, 0.753125f), power(TamberPowerStages::tv50)
{
    for (TK::BiquadSection* s : {&peak200, &gainNetwork2, &peak1200, &gainShelf, &outputShelf})
        s->init();
    for (TK::FirstOrderSection* s : {&inputLowpass, &coupling, &driveShelf, &dcBlocker, &drive.smoother})
        s->init();
    inputNetwork.init();
    gainNetwork1.init();
    drivePot.init();
}

void TamberTV50Kernel::buildTables()
{
    buildTamberStageCurve(stage1.table, stageCurves[0]);
    buildTamberStageCurve(stage2.table, stageCurves[1]);
    buildTamberStageCurve(stage3.table, stageCurves[2]);
    buildTamberStageCurve(phaseInverter.table, stageCurves[3]);
    tone.allocate();
    power.prepare();
}

void TamberTV50Kernel::freeTables()
{
    for (OversampledStageCurve* s : {&stage1, &stage2, &stage3, &phaseInverter})
        s->table.release();
    tone.release();
    power.release();
}

void TamberTV50Kernel::designStages()
{
    designFixedFilters();
    designGainNetworks();
    tone.design(sampleRate());
    designDriveNetworks();
    drive.designedSmoothed = -1.0f; // the shelves follow at the next block, at this rate
    designPowerAmp();
}

// The power stage at the rate it runs at, from its rest state.
void TamberTV50Kernel::designPowerAmp()
{
    power.setOversampling(powerAmpOversampling());
    power.setSampleRate(sampleRate());
}

void TamberTV50Kernel::designFixedFilters()
{
    const float fs = sampleRate();
    float b[4], a[3];
    const float w = twoPi * TK::prewarpFrequency(20500.0f, fs);
    TK::bilinearFirstOrder(b, a, w, 0.0f, w, 1.0f, fs);
    inputLowpass.setCoefficients(b, a);
    // The negative zero and the negative gain together: about +5.3 dB at 1 kHz.
    TK::designPoleZeroThirdOrder(b, a, 10.6103325f, 230.659332f, -106103272.0f, 20.3791447f, 219.15184f,
                                 9275.31543f, -0.000160566997f, fs);
    inputNetwork.setCoefficients(b, a);
    TK::designPoleZeroFirstOrder(b, a, 10.261446f, 34.0148926f, 3.31482434f, fs);
    coupling.setCoefficients(b, a);
    TK::designPoleZeroFirstOrder(b, a, 0.0f, TK::prewarpFrequency(7.0f, fs), 1.0f, fs);
    dcBlocker.setCoefficients(b, a);
    TK::designBiquadHighShelf(b, a, 1.0f, -15.0f, 2320.0f, 0.7f, fs);
    outputShelf.setCoefficients(b, a);
    TK::designOnePoleLowpass(b, a, 1.0f, 0.5f, fs);
    drive.smoother.setCoefficients(b, a);
}

// The two networks between the stages carry the Gain pot (g after its taper).
void TamberTV50Kernel::designGainNetworks()
{
    const float fs = sampleRate();
    const float g = logPot(gain), g2 = g * g;
    float b[4], a[3];
    TK::bilinearThirdOrder(b, a, 0.0f, 0.0003197279f * g, 0.0003197279f * 1e-4f * (g - g2), 0.0f, 1.0f,
                           0.000571700686f + 8.68610368e-5f * g - 0.000102589533f * g2,
                           7.03401382e-9f + 6.89509392e-8f * g - 7.24112112e-8f * g2, 3.57374422e-13f * (g - g2), fs);
    gainNetwork1.setCoefficients(b, a);
    TK::bilinearSecondOrder(b, a, 0.0f, 0.0015027211f * g, 0.0f, 1.0f,
                            0.00253672106f + 7.88331236e-5f * g - 5.36279731e-5f * g2,
                            1.99977634e-7f * g - 1.73915524e-7f * g2, fs);
    gainNetwork2.setCoefficients(b, a);
}

// 6 dB per unit of Drive, and up to 10 dB more over the top fifth of the Gain taper.
void TamberTV50Kernel::designGainShelf()
{
    const float x = logPot(gain);
    const float dB = 10.0f * std::max(0.0f, 2.0f * (x - 0.5f)) + 6.0f * drive.knob;
    float b[3], a[2];
    TK::designBiquadHighShelf(b, a, 1.0f, dB, 2320.0f, 0.25f, sampleRate());
    gainShelf.setCoefficients(b, a);
}

// From the smoothed Drive: the 500 kOhm drive pot's network, the 200 Hz peak (8 dB down to 2 dB) and the
// 1200 Hz cut (up to 3 dB over the top half of the taper).
void TamberTV50Kernel::designDriveNetworks()
{
    const float fs = sampleRate();
    const double d = 0.9 * double(drive.smoothed);
    const double t = std::pow(d <= 0.5 ? 1.98 * d : 0.99 + 0.02 * (d - 0.5), 2.321928095);
    const double r1 = 500000.0 * t, r2 = 500000.0 * (1.0 - t);
    double bd[3], ad[2];
    const double k = 0.0971216963725;
    TK::bilinearSecondOrderD(bd, ad, k, k * (2.2e-9 * r1 + 2.2e-7 * r2 + 0.001089737946),
                             k * (2.397423481e-12 * r1 + 4.84e-16 * r1 * r2), 1.0,
                             2.2e-9 * r1 + 2.2e-7 * r2 + 0.0003189176905,
                             6.320725306e-13 * r1 + 6.954638846e-12 * r2 + 4.84e-16 * r1 * r2 + 3.444879023e-8, fs);
    drivePot.setCoefficients(bd, ad);

    const float f = logPot(drive.smoothed);
    designPeak(peak200, twoPi * TK::prewarpFrequency(200.0f, fs), std::pow(10.0f, ((1.0f - f) * 6.0f + 2.0f) / 40.0f),
               0.3f, fs);
    const float cutDb = f >= 0.5f ? -3.0f * 2.0f * (f - 0.5f) : 0.0f;
    designPeak(peak1200, twoPi * TK::prewarpFrequency(1200.0f, fs), std::pow(10.0f, cutDb / 40.0f), 0.7f, fs);
}

// Unity at DC, 3 + 8 Drive dB at the top, around 2 kHz.
void TamberTV50Kernel::designDriveShelf()
{
    float b[2], a[1];
    TK::designOnePoleHighShelfMidpoint(b, a, 1.0f, 3.0f + 8.0f * drive.knob, TK::prewarpFrequency(2000.0f, sampleRate()),
                                       sampleRate());
    driveShelf.setCoefficients(b, a);
}

void TamberTV50Kernel::designDriveFilters()
{
    if (sampleRate() <= 0.0f) return;
    designDriveNetworks();
    designDriveShelf();
    designGainShelf();
    drive.designedSmoothed = drive.smoothed;
    drive.designedKnob = drive.knob;
}


void TamberTV50Kernel::clearPreampOversampling()
{
    for (OversampledStageCurve* s : {&stage1, &stage2, &stage3, &phaseInverter})
        s->clear();
}

void TamberTV50Kernel::clearState()
{
    for (TK::BiquadSection* s : {&peak200, &gainNetwork2, &peak1200, &gainShelf, &outputShelf})
        s->clearState();
    for (TK::FirstOrderSection* s : {&inputLowpass, &coupling, &driveShelf, &dcBlocker})
        s->clearState();
    inputNetwork.clearState();
    gainNetwork1.clearState();
    drivePot.clearState();
    tone.reset();
    // The smoothed Drive starts where the settled smoother gives the knob, and so do the filters that
    // follow it.
    drive.smoother.settle(drive.knob);
    drive.smoothed = drive.smoother.b[0] * drive.knob + drive.smoother.s[0];
    designDriveFilters();
    power.reset();
    clearPreampOversampling();
}

void TamberTV50Kernel::setVolume(float x)
{
    volume = logPot(x);
}

void TamberTV50Kernel::setDrive(float x)
{
    drive.knob = x;
    input = TK::dbToGain(5.0f * x * x + driveOffsetDb);
}

void TamberTV50Kernel::setGain(float x)
{
    gain = x;
    if (sampleRate() <= 0.0f) return;
    designGainNetworks();
    designGainShelf();
}

// The smoother runs once per block on the knob held constant; while its output still differs from the
// previous block's knob the Drive filters are designed again, unless they already stand at these values
// (the smoother comes to rest a little off the knob in single precision: the same design again would
// change nothing). Once a tick leaves the smoother's state as it was, every further tick on the same knob
// gives the same output, so the rest of the block's ticks are skipped.
void TamberTV50Kernel::followDrive(int n)
{
    float smoothed = drive.smoothed;
    for (int i = 0; i < n; ++i)
    {
        const float before = drive.smoother.s[0];
        smoothed = float(drive.smoother.tick(drive.knob));
        if (drive.smoother.s[0] == before) break;
    }
    drive.smoothed = smoothed;
    const bool designed = smoothed == drive.designedSmoothed && drive.knob == drive.designedKnob;
    if (std::abs(double(drive.previous) - double(smoothed)) >= 1e-10 && !designed) designDriveFilters();
    drive.previous = drive.knob;
}

// Each stage runs in the pass of the sections before it, each sample through the pass before the next
// (the numbers of one block pass after another), so that their recursions overlap.
VANTOR_LATENCY_BOUND void TamberTV50Kernel::processPreamp(const float* in, float* out, int n)
{
    const bool fast = preampOversampling();
    TK::GainStep inputStep{input};
    StageCurveStep first(stage1, fast), second(stage2, fast), third(stage3, fast);
    TK::processInSeries(in, out, n, inputStep, peak200, inputLowpass, inputNetwork, first);
    TK::processInSeries(out, out, n, gainNetwork1, coupling, second);
    TK::processInSeries(out, out, n, gainNetwork2, third);
    for (const StageCurveStep* s : {&first, &second, &third})
        s->keep();
    tone.process(out, n);
    applyBlockGain(out, n, preampTrim);
}

VANTOR_LATENCY_BOUND void TamberTV50Kernel::processPowerAmp(float* samples, int n)
{
    followDrive(n);
    applyBlockGain(samples, n, 1.0f / preampTrim);
    phaseInverter.processFourAtOnce(samples, n, preampOversampling());
    TK::GainStep powerInput{volume * prePowerGain};
    TK::processInSeries(samples, samples, n, drivePot, driveShelf, peak1200, powerInput);
    power.process(samples, n);
    TK::GainStep output{outputGain * 0.5f};
    TK::processInSeries(samples, samples, n, gainShelf, dcBlocker, output, outputShelf);
}

} // namespace QN::ZRB::FX::VN3
