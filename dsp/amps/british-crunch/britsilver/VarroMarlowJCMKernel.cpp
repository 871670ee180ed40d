/*
 * Supplies the power half of a second lead head, which shares its preamp and tone network code
 * with the silver one but feeds the network nearly untapered knobs. Presence is a simple shelf
 * ahead of the power stage instead of a feedback model. Knob setters redesign only the tone
 * network or the shelf, and the fixed output filters depend on the sample rate alone. The Rhythm
 * and channel switches also choose the gains before and after the power stage.
 */
#include "dsp/amps/british-crunch/britsilver/VarroMarlowJCMKernel.h"

#include "dsp/amps/british-crunch/britsilver/BritSilverPowerStage.h"
#include "dsp/amps/british-crunch/britsilver/BritSilverToneStack.h"
#include "dsp/amps/framework/ContinuousSystemFilter.h"
#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/filters/SectionsInSeries.h"
#include "dsp/blocks/filters/ShortChainSectionRun.h"
#include "dsp/blocks/filters/StepsInPairs.h"

#include <algorithm>
#include <cmath>

namespace QN::ZRB::FX::VN3
{
namespace
{
const BritLeadPreamp::Numbers preampNumbers{.inputGain = TK::dbToGain(-1.0689697f),
                                            .shelfDb = 8.0f,
                                            .shelfHz = 100.0f,
                                            .leadHighPassHz = 9.0f,
                                            .cleanHighPassGain = TK::dbToGain(-25.0f),
                                            .cleanHighPassHz = 12.0f,
                                            .leadLowPassGain = 2.0f,
                                            .cleanLowPassHz = 14000.0f,
                                            .leadOutputGain = 1.0f,
                                            .rhythmClipperScale = 0.5f,
                                            .rhythm = false,
                                            .leadChannel = false,
                                            .gain = 0.890625f,
                                            .leadVolume = 0.421875f};
// The power stage's drive (Rhythm adds 4 dB), which also undoes the preamp's output trim, and each
// channel's output level.
const float powerDrive = TK::dbToGain(3.4482765f) * TK::dbToGain(-11.16f) * 4.0f / TK::dbToGain(-30.0f);
// Multiplies the drive by about 1.58, taking it from roughly 52 to 82.
const float rhythmDrive = TK::dbToGain(4.0f);
const float leadOutput = TK::dbToGain(1.8390961f) * TK::dbToGain(14.88f) * 0.033333335f * 0.063f * 1.7f;
const float cleanOutput = TK::dbToGain(1.8390961f) * 0.033333335f * 0.32f * 1.58f;
} // namespace

VarroMarlowJCMKernel::VarroMarlowJCMKernel() : BritLeadHead(preampNumbers, varroMarlowJCMPowerStage())
{
    // These sections are set up once here and need no readiness check later, unlike the tone
    // network.
    for (TK::FirstOrderSection* f : {&presenceShelf, &dcBlocker})
        f->init();
    outputShelf.init();
}

void VarroMarlowJCMKernel::designPowerHalf()
{
    designToneNetwork();
    designPresence();
    designOutputFilters();
}

void VarroMarlowJCMKernel::clearPowerHalf()
{
    // Only the tone network can be without storage at this point, so it alone is guarded.
    clearIfReady(toneNetwork);
    for (TK::FirstOrderSection* f : {&presenceShelf, &dcBlocker})
        f->clearState();
    outputShelf.clearState();
}

void VarroMarlowJCMKernel::setMaster(float x)
{
    master = x;
    designToneNetwork();
}

void VarroMarlowJCMKernel::setBass(float x)
{
    bass = x;
    designToneNetwork();
}

void VarroMarlowJCMKernel::setMiddle(float x)
{
    middle = x;
    designToneNetwork();
}

void VarroMarlowJCMKernel::setTreble(float x)
{
    treble = x;
    designToneNetwork();
}

void VarroMarlowJCMKernel::setPresence(float x)
{
    presence = x;
    designPresence();
}

std::array<double, 4> VarroMarlowJCMKernel::toneNetworkInputs() const
{
    // Apart from the bass limit the knobs pass straight through: a middle setting of 0.5 stays 0.5
    // here, where the silver head's taper makes it 0.135. The limit keeps the bass pot's far leg
    // above zero ohms.
    return {std::clamp(double(bass), 0.0, 0.999), double(middle), double(treble), double(master)};
}

void VarroMarlowJCMKernel::designToneNetwork()
{
    // A knob moved before the network is ready is only stored; designPowerHalf applies it later.
    if (sampleRate() <= 0.0f || !toneNetwork.isReady()) return;
    const auto [b, m, t, a] = toneNetworkInputs();
    discretizeInto(toneNetwork, britSilverToneStack(b, m, t, a), sampleRate());
    toneNetworkSteps.design(toneNetwork);
}

// A first-order high shelf of 15 x dB at 150 + 650 x Hz, x = (0.83 Presence)^3.
void VarroMarlowJCMKernel::designPresence()
{
    if (sampleRate() <= 0.0f) return;
    // At presence 0 the shelf is flat. At 0.5, x is about 0.071, giving 1.07 dB at 196 Hz; at full
    // travel x is about 0.572, giving 8.6 dB at 522 Hz.
    const float x = std::pow(0.83f * presence, 3.0f);
    float b[2], a[1];
    TK::designOnePoleHighShelf(b, a, 1.0f, 15.0f * x, 150.0f + 650.0f * x, sampleRate());
    presenceShelf.setCoefficients(b, a);
}

void VarroMarlowJCMKernel::designOutputFilters()
{
    const float fs = sampleRate();
    // Sized for the biquad and shared by both designs, so the DC blocker has to take its
    // coefficients before the low shelf design overwrites them.
    float b[3], a[2];
    TK::designPoleZeroFirstOrder(b, a, 0.0f, TK::prewarpFrequency(5.0f, fs), 1.0f, fs);
    dcBlocker.setCoefficients(b, a);
    TK::designBiquadLowShelf(b, a, 1.0f, -4.2f, 181.159f, 0.174f, fs);
    outputShelf.setCoefficients(b, a);
}

// The tone network, the drive and the presence shelf in one pass, then the power stage and the output
// filters.
void VarroMarlowJCMKernel::processPowerAmp(float* samples, int n)
{
    TK::TwoStepLaneStateSpace<8>::Run tone(toneNetworkSteps, toneNetwork);
    // The switch is read once per block, so a change of Rhythm takes hold at the start of a block
    // and never inside one.
    TK::GainStep drive{preamp.rhythm() ? powerDrive * rhythmDrive : powerDrive};
    TK::StepsInPairs presenceStage(drive, presenceShelf);
    TK::runPairsInSeries(samples, samples, n, 1.0f, tone, presenceStage);
    // Both filter states are handed back here, ready for the next block. The drive is a plain gain
    // and is passed only because it shares a pair with the shelf.
    tone.keep(toneNetwork);
    presenceStage.keep(drive, presenceShelf);
    power.process(samples, n);
    // The lead level is about 0.0245 and the clean one about 0.0208, some 1.4 dB apart. The gain
    // sits between two linear filters, so its place in the chain doesn't alter their response.
    TK::GainStep output{preamp.leadChannel() ? leadOutput : cleanOutput};
    TK::ShortChainFirstOrderRun blocker(dcBlocker);
    TK::ShortChainBiquadRun shelf(outputShelf);
    TK::processInSeries(samples, samples, n, blocker, output, shelf);
    blocker.keep(dcBlocker);
    shelf.keep(outputShelf);
}

} // namespace QN::ZRB::FX::VN3
