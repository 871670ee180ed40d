/*
 * Supplies the power half of a lead head: two eight-state linear filters in series, then the
 * nonlinear power stage and a fixed output gain. Each knob setter stores its value and redesigns
 * only the filter it belongs to. Each filter has a companion steps object that processing runs on,
 * so the two are always redesigned together. Storage has to be built and a sample rate set before
 * a design takes effect.
 */
#include "dsp/amps/british-crunch/britsilver/BritSilverKernel.h"

#include "dsp/amps/british-crunch/britsilver/BritSilverPowerStage.h"
#include "dsp/amps/british-crunch/britsilver/BritSilverPresenceNetwork.h"
#include "dsp/amps/british-crunch/britsilver/BritSilverToneStack.h"
#include "dsp/amps/framework/BlockGain.h"
#include "dsp/amps/framework/ContinuousSystemFilter.h"
#include "dsp/blocks/filters/Decibels.h"

#include <algorithm>
#include <cmath>

namespace QN::ZRB::FX::VN3
{
namespace
{
const BritLeadPreamp::Numbers preampNumbers{.inputGain = TK::dbToGain(3.0f),
                                            .shelfDb = 7.8f,
                                            .shelfHz = 130.0f,
                                            .leadHighPassHz = 60.0f,
                                            .cleanHighPassGain = TK::dbToGain(-29.5f),
                                            .cleanHighPassHz = 20.0f,
                                            .leadLowPassGain = TK::dbToGain(11.0f),
                                            .cleanLowPassHz = 13000.0f,
                                            .leadOutputGain = TK::dbToGain(4.5f),
                                            .rhythmClipperScale = 0.316f,
                                            .rhythm = true,
                                            .leadChannel = true,
                                            .gain = 0.5f,
                                            .leadVolume = 0.9f};
// The power stage's drive, which also undoes the preamp's output trim, and its output level.
const float powerDrive = 4.0f * TK::dbToGain(12.5f) / TK::dbToGain(-30.0f);
const float powerOutputGain = TK::dbToGain(-4.3f) * 0.033333335f;

// The middle and bass pots' taper: linear with a shallow slope up to half travel, a power law above.
double middleTaper(float p)
{
    // The branches meet at half travel: 0.27 * 0.5 and 0.5^2.889 are both 0.135, so the knob
    // doesn't jump there. Full travel gives exactly 1.
    return p < 0.5f ? 0.27 * p : std::pow(double(p), 2.889);
}

} // namespace

BritSilverKernel::BritSilverKernel() : BritLeadHead(preampNumbers, britSilverPowerStage()) {}

void BritSilverKernel::buildPowerHalf()
{
    toneStack.allocate();
    presenceNetwork.allocate();
}

void BritSilverKernel::freePowerHalf()
{
    toneStack.release();
    presenceNetwork.release();
}

// Picks up the knob values stored while the filters were not ready.
void BritSilverKernel::designPowerHalf()
{
    designToneStack();
    designPresenceNetwork();
}

void BritSilverKernel::clearPowerHalf()
{
    clearIfReady(toneStack);
    clearIfReady(presenceNetwork);
}

// The master pot loads the treble wiper and is part of the tone network, so moving it means
// solving the whole stack again.
void BritSilverKernel::setMaster(float x)
{
    master = x;
    designToneStack();
}

void BritSilverKernel::setBass(float x)
{
    bass = x;
    designToneStack();
}

void BritSilverKernel::setMid(float x)
{
    mid = x;
    designToneStack();
}

void BritSilverKernel::setTreble(float x)
{
    treble = x;
    designToneStack();
}

void BritSilverKernel::setPresence(float x)
{
    presence = x;
    designPresenceNetwork();
}

std::array<double, 4> BritSilverKernel::toneStackInputs() const
{
    // Bass stops at 0.999 so that the pot leg in series with the bass capacitor, (1 - bass) of
    // about 12.9 k, keeps some 13 ohm instead of reaching zero. The master is cubed: 0.7 becomes
    // 0.343.
    return {std::clamp(middleTaper(bass), 0.0, 0.999), middleTaper(mid), double(treble),
            double(master) * master * master};
}

void BritSilverKernel::designToneStack()
{
    if (sampleRate() <= 0.0f || !toneStack.isReady()) return;
    const auto [b, m, t, a] = toneStackInputs();
    discretizeInto(toneStack, britSilverToneStack(b, m, t, a), sampleRate());
    // The steps are derived from the filter's new coefficients, so this has to follow the
    // discretisation.
    toneStackSteps.design(toneStack);
}

void BritSilverKernel::designPresenceNetwork()
{
    if (sampleRate() <= 0.0f || !presenceNetwork.isReady()) return;
    // The knob goes in without a taper. At 0.3 the pot position is 0.96 * 0.3 + 0.02 = 0.308,
    // which leaves 25000 * 0.692 = 17300 ohm in the presence leg.
    BritSilverPresenceNetwork::design(presenceNetwork, presence, sampleRate());
    presenceSteps.design(presenceNetwork);
}

void BritSilverKernel::processPowerAmp(float* samples, int n)
{
    TK::TwoStepLaneStateSpace<8>::Run tone(toneStackSteps, toneStack), feedback(presenceSteps, presenceNetwork);
    TK::runPairsInSeries(samples, samples, n, powerDrive, tone, feedback);
    // The runs carry the filter states through the block; keeping them here lets the next block
    // continue without a break.
    tone.keep(toneStack);
    feedback.keep(presenceNetwork);
    power.process(samples, n);
    applyBlockGain(samples, n, powerOutputGain);
}

} // namespace QN::ZRB::FX::VN3
