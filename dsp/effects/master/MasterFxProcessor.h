#pragma once

#include "dsp/blocks/filters/SampleBuffer.h"
#include "dsp/blocks/filters/StereoEqBandBank.h"
#include "dsp/blocks/units/CompressorCore.h"
#include "dsp/blocks/units/EnvelopeFollower.h"
#include "dsp/effects/common/EffectKernel.h"
#include "dsp/effects/master/MasterSendUnit.h"

// The master bus of the studio: the main mix plus the returns of two send units, then an optional
// three-band stereo equaliser and an optional stereo compressor, whose gain is kept as a smoothed
// gain-reduction reading for the meter (1 = no reduction). The reading follows a deeper reduction at
// once and recovers by 20 dB every 3 s, stepped once per block.
struct MasterFxProcessor : EffectKernel
{
    static constexpr int bandCount = 3;

    MasterSendUnit sends[2];
    QN::ZRB::TK::SampleBuffer returnBuffers[2];
    QN::ZRB::TK::StereoEqBandBank eq;
    QN::ZRB::TK::CompressorCore compressor;
    bool eqEnabled = false;
    bool compressorEnabled = false;
    QN::ZRB::TK::EnvelopeFollower meterSmoother;
    float gainReduction = 1.0f;

    void prepare();
    void release();
    void setSampleRate(float fs);
    void setMaxBlockSize(int n);
    // The reading restarts from no reduction.
    void reset();
    // Six inputs (main L and R, send bus 0 L and R, send bus 1 L and R) to two outputs; out may be the
    // main inputs. Blocks longer than the block size run in pieces of it.
    void process(const float* const* in, float* const* out, int n);

    // Off also clears the bands.
    void setEqEnabled(bool on);
    // Off also returns the compressor's gain to 1; the reading keeps its value.
    void setCompressorEnabled(bool on);
    QN::ZRB::TK::StereoEqBandBank& eqBands() { return eq; }
    QN::ZRB::TK::CompressorCore& outputStage() { return compressor; }
    float gainReductionReading() const { return gainReduction; }

private:
    void updateMeterRate();
    void addReturn(int unit, const float* const* bus, float* const* out, int n);
    void stepMeter();
};
