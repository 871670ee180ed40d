/*
 * Turns one input into two triode channels, merges them in the volume network and drives a third
 * triode, the tone stack and the power section. A knob setter stores its value and redesigns just
 * the network that the knob enters, while designStages rebuilds everything from the stored values.
 * The mode picks the input filters per block, so changing it needs no redesign. Tables and
 * networks must be built before any design or processing. Each nonlinear stage keeps its own
 * oversampling history, which clearState empties together with the filters.
 */
#include "dsp/amps/british-crunch/pushpull/RedPigKernel.h"

#include "dsp/amps/british-crunch/pushpull/RedPigCurves.h"
#include "dsp/amps/british-crunch/pushpull/RedPigNetworks.h"
#include "dsp/amps/framework/ContinuousSystemFilter.h"
#include "dsp/blocks/convolution/SimdKernel.h"
#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/filters/SectionCopies.h"
#include "dsp/blocks/filters/SectionsInSeries.h"

#include <algorithm>
#include <cmath>

namespace QN::ZRB::FX::VN3
{
namespace
{
// A factor of 0.01, applied after the push-pull stage.
const float powerOutputGain = TK::dbToGain(-40.0f);
// About -3 dB between the volume network and its shelf; both branches of processPreamp apply it,
// so that the level does not depend on the oversampling.
constexpr float volumeLevel = 0.708f;

bool isOn(float x)
{
    // The fraction is cut off before the test: 0.9 counts as off, 1.0 as on.
    return int(x) != 0;
}
} // namespace

// The design methods write into the three networks allocated here, so this has to run before
// designStages.
void RedPigKernel::buildTables()
{
    loadStoredCurve(brightTriode, RedPigCurves::brightCurve);
    loadStoredCurve(normalTriode, RedPigCurves::normalCurve);
    loadStoredCurve(thirdTriode, RedPigCurves::thirdCurve);
    power.prepare();
    toneStack.allocate();
    volume.allocate();
    presenceNetwork.allocate();
}

// The counterpart of buildTables: whatever is loaded, prepared or allocated there is released
// here.
void RedPigKernel::freeTables()
{
    for (TK::TransferCurveTable* curve : {&brightTriode, &normalTriode, &thirdTriode})
        curve->release();
    power.release();
    toneStack.release();
    volume.release();
    presenceNetwork.release();
}

// No design here changes the audio path's mode, and all of them read the current sample rate, so
// this can be repeated after a rate change without losing a knob.
void RedPigKernel::designStages()
{
    designInputFilters();
    designVolumeNetwork();
    designToneStack();
    designPresenceNetwork();
    designPowerAmp();
}

// The power section starts settled, so that a new or reset kernel is silent from its first sample.
void RedPigKernel::designPowerAmp()
{
    // The rate is four times the base rate with the power-amp oversampling on (48 kHz gives 192
    // kHz), so the design holds for one setting of that switch only.
    power.design(powerRate());
    power.settle();
}

// These filters depend on no knob. They are designed for the base rate in either oversampling
// setting, because they run before the signal is raised.
void RedPigKernel::designInputFilters()
{
    const float fs = sampleRate();
    // With no slope term above or below, this is a flat gain of 1.5314505, about 3.7 dB.
    TK::bilinearFirstOrder(normalInput.b, normalInput.a, 1.5314505f, 0.0f, 1.0f, 0.0f, fs);
    TK::designPoleZeroFirstOrder(brightInput.b, brightInput.a, 86.68592f, 215.78012f, 2.482662f, fs);
    TK::designPoleZeroSecondOrder(bridgedNormalA.b, bridgedNormalA.a, 216.83005f, 17078.51f, 217.78722f, 8726.567f,
                                  0.7389356f, fs);
    TK::bilinearSecondOrder(bridgedBrightA.b, bridgedBrightA.a, 32937544.0f, 60473.176f, 0.0f, 75030110.0f,
                            56199.04f, 1.0f, fs);
    TK::designPoleZeroSecondOrder(bridgedBrightB.b, bridgedBrightB.a, 86.68592f, 14405.393f, 216.2795f,
                                  7909.5166f, 1.2845392f, fs);
    TK::bilinearSecondOrder(bridgedNormalB.b, bridgedNormalB.a, 45523640.0f, 33663.023f, 0.0f, 67534400.0f,
                            51055.887f, 1.0f, fs);
    TK::designBiquadHighShelf(bridgeShelf.b, bridgeShelf.a, TK::dbToGain(5.0f), -9.0f, 3700.0f, 0.7f, fs);
    // The gain g is about 1.528 and 1819.9645 / 2780.1162 about 0.655, so the lows pass at 1.00
    // and only the highs rise, by 3.68 dB.
    const float g = TK::dbToGain(3.68f);
    TK::bilinearFirstOrder(postVolumeShelf.b, postVolumeShelf.a, g * 1819.9645f, g, 2780.1162f, 1.0f, fs);
}

// Both gains sit in one network, so either knob rewrites it whole. The two-sample form is derived
// from the discretized matrices and must be designed last, or it would go on with the old ones.
void RedPigKernel::designVolumeNetwork()
{
    writeRedPigVolumeNetwork(volume, gainBright, gainNormal);
    volume.discretize(sampleRate());
    volumeSteps.design(volume);
}

void RedPigKernel::designToneStack()
{
    // The limited value is written back, so storedBass() returns it and not the raw knob.
    bass = std::clamp(bass, 0.01f, 1.0f);
    // A cubic taper: 0.5 becomes 0.125, and the lower limit 0.01 becomes 1e-6, so the stack never
    // gets a bass of zero. Mid and treble go in as stored.
    const double b = double(bass * bass * bass);
    discretizeInto(toneStack, redPigToneStack(b, mid, treble), sampleRate());
    toneStackSteps.design(toneStack);
}

void RedPigKernel::designPresenceNetwork()
{
    // Unlike the bass, the limit applies to the argument alone and the member keeps the value that
    // was set.
    discretizeInto(presenceNetwork, redPigPresenceNetwork(std::clamp(presence, 0.001f, 1.0f)), sampleRate());
    presenceSteps.design(presenceNetwork);
}

void RedPigKernel::setGainBright(float x)
{
    gainBright = x;
    designVolumeNetwork();
}

void RedPigKernel::setGainNormal(float x)
{
    gainNormal = x;
    designVolumeNetwork();
}

void RedPigKernel::setBass(float x)
{
    bass = x;
    designToneStack();
}

void RedPigKernel::setMid(float x)
{
    mid = x;
    designToneStack();
}

void RedPigKernel::setTreble(float x)
{
    treble = x;
    designToneStack();
}

void RedPigKernel::setPresence(float x)
{
    presence = x;
    designPresenceNetwork();
}

void RedPigKernel::setChannelMode(float x)
{
    // Truncated, then limited: 2.9 gives 2 and 7 gives 3. The two switch members stay as they
    // were, so the next call of setBridge or setChannelSwitch replaces this mode.
    mode = std::clamp(int(x), 0, 3);
}

void RedPigKernel::setBridge(float on)
{
    bridge = isOn(on);
    switchesToMode();
}

void RedPigKernel::setChannelSwitch(float position)
{
    channelSwitch = isOn(position);
    switchesToMode();
}

void RedPigKernel::switchesToMode()
{
    // Bridge on with the channel switch at 0 gives 2 + 1 = 3, the starting mode; bridge off with
    // the switch on gives 0, the Normal channel alone.
    mode = 2 * int(bridge) + (channelSwitch ? 0 : 1);
}

void RedPigKernel::clearPreampOversampling()
{
    for (TK::LookaheadOversampler4x* rate : {&brightRate, &normalRate, &thirdRate})
        rate->clear();
}

void RedPigKernel::clearPowerAmpOversampling()
{
    inputCouplingRate.clear();
    pushPullRate.clear();
}

// Signal history goes, coefficients and knob values stay. The power section is settled rather than
// zeroed, as in designPowerAmp.
void RedPigKernel::clearState()
{
    for (TK::FirstOrderSection* f : {&brightInput, &normalInput, &postVolumeShelf})
        f->clearState();
    for (TK::BiquadSection* f : {&bridgedNormalB, &bridgedBrightB, &bridgedBrightA, &bridgedNormalA, &bridgeShelf})
        f->clearState();
    volume.resetState();
    toneStack.resetState();
    presenceNetwork.resetState();
    clearPreampOversampling();
    clearPowerAmpOversampling();
    power.settle();
}

void RedPigKernel::splitChannels(const float* in, float* normal, float* bright, int n)
{
    switch (mode)
    {
    case normalAlone:
        normalInput.process(in, normal, n);
        // The unused buffer must be zeroed: it is scratch memory, and the triode and the volume
        // network read both channels in every mode.
        std::fill(bright, bright + n, 0.0f);
        break;
    case brightAlone:
        std::fill(normal, normal + n, 0.0f);
        brightInput.process(in, bright, n);
        break;
    case bridgedBrightShelf:
        // The first output is the shelved one, so bright and normal trade places between the two
        // bridged modes, along with their filters.
        splitBridged(in, bright, normal, n, bridgedBrightA, bridgedNormalA);
        break;
    default:
        splitBridged(in, normal, bright, n, bridgedNormalB, bridgedBrightB);
        break;
    }
}

// Both bridged paths in one pass, the shelf after the first path's filter: their recursions overlap.
void RedPigKernel::splitBridged(const float* in, float* shelved, float* plain, int n,
                                TK::BiquadSection& shelvedPath, TK::BiquadSection& plainPath)
{
    TK::onSectionCopies(
        [&](auto& first, auto& shelf, auto& second)
        {
            for (int i = 0; i < n; ++i)
            {
                // The input is read before either output is written, so the input may share its
                // buffer with one of them.
                const float x = in[i];
                shelved[i] = shelf.tick(first.tick(x));
                plain[i] = second.tick(x);
            }
        },
        shelvedPath, bridgeShelf, plainPath);
}

// The triodes at four times the rate with the preamp oversampling on, each in the look-ahead form: the
// curve on eight raised values at a time, and the base-rate filters before it run beside its
// interpolation, so that their recursions overlap.
namespace
{
template <typename Before>
[[gnu::always_inline]] inline void oversampledTriode(const TK::TransferCurveTable& curve,
                                                     TK::LookaheadOversampler4x& rate, float* samples, int n,
                                                     Before&& before)
{
    rate.process(
        samples, n, [&curve](auto x) { return curve.lookup(x); }, before, [](float x) { return x; });
}
} // namespace

// The channels' input filters and their triodes: a silent channel's triode runs on zeros.
VANTOR_LATENCY_BOUND void RedPigKernel::oversampledChannels(const float* in, float* normal, float* bright,
                                                            int n)
{
    // The silent channel's zeros still pass through its oversampler, so its history runs out
    // instead of keeping old samples until the mode changes.
    const auto silent = [](float x) { return x; };
    // Both triodes, each after its channel's steps.
    const auto triodes = [&](const auto& normalSteps, const auto& brightSteps)
    {
        oversampledTriode(normalTriode, normalRate, normal, n, normalSteps);
        oversampledTriode(brightTriode, brightRate, bright, n, brightSteps);
    };
    if (mode == normalAlone || mode == brightAlone)
    {
        const bool normalPlays = mode == normalAlone;
        // oversampledTriode works in place, so the unfiltered input is placed in the playing
        // channel's buffer and filtered on the way into the triode.
        std::copy_n(in, n, normalPlays ? normal : bright);
        std::fill_n(normalPlays ? bright : normal, n, 0.0f);
        TK::FirstOrderSection& input = normalPlays ? normalInput : brightInput;
        TK::onSectionCopies(
            [&](auto& filter)
            {
                const auto filtered = [&filter](float x) { return filter.tick(x); };
                if (normalPlays)
                    triodes(filtered, silent);
                else
                    triodes(silent, filtered);
            },
            input);
        return;
    }
    // Bridged: the shelf follows the first path's filter, as in splitBridged.
    const bool brightShelved = mode == bridgedBrightShelf;
    std::copy_n(in, n, normal);
    std::copy_n(in, n, bright);
    TK::onSectionCopies(
        [&](auto& first, auto& shelf, auto& second)
        {
            const auto shelved = [&](float x) { return shelf.tick(first.tick(x)); };
            const auto plain = [&second](float x) { return second.tick(x); };
            // triodes takes the Normal channel's steps first, so the order here has to match the
            // filters chosen below: with the shelf on Bright, the plain path is bridgedNormalA.
            if (brightShelved)
                triodes(plain, shelved);
            else
                triodes(shelved, plain);
        },
        brightShelved ? bridgedBrightA : bridgedNormalB, bridgeShelf,
        brightShelved ? bridgedNormalA : bridgedBrightB);
}

VANTOR_LATENCY_BOUND void RedPigKernel::processPreamp(const float* in, float* out, int n)
{
    float* normal = scratchBuffer(0);
    float* bright = scratchBuffer(1);
    const bool oversampled = preampOversampling();
    if (oversampled)
        oversampledChannels(in, normal, bright, n);
    else
    {
        splitChannels(in, normal, bright, n);
        normalTriode.process(normal, normal, n);
        brightTriode.process(bright, bright, n);
    }
    // The volume network two samples at a time, then its level and the shelf after it, and the third
    // triode.
    volumeSteps.process(volume, {normal, bright}, out, n);
    // Level, shelf, then curve in both branches; here the first two run as the base-rate step in
    // front of the raised triode.
    if (oversampled)
        TK::onSectionCopies(
            [&](auto& shelf)
            {
                oversampledTriode(thirdTriode, thirdRate, out, n,
                                  [&shelf](float x) { return shelf.tick(x * volumeLevel); });
            },
            postVolumeShelf);
    else
    {
        TK::GainStep level{volumeLevel};
        TK::processInSeries(out, out, n, level, postVolumeShelf);
        thirdTriode.process(out, out, n);
    }
    toneStackSteps.process(toneStack, out, out, n);
}

VANTOR_LATENCY_BOUND void RedPigKernel::processPowerAmp(float* samples, int n)
{
    // The same switch decides powerRate(), so after it flips designPowerAmp has to run before the
    // next block, or the power section would run at a rate it was not designed for.
    const int code = powerAmpOversampling() ? 2 : 0;
    // The presence network between the two power stages is designed for the base rate. The signal
    // therefore comes back down in between, and each stage has an oversampler of its own.
    inputCouplingRate.process(samples, workBuffer(), n, code,
                              [this](float* block, int count) { power.processInputCoupling(block, count); });
    presenceSteps.process(presenceNetwork, samples, samples, n);
    pushPullRate.process(samples, workBuffer(), n, code,
                         [this](float* block, int count) { power.processPushPull(block, block, count); });
    applyBlockGain(samples, n, powerOutputGain);
}

} // namespace QN::ZRB::FX::VN3
