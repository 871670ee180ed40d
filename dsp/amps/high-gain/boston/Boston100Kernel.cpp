/*
 * Turns a block into the amp's output in one of four modes: input gain, a compressor that reads
 * its gain from a table, a clipper in modes 0 and 1, then chorus and echo in parallel with the dry
 * signal, and closing filters. bufA holds the lifted input, bufB the shaped dry signal, bufC the
 * chorus and bufD the echo; mix joins the last three into out. buildTables comes before
 * designStages, which does nothing without a sample rate, and allocateStages must size the buffers
 * before processWhole uses them. clearState puts the running state back to silence.
 */
#include "dsp/amps/high-gain/boston/Boston100Kernel.h"

#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/DiodeCurrent.h"
#include "dsp/blocks/filters/FilterDesigners.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace QN::ZRB::FX::VN3
{
namespace
{
constexpr float inputLift = 25.0f; // dB ahead of the compressor
constexpr float chorusRateHz = 0.6f;
constexpr float chorusBaseMs = 30.0f, chorusSweepMs = 2.0f;

// The compressor's gain against the level in dB: modes 0 to 2, and mode 3.
constexpr float levels[] = {-30, -25, -20, -15, -10, -5, 0, 10};
constexpr float gainDb[] = {0, -0.6f, -2.23f, -7.4f, -10.2f, -14.8f, -20, -30.7f};
constexpr float gainDbCln2[] = {0, -2.2f, -5.7f, -10.4f, -14.5f, -18.7f, -21.5f, -30.7f};

void loadGainCurve(TK::BreakpointTable& table, const float (&dB)[8])
{
    // Pairs of level and gain: the level stays in dB and the gain is made linear, so the audio
    // loop can multiply by what it looks up. At -10 dB the first curve's -10.2 dB is stored as
    // 0.309.
    float pairs[16];
    for (int i = 0; i < 8; ++i)
    {
        pairs[2 * i] = levels[i];
        pairs[2 * i + 1] = TK::dbToGain(dB[i]);
    }
    table.setPoints(pairs, 8, 0.0f, 0.0f);
}

// The clipper: the diode pair behind 1 kOhm loading a band-pass network; its output the port voltage.
void writeClipper(StateSpaceFilter3dPort& c)
{
    c.A = {{{-4546.831942148064, -137741.04674847733, -137741.04674847733},
            {-0.03030272725739244, -3030.3030284665015, -3030.3030284665015},
            {-0.02020181817159496, -2020.2020189776676, -22222.222220997868}}};
    c.B = {0.0, 0.0, 20202.0202020202};
    c.E = {-2.754793387035676, -0.06060545451478488, -0.04040363634318992};
    c.Cp = c.Co = {0.999990000100005, 6.060545451478488e-10, 6.060545451478488e-10};
    c.Dp = c.Do = 0.0;
    c.F = c.Eo = -1000.0000199998;
}

void writeFirstOrder(TK::StateSpaceFilter1d& f, double a, double b, double c, double d, float fs)
{
    f.clearSystem();
    f.a(0, 0) = a;
    f.b(0) = b;
    f.c(0) = c;
    f.d() = d;
    f.discretize(fs);
}

// A template because the same float designs go into both kinds of section: BiquadSection for
// cln1Eq and cln2Eq, BiquadSectionD for highpass70 and cln2Shelf.
template <typename Section> void loadSingle(Section& section, const float* b, const float* a)
{
    section.setCoefficientValues(b[0], b[1], b[2], a[0], a[1]);
}

// A recorded response from the pack at the rate fs, its first `length` samples (zero-padded), or the
// given fallback where the pack lacks it.
std::vector<float> acquire(TK::SharedTables::DiskRawIRHandle& handle, const char* name, int length, float fs,
                           float fallback)
{
    TK::SharedTables::releaseDiskRawIR(handle);
    TK::SharedTables::acquireDiskRawIR(TK::SharedTables::DiskRawIRRequest(name, 0, 0, fs, 0.0f), handle);
    std::vector<float> taps(size_t(length), 0.0f);
    const TK::SharedTables::DiskRawIR* ir = handle ? handle->product : nullptr;
    // Copies no more than the shortest of the wanted length, the stated length and the samples
    // held, and leaves zeros after them. Otherwise the fallback becomes the first tap: 1 makes the
    // convolver pass its input unchanged, 0 makes it silent.
    if (ir != nullptr && ir->length > 0)
        std::copy_n(ir->samples.begin(), std::min<size_t>(taps.size(), std::min<size_t>(size_t(ir->length), ir->samples.size())),
                    taps.begin());
    else
        taps[0] = fallback;
    return taps;
}
} // namespace

Boston100Kernel::~Boston100Kernel()
{
    TK::SharedTables::releaseDiskRawIR(reverbIr);
    TK::SharedTables::releaseDiskRawIR(compIr);
}

void Boston100Kernel::buildTables()
{
    chorusLine.allocate(0);
    preFilter.allocate();
    cln2BassShelf.allocate();
    reverbConvolver.prepare();
    compConvolver.prepare();
    clipper = {};
    clipperDiodes.allocateUniform(1999, -1.0f, 1.0f);
    TK::fillAntiparallelDiodeCurve(clipperDiodes, 0, 0.0f, 0.0f);
    follower.setAttack(1.0f);
    follower.setRelease(700.0f);
    loadGainCurve(gainCurve, gainDb);
    loadGainCurve(gainCurveCln2, gainDbCln2);
}

void Boston100Kernel::freeTables()
{
    chorusLine.release();
    for (TK::SampleBuffer* b : {&bufA, &bufB, &bufC, &bufD})
        b->init();
    preFilter.release();
    cln2BassShelf.release();
    reverbConvolver.release();
    compConvolver.release();
    clipperDiodes.release();
    gainCurve.release();
    gainCurveCln2.release();
    TK::SharedTables::releaseDiskRawIR(reverbIr);
    TK::SharedTables::releaseDiskRawIR(compIr);
    // Goes with releasing the convolvers, which empties their stored responses: were the flag left
    // set, the next designStages would only pass them a rate and they would have nothing to load.
    irsLoaded = false;
}

void Boston100Kernel::designStages()
{
    const float fs = sampleRate();
    if (fs <= 0.0f) return;
    loadImpulseResponses();
    chorusLfo.setSampleRate(fs);
    chorusLine.release();
    // Room for the longest delay that chorus asks for, 30 + 2 * (1 + 1) = 34 ms, and one sample
    // more: about 1632 + 1 samples at 48 kHz. The line has to be sized again whenever the rate
    // changes.
    chorusLine.allocate(int(0.001f * fs * 4.0f + 0.001f * fs * 30.0f) + 1);
    follower.setSampleRate(fs);
    designStateFilters();
    designFilters();
    float b[3], a[2];
    double bd[3], ad[2];
    TK::designBiquadHighShelfD(bd, ad, 1.0f, -15.0f, 8330.0f, 0.85f, fs);
    cln2Treble.setCoefficientValues(bd[0], bd[1], bd[2], ad[0], ad[1]);
    TK::designBiquadLowShelf(b, a, 1.0f, 5.0f, 130.0f, 1.0f, fs);
    loadSingle(cln1Eq[0], b, a);
    TK::designBiquadHighShelf(b, a, 1.0f, -3.1f, 3000.0f, 0.84f, fs);
    loadSingle(cln1Eq[1], b, a);
    TK::designBiquadLowShelf(b, a, 1.0f, -12.0f, 260.0f, 1.0f, fs);
    loadSingle(cln2Eq[0], b, a);
    TK::designBiquadLowShelf(b, a, 1.0f, -7.5f, 69.0f, 0.7f, fs);
    loadSingle(cln2Eq[1], b, a);
    TK::designBiquadHighShelf(b, a, 1.0f, -5.8f, 3330.0f, 0.25f, fs);
    loadSingle(cln2Eq[2], b, a);
    designClipper();
}

// The high-pass ahead of the compressor's gain (13 kHz), and CLN2's inverting bass shelf.
void Boston100Kernel::designStateFilters()
{
    const float fs = sampleRate();
    // With c = d = 1 and b = a, the section is 1 - 81967 / (s + 81967) = s / (s + 81967): nothing
    // passes at DC, and the corner lies at 81967 / 2π, about 13045 Hz.
    writeFirstOrder(preFilter, -81967.2131147541, -81967.2131147541, 1.0, 1.0, fs);
    // The gain is d - c * b / a = -5.5 at DC and d = -0.833 far above the pole at 357 / 2π, about
    // 57 Hz, so the lows come out some 16 dB above the highs and the sign is turned.
    writeFirstOrder(cln2BassShelf, -357.1595235039725, -1666.6527778935176, 0.9999816670027731, -0.8333180556828693, fs);
}

void Boston100Kernel::designFilters()
{
    const float fs = sampleRate();
    float b[3], a[2];
    TK::designBiquadHighpass(b, a, 1.0f, 70.0f, 0.4f, fs);
    loadSingle(highpass70, b, a);
    TK::designBiquadHighShelf(b, a, 1.0f, 30.0f, 2100.0f, 0.54f, fs);
    loadSingle(cln2Shelf, b, a);
    double bd[3], ad[2];
    TK::designBiquadPeakD(bd, ad, 1.0f, 3.0f, 200.0f, 0.61f, fs);
    peak200.setCoefficientValues(bd[0], bd[1], bd[2], ad[0], ad[1]);
    TK::designBiquadPeakD(bd, ad, 1.0f, 3.8f, 3270.0f, 0.49f, fs);
    peak3270.setCoefficientValues(bd[0], bd[1], bd[2], ad[0], ad[1]);
    TK::designBiquadLowShelfD(bd, ad, 1.0f, -10.0f, 3000.0f, 1.0f, fs);
    cln1Filter.setCoefficientValues(bd[0], bd[1], bd[2], ad[0], ad[1]);
}

void Boston100Kernel::designClipper()
{
    writeClipper(clipper);
    // The clipper is discretised at the rate it really runs at: 96 kHz for a 48 kHz engine when
    // the code is 1, the engine rate for other codes. The diode curve takes the series resistance
    // only after discretize succeeds, since R belongs to the discretised system.
    const double rate = clipperCode() == 1 ? 2.0 * sampleRate() : sampleRate();
    if (clipper.discretize(rate)) clipperDiodes.applySeriesResistance(float(clipper.R));
}

void Boston100Kernel::applyOversampling()
{
    // The clipper's matrices and the diode curve hold for one running rate, so a change of
    // oversampling designs them anew. The rate converter is cleared with them, so that no history
    // from the old setting reaches the next block.
    if (isPrepared() && sampleRate() > 0.0f) designClipper();
    clipperRate.clear();
}

// The responses are acquired once, at the first rate; a later rate lets the convolvers adapt.
void Boston100Kernel::loadImpulseResponses()
{
    const float fs = sampleRate();
    if (!irsLoaded)
    {
        // The responses are requested at fs and also declared as recorded at fs, so at this first
        // rate they are convolved without resampling. Without the pack, the fallback of 1 keeps
        // mode 3 sounding, while the room's 0 adds no echo.
        const std::vector<float> comp = acquire(compIr, compFilterName, compFilterLength, fs, 1.0f);
        compConvolver.setImpulse(comp.data(), compFilterLength, 0, 0, fs);
        const std::vector<float> room = acquire(reverbIr, reverbName, reverbLength, fs, 0.0f);
        reverbConvolver.setImpulse(room.data(), reverbLength, 0, 0, fs);
    }
    compConvolver.setSampleRate(fs);
    reverbConvolver.setSampleRate(fs);
    irsLoaded = true;
}

void Boston100Kernel::allocateStages(int n)
{
    for (TK::SampleBuffer* b : {&bufA, &bufB, &bufC, &bufD})
        TK::allocateSampleBuffer(*b, n);
    reverbConvolver.setMaxBlockSize(n);
    compConvolver.setMaxBlockSize(n);
}

// A reset starts every filter, the clipper, the chorus and both convolvers from silence.
void Boston100Kernel::clearState()
{
    if (!isPrepared()) return;
    chorusLine.clear();
    chorusLfo.phase = 0.0f;
    chorusLfo.amplitude = 1.0f;
    chorusLfo.setRate(chorusRateHz);
    if (sampleRate() > 0.0f)
    {
        // The designs come before the states are cleared below. cln2Treble, cln1Eq and cln2Eq are
        // not designed again here; they keep their coefficients from designStages and lose only
        // their history.
        designStateFilters();
        designClipper();
        designFilters();
    }
    cln2BassShelf.resetState();
    preFilter.resetState();
    follower.envelope = 0.0;
    clipper.clearState();
    clipperRate.clear();
    for (TK::BiquadSectionD* f : {&cln2Treble, &highpass70, &cln2Shelf, &peak200, &peak3270, &cln1Filter})
        f->clearState();
    for (TK::BiquadSection& f : cln1Eq)
        f.clearState();
    for (TK::BiquadSection& f : cln2Eq)
        f.clearState();
    reverbConvolver.reset();
    compConvolver.reset();
}

void Boston100Kernel::setInputGain(float x)
{
    // x = 0 gives -8 dB, 0.5 gives 0 dB and 1 gives +8 dB.
    inputGainDb = 16.0f * x - 8.0f;
}

void Boston100Kernel::setOutputGain(float index)
{
    constexpr float steps[] = {0.0f, -5.0f, -10.0f};
    const int i = int(index);
    // The index is cut to a whole number, so 1.9 picks -5 dB; one outside 0 to 2 leaves the former
    // gain in place.
    if (i >= 0 && i <= 2) outputGainDb = steps[i];
}

void Boston100Kernel::setMode(float index)
{
    const int m = int(index);
    if (m >= 0 && m <= 3) mode = m;
}

float Boston100Kernel::compressorGain(float level) const
{
    // Uses the plain lookup, so a call from outside the audio loop leaves gainCell, which the loop
    // carries from sample to sample, untouched.
    return (mode == 3 ? gainCurveCln2 : gainCurve).lookup(level);
}

void Boston100Kernel::processWhole(const float* in, float* out, int n)
{
    // in is read in full here and out is first written in mix, so the two may be the same buffer.
    applyBlockGain(in, bufA.data.get(), n, TK::dbToGain(inputGainDb));
    applyBlockGain(bufA.data.get(), n, TK::dbToGain(inputLift));
    if (mode == 3) cln2Treble.process(bufA.data.get(), bufA.data.get(), n);
    compressAndShape(n);
    float* b = bufB.data.get();
    if (mode == 3)
    {
        cln2BassShelf.process(b, b, n);
        compConvolver.process(b, b, n);
        applyBlockGain(b, n, TK::dbToGain(25.0f));
        cln2Shelf.process(b, b, n);
    }
    else
        highpass70.process(b, b, n);
    // Chorus and echo both read bufB and write buffers of their own, so neither feeds the other.
    // One that is off is not run, and its state does not advance.
    if (chorusOn) chorus(n);
    if (echoOn) reverbConvolver.process(b, bufD.data.get(), n);
    mix(out, n);
    peak200.process(out, out, n);
    peak3270.process(out, out, n);
    if (mode == 2)
        for (TK::BiquadSection& s : cln1Eq)
            s.process(out, out, n);
    if (mode == 3)
        for (TK::BiquadSection& s : cln2Eq)
            s.process(out, out, n);
    // The level offsets the mode's drive in part: mode 1 drives the clipper 8.7 dB less than mode
    // 0 but gets 3.3 dB more here. With the 24.5 dB below, mode 0 ends at -23.5 dB before the
    // output gain.
    const float modeLevel = mode == 0 ? -48.0f : mode == 1 ? -44.7f : -50.0f;
    applyBlockGain(out, n, TK::dbToGain(modeLevel));
    applyBlockGain(out, n, TK::dbToGain(24.5f));
    applyBlockGain(out, n, TK::dbToGain(outputGainDb));
}

// The compressor on bufA into bufB, each sample through the mode's stage.
void Boston100Kernel::compressAndShape(int n)
{
    const float* a = bufA.data.get();
    float* b = bufB.data.get();
    // In modes 0 to 2 the gain is applied to this high-passed copy while the follower reads the
    // unfiltered bufA, so the lows that the filter removes still count towards the level.
    if (mode != 3) preFilter.process(a, b, n);
    const TK::BreakpointTable& curve = mode == 3 ? gainCurveCln2 : gainCurve;
    const double floor = TK::dbToGain(-100.0f), offset = double(inputGainDb + inputLift);
    const double attack = follower.attackCoefficient, release = follower.releaseCoefficient;
    const double lift31 = TK::dbToGain(31.0f), lift8 = TK::dbToGain(8.0f);
    double e = follower.envelope;
    for (int i = 0; i < n; ++i)
    {
        const double s = a[i], rectified = std::fabs(s);
        e = TK::EnvelopeFollowerT<double>::follow(e, rectified, attack, release);
        // Subtracting the offset takes the input gain and lift back out, so the input gain changes
        // the drive but not the amount of compression. With the knob at 0 dB, an envelope reading
        // of 15 dB becomes -10 dB, the table gives 0.309, and mode 0 multiplies by 0.309 * 9.54 =
        // 2.95. The floor keeps the logarithm away from zero in silence.
        const double level = TK::gainToDb(float(std::max(e * follower.outputGain * 1.4142135, floor))) - offset;
        const double v = (mode == 3 ? s : double(b[i])) * curve.lookupGalloping(float(level), gainCell);
        double y;
        switch (mode)
        {
        case 0: y = v * 9.5424251; break; // the clipper's drive
        case 1: y = v * 3.5218252; break;
        case 2: y = cln1Filter.tick(v) * lift31; break;
        default: y = v * lift8; break;
        }
        b[i] = float(y);
    }
    follower.envelope = e;
    // The clipper runs after the loop, on the whole block, because the rate converter around it
    // works on blocks.
    if (mode <= 1)
        clipperRate.process(b, workBuffer(), n, clipperCode(),
                            [this](float* u, int count) { clipper.process(u, count, clipperDiodes); });
}

// The chorus from bufB into bufC: a delay of 30 ms swept by 2 ms either side of 2 ms by the triangle.
void Boston100Kernel::chorus(int n)
{
    const float* b = bufB.data.get();
    float* c = bufC.data.get();
    const float ms = 0.001f * sampleRate();
    for (int i = 0; i < n; ++i)
    {
        // The triangle is -1 at phase 0, 0 at 0.25, 1 at 0.5 and back to -1 at 1. At 48 kHz the
        // delay thus moves between 1440 and 1632 samples, starting from the shortest after a
        // reset.
        const float t = 1.0f - 4.0f * std::fabs(chorusLfo.phase - 0.5f);
        chorusLfo.phase += chorusLfo.increment;
        if (chorusLfo.phase > 1.0f) chorusLfo.phase -= 1.0f;
        const float d = ms * chorusBaseMs + ms * chorusSweepMs * (1.0f + chorusLfo.amplitude * t);
        c[i] = chorusLine.processSample(b[i], d);
    }
}

void Boston100Kernel::mix(float* out, int n)
{
    const float* b = bufB.data.get();
    float* c = bufC.data.get();
    float* d = bufD.data.get();
    if (chorusOn) applyBlockGain(c, n, 0.9f);
    if (echoOn) applyBlockGain(d, n, 0.04f);
    // The lift is 3 with the chorus on and about 2 without, so switching it on also raises the dry
    // signal by 3.5 dB. The chorus then reaches out at 3 * 0.325 * 0.9 = 0.88, and the echo at 3 *
    // 0.2167 * 0.04 = 0.026.
    const float lift = chorusOn ? 3.0f : TK::dbToGain(6.0f);
    for (int i = 0; i < n; ++i)
    {
        float v = b[i];
        if (echoOn) v += 0.21666667f * d[i];
        if (chorusOn) v += 0.325f * c[i];
        out[i] = lift * v;
    }
}

} // namespace QN::ZRB::FX::VN3
