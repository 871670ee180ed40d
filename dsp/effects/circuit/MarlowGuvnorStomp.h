#pragma once

#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/TablePortCircuit.h"
#include "dsp/blocks/rate/Halfband.h"
#include "dsp/blocks/units/KernelCapabilities.h"
#include "dsp/blocks/units/PreparedDesigns.h"
#include "dsp/effects/common/CoefficientUpdater.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace QN::ZRB::FX::VN3::MarlowGuvnor
{

// A drive pedal modelled as a circuit: a DC blocker, a gain stage that follows
// the Gain knob, a clamp, then a seven-state network holding the antiparallel
// clipping diodes, the bass, middle and treble controls and the volume, solved
// each sample through the diodes' table sheared by the port's self-coupling;
// the network optionally runs at four times the rate.
//
// The tone and volume setters take the network designed ahead on the main
// thread (prepareKnob), carrying the running state over, or design it in
// place; the oversampling switch travels through the coefficient updater
// (channel 0). The audio thread never waits.
class Stomp final : public Coeff::Updater<1>
{
public:
    static constexpr QN::ZRB::TK::KernelCapabilities capabilities{.oversampling = true,
                                                                  .preparesKnobs = true};

    Stomp();
    ~Stomp() override;

    void prepare();
    void release();
    void reset();
    void setSampleRate(float fs);
    void setMaxBlockSize(int32_t frames);
    void process(const float* in, float* out, int32_t n);

    void setBass(float knob);
    void setMiddle(float knob);
    void setTreble(float knob);
    void setVolume(float knob);
    void setGain(float knob);
    void setInputGainDb(float dB);
    void setOutputGainDb(float dB);
    void setOversampling(int32_t on);
    // Main thread: designs the network for a tone or volume knob about to be set.
    void prepareKnob(void (Stomp::*set)(float), float x);

    // The pot values the knob laws give.
    static float bassLaw(float knob);
    static float middleLaw(float knob);
    static float trebleLaw(float knob);

    bool prepared = false;
    float sampleRate = 0.0f;
    int32_t maxBlockSize = 0;

    // The network and the diode pair it clips with.
    using CoefficientSet = TK::TablePortCircuit<7>;
    const CoefficientSet& active() const { return networks.current(); }
    bool isOversampling() const { return oversampling; }

private:
    void applyUpdate(int32_t channel) override;
    // The pots' values (after the knob laws) and the rate a network is designed for.
    struct NetworkTag
    {
        float bass = 0.5f, middle = 0.5f, treble = 0.5f, volume = 0.5f, rate = 0.0f;
        bool operator==(const NetworkTag&) const = default;
    };
    static void designNetwork(CoefficientSet& set, const NetworkTag& tag);
    void useNetwork(float rate);
    void designInputFilters();

    TK::PreparedDesigns<CoefficientSet, NetworkTag> networks;
    NetworkTag preparedPots{};              // the main thread's
    std::atomic<float> publishedRate{0.0f}; // the network's rate, for the main thread
    TK::FilterSection<1, float> inputHighpass;
    TK::FilterSection<2, float> gainStage1, gainStage2;
    TK::HalfbandState upsamplerState{}, downsamplerState{};
    std::unique_ptr<float[]> oversampleBuffer;
    float volume = 0.5f;
    float bass = 0.5f;
    float middle = 0.5f;
    float treble = 0.5f;
    float inputGain = 1.0f;
    float outputGain = 1.0f;
    float gain = 0.5f;
    bool oversampling = false;
    bool oversamplingRequested = false;
};

} // namespace QN::ZRB::FX::VN3::MarlowGuvnor
