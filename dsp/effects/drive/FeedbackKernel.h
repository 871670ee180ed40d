#pragma once

#include "dsp/blocks/convolution/AlignedBuffer.h"
#include "dsp/blocks/filters/ChunkedSystem.h"
#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/SampleBuffer.h"
#include "dsp/blocks/filters/TablePortCircuit.h"
#include "dsp/blocks/units/HalfWaveFollower.h"
#include "dsp/blocks/units/KernelCapabilities.h"
#include "dsp/blocks/units/PreparedDesigns.h"
#include "dsp/blocks/units/TableLfo.h"
#include "dsp/effects/common/EffectKernel.h"
#include "dsp/effects/drive/PhaseLockedLoop.h"

#include <array>

namespace QN::ZRB::FX::VN3
{

// A distortion pedal with a feedback generator. A phase-locked loop follows the pitch of the played
// note (a square wave made from the signal by two envelope comparators and a latch); while "Feedback" is
// on the loop is frozen and the oscillator's tone fades in over seconds, at the note's pitch or an
// octave above ("Overtone"), as a guitar held against a loud amplifier. The tone is added to the input
// and the sum goes through gain filters and a four-state circuit with a diode pair.
class FeedbackKernel : public EffectKernel
{
public:
    static constexpr TK::KernelCapabilities capabilities{.preparesKnobs = true};

    void prepare();
    void release();
    void reset();
    void setSampleRate(float fs);
    void setMaxBlockSize(int32_t frames);
    void process(const float* in, float* out, int n);

    void setLevel(float value) { level = value; }
    void setTone(float knob);
    void setDist(float knob);
    void storeKernelFloatSetting(float value) { overtone = value; }
    void setFeedback(float value);
    // Main thread: designs the circuit for a Tone about to be set, so that the audio thread takes it.
    void prepareKnob(void (FeedbackKernel::*set)(float), float x);

    // Read by the tests.
    const PhaseLockedLoop& loop() const { return pll; }
    float latch() const { return squareHigh ? -1.0f : 1.0f; }

private:
    // The distortion's circuit as Tone sets it at a rate, the weights of its states that give the output,
    // and the output's weight of the port value (see TablePortCircuit::LaneOutput).
    struct Clipper
    {
        TK::TablePortCircuit<4> circuit;
        std::array<float, 4> outputWeights{};
        float portWeight = 0.0f;
    };
    struct ClipperTag
    {
        float tone = 0.0f, rate = 0.0f;
        bool operator==(const ClipperTag&) const = default;
    };
    static void designClipper(Clipper& clip, float knob, float rate);
    TK::TablePortCircuit<4>& clipper() { return clippers.current().circuit; }
    const TK::TablePortCircuit<4>& clipper() const { return clippers.current().circuit; }

    void rebuildClipper();
    void designDistStage();
    void designDrive();
    void designSwitchSmoother();
    void buildLfoCycle();
    void runBlock(const float* in, float* out, int n);
    template <bool Heard, bool Following, typename Beside>
    void followNote(const float* lfoIn, int n, bool startsInPair, Beside&& beside);
    void followNote(const float* lfoIn, int n);
    void followNoteAndDrive(const float* lfoIn, float* x, int n);
    void drive(float* x, int n);
    const float* readLfo(int n);
    void filterBands(int n);
    void addTone(const float* dryIn, float* out, int n);
    bool stateFinite() const;

    float dist = 0.5f;
    float overtone = 0.0f;
    float tone = 0.5f;
    float feedbackOn = 0.0f;
    bool squareHigh = true; // the detector's square wave, +1 while high; the latch is its opposite
    TK::BiquadSection inputHighpass;
    TK::FirstOrderSection inputShelf;
    TK::BiquadSection inputResonance;
    TK::FirstOrderSection inputLowpass;
    TK::BiquadSection envelopeBand;
    TK::BiquadSection detectorBand;
    // The input's filters and the bands' common poles (bandPoles, a section of unit numerator) are designs;
    // their states run in polesRun, whose output the two bands' numerators weigh. The chunked systems' chunks
    // lie on 32-byte boundaries, so that their loads straddle no cache line.
    TK::BiquadSection bandPoles;
    TK::ChunkedSystem<8, 16, 32> polesRun;
    std::array<float, 2> polesBefore{}; // the poles' last two outputs, oldest first
    TK::HalfWaveFollower upperFollower;
    TK::HalfWaveFollower lowerFollower;
    PhaseLockedLoop pll;
    TK::TableLfo lfo;
    TK::SampleBuffer lfoCycle; // one period of the modulation, a sample per entry
    int32_t lfoPosition = 0;
    TK::FirstOrderSection switchSmoother;
    // The filters before the circuit are designs; their states run in driveRun, with the sum's gain
    // before them.
    TK::FirstOrderSection driveHighpass;
    TK::FirstOrderSection driveBand;
    TK::FirstOrderSection distStage;
    TK::FirstOrderSection outputLowpass;
    TK::ChunkedSystem<4, 16, 32> driveRun;
    // Designed where Tone is set, or ahead on the main thread by prepareKnob.
    TK::PreparedDesigns<Clipper, ClipperTag> clippers;
    TK::FirstOrderSection outputHighpass;
    float level = 1.0f;
    // Work blocks, on cache lines so that their vectors' stores and loads straddle none: the two bands (each
    // as the comparators' pairs, two floats a sample), the switch gate, the modulation, the oscillator's
    // main and sub outputs, the bands' poles (from polesLead on, after two samples of the last block's), and
    // the circuit's input terms (two floats a sample).
    static constexpr int polesLead = 8;
    TK::AlignedBuffer band, detected, gate, modulation, mainOut, subOut, poles, circuitTerms;
};

} // namespace QN::ZRB::FX::VN3
