#include "dsp/amps/american/velmira/CalderVelmiraKernel.h"

#include "dsp/amps/american/velmira/CalderVelmiraNetworks.h"
#include "dsp/amps/american/velmira/CalderVelmiraTriodeCurves.h"
#include "dsp/amps/framework/ContinuousSystemFilter.h"
#include "dsp/blocks/convolution/SimdKernel.h"
#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/filters/SectionCopies.h"
#include "dsp/blocks/filters/SectionsInSeries.h"

#include <algorithm>
#include <cmath>

namespace QN::ZRB::FX::VN3
{
namespace
{
constexpr float twoPi = 6.2831855f;
const float inputTrim = TK::dbToGain(-1.7586231f);
constexpr float reverbReturnScale = 0.0047034188f;
constexpr float outputLevel = 0.63f;

// a·(s + zero)/(s + pole) by the bilinear map at fs.
void designShelf(TK::FirstOrderSection& section, float gain, float zero, float pole, float fs)
{
    float b[2], a[1];
    TK::bilinearFirstOrder(b, a, gain * zero, gain, pole, 1.0f, fs);
    section.setCoefficients(b, a);
}

void designPoleZero(TK::FirstOrderSection& section, float poleHz, float gain, float fs)
{
    float b[2], a[1];
    TK::designPoleZeroFirstOrder(b, a, 0.0f, poleHz, gain, fs);
    section.setCoefficients(b, a);
}

// w^2 / (s^2 + 2 w s + w^2) (low-pass) or s^2 / (...) (high-pass), w at the prewarped corner.
void designCriticalSecondOrder(TK::BiquadSection& section, bool highpass, float hz, float fs)
{
    const float w = twoPi * TK::prewarpFrequency(hz, fs);
    float b[3], a[2];
    TK::bilinearSecondOrder(b, a, highpass ? 0.0f : w * w, 0.0f, highpass ? 1.0f : 0.0f, w * w, 2.0f * w,
                            1.0f, fs);
    section.setCoefficients(b, a);
}
} // namespace

CalderVelmiraKernel::CalderVelmiraKernel()
{
    for (TK::FirstOrderSection* s :
         {&inputShelf, &stage2Shelf, &stage3Shelf, &stage3Coupling, &stage4Shelf, &volumeSection,
          &toneCoupling, &dryLowpass, &sendHighpass, &powerHighpass, &outputShelf})
        s->init();
    sumLowpass.init();
    driverHighpass.init();
}

void CalderVelmiraKernel::buildTables()
{
    for (int k = 0; k < stages; ++k)
    {
        const CalderVelmiraTriodeCurve& curve = calderVelmiraTriode(k);
        triodes[size_t(k)].release();
        triodes[size_t(k)].setTable(curve.values.data(), curve.points, curve.low, curve.high, 0.0f,
                                    curve.slopeAbove);
        if (k == 2 || k == 3) pieces[size_t(k - 2)] = calderVelmiraTriodePieces(k);
    }
    for (TK::StateSpaceFilter4d* network : {&gain1Network, &gain2Network, &toneStack})
        network->allocate();
    power.prepare();
    spring.init(springResponse);
}

void CalderVelmiraKernel::freeTables()
{
    for (TK::TransferCurveTable& table : triodes)
        table.release();
    for (TK::StateSpaceFilter4d* network : {&gain1Network, &gain2Network, &toneStack})
        network->release();
    power.release();
    spring.release();
}

void CalderVelmiraKernel::clearState()
{
    for (TK::FirstOrderSection* s :
         {&inputShelf, &stage2Shelf, &stage3Shelf, &stage3Coupling, &stage4Shelf, &volumeSection,
          &toneCoupling, &dryLowpass, &sendHighpass, &powerHighpass, &outputShelf})
        s->clearState();
    sumLowpass.clearState();
    driverHighpass.clearState();
    powerHighpassMemory = {};
    outputShelfMemory = {};
    for (OversampledCurveStep& step : triodeSteps)
        step.clear();
    for (TK::LookaheadOversampler4x& step : fourTimes)
        step.clear();
    if (!isPrepared()) return;
    for (TK::StateSpaceFilter4d* network : {&gain1Network, &gain2Network, &toneStack})
        network->resetState();
    spring.clear();
    power.reset();
}

void CalderVelmiraKernel::designStages()
{
    designFilters();
    rebuildGain1();
    rebuildGain2();
    rebuildToneStack();
    designVolumeSection();
    power.setSampleRate(sampleRate());
    spring.setSampleRate(sampleRate());
}

void CalderVelmiraKernel::designFilters()
{
    const float fs = sampleRate();
    designShelf(inputShelf, 1.4962357f, 33.901882f, 50.725204f, fs);
    designShelf(stage2Shelf, 1.9054607f, 304.9683f, 581.10516f, fs);
    designShelf(stage3Shelf, 1.7782794f, 35.337933f, 62.840725f, fs);
    designShelf(stage4Shelf, 1.9054607f, 304.9683f, 581.10516f, fs);
    designPoleZero(stage3Coupling, 37.699112f, 0.17782794f, fs);
    designPoleZero(toneCoupling, 37.699112f, 1.0f, fs);
    float b[2], a[1];
    TK::bilinearFirstOrder(b, a, 0.0f, 1.0f, twoPi * 10.0f, 1.0f, fs);
    sendHighpass.setCoefficients(b, a);
    TK::bilinearFirstOrder(b, a, 0.0f, 1.0f,
                           twoPi * TK::prewarpFrequency(calderVelmiraPowerAmpHighPassHz, fs), 1.0f, fs);
    powerHighpass.setCoefficients(b, a);
    const float dry = twoPi * TK::prewarpFrequency(12000.0f, fs);
    TK::bilinearFirstOrder(b, a, 0.047315124f * dry, 0.0f, dry, 1.0f, fs);
    dryLowpass.setCoefficients(b, a);
    const float f = TK::prewarpFrequency(150.0f, fs);
    designShelf(outputShelf, 3.1622777f, 3.533295f * f, 11.17326f * f, fs);
    designCriticalSecondOrder(sumLowpass, false, 13400.0f, fs);
    designCriticalSecondOrder(driverHighpass, true, 5.7f, fs);
}

void CalderVelmiraKernel::allocateStages(int n)
{
    spring.setMaxBlockSize(n);
    power.setMaxBlockSize(n);
}

void CalderVelmiraKernel::applyOversampling()
{
    if (preampOversampling())
    {
        for (OversampledCurveStep& step : triodeSteps)
            step.clear();
        for (TK::LookaheadOversampler4x& step : fourTimes)
            step.clear();
    }
    power.setOversampling(powerAmpOversampling());
}

void CalderVelmiraKernel::setGain1(float g)
{
    gain1 = g;
    rebuildGain1();
}
void CalderVelmiraKernel::setGain2(float g)
{
    gain2 = g;
    rebuildGain2();
}
void CalderVelmiraKernel::setTreble(float t)
{
    trebleValue = t;
    rebuildToneStack();
}
void CalderVelmiraKernel::setBass(float b)
{
    bassValue = std::clamp(b, 0.01f, 1.0f);
    rebuildToneStack();
}
void CalderVelmiraKernel::setMiddle(float m)
{
    middleValue = std::clamp(m, 0.01f, 1.0f);
    rebuildToneStack();
}
void CalderVelmiraKernel::setVolume(float v)
{
    volume = v;
    designVolumeSection();
}
void CalderVelmiraKernel::setReverb(float r)
{
    reverb = r;
    if (r > 0.0f || !isPrepared()) return;
    spring.clear();
    sendHighpass.clearState();
}

void CalderVelmiraKernel::rebuildGain1()
{
    if (!isPrepared() || sampleRate() <= 0.0f) return;
    discretizeInto(gain1Network, calderVelmiraGain1Network(gain1), sampleRate());
    gain1Modes.build(gain1Network.stepper(), calderVelmiraModeFlush);
}
void CalderVelmiraKernel::rebuildGain2()
{
    if (!isPrepared() || sampleRate() <= 0.0f) return;
    discretizeInto(gain2Network, calderVelmiraGain2Network(gain2), sampleRate());
    gain2Modes.build(gain2Network.stepper(), calderVelmiraModeFlush);
}
void CalderVelmiraKernel::rebuildToneStack()
{
    if (!isPrepared() || sampleRate() <= 0.0f) return;
    discretizeInto(toneStack, calderVelmiraToneStack(bassValue, middleValue, trebleValue), sampleRate());
    toneModes.build(toneStack.stepper(), calderVelmiraModeFlush);
}
void CalderVelmiraKernel::designVolumeSection()
{
    if (sampleRate() <= 0.0f) return;
    const FirstOrderPrototype h = calderVelmiraVolumeSection(volume);
    // Scaled by the s term so that single precision keeps the ratios.
    float b[2], a[1];
    TK::bilinearFirstOrder(b, a, float(h.p0 / h.q1), float(h.p1 / h.q1), float(h.q0 / h.q1), 1.0f,
                           sampleRate());
    volumeSection.setCoefficients(b, a);
}

namespace
{
// Sections in series as one float(float) step, each sample through all of them.
template <typename... Sections> auto inSeries(Sections&... sections)
{
    return [&sections...](float x)
    {
        ((x = float(sections.tick(x))), ...);
        return x;
    };
}
} // namespace

// The trims between the halves (-10 dB and back) cancel and are not applied. The linear stages between
// two triodes run in the pass of the triode before them, sample by sample beside its decimation (the
// input stages beside the first triode's interpolation, the send's high-pass beside the last triode's
// decimation), so that their recursions overlap.
VANTOR_LATENCY_BOUND void CalderVelmiraKernel::processPreamp(const float* in, float* x, int n)
{
    TK::GainStep trim{inputTrim};
    CalderVelmiraModalStep gain1{gain1Network, gain1Modes}, gain2{gain2Network, gain2Modes},
        tone{toneStack, toneModes};
    const int code = preampOversampling() ? 2 : 0;
    float* scratch = workBuffer(); // the table steps' scratch, unused at the base rate and at 4x
    float* send = reverb > 0.0f && !spring.isLowPowerMode() ? workBuffer() : nullptr;
    std::copy_n(in, n, x);
    TK::onSectionCopies(
        [&](auto& input, auto& shelf2, auto& shelf3, auto& coupling3, auto& shelf4, auto& volumeStep,
            auto& coupling, auto& sendStep)
        {
            const auto same = [](float v) { return v; };
            int t = 0;
            const auto last = [&, stages = inSeries(tone, volumeStep, coupling)](float v)
            {
                const float y = stages(v);
                if (send != nullptr) send[t] = float(sendStep.tick(y));
                ++t;
                return y;
            };
            triodeSteps[0].process(triodes[0], x, n, code, scratch, inSeries(trim, input),
                                   inSeries(gain1, shelf2));
            triodeSteps[1].process(triodes[1], x, n, code, scratch, same, inSeries(gain2, shelf3));
            runOnPieces(2, x, n, same, inSeries(coupling3, shelf4));
            runOnPieces(3, x, n, same, last);
        },
        inputShelf, stage2Shelf, stage3Shelf, stage3Coupling, stage4Shelf, volumeSection, toneCoupling,
        sendHighpass);
    gain1.keep(gain1Network);
    gain2.keep(gain2Network);
    tone.keep(toneStack);
}

// The spring runs over the block from the send (the preamp's output itself in low-power mode); its
// return, the dry low-pass and the sum's low-pass run beside the phase inverter's interpolation, the
// driver's high-pass beside its decimation, and the power amp's high-pass and gain with the output shelf
// and level in one pass.
void CalderVelmiraKernel::processPowerAmp(float* x, int n)
{
    float* wet = nullptr;
    if (reverb > 0.0f)
    {
        wet = scratchBuffer(0);
        spring.process(spring.isLowPowerMode() ? x : workBuffer(), wet, n);
    }
    runPhaseInverter(x, wet, n);
    power.process(x, n);
    runOutputSeries(x, n);
}

// In direct form, where each output waits on the last through one multiply-add.
VANTOR_LATENCY_BOUND void CalderVelmiraKernel::runOutputSeries(float* x, int n)
{
    TK::DirectFirstOrderRun highpass{powerHighpass, powerHighpassMemory},
        shelf{outputShelf, outputShelfMemory};
    for (int i = 0; i < n; ++i)
        x[i] = shelf.tick(highpass.tick(x[i]) * calderVelmiraPowerAmpOutputGain) * outputLevel;
    highpass.keep(powerHighpassMemory);
    shelf.keep(outputShelfMemory);
}

// The phase inverter's triode with the stages before and after it in its passes; wet is the reverb's
// return (nullptr with the reverb off).
VANTOR_LATENCY_BOUND void CalderVelmiraKernel::runPhaseInverter(float* x, const float* wet, int n)
{
    const float returnGain = reverbReturnScale * reverb;
    const int code = preampOversampling() ? 2 : 0;
    TK::onSectionCopies(
        [&](auto& dry, auto& sum, auto& driver)
        {
            int t = 0;
            const auto mix = [&](float v)
            {
                const float back = wet == nullptr ? 0.0f : wet[t] * returnGain;
                ++t;
                return float(sum.tick(dry.tick(v) + back));
            };
            triodeSteps[4].process(triodes[4], x, n, code, workBuffer(), mix, inSeries(driver));
        },
        dryLowpass, sumLowpass, driverHighpass);
}

} // namespace QN::ZRB::FX::VN3
