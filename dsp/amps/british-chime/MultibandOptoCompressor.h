#pragma once

#include "dsp/amps/british-chime/OptoBandCompressor.h"
#include "dsp/amps/british-chime/SmoothedGain.h"
#include "dsp/blocks/filters/SampleBuffer.h"
#include "dsp/blocks/filters/SwitchableOrderFilterBank.h"

namespace QN::ZRB::FX::VN3
{

// Splits a block into up to four bands with a crossover bank, compresses each band whose compressor is
// on with its own OptoBandCompressor, adds the bands back and applies a smoothed output gain. A band
// whose compressor is off passes at unity, so with every compressor off the output is the crossover's
// all-pass sum times the output gain. Life cycle: prepare, setSampleRate, setMaxBlockSize, settings,
// reset, process.
class MultibandOptoCompressor
{
public:
    static constexpr int maxBands = 4;

    // Returns every band's series resistance to its default: band settings follow it.
    void prepare();
    void release();
    void setSampleRate(float fs);
    void setMaxBlockSize(int n);
    void reset();

    // in and out are different buffers; a block longer than the maximum block size comes out silent.
    void process(const float* in, float* out, int n);

    void setLowCrossover(float hz) { splitter.setLowFrequency(hz); }
    void setMidCrossover(float hz) { splitter.setMiddleFrequency(hz); }
    void setHighCrossover(float hz) { splitter.setHighFrequency(hz); }
    // 0: subtractive first order; 1, 2, 3: squared Butterworth halves of order 1, 2 and 4.
    void setCrossoverMode(int m) { splitter.setMode(m); }
    // 2, 3 or 4 bands.
    void setBandCount(int count) { splitter.setBandCount(count); }

    // Per band 0 (lowest) to 3. The threshold x gives the detector gain (1 - x) x 11.372995.
    void setBandThreshold(int band, float x) { bands[band].setDetectorGain(1.0f - x); }
    void setBandSeriesResistance(int band, float x) { bands[band].setSeriesResistance(x); }
    // x - 0.1 ms: 0.1 and below are instant.
    void setBandAttack(int band, float x) { bands[band].setAttack(x - 0.1f); }
    void setBandRelease(int band, float ms) { bands[band].setRelease(ms); }
    void setBandOutputGain(int band, float dB) { bands[band].setOutputGainDb(dB); }
    // Turning a band's compressor off resets it, so turning it on again starts from rest.
    void setBandEnabled(int band, bool on);

    void setOutputGain(float dB);
    void setDetectorInputGain(float dB);

private:
    TK::SwitchableOrderFilterBank splitter;
    bool compressorOn[maxBands] = {true, true, true, true};
    OptoBandCompressor bands[maxBands];
    TK::SampleBuffer bandBuffers[maxBands - 1]; // bands 1 to 3; band 0 is split into the output
    SmoothedGain outputGain;
};

} // namespace QN::ZRB::FX::VN3
