/*
 * Adds the returns of two send units to a stereo mix, then runs the equaliser and the compressor
 * over the sum in place. A block is cut into pieces that fit the return buffers, so
 * setMaxBlockSize() must have allocated them before process(). The compressor's gain is smoothed
 * once per call for the meter.
 */
#include "dsp/effects/master/MasterFxProcessor.h"

#include "dsp/blocks/units/InPieces.h"

#include <algorithm>
#include <cmath>

using namespace QN::ZRB::TK;

void MasterFxProcessor::prepare()
{
    for (MasterSendUnit& unit : sends)
        unit.prepare();
    eq.prepare(bandCount);
    compressor.activate();
    meterSmoother.activate();
    // Attack governs a rising gain and release a falling one, so the meter shows a reduction at
    // once and recovers slowly.
    meterSmoother.setAttack(3000.0f);
    meterSmoother.setRelease(0.0f);
    markPrepared();
}

void MasterFxProcessor::release()
{
    for (MasterSendUnit& unit : sends)
        unit.release();
    for (SampleBuffer& buffer : returnBuffers)
        buffer.init();
    eq.release();
    compressor.deactivate();
    meterSmoother.deactivate();
    markReleased();
}

void MasterFxProcessor::setSampleRate(float fs)
{
    setSampleRateValue(fs);
    for (MasterSendUnit& unit : sends)
        unit.setSampleRate(fs);
    eq.setSampleRate(fs);
    compressor.setSampleRate(fs);
    updateMeterRate();
}

void MasterFxProcessor::setMaxBlockSize(int n)
{
    EffectKernel::setMaxBlockSize(n);
    for (MasterSendUnit& unit : sends)
        unit.setMaxBlockSize(n);
    eq.setMaxBlockSize(n);
    updateMeterRate();
    for (SampleBuffer& buffer : returnBuffers)
        allocateSampleBuffer(buffer, n);
}

// The smoother steps once per block, so it runs at the block rate.
void MasterFxProcessor::updateMeterRate()
{
    // Both setters call this because either may come first; 48000 Hz in blocks of 480 gives 100
    // steps a second.
    if (sampleRate > 0.0f && maxBlockSize > 0) meterSmoother.setSampleRate(sampleRate / float(maxBlockSize));
}

void MasterFxProcessor::reset()
{
    for (MasterSendUnit& unit : sends)
        unit.reset();
    eq.reset();
    compressor.resetGain();
    // A gain of 1 means no reduction, so the meter starts at rest.
    meterSmoother.envelope = 1.0f;
}

void MasterFxProcessor::setEqEnabled(bool on)
{
    eqEnabled = on;
    // Clearing on the way out keeps old filter state from sounding when the equaliser is switched
    // on again.
    if (!on) eq.reset();
}

void MasterFxProcessor::setCompressorEnabled(bool on)
{
    compressorEnabled = on;
    if (!on) compressor.resetGain();
}

void MasterFxProcessor::addReturn(int unit, const float* const* bus, float* const* out, int n)
{
    // Both units use the same scratch pair in turn, so n may not exceed its length; process() sees
    // to that with its pieces.
    float* returns[2] = {returnBuffers[0].data.get(), returnBuffers[1].data.get()};
    sends[unit].process(bus, returns, n);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < n; ++i)
            out[c][i] += returns[c][i];
}

void MasterFxProcessor::process(const float* const* in, float* const* out, int n)
{
    const int most = int(std::min(returnBuffers[0].count, returnBuffers[1].count));
    inPieces(n, most,
             [&](int pos, int m)
             {
                 float* mix[2] = {out[0] + pos, out[1] + pos};
                 // The dry pair must be in place before the returns are added to it. An in-place
                 // channel already is.
                 for (int c = 0; c < 2; ++c)
                     if (in[c] != out[c]) std::copy_n(in[c] + pos, m, mix[c]);
                 for (int unit = 0; unit < 2; ++unit)
                 {
                     // Channels 0 and 1 are the dry pair, 2 and 3 feed unit 0, and 4 and 5 feed
                     // unit 1. The buses are read after the mix is written, so they must not share
                     // memory with out.
                     const float* bus[2] = {in[2 + 2 * unit] + pos, in[3 + 2 * unit] + pos};
                     addReturn(unit, bus, mix, m);
                 }
                 if (eqEnabled) eq.process(mix, m);
                 if (compressorEnabled) compressor.process(mix, mix, m);
             });
    // Kept outside the pieces: stepping once per piece would outrun the block rate the smoother
    // was given.
    if (compressorEnabled && n > 0) stepMeter();
}

void MasterFxProcessor::stepMeter()
{
    const float gain = compressor.currentGain;
    gainReduction = meterSmoother.followBlock(&gain, 1);
}
