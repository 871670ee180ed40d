#pragma once

#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/SampleBuffer.h"
#include "dsp/blocks/filters/TransferCurveTable.h"
#include "dsp/blocks/filters/TwoPortStateSpaceFilter.h"
#include "dsp/blocks/units/GaussianNoise.h"
#include "dsp/blocks/units/KernelCapabilities.h"
#include "dsp/blocks/units/SyncedDelayTime.h"
#include "dsp/blocks/units/TapeWriteBuffer.h"
#include "dsp/effects/common/EffectKernel.h"
#include "dsp/effects/delay/EpTapeEchoMixer.h"

#include <array>
#include <cstdint>

// A tape echo with one record and one playback head, modelled through its electronics: the guitar
// signal passes an input amplifier stage, then a seven-capacitor mixing circuit (echo volume and
// sustain pots) sends it to the output and, with the playback fed back, to the record amplifier; the
// record sample is written onto a tape loop a delay ahead of the playback head, and the playback
// amplifier returns it to the circuit. Three measured amplifier-stage curves saturate the input,
// record and playback stages. The delay wavers by smoothed random noise (wow) and two sine oscillators
// whose rates jitter from cycle to cycle (flutter), and glides to a new time like a tape-speed change.
struct EpTapeEchoKernel : EffectKernel
{
    static constexpr QN::ZRB::TK::KernelCapabilities capabilities{
        .tempoSync = QN::ZRB::TK::TempoSyncForm::divisionAndType};

    // Each kernel draws its own wow: the first one made starts from the generator's first state, every
    // later one from another, so two echoes never waver alike.
    EpTapeEchoKernel();
    ~EpTapeEchoKernel();
    // Starts the wow generator from this state at every reset, from now on.
    void setSeed(uint32_t state);

    void prepare();
    void release();
    void reset();
    void setSampleRate(float fs);
    void setMaxBlockSize(int32_t n);
    // in may equal out.
    void process(const float* in, float* out, int n);

    void setDelay(float ms); // free time, 26 to 939 ms
    void setVolume(float x);
    void setSustain(float x);
    void setBpmSync(float on);
    void setTempoSync(int division, int type, float bpm);

    static constexpr float longestSeconds = 0.939f;
    static constexpr int controlDivider = 4; // the oscillators advance once every four samples

    // Free at 375 ms until the model's values arrive; synced to the 1/32 at 120 BPM.
    QN::ZRB::TK::SyncedDelayTime time{.timeMs = 375.0f, .tempo = 120.0f, .division = 0};
    QN::ZRB::TK::FirstOrderSectionD delaySmoother;
    QN::ZRB::TK::FirstOrderSectionD noiseFilter;
    QN::ZRB::TK::FirstOrderSection inputLowpass;
    QN::ZRB::TK::TransferCurveTable inputCurve;
    std::array<QN::ZRB::TK::FirstOrderSection, 3> recordSections;
    QN::ZRB::TK::TransferCurveTable recordCurve;
    std::array<QN::ZRB::TK::FirstOrderSection, 5> recordEq;
    QN::ZRB::TK::FirstOrderSection recordHighpass;
    std::array<QN::ZRB::TK::BiquadSection, 3> playbackFilters;
    QN::ZRB::TK::FirstOrderSection playbackShelf;
    QN::ZRB::TK::TransferCurveTable playbackCurve;
    QN::ZRB::TK::TwoPortStateSpaceFilter<7> circuit;
    QN::ZRB::FX::VN3::EpTapeEchoMixer mixer; // the circuit run two samples a step
    QN::ZRB::TK::BiquadSection inputShelf;
    std::array<QN::ZRB::TK::BiquadSection, 2> recordPeaks;
    QN::ZRB::TK::TransferCurveTable sineTable;
    float inputGain = 0.3548134f;       // -9 dB
    float outputGain = 1.7782794f;      // +5 dB
    float playbackGain = 0.0091201086f; // -40.8 dB
    float playbackSample = 0.0f;        // the playback path's last output, fed back into the circuit
    QN::ZRB::TK::TapeWriteBuffer tape;
    QN::ZRB::TK::SampleBuffer noiseBuffer, delayBuffer;
    QN::ZRB::TK::SampleBuffer playedBuffer, recordedBuffer; // the playback and record samples of a stretch
    float volume = 0.5f;
    float sustain = 0.5f;
    float circuitTrim = 0.05f;
    float delaySamples = 1.0f;            // before smoothing and modulation
    std::array<float, 2> lfoPhases{};     // radians
    std::array<float, 2> lfoIncrements{}; // radians per control step
    float delaySmootherHz = 2.0f;
    float noiseVariance = 5e-6f;
    float noiseFilterHz = 0.3f;
    float noiseRate = 5.505f; // Hz
    int32_t noiseHoldSamples = 1;
    int32_t holdCounter = 0;                      // samples since the held noise was drawn
    int32_t controlCounter = 0;                   // samples since the oscillators advanced
    std::array<float, 2> lfoDepths{4e-5f, 4e-5f}; // fractions of the delay
    std::array<float, 2> lfoRates{2.0f, 20.0f};   // Hz
    std::array<float, 2> lfoRateVariances{0.666f, 0.8f};
    float heldNoise = 0.0f;
    float heldModulation = 0.0f; // fraction of the delay, from the last control step
    std::array<float, 2> lfoRateDeviations{};
    QN::ZRB::TK::GaussianNoise noise;
    uint32_t seed = QN::ZRB::TK::GaussianNoise::firstState;
    bool restarting = true; // reset since the last block: the next block starts at the set time

private:
    void startAtTheSetTime();
    void updateDelay();
    void updateCircuit();
    void designFilters();
    void advanceOscillators();
    // The delay of each sample of the block: smoothed, with the wow and the flutter.
    void modulateDelay(int n);
    // The input stage, the circuit, and the record and playback paths over `length` samples whose tape
    // reads need none of their writes: x in, the circuit's output to y (x may equal y).
    void runStretch(const float* x, float* y, const float* delays, int length);
};
