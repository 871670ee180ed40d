/*
 * Runs the tube and output part of a head: two complete tube stages, one per tube type, stay
 * configured side by side and a flag chooses which one processes. processTubes drives the selected
 * stage in place, and processOutput then takes the same block through the output filters, gains,
 * sag, voicing and final shelf. The rate, block size, oversampling and model settings go to both
 * stages, so a change of tube type needs no new setup. The filter and sag state is shared by both
 * tube types.
 */
#include "dsp/amps/british-crunch/HaldenXenodeV2PowerStage.h"

#include "dsp/amps/framework/BlockGain.h"
#include "dsp/amps/framework/FlexiPreAmpStage.h"
#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/filters/SectionsInSeries.h"

#include <cmath>
#include <numbers>

namespace QN::ZRB::FX::VN3
{
namespace
{
const float plus3Db = TK::dbToGain(3.0f);
const float cleanChannelGain = TK::dbToGain(15.0f);

// The triple head's supply and tubes with the V2 settings: drive at full volume
// 10^(1.839/20) x 0.25, output 10^(6/20) x 0.137.
FlexiPowerAmpMember v2Member()
{
    FlexiPowerAmpMember m = FlexiPowerAmpMembers::haldenTripleXenode;
    m.volume = 1.0f;
    m.volumeLaw = FlexiPowerAmpMember::VolumeLaw::linear;
    m.inputGainDb = 1.8390894f;
    m.outputGainDb = 6.0f;
    return m;
}

const FlexiPowerAmpMember& sixL6Member()
{
    // Built on the first call and valid until the program ends, so the constructor can hand out
    // this reference whether or not a stage copies it.
    static const FlexiPowerAmpMember m = v2Member();
    return m;
}

// EL34s on the same supply: their own curve through the known drives and their operating point.
const FlexiPowerAmpMember& el34Member()
{
    static const FlexiPowerAmpMember m = []
    {
        FlexiPowerAmpMember e = v2Member();
        e.tube.output = {-6.2394f, -2.7145f, 0.6924f, 4.0773f, 7.5202f};
        e.tube.restCurrent1 = -0.18f;
        e.tube.restCurrent2 = 1.8e-7f;
        e.initialState = {460.0f, 454.0f, -1.8e-7f, 0.0f};
        e.initialInput = {0.0f, 0.18f, -1.8e-7f};
        return e;
    }();
    return m;
}
} // namespace

const float HaldenXenodeV2PowerStage::finalTrim = TK::dbToGain(-11.0f);
// This scales the envelope in SagStep: at a steady envelope of 1, a sample of 1 leaves as 1 / (1 +
// 1.2589) = 0.443.
const float HaldenXenodeV2PowerStage::SagStep::depth = TK::dbToGain(2.0f);

HaldenXenodeV2PowerStage::HaldenXenodeV2PowerStage(bool peak2400)
    : peakAfterStage(peak2400), sixL6Stage(sixL6Member()), el34Stage(el34Member())
{
}

void HaldenXenodeV2PowerStage::prepare()
{
    sixL6Stage.prepare();
    el34Stage.prepare();
    sag.activate();
    sag.setAttack(10.0f);
    sag.setRelease(10.0f);
    sag.outputGain = SagStep::depth;
}

void HaldenXenodeV2PowerStage::release()
{
    sixL6Stage.release();
    el34Stage.release();
    sag.deactivate();
}

void HaldenXenodeV2PowerStage::reset()
{
    sixL6Stage.reset();
    el34Stage.reset();
    tilt.clearState();
    peak.clearState();
    finalShelf.clearState();
    clearSag();
}

void HaldenXenodeV2PowerStage::setSampleRate(float fs)
{
    sampleRate = fs;
    sixL6Stage.setSampleRate(fs);
    el34Stage.setSampleRate(fs);
    const float f = 2.0f * std::numbers::pi_v<float> * TK::prewarpFrequency(5600.0f, fs);
    const float k = TK::dbToGain(-9.0f);
    // Shared scratch for one first-order and two biquad designs; each result must reach its
    // section before the next design overwrites it.
    float b[3], a[2];
    TK::bilinearFirstOrder(b, a, k * 10.548237f * f, k, 3.742656f * f, 1.0f, fs);
    tilt.setCoefficients(b, a);
    TK::designBiquadPeak(b, a, 1.0f, 2.0f, 2400.0f, 0.7f, fs);
    peak.setCoefficients(b, a);
    TK::designBiquadHighShelf(b, a, 1.0f, 8.5f, TK::prewarpFrequency(8950.0f, fs), 0.37f, fs);
    finalShelf.setCoefficients(b, a);
    sag.setSampleRate(fs);
}

void HaldenXenodeV2PowerStage::setMaxBlockSize(int frames)
{
    sixL6Stage.setMaxBlockSize(frames);
    el34Stage.setMaxBlockSize(frames);
}

void HaldenXenodeV2PowerStage::setOversampling(bool on)
{
    sixL6Stage.setOversampling(on);
    el34Stage.setOversampling(on);
}

void HaldenXenodeV2PowerStage::setFullCircuitModel(bool on)
{
    sixL6Stage.setFullCircuitModel(on);
    el34Stage.setFullCircuitModel(on);
}

void HaldenXenodeV2PowerStage::setPentodeType(bool useEl34)
{
    // The flag must change first, because selected() reads it: the stage being switched to is the
    // one restarted. Passing the current type again restarts the tubes too. The output filters and
    // the sag envelope keep their state.
    el34 = useEl34;
    if (selected().isReady()) selected().reset();
}

void HaldenXenodeV2PowerStage::processTubes(float* samples, int n)
{
    if (el34) applyBlockGain(samples, n, plus3Db);
    selected().process(samples, n);
}

float HaldenXenodeV2PowerStage::stageGain(bool cleanChannel) const
{
    // EL34s thus get 3 dB before the tubes in processTubes and another 3 dB here. With the clean
    // channel the factors multiply: 1.413 x 5.623 = 7.94, or 18 dB.
    return (el34 ? plus3Db : 1.0f) * (cleanChannel ? cleanChannelGain : 1.0f);
}

} // namespace QN::ZRB::FX::VN3
