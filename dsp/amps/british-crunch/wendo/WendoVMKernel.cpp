#include "dsp/amps/british-crunch/wendo/WendoVMKernel.h"

#include "dsp/amps/british-crunch/wendo/WendoVMInputNetworks.h"
#include "dsp/amps/british-crunch/wendo/WendoVMToneNetworks.h"
#include "dsp/amps/framework/BlockGain.h"
#include "dsp/blocks/convolution/SimdKernel.h"
#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/FilterDesigners.h"

#include <algorithm>
#include <cmath>

namespace QN::ZRB::FX::VN3
{
namespace
{
constexpr double shortOhms = 1e-9; // a closed switch
// The pot legs of stage C while channel 1, which does not use it, is active.
constexpr double idleGainLeg1 = 176777.6875, idleGainLeg2 = 823224.3125;

// Stage B's switched resistors for a coupling: bit 1 the series parts, bit 0 the plate resistor.
void writeStageB(WendoStageB::Circuit& c, int coupling)
{
    const bool series = (coupling & 2) != 0;
    const double r1 = series ? 470e3 : shortOhms, r2 = series ? 300e3 : shortOhms;
    writeWendoStageB(c, r1, r2, coupling & 1 ? 220e3 : shortOhms);
}

void clipInput(float* samples, int n)
{
    for (int t = 0; t < n; ++t)
        samples[t] = wendoInputClipper(samples[t]);
}
} // namespace

WendoVMKernel::WendoVMKernel()
{
    channel1Volume.init();
    outputHighpass.init();
    outputLowpass.init();
    for (TK::HalfbandState* s : {&preampUp, &preampDown, &powerUp, &powerDown})
        TK::halfbandStateInit(*s);
}

void WendoVMKernel::buildTables()
{
    channel1Input.allocate();
    channel2CleanInput.allocate();
    sharedInput.allocate();
    triodeA.allocate();
    triodeB.allocate();
    triodeC.allocate();
    triodeD.allocate();
    tone.allocate();
    power.allocate();
    for (TriodePortTable& t : stageBPorts)
        t.allocate(wendoStageBPorts);
    stageCPorts.allocate(wendoStageCPorts);
    settleRests();
}

// Stage C as its rest is settled: Rc shorted, channel 4's default gain.
void WendoVMKernel::writeRestingStageC()
{
    const float t = std::pow(0.45f, 2.5f);
    writeWendoStageC(triodeC.circuit, potLeg(1e6f, t), potLeg(1e6f, 1.0f - t), shortOhms, 3.3e-9, 2.2e-9);
}

// The stated rests settled in chain order, each stage at the rest output of the one before, with the
// parts of the chains they start: stage A as channel 1 uses it, stages C and B as channel 4 in mode 2 at
// its default gain, stage D with the parts of the first chain each feed starts.
void WendoVMKernel::settleRests()
{
    writeWendoStageA(triodeA.circuit, shortOhms);
    restA = settledRest(triodeA, wendoRestA, 0.0);
    writeRestingStageC();
    restC = settledRest(triodeC, wendoRestC, 0.0);
    writeWendoStageB(triodeB.circuit, shortOhms, shortOhms, 220e3);
    restB = settledRest(triodeB, wendoRestB, restOutput(triodeC.circuit, restC));
    const double feedLevel[3] = {0.0, restOutput(triodeA.circuit, restA), restOutput(triodeB.circuit, restB)};
    constexpr int channelOf[3] = {0, 0, 3}, modeOf[3] = {0, 1, 2};
    for (int feed = 0; feed < 3; ++feed)
    {
        writeWendoStageD(triodeD.circuit, wendoStageDParts(channelOf[feed], modeOf[feed]));
        stageDRests[size_t(feed)] = settledRest(triodeD, wendoRestD(feed), feedLevel[feed]);
    }
}

void WendoVMKernel::freeTables()
{
    channel1Input.release();
    channel2CleanInput.release();
    sharedInput.release();
    triodeA.release();
    triodeB.release();
    triodeC.release();
    triodeD.release();
    tone.release();
    power.release();
    for (TriodePortTable& t : stageBPorts)
        t.release();
    stageCPorts.release();
}

void WendoVMKernel::designStages()
{
    const float fs = sampleRate();
    preampActive = powerActive = oversamplingWanted && fs <= 48000.0f;
    designChannel1Input();
    designChannel2CleanInput();
    designSharedInput();
    designTriodeStageA();
    tabulateStageB();
    tabulateStageC();
    designTriodeStageB();
    designTriodeStageC();
    designTriodeStageD();
    designChannel1Output();
    designToneStack();
    float b[2], a[1];
    TK::designOnePoleHighpass(b, a, -TK::dbToGain(5.9f), 18.5f, fs);
    outputHighpass.setCoefficients(b, a);
    TK::designOnePoleLowpass(b, a, 1.0f, 30800.0f, fs);
    outputLowpass.setCoefficients(b, a);
    const float t = 0.1f * fs;
    gateCoefficient = t > 0.0f ? std::pow(0.01f, 1.0f / t) : 0.0f;
    designPowerStage();
}

// The frame holds the rig's setting; a change redesigns every stage at the new rates and clears nothing.
void WendoVMKernel::applyOversampling()
{
    const bool on = preampOversampling();
    if (on == oversamplingWanted) return;
    oversamplingWanted = on;
    if (designed()) designStages();
}

void WendoVMKernel::clearState()
{
    if (!isPrepared()) return;
    channel1Input.resetState();
    channel2CleanInput.resetState();
    loadWendoRest(triodeA.circuit, restA);
    loadWendoRest(triodeB.circuit, restB);
    loadWendoRest(triodeC.circuit, restC);
    restTriodeStageD();
    channel1Volume.clearState();
    tone.resetState();
    sharedRun.reset();
    outputHighpass.clearState();
    outputLowpass.clearState();
    power.rest();
    gateMeanSquare = 0.0f;
    for (TK::HalfbandState* s : {&preampUp, &preampDown, &powerUp, &powerDown})
        TK::halfbandStateInit(*s);
}

void WendoVMKernel::setChannel(int c)
{
    active = c;
    designSharedInput();
    designTriodeStageA();
    designTriodeStageB();
    designTriodeStageC();
    designTriodeStageD();
    designToneStack();
    updateGateThreshold();
    restTriodeStageD();
}

void WendoVMKernel::setMode(int c, int mode)
{
    if (c < 0 || c > 3) return;
    channels[size_t(c)].mode = mode;
    if (c == 0)
    {
        designChannel1Input();
        designTriodeStageD();
        designChannel1Output();
        restTriodeStageD();
    }
    else if (c == 1)
    {
        designTriodeStageB();
        restTriodeStageD();
    }
    else
    {
        designTriodeStageB();
        designTriodeStageC();
        designTriodeStageD();
    }
}

void WendoVMKernel::setGain(int c, float v)
{
    if (c < 0 || c > 3) return;
    channels[size_t(c)].gain = v;
    if (c == 0) return designChannel1Input();
    if (c == 1) designChannel2CleanInput();
    designTriodeStageC();
}

// Channel 1's tone knobs are in its input network, the others' in the tone stack.
void WendoVMKernel::setToneKnob(int c, float Channel::*knob, float v)
{
    if (c < 0 || c > 3) return;
    channels[size_t(c)].*knob = v;
    c == 0 ? designChannel1Input() : designToneStack();
}

void WendoVMKernel::setVolume(int c, float v)
{
    if (c < 0 || c > 3) return;
    channels[size_t(c)].volume = v;
    c == 0 ? designChannel1Output() : designToneStack();
}

void WendoVMKernel::setMidShift(int c, bool on)
{
    if (c < 2 || c > 3) return;
    channels[size_t(c)].midShift = on;
    designToneStack();
}

void WendoVMKernel::setGateThreshold(int c, float v)
{
    if (c < 0 || c > 3) return;
    channels[size_t(c)].gate = v;
    updateGateThreshold();
}

void WendoVMKernel::setPresence(float v)
{
    presence = v;
    designPowerStage();
}

void WendoVMKernel::setResonance(float v)
{
    resonance = v;
    designPowerStage();
}

float WendoVMKernel::gateGainDb(float meanSquare) const
{
    const float level = TK::gainToDb(std::max(std::sqrt(meanSquare), 0.000001f)) + 3.0f;
    return level > threshold ? 0.0f : (threshold + 2.0f * (level - threshold)) - level;
}

int WendoVMKernel::stageDFeed() const
{
    if (active == 0) return channels[0].mode == 0 ? 0 : 1;
    if (active == 1 && channels[1].mode == 0) return 1;
    return 2;
}

void WendoVMKernel::updateGateThreshold()
{
    const float g = active >= 0 && active <= 3 ? channels[size_t(active)].gate : 0.5f;
    threshold = std::min(100.0f * g - 100.0f, -15.0f);
    gateScale = TK::dbToGain(3.0f - threshold);
}

void WendoVMKernel::restTriodeStageD()
{
    if (isPrepared()) loadWendoRest(triodeD.circuit, stageDRests[size_t(stageDFeed())]);
}

void WendoVMKernel::designChannel1Input()
{
    if (!designed()) return;
    const Channel& c = channels[0];
    writeWendoChannel1Input(channel1Input, c.gain, c.bass, c.mid, c.treble, wendoChannel1Parts(c.mode));
    channel1Input.discretize(sampleRate());
}

void WendoVMKernel::designChannel2CleanInput()
{
    if (!designed()) return;
    writeWendoChannel2CleanInput(channel2CleanInput, channels[1].gain);
    channel2CleanInput.discretize(sampleRate());
}

// The capacitors the active channel switches into the shared input and stage C.
bool WendoVMKernel::sharedInputCapacitors(double& ca, double& cb) const
{
    const bool second = active == 1;
    ca = second ? 10e-9 : 3.3e-9;
    cb = second ? 470e-12 : 2.2e-9;
    return second;
}

void WendoVMKernel::designSharedInput()
{
    if (!designed()) return;
    double ca, cb;
    sharedInputCapacitors(ca, cb);
    writeWendoSharedInput(sharedInput, ca, cb);
    sharedInput.discretize(sampleRate());
    sharedRun.design(TK::ChunkedStateSpace<6>::systemOf(sharedInput));
}

void WendoVMKernel::designTriodeStageA()
{
    if (!designed()) return;
    writeWendoStageA(triodeA.circuit, active == 1 ? 300e3 : shortOhms);
    triodeA.discretize(preampRate());
}

// Stage B's coupling as the active channel and mode switch it (channel 1 leaves it idle).
int WendoVMKernel::stageBCoupling() const
{
    const int mode = current().mode;
    const bool used = active != 0;
    const bool seriesParts = active == 1 || (used && mode == 0);
    return (seriesParts ? 2 : 0) + (used && mode == 2 ? 1 : 0);
}

void WendoVMKernel::designTriodeStageB()
{
    if (!designed()) return;
    const int coupling = stageBCoupling();
    writeStageB(triodeB.circuit, coupling);
    triodeB.discretize(preampRate());
    triodeB.ports = &stageBPorts[size_t(coupling)];
}

void WendoVMKernel::designTriodeStageC()
{
    if (!designed()) return;
    double ca, cb;
    sharedInputCapacitors(ca, cb);
    double leg1 = idleGainLeg1, leg2 = idleGainLeg2, rc = shortOhms;
    if (active != 0)
    {
        const float t = std::pow(current().gain, 2.5f);
        leg1 = potLeg(1e6f, t);
        leg2 = potLeg(1e6f, 1.0f - t);
        rc = active == 1 || current().mode == 0 ? 470e3 : shortOhms;
    }
    writeWendoStageC(triodeC.circuit, leg1, leg2, rc, ca, cb);
    triodeC.discretize(preampRate());
    // With Rc in circuit, reading the table strays further from the solve than stage D, which amplifies
    // what feeds it, leaves inaudible: the stage solves.
    triodeC.ports = rc == shortOhms ? &stageCPorts : nullptr;
}

// Stage B's table for each coupling about its rest at the preamp's rate (the stage is written at its
// setting afterwards).
void WendoVMKernel::tabulateStageB()
{
    for (int coupling = 0; coupling < 4; ++coupling)
    {
        writeStageB(triodeB.circuit, coupling);
        triodeB.discretize(preampRate());
        triodeB.tabulate(stageBPorts[size_t(coupling)], restB.x, restB.uPrev, restB.i);
    }
}

// Stage C's table about its rest, on the circuit the rest was settled on (Rc shorted, the default gain;
// the stage is written at its setting afterwards).
void WendoVMKernel::tabulateStageC()
{
    writeRestingStageC();
    triodeC.discretize(preampRate());
    triodeC.tabulate(stageCPorts, restC.x, restC.uPrev, restC.i);
}

void WendoVMKernel::designTriodeStageD()
{
    if (!designed()) return;
    writeWendoStageD(triodeD.circuit, wendoStageDParts(active, current().mode));
    triodeD.discretize(preampRate());
}

void WendoVMKernel::designChannel1Output()
{
    if (!designed()) return;
    designWendoChannel1Output(channel1Volume, channels[0].volume, channels[0].mode, sampleRate());
}

void WendoVMKernel::designToneStack()
{
    if (!designed()) return;
    const Channel& c = current();
    writeWendoToneStack(tone, wendoToneSettings(active < 0 || active > 3 ? 3 : active, c.bass, c.mid, c.treble,
                                                c.volume, c.midShift));
    tone.discretize(sampleRate());
}

void WendoVMKernel::designPowerStage()
{
    if (designed()) power.design(presence, resonance, powerRate());
}

// Stages A and D in one loop, D a sample behind A, as runStagesCBAndD steps its stages. Both loops are
// inline: runTriodeChain is their only caller, and takes them into its clones.
inline void WendoVMKernel::runStagesAAndD(float* samples, int n)
{
    if (n < 1) return;
    auto a = triodeA.run(preampSupply);
    auto d = triodeD.run(lastStageSupply);
    d.predict(double(float(a.step(double(samples[0])))));
    for (int t = 1; t < n; ++t)
    {
        a.predict(double(samples[t]));
        a.solve();
        d.solve();
        samples[t - 1] = float(d.complete());
        d.predict(double(float(a.complete())));
    }
    d.solve();
    samples[n - 1] = float(d.complete());
    triodeA.keep(a);
    triodeD.keep(d);
}

// Stages C, B and D in one loop, B a sample behind C and D a sample behind B, each output rounded to a
// float as the stage's own process gives it: the stages' chains from one sample's currents to the next are
// independent, and side by side they overlap.
inline void WendoVMKernel::runStagesCBAndD(float* samples, int n)
{
    if (n < 1) return;
    auto c = triodeC.run(preampSupply);
    auto b = triodeB.run(preampSupply);
    auto d = triodeD.run(lastStageSupply);
    float fromC = float(c.step(double(samples[0])));
    float fromB;
    if (n == 1)
        fromB = float(b.step(double(fromC)));
    else
    {
        c.predict(double(samples[1]));
        b.predict(double(fromC));
        b.solve();
        c.solve();
        fromB = float(b.complete());
        fromC = float(c.complete());
    }
    d.predict(double(fromB));
    for (int t = 2; t < n; ++t)
    {
        c.predict(double(samples[t]));
        b.predict(double(fromC));
        b.solve();
        d.solve();
        c.solve();
        samples[t - 2] = float(d.complete());
        d.predict(double(float(b.complete())));
        fromC = float(c.complete());
    }
    if (n > 1)
    {
        b.predict(double(fromC));
        b.solve();
        d.solve();
        samples[n - 2] = float(d.complete());
        d.predict(double(float(b.complete())));
    }
    d.solve();
    samples[n - 1] = float(d.complete());
    triodeC.keep(c);
    triodeB.keep(b);
    triodeD.keep(d);
}

VANTOR_LATENCY_BOUND void WendoVMKernel::runTriodeChain(float* samples, int n)
{
    const int mode = current().mode;
    if (active == 0 || (active == 1 && mode == 0))
    {
        clipInput(samples, n);
        if (active == 0 && mode == 0)
            triodeD.process(samples, samples, n, lastStageSupply);
        else
            runStagesAAndD(samples, n);
    }
    else
        runStagesCBAndD(samples, n);
}

// The gain of gateGainDb without its logarithm and exponential: below the threshold the output level
// falls twice as fast as the input's, a gain of the detector's RMS (at least 1e-6) times gateScale.
void WendoVMKernel::applyGate(const float* key, float* samples, int n)
{
    float m = gateMeanSquare;
    for (int t = 0; t < n; ++t)
    {
        const float x2 = key[t] * key[t];
        m = x2 + (m - x2) * gateCoefficient;
        samples[t] *= std::min(std::max(std::sqrt(m), 0.000001f) * gateScale, 1.0f);
    }
    gateMeanSquare = m;
}

void WendoVMKernel::processPreamp(const float* in, float* out, int n)
{
    float* key = scratchBuffer(0);
    std::copy(in, in + n, key);
    if (in != out) std::copy(in, in + n, out);
    const int mode = current().mode;
    if (active == 0)
        channel1Input.process(out, out, n);
    else if (active == 1 && mode == 0)
        channel2CleanInput.process(out, out, n);
    else
        sharedRun.process(out, out, n);
    if (preampActive)
    {
        float* work = workBuffer();
        int count = n;
        TK::halfbandUpsample2x(preampUp, out, work, count);
        runTriodeChain(work, count);
        TK::halfbandDownsample2x(preampDown, work, out, count);
    }
    else
        runTriodeChain(out, n);
    if (active == 0)
        channel1Volume.process(out, out, n);
    else
        tone.process(out, out, n);
    if (gateOn) applyGate(key, out, n);
    outputHighpass.process(out, out, n);
    outputLowpass.process(out, out, n);
}

void WendoVMKernel::processPowerAmp(float* samples, int n)
{
    applyBlockGain(samples, n, masterGain());
    if (powerActive)
    {
        float* work = workBuffer();
        int count = n;
        TK::halfbandUpsample2x(powerUp, samples, work, count);
        power.process(work, count);
        TK::halfbandDownsample2x(powerDown, work, samples, count);
    }
    else
        power.process(samples, n);
    applyBlockGain(samples, n, outputGain);
}

} // namespace QN::ZRB::FX::VN3
