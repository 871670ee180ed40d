#pragma once

#include "dsp/amps/american/silver/SilverTwelvePowerAmp.h"
#include "dsp/amps/american/silver/SilverTwelveTremolo.h"
#include "dsp/amps/framework/AmpKernelFrame.h"
#include "dsp/amps/framework/OversampledStageCurve.h"
#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/StateSpaceFilter.h"
#include "dsp/blocks/reverb/SpringReverbStage.h"

#include <array>

namespace QN::ZRB::FX::VN3
{

// The two-channel amp. Channel 1: Volume, Bass, Treble; channel 2 adds a spring reverb and a tremolo.
// One channel plays at a time. Each channel's preamp is a triode stage curve, its tone network, the
// channel volume and the last stage curve; channel 2 runs its tremolo before its tone network and
// sends to the spring reverb after its volume. The power half follows.
//
// Treble changes glide (a 2 Hz smoother, the networks rebuilt once per block while it moves); bass
// changes rebuild at once; a channel switch resets the kernel, so the new channel starts at its
// treble without a glide. A treble set before the first block after the rate or a reset is where
// the kernel rests: it applies at once. The stage curves run 4x oversampled with the oversampling setting,
// the networks at the base rate. The same rate set again keeps every design and state.
class SilverTwelveKernel : public AmpKernelFrame<SilverTwelveKernel>
{
public:
    // The oversampling setting reaches the stage curves, cleared only as it switches on, and the power
    // half, which acts on a change; the preamp ends in the frame's buffer; two buffers of a block: the
    // treble glide's and the reverb send's work, and the reverb's return.
    static constexpr AmpContract contract{.halves = AmpHalves::throughBuffer,
                                          .scratchBuffers = 2,
                                          .preampClearsOnlyWhenSwitchedOn = true};
    static constexpr TK::KernelCapabilities capabilities = contract.capabilities();

    SilverTwelveKernel();

    void setChannel1Volume(float x) { volume1 = x; }
    void setChannel1Bass(float x);
    void setChannel1Treble(float x) { setTreble(treble[0], x); }
    void setChannel2Volume(float x) { volume2 = x; }
    void setChannel2Bass(float x);
    void setChannel2Treble(float x) { setTreble(treble[1], x); }
    // 0 clears the spring reverb and skips the send.
    void setReverbDepth(float x);
    // Strength 0 turns the tremolo off; its depth is 0.46608025 strength.
    void setTremoloStrength(float x);
    void setTremoloSpeed(float x) { tremolo.setSpeed(x); }
    // 0 is channel 1, 1 channel 2; a change resets the kernel.
    void setChannel(float x);

    int channel() const { return activeChannel; }
    float smoothedTreble(int ch) const { return treble[size_t(ch)].smoothed; }
    bool trebleMoving(int ch) const { return treble[size_t(ch)].moving; }
    const SilverTwelvePowerAmp& powerAmp() const { return power; }
    SilverTwelvePowerAmp& powerAmp() { return power; }
    const SilverTwelveTremolo& channelTremolo() const { return tremolo; }
    bool tremoloOn() const { return tremoloActive; }

private:
    struct Treble
    {
        float smoothed = 0.5f;
        float target = 0.5f;
        bool moving = true;
        TK::FirstOrderSection smoother{};
    };
    friend AmpKernelFrame;

    void buildTables();
    void freeTables();
    void designStages();
    void allocateStages(int n);
    void clearPreampOversampling() { clearCurveStates(); }
    void designPowerAmp() { power.setOversampling(powerAmpOversampling()); }
    void clearState();
    void processPreamp(const float* in, float* out, int n);
    void processPowerAmp(const float* in, float* out, int n) { power.process(in, out, n); }

    void designSections();
    void designSend();
    void rebuildChannel1();
    void rebuildChannel2();
    void setTreble(Treble& t, float x);
    // Glides the active channel's treble over this block; true when its networks need a rebuild.
    bool glideTreble(Treble& t, int n);
    void processChannel1(const float* in, float* out, int n);
    void processChannel2(const float* in, float* out, int n);
    void clearCurveStates();

    // What the frame's flags do not tell: the rate the stages were designed at (0 when the tables
    // were built since) and the setting the stage curves last started from.
    float designedRate = 0.0f;

    TK::StateSpaceFilter5d network1A, network1B;
    TK::FirstOrderSection inputLowpass{}, inputHighpass{};
    TK::StateSpaceFilter4d network2;
    TK::FirstOrderSection send{};
    TK::SpringReverbStage springReverb;
    SilverTwelveTremolo tremolo;
    OversampledStageCurve firstCurve, lastCurve, driverCurve;
    SilverTwelvePowerAmp power;

    float volume1 = 0.5f, volume2 = 0.5f;
    float bass1 = 0.5f, bass2 = 0.5f;
    std::array<Treble, 2> treble{};
    bool tremoloActive = false;
    float reverbDepth = 0.5f;
    int activeChannel = 0;
    bool playing = false; // a block has run since the rate was set or the kernel reset
};

} // namespace QN::ZRB::FX::VN3
