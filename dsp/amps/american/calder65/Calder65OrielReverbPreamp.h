#pragma once

#include "dsp/amps/american/ChunkedTwoInputNetwork.h"
#include "dsp/amps/american/calder65/Calder65OrielReverbMix.h"
#include "dsp/amps/american/calder65/Calder65OrielVibrato.h"
#include "dsp/amps/framework/OversampledCurveStep.h"
#include "dsp/blocks/filters/ChunkedSystem.h"
#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/SampleBuffer.h"
#include "dsp/blocks/filters/StateSpaceFilter.h"
#include "dsp/blocks/filters/TransferCurveTable.h"
#include "dsp/blocks/reverb/SpringReverbStage.h"

namespace QN::ZRB::FX::VN3
{

// The preamp half of the '65 reverb amp: the Input selector feeds the Normal channel (fixed Volume,
// Treble and Bass, bright on), the Vibrato channel (the user's Bright, Volume, Treble, Middle and Bass,
// then the spring reverb, the Reverb mix, a recovery triode and the optical vibrato) or both, and sums
// them. Each channel: first triode, cathode shelf, tone circuit, second triode; the triode curves run
// at the base rate, 2x or 4x by the oversampling code (0, 1, 2).
class Calder65OrielReverbPreamp
{
public:
    static constexpr const char* springResponse = "ZRBResLegacy/Calder65OrielReverb/SpringReverb.wav";

    Calder65OrielReverbPreamp();

    void prepare();
    void release();
    // Redesigns every filter and circuit for a new rate (nothing when fs is the stored rate).
    void setSampleRate(float fs);
    void setMaxBlockSize(int n);
    // Clears every filter, circuit, half-band and reverb state; the vibrato back to phase 0.
    void reset();
    void setOversampling(int code) { oversampling = code; }
    int oversamplingCode() const { return oversampling; }

    // 0: Normal channel; 1 and 3: both; 2: Vibrato channel. A new selection clears the channel buffers.
    void setInput(int selection);
    void setBright(bool on);
    void setVolume(float v);
    void setTreble(float v);
    void setMiddle(float v);
    void setBass(float v);
    void setReverb(float r);
    void setSpeed(float s) { vibrato.setSpeed(s); }
    void setIntensity(float i) { vibrato.setIntensity(i); }

    // n samples (at most the maximum block size); in and out may be the same buffer.
    void process(const float* in, float* out, int n);
    void process(float* samples, int n) { process(samples, samples, n); }

    const Calder65OrielVibrato& vibratoStage() const { return vibrato; }

private:
    struct Channel
    {
        TK::SampleBuffer buffer;
        TK::FirstOrderSection cathodeShelf;
        TK::StateSpaceFilter7d toneCircuit; // the design, which toneRun runs in chunks
        TK::ChunkedSystem<7> toneRun;
        OversampledCurveStep first, second;
    };

    void designFilters();
    void rebuildNormalToneCircuit();
    void rebuildVibratoToneCircuit();
    void rebuildReverbMixCircuit();
    void clearChannelBuffers();
    void runTriodes(Channel& channel, int n);
    void runNormal(int n);
    void runVibrato(int n);

    bool ready = false;
    float sampleRate = 0.0f;
    int maxBlockSize = 0;
    int input = 0;
    float volume = 0.5f, bass = 0.5f, middle = 0.5f, treble = 0.5f;
    bool bright = true;
    float reverb = 0.5f;
    int oversampling = 1;
    Channel normal, vib;
    TK::SampleBuffer reverbBuffer, scratch;
    TK::TransferCurveTable firstTriode, secondTriode, recoveryTriode;
    TK::BiquadSection normalCoupling1, normalCoupling2, vibratoCoupling;
    OversampledCurveStep recovery;
    Calder65OrielReverbMixCircuit reverbMix; // the design, which reverbMixRun runs in chunks
    ChunkedTwoInputNetwork<6> reverbMixRun;
    Calder65OrielVibrato vibrato;
    TK::SpringReverbStage spring;
};

} // namespace QN::ZRB::FX::VN3
