#pragma once

#include "dsp/amps/bass-acoustic/ChunkedCompactFilter.h"
#include "dsp/amps/bass-acoustic/TubePowerAmpCircuit.h"
#include "dsp/amps/framework/AmpKernelFrame.h"
#include "dsp/amps/framework/OversampledStageCurve.h"
#include "dsp/amps/framework/StoredCurve.h"
#include "dsp/blocks/filters/ContinuousSystem.h"
#include "dsp/blocks/filters/FilterSection.h"

#include <array>

namespace QN::ZRB::FX::VN3
{

// The two-channel all-tube bass head. Bright and Channel Select route the input through one first-order
// filter per channel; channel 1: a triode curve, its input network (Volume, Ultra Hi, the three-way Ultra
// Lo), a second curve, the tone stack, a third curve and the resonant mid circuit; channel 2: a curve,
// its input network (Volume, Ultra Hi, Ultra Lo), a second curve and its tone stack. The channels are
// summed at half level each (a channel its routing does not feed and that has rung out to rest is not
// run); the power amp is the push-pull pentode circuit of the tube bass heads, three tubes per side,
// followed by a DC-blocking high-pass. Every curve runs 4x between half-band filters while oversampling.
class AmblerSVTVRKernel : public AmpKernelFrame<AmblerSVTVRKernel>
{
public:
    static constexpr AmpContract contract{.workBlocks = 2,
                                          .scratchBuffers = 2,
                                          .interStageGainDb = -20.0f,
                                          .preampClearsOnlyWhenSwitchedOn = true,
                                          .preampOversamplingAtStart = true,
                                          .powerAmpOversamplingAtStart = true};
    static constexpr TK::KernelCapabilities capabilities = contract.capabilities();

    // Ta, Tb, Tc of channel 1, Td, Te of channel 2.
    static const std::array<StoredCurve, 5> stageCurves;

    AmblerSVTVRKernel();

    void setBright(float on);
    void setChannelSelect(float position);
    void setChannel1UltraHi(float on);
    void setMidSelect(float position);
    void setChannel1UltraLo(float position);
    void setChannel2UltraHi(float on);
    void setChannel2UltraLo(float on);
    void setChannel1Volume(float x);
    void setChannel1Treble(float x);
    void setMid(float x);
    void setChannel1Bass(float x);
    void setChannel2Volume(float x);
    void setChannel2Treble(float x);
    void setChannel2Bass(float x);

    // The routing number of Bright and Channel Select, and the networks at the stored controls.
    int inputRouting() const;
    ContinuousSystem<7> channel1InputSystem() const;
    ContinuousSystem<5> channel1ToneStackSystem() const;
    ContinuousSystem<6> midSystem() const;
    ContinuousSystem<4> channel2InputSystem() const;
    ContinuousSystem<5> channel2ToneStackSystem() const;
    const TK::TransferCurveTable& stageTable(int i) const { return stages[size_t(i)].table; }
    const TK::FirstOrderSection& inputFilter(int channel) const { return inputFilters[size_t(channel)]; }

private:
    friend AmpKernelFrame;

    void buildTables();
    void freeTables();
    void designStages();
    void designPowerAmp();
    void clearPreampOversampling();
    void clearState();
    void processPreamp(const float* in, float* out, int n);
    void runChannel1(const float* in, float* one, int n, bool oversampled);
    void runChannel2(const float* in, float* two, int n, bool oversampled);
    void processPowerAmp(float* samples, int n);

    void buildInputRouting();
    void buildChannel1InputNetwork();
    void buildChannel1ToneStack();
    void buildMidCircuit();
    void buildChannel2InputNetwork();
    void buildChannel2ToneStack();
    bool designable() const { return isPrepared() && sampleRate() > 0.0f; }

    bool bright = true;
    int channelSelect = 0;
    int ultraLo1 = 1;
    bool ultraHi1 = false;
    float volume1 = 0.0f, bass1 = 0.5f, treble1 = 0.5f, mid = 0.5f;
    int midSelect = 1;
    bool ultraLo2 = false, ultraHi2 = false;
    float volume2 = 0.5f, bass2 = 0.5f, treble2 = 0.5f;
    std::array<TK::FirstOrderSection, 2> inputFilters{};
    std::array<OversampledStageCurve, 5> stages;
    ChunkedCompactFilter<7> inputNetwork1;
    ChunkedCompactFilter<5> toneStack1, toneStack2;
    ChunkedCompactFilter<6> midCircuit;
    ChunkedCompactFilter<4> inputNetwork2;
    TubePowerAmpCircuit power;
    TK::FirstOrderSection outputHighPass{};
};

} // namespace QN::ZRB::FX::VN3
