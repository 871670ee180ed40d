/*
 * Turns knob movements into redesigns of a three-channel preamp and a power stage, and runs the
 * audio through both. The preamp's update calls carry no knob values, so a setter writes the
 * shared knobs first and then asks for the update that depends on them. Audio passes
 * processPreamp, then processPowerAmp, whose output step borrows the preamp's voicing sections.
 */
#include "dsp/amps/british-crunch/HaldenXenodeV2Amp.h"

#include "dsp/amps/framework/BlockGain.h"
#include "dsp/blocks/filters/Decibels.h"

#include <algorithm>
#include <cmath>

namespace QN::ZRB::FX::VN3
{
namespace
{
// About 1.259 and 0.794, reciprocals of each other.
const float plus2Db = TK::dbToGain(2.0f);
const float minus2Db = TK::dbToGain(-2.0f);

// The exponent is log2(10), so half a turn gives 0.1 while 0 and 1 stay put.
float logTaper(float x)
{
    return std::pow(x, 3.321928f);
}

// Truncates before clamping: 1.9 gives 1 and 7 gives 2, so the result can index a three-channel
// array.
int choice(float x)
{
    return std::clamp(int(x), 0, 2);
}
} // namespace

HaldenXenodeV2Amp::HaldenXenodeV2Amp(const Numbers& numbers) : power(numbers.peakAfterPowerStage) {}

void HaldenXenodeV2Amp::buildTables()
{
    preamp.prepare();
    power.prepare();
}

void HaldenXenodeV2Amp::freeTables()
{
    preamp.release();
    power.release();
}

void HaldenXenodeV2Amp::clearState()
{
    preamp.reset();
    power.reset();
}

void HaldenXenodeV2Amp::designStages()
{
    preamp.setSampleRate(sampleRate());
    power.setSampleRate(sampleRate());
}

void HaldenXenodeV2Amp::applyOversampling()
{
    preamp.setOversampling(preampOversampling());
    power.setOversampling(powerAmpOversampling());
}

// Returns false for an unchanged value, which lets callers skip a costly redesign.
bool HaldenXenodeV2Amp::store(float& field, float value)
{
    if (field == value) return false;
    field = value;
    return true;
}

// Channel 0 has a gain network of its own; channels 1 and 2 share the other.
void HaldenXenodeV2Amp::setGain(int channel, float x)
{
    if (!store(knobs.gain[size_t(channel)], x)) return;
    if (channel == 0)
        preamp.updateCleanGainNetwork();
    else
        preamp.updateGainNetwork();
}

void HaldenXenodeV2Amp::setGain1(float x)
{
    setGain(0, x);
}
void HaldenXenodeV2Amp::setGain2(float x)
{
    setGain(1, x);
}
void HaldenXenodeV2Amp::setGain3(float x)
{
    setGain(2, x);
}

void HaldenXenodeV2Amp::setToneKnob(std::array<float, 3>& knob, int channel, float value)
{
    if (store(knob[size_t(channel)], value)) preamp.updateToneStack(channel);
}

void HaldenXenodeV2Amp::setBass1(float x)
{
    // The floor acts after the taper, so it holds bass at 0.0001 for knob positions below 0.0625.
    setToneKnob(knobs.bass, 0, std::clamp(logTaper(x), 0.0001f, 1.0f));
}
void HaldenXenodeV2Amp::setBass2(float x)
{
    setToneKnob(knobs.bass, 1, logTaper(x));
}
void HaldenXenodeV2Amp::setBass3(float x)
{
    setToneKnob(knobs.bass, 2, logTaper(x));
}
void HaldenXenodeV2Amp::setMid1(float x)
{
    setToneKnob(knobs.mid, 0, logTaper(x));
}
void HaldenXenodeV2Amp::setMid2(float x)
{
    setToneKnob(knobs.mid, 1, std::clamp(x, 0.0f, 0.999f));
}
void HaldenXenodeV2Amp::setMid3(float x)
{
    setToneKnob(knobs.mid, 2, std::clamp(x, 0.0f, 0.999f));
}
void HaldenXenodeV2Amp::setTreble1(float x)
{
    setToneKnob(knobs.treble, 0, logTaper(x));
}
void HaldenXenodeV2Amp::setTreble2(float x)
{
    setToneKnob(knobs.treble, 1, x);
}
void HaldenXenodeV2Amp::setTreble3(float x)
{
    setToneKnob(knobs.treble, 2, x);
}

void HaldenXenodeV2Amp::setPresence1(float x)
{
    if (store(knobs.presence[0], x)) preamp.updatePresenceAndPush();
}

void HaldenXenodeV2Amp::setPresence2(float x)
{
    // The value is stored even while another channel plays; only the redesign is skipped.
    if (store(knobs.presence[1], x) && knobs.channel == 1) preamp.updateVoicing();
}

void HaldenXenodeV2Amp::setPresence3(float x)
{
    if (store(knobs.presence[2], x) && knobs.channel == 2) preamp.updateVoicing();
}

void HaldenXenodeV2Amp::setChannel(float x)
{
    // Stored first, because the updates below work for the newly chosen channel.
    knobs.channel = choice(x);
    if (knobs.highGain())
    {
        preamp.updateGainNetwork();
        preamp.updateVoicing();
    }
    else
        preamp.updatePresenceAndPush();
}

void HaldenXenodeV2Amp::setPush(float x)
{
    knobs.push = x == 1.0f;
    preamp.updatePresenceAndPush();
}

void HaldenXenodeV2Amp::setMode1(float x)
{
    knobs.mode[0] = choice(x);
    preamp.updateVoicing();
}

void HaldenXenodeV2Amp::setMode2(float x)
{
    knobs.mode[1] = choice(x);
    preamp.updateVoicing();
}

void HaldenXenodeV2Amp::setXenode(float x)
{
    // Inverted: 1 switches sag off, and any other value switches it on and clears its state again.
    knobs.sag = x != 1.0f;
    if (knobs.sag) power.clearSag();
}

void HaldenXenodeV2Amp::setPentodeType(float x)
{
    knobs.el34 = x == 1.0f;
    power.setPentodeType(knobs.el34);
}

void HaldenXenodeV2Amp::processPreamp(const float* in, float* out, int n)
{
    if (out != in) std::copy(in, in + n, out);
    // Spongy drives the preamp 2 dB hotter and lowers the master by as much: a master of 0.5 is
    // passed as 0.397.
    if (knobs.spongy) applyBlockGain(out, n, plus2Db);
    preamp.processChannel(out, n, (knobs.spongy ? minus2Db : 1.0f) * knobs.master[size_t(knobs.channel)],
                          knobs.spongy ? plus2Db : 1.0f);
}

void HaldenXenodeV2Amp::processPowerAmp(float* samples, int n)
{
    power.processTubes(samples, n);
    // The parameter pack takes however many voicing sections the preamp hands over, whatever their
    // types.
    preamp.withVoicing(
        [&](auto&... voicing)
        {
            power.processOutput(samples, n, !knobs.highGain(), knobs.spongy ? minus2Db : 1.0f, knobs.sag,
                                voicing...);
        });
}

} // namespace QN::ZRB::FX::VN3
