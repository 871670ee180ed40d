/*
 * Builds the head's tables, designs its filters for the current rates and plays its preamp and
 * power amp halves. Tables come first, then the designs, then audio; the knob setters afterwards
 * refresh only the values they affect. The selected index sends a block through one of two
 * four-stage channels or the two-stage one, and all three share the first stage curve. A channel
 * change resets everything but the tone networks, while a full reset clears those too.
 */
#include "dsp/amps/high-gain/corwin/CorwinV3MKernel.h"

#include "dsp/amps/framework/SpringReverbSend.h"
#include "dsp/amps/high-gain/corwin/CorwinPowerCurves.h"
#include "dsp/amps/high-gain/corwin/CorwinStageCurves.h"
#include "dsp/blocks/filters/DiodeCurrent.h"
#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/filters/SectionsInSeries.h"

#include <cmath>

namespace QN::ZRB::FX::VN3
{
namespace
{
const float inputGain = 0.14873528f;
const float preampOutputGain = 0.5889988f;
const float powerAmpOutputGain = 0.07601769f;
constexpr float logTaper = 3.321928f;
// Indexed by the power select position, 0 to 2, and added to the boost in dB.
constexpr std::array<float, 3> powerSelectDb{-8.54f, -3.57f, 0.0f};

// The supply: node 1 charged through the diodes from the supply voltage and feeding node 2; the two tube
// currents, scaled, drawn from the nodes. Node 2 has no decay of its own.
using Supply = DiodeSupplyPowerStageOf<2>;
// The same rate appears with opposite signs: what node 1 loses, node 2 gains.
constexpr Supply::Entry supplyA[] = {{0, 0, -81.30081f}, {1, 0, 81.30081f}};
constexpr Supply::Entry supplyB[] = {{0, 1, -12195.122f}, {1, 2, -12195.122f}};
constexpr Supply::Numbers supply{.a = supplyA,
                                 .b = supplyB,
                                 .e = {12195.122f, 0.0f},
                                 .f = {-1.0f, 0.0f},
                                 .g = {1.0f, 0.0f, 0.0f},
                                 .h = -50.0f,
                                 .supplyVoltage = 413.195f,
                                 .currentScale1 = -7.5287352f,
                                 .currentScale2 = -1.091954f};
// The first input repeats supplyVoltage, so the two have to change together.
constexpr Supply::RestState supplyRest{{392.0f, 385.0f}, {413.195f, 0.36013031f, 0.028934341f}, 0.38906464f};
constexpr int supplyDiodePoints = 2001;
} // namespace

CorwinV3MKernel::CorwinV3MKernel() : power(supply)
{
    // Every later loadRestState() returns to this state, so the supply restarts charged and not
    // from zero volts.
    power.setRestState(supplyRest);
    for (TK::BiquadSection& p : peaks)
        p.init();
}

void CorwinV3MKernel::buildTables()
{
    // The first curve is a bare table without a converter; the other three each carry one for
    // oversampling.
    loadStoredCurve(curves.first, CorwinStageCurves::first);
    loadStoredCurve(curves.second.table, CorwinStageCurves::second);
    loadStoredCurve(curves.third.table, CorwinStageCurves::third);
    loadStoredCurve(curves.fourth.table, CorwinStageCurves::fourth);
    twoStage.allocate();
    for (CorwinFourStageChannel& c : fourStage)
        c.allocate();
    const PowerTubeCurves& stage = CorwinPowerCurves::shared();
    // These are pointers into the shared power curves, one row for each of the three solved
    // outputs.
    const float* out[3][SolvedNonlinearityTable::curveCount];
    for (int o = 0; o < 3; ++o)
        for (int c = 0; c < SolvedNonlinearityTable::curveCount; ++c)
            out[o][c] = stage.curve(o, c);
    powerTable.build(stage.points, out[0], out[1], out[2], CorwinPowerCurves::axis1.data(),
                     CorwinPowerCurves::axis2.data(), CorwinPowerCurves::driveLo, CorwinPowerCurves::driveHi);
    power.allocate();
    // 2001 points over [0, 2] put the entries 0.001 apart. The table needs its storage before the
    // curve is filled in.
    power.diodeTable().allocateUniform(supplyDiodePoints, 0.0f, 2.0f);
    TK::fillHalfVoltageDiodeCurve(power.diodeTable(), 0.0f, 0.0f);
    // Zero matches no running rate, so the next designPowerAmp() designs the newly allocated stage
    // even if the rate is the same as before.
    supplyDesignRate = 0.0f;
    reverb.init(springResponse);
}

void CorwinV3MKernel::freeTables()
{
    for (TK::TransferCurveTable* t :
         {&curves.first, &curves.second.table, &curves.third.table, &curves.fourth.table})
        t->release();
    twoStage.release();
    for (CorwinFourStageChannel& c : fourStage)
        c.release();
    powerTable.release();
    power.release();
    reverb.release();
}

void CorwinV3MKernel::designStages()
{
    const float fs = sampleRate();
    for (CorwinFourStageChannel& c : fourStage)
        c.design(fs);
    twoStage.design(fs);
    designPeakFilters();
    designPowerAmp();
    // The boost gain starts at zero, which would mute the preamp; this gives it its value before
    // any knob is moved.
    updateBoostGain();
    reverb.setSampleRate(fs);
}

// The supply at the rate the power amp runs at, from its operating point; a design at the rate it
// already has changes nothing.
void CorwinV3MKernel::designPowerAmp()
{
    // Switching the power amp's oversampling changes this rate and so needs a new design, though
    // the sample rate stays the same.
    if (supplyDesignRate == powerAmpRate()) return;
    supplyDesignRate = powerAmpRate();
    power.design(supplyDesignRate);
}

void CorwinV3MKernel::designPeakFilters()
{
    float b[3], a[2];
    TK::designBiquadPeak(b, a, 1.0f, 3.0f, 3000.0f, 0.3f, sampleRate());
    peaks[0].setCoefficients(b, a);
    TK::designBiquadPeak(b, a, 1.0f, 3.0f, 2000.0f, 0.05f, sampleRate());
    peaks[1].setCoefficients(b, a);
}

void CorwinV3MKernel::updateBoostGain()
{
    // Both levels add in dB before the conversion: a 4 dB boost at position 1 gives 4 - 3.57 =
    // 0.43 dB, a gain of about 1.05. The clamp keeps the index inside the table, as the setter
    // stores the position unchecked.
    boost =
        TK::dbToGain((boostOn ? boostLevel : 0.0f) + powerSelectDb[size_t(std::clamp(powerSelect, 0, 2))]);
}

void CorwinV3MKernel::clearPreampOversampling()
{
    // The first curve is missing here because it has no converter state to clear.
    for (OversampledStageCurve* s : {&curves.second, &curves.third, &curves.fourth})
        s->clear();
    twoStage.clearOversampling();
}

// The engine's reset starts the tone networks from rest too, so that a reset plays as a fresh start.
void CorwinV3MKernel::clearState()
{
    clearChannelState();
    for (CorwinFourStageChannel& c : fourStage)
        c.clearToneNetwork();
    twoStage.clearToneNetwork();
}

// Everything but the tone networks, whose states carry over a channel change.
void CorwinV3MKernel::clearChannelState()
{
    for (CorwinFourStageChannel& c : fourStage)
        c.clearState();
    twoStage.clearState();
    // The supply goes back to its operating point, where zeroed nodes would have to charge up
    // first.
    power.loadRestState();
    for (TK::BiquadSection& p : peaks)
        p.clearState();
    clearPreampOversampling();
    clearPowerAmpOversampling();
    reverb.clear();
}

void CorwinV3MKernel::setChannel(float x)
{
    // The conversion truncates, so 1.9 selects channel 1; values outside 0 to 2 go to the nearest
    // end.
    selected = std::clamp(int(x), 0, 2);
    clearChannelState();
}

void CorwinV3MKernel::setBoost(float x)
{
    boostOn = x != 0.0f;
    updateBoostGain();
}

void CorwinV3MKernel::setBoostLevel(float dB)
{
    // The level is stored even while the boost is off and takes effect once it is switched on.
    boostLevel = dB;
    updateBoostGain();
}

void CorwinV3MKernel::setPowerSelect(float x)
{
    powerSelect = int(x);
    updateBoostGain();
}

void CorwinV3MKernel::setReverb(float x)
{
    // Turning the knob to zero also drops the tail the spring still holds.
    if (x == 0.0f) reverb.clear();
    // Full turn sends 0.05 * 0.8 = 0.04, half a turn a tenth of that, 0.004.
    reverbSend = std::pow(x, logTaper) * 0.05f * 0.8f;
}

void CorwinV3MKernel::setReferenceToneNetworks(bool on)
{
    for (CorwinFourStageChannel& c : fourStage)
        c.setReferenceToneNetwork(on);
    twoStage.setReferenceToneNetwork(on);
}

void CorwinV3MKernel::processPreamp(const float* in, float* out, int n)
{
    // This moves the input into the output buffer; every later step works there in place.
    applyBlockGain(in, out, n, inputGain);
    if (selected == 2)
        twoStage.process(curves.first, out, n, preampOversampling());
    else
        fourStage[size_t(selected)].process(curves, out, n, preampOversampling());
    // Master comes before the reverb send, so the send follows it as well.
    TK::GainStep boostStep{boost}, outputStep{preampOutputGain}, masterStep{master};
    TK::processInSeries(out, out, n, boostStep, outputStep, masterStep, peaks[0], peaks[1]);
    addReverbSend(reverb, out, scratchBuffer(0), n, reverbSend);
}

void CorwinV3MKernel::processPowerAmp(float* samples, int n)
{
    // The callback has to use its own count, which is twice n when the block runs at 2x. The
    // supply must already be designed for that rate.
    powerRate.process(samples, workBuffer(), n, powerAmpOversampling() ? 1 : 0,
                      [this](float* s, int count) { power.process(powerTable, {}, s, count); });
    applyBlockGain(samples, n, powerAmpOutputGain);
}

} // namespace QN::ZRB::FX::VN3
