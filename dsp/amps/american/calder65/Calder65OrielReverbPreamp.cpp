#include "dsp/amps/american/calder65/Calder65OrielReverbPreamp.h"

#include "dsp/amps/american/calder65/Calder65OrielToneCircuit.h"
#include "dsp/amps/american/calder65/Calder65OrielTriodeCurves.h"
#include "dsp/amps/framework/BlockGain.h"
#include "dsp/amps/framework/ContinuousSystemFilter.h"
#include "dsp/blocks/convolution/VectorOps.h"
#include "dsp/blocks/filters/FilterDesigners.h"

#include <algorithm>
#include <array>

namespace QN::ZRB::FX::VN3
{
namespace
{
constexpr float reverbReturnTrim = 0.0025852348f;

void loadTable(TK::TransferCurveTable& table, const Calder65OrielTriodeCurve& curve)
{
    table.release();
    table.setTable(curve.values.data(), curve.points, curve.low, curve.high, 0.0f, curve.slopeAbove);
}

void designSecondOrder(TK::BiquadSection& section, const std::array<float, 6>& h, float fs)
{
    float b[3], a[2];
    TK::bilinearSecondOrder(b, a, h[0], h[1], h[2], h[3], h[4], h[5], fs);
    section.setCoefficients(b, a);
}
} // namespace

Calder65OrielReverbPreamp::Calder65OrielReverbPreamp()
{
    for (Channel* channel : {&normal, &vib})
        channel->cathodeShelf.init();
    for (TK::BiquadSection* section : {&normalCoupling1, &normalCoupling2, &vibratoCoupling})
        section->init();
}

void Calder65OrielReverbPreamp::prepare()
{
    loadTable(firstTriode, calder65OrielFirstTriode());
    loadTable(secondTriode, calder65OrielSecondTriode());
    loadTable(recoveryTriode, calder65OrielRecoveryTriode());
    vibrato.prepare();
    normal.toneCircuit.allocate();
    vib.toneCircuit.allocate();
    normal.toneRun.reset();
    vib.toneRun.reset();
    reverbMixRun.reset();
    reverbMix.allocate();
    spring.init(springResponse);
    ready = true;
}

void Calder65OrielReverbPreamp::release()
{
    for (Channel* channel : {&normal, &vib})
    {
        channel->buffer.init();
        channel->toneCircuit.release();
    }
    reverbBuffer.init();
    scratch.init();
    for (TK::TransferCurveTable* table : {&firstTriode, &secondTriode, &recoveryTriode})
        table->release();
    vibrato.release();
    reverbMix.release();
    spring.release();
    sampleRate = 0.0f; // the next rate designs the circuits again
    ready = false;
}

void Calder65OrielReverbPreamp::setSampleRate(float fs)
{
    if (fs == sampleRate) return;
    sampleRate = fs;
    vibrato.setSampleRate(fs);
    spring.setSampleRate(fs);
    designFilters();
    rebuildNormalToneCircuit();
    rebuildVibratoToneCircuit();
    rebuildReverbMixCircuit();
}

void Calder65OrielReverbPreamp::designFilters()
{
    float b[2], a[1];
    TK::bilinearFirstOrder(b, a, 0.024521492f, 0.00057392893f, 0.04792663f, 0.00057392893f, sampleRate);
    for (Channel* channel : {&normal, &vib})
        channel->cathodeShelf.setCoefficients(b, a);
    designSecondOrder(normalCoupling1, {0.0f, 102.50281f, 1.652936f, 7725.9365f, 335.10358f, 3.394461f},
                      sampleRate);
    designSecondOrder(normalCoupling2, {15386.723f, 267.60522f, 1.0f, 16086.779f, 268.64005f, 1.0f},
                      sampleRate);
    designSecondOrder(vibratoCoupling, {0.0f, 262.8634f, 4.700563f, 125173.04f, 3334.6467f, 11.991549f},
                      sampleRate);
}

void Calder65OrielReverbPreamp::setMaxBlockSize(int n)
{
    maxBlockSize = n;
    for (TK::SampleBuffer* buffer : {&normal.buffer, &vib.buffer, &reverbBuffer})
        TK::allocateSampleBuffer(*buffer, n);
    clearChannelBuffers();
    TK::allocateSampleBuffer(scratch, 4 * n);
    spring.setMaxBlockSize(n);
}

void Calder65OrielReverbPreamp::clearChannelBuffers()
{
    for (TK::SampleBuffer* buffer : {&normal.buffer, &vib.buffer, &reverbBuffer})
        if (buffer->data) std::fill(buffer->data.get(), buffer->data.get() + maxBlockSize, 0.0f);
}

void Calder65OrielReverbPreamp::reset()
{
    vibrato.reset();
    for (Channel* channel : {&normal, &vib})
    {
        channel->first.clear();
        channel->second.clear();
        channel->cathodeShelf.clearState();
        channel->toneRun.reset();
    }
    recovery.clear();
    for (TK::BiquadSection* section : {&normalCoupling1, &normalCoupling2, &vibratoCoupling})
        section->clearState();
    if (ready)
    {
        reverbMixRun.reset();
        spring.clear();
    }
}

void Calder65OrielReverbPreamp::setInput(int selection)
{
    selection = std::clamp(selection, 0, 3);
    if (selection == input) return;
    clearChannelBuffers();
    input = selection;
}

namespace
{
// Stores a knob value and reports whether it changed.
template <typename T> bool store(T& field, T value)
{
    if (field == value) return false;
    field = value;
    return true;
}
} // namespace

void Calder65OrielReverbPreamp::setBright(bool on)
{
    if (store(bright, on)) rebuildVibratoToneCircuit();
}
void Calder65OrielReverbPreamp::setVolume(float v)
{
    if (store(volume, v)) rebuildVibratoToneCircuit();
}
void Calder65OrielReverbPreamp::setTreble(float v)
{
    if (store(treble, v)) rebuildVibratoToneCircuit();
}
void Calder65OrielReverbPreamp::setMiddle(float v)
{
    if (store(middle, v)) rebuildVibratoToneCircuit();
}
void Calder65OrielReverbPreamp::setBass(float v)
{
    if (store(bass, v)) rebuildVibratoToneCircuit();
}
void Calder65OrielReverbPreamp::setReverb(float r)
{
    if (store(reverb, r)) rebuildReverbMixCircuit();
}

void Calder65OrielReverbPreamp::rebuildNormalToneCircuit()
{
    if (!ready || sampleRate <= 0.0f) return;
    Calder65OrielTonePots pots = calder65OrielTonePots(0.5f, 0.5f, 0.5f, 0.5f, true);
    pots.middle = 0.68; // a fixed 6.8 kOhm in place of the middle pot
    discretizeInto(normal.toneCircuit, calder65OrielToneCircuit(pots), sampleRate);
    normal.toneRun.design(TK::ChunkedStateSpace<7>::systemOf(normal.toneCircuit));
}

void Calder65OrielReverbPreamp::rebuildVibratoToneCircuit()
{
    if (!ready || sampleRate <= 0.0f) return;
    discretizeInto(vib.toneCircuit,
                   calder65OrielToneCircuit(calder65OrielTonePots(volume, treble, bass, middle, bright)),
                   sampleRate);
    vib.toneRun.design(TK::ChunkedStateSpace<7>::systemOf(vib.toneCircuit));
}

void Calder65OrielReverbPreamp::rebuildReverbMixCircuit()
{
    if (!ready || sampleRate <= 0.0f) return;
    writeCalder65OrielReverbMix(reverbMix, double(reverb));
    reverbMix.discretize(double(sampleRate));
    reverbMixRun.design(reverbMix);
}

// The channel runs are AVX2 clones without fused multiply-adds: their filter loops take fewer instructions
// and round as in the plain build.
VANTOR_UNFUSED_SIMD_KERNEL void Calder65OrielReverbPreamp::runTriodes(Channel& channel, int n)
{
    float* samples = channel.buffer.data.get();
    channel.first.process(firstTriode, samples, n, oversampling, scratch.data.get(), channel.cathodeShelf);
    channel.toneRun.process(samples, samples, n);
    channel.second.process(secondTriode, samples, n, oversampling, scratch.data.get());
}

VANTOR_UNFUSED_SIMD_KERNEL void Calder65OrielReverbPreamp::runNormal(int n)
{
    runTriodes(normal, n);
    float* samples = normal.buffer.data.get();
    normalCoupling1.process(samples, samples, n);
    normalCoupling2.process(samples, samples, n);
}

VANTOR_UNFUSED_SIMD_KERNEL void Calder65OrielReverbPreamp::runVibrato(int n)
{
    runTriodes(vib, n);
    float* samples = vib.buffer.data.get();
    float* wet = reverbBuffer.data.get();
    spring.process(samples, wet, n);
    applyBlockGain(wet, n, reverbReturnTrim);
    reverbMixRun.process(samples, wet, samples, wet, n);
    recovery.process(recoveryTriode, samples, n, oversampling, scratch.data.get());
    vibrato.process(samples, n, vibratoCoupling);
}

void Calder65OrielReverbPreamp::process(const float* in, float* out, int n)
{
    if (!ready || n < 1 || !scratch.data || n > maxBlockSize)
    {
        std::fill(out, out + std::max(n, 0), 0.0f);
        return;
    }
    float* dry = normal.buffer.data.get();
    float* wet = vib.buffer.data.get();
    const bool normalHeard = input != 2, vibratoHeard = input != 0;
    std::copy(in, in + n, input < 2 ? dry : wet);
    if (input == 1) std::copy(dry, dry + n, wet);
    if (input == 3) std::copy(wet, wet + n, dry);
    if (normalHeard) runNormal(n);
    if (vibratoHeard)
        runVibrato(n);
    else
        vibrato.advance(n);
    // The channels' sum by the vector kernel (a plain loop here is scalar).
    std::copy(dry, dry + n, out);
    TK::addTo(out, wet, n);
}

} // namespace QN::ZRB::FX::VN3
