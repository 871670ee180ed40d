#pragma once

#include "dsp/amps/american/jc/JcAmpChannel.h"
#include "dsp/amps/framework/AmpKernelFrame.h"
#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/QuadraticKneeClipper.h"

namespace QN::ZRB::FX::VN3
{

// The mono JC-type transistor combo: the JC channel's preamp half and two voicing sections, then the dry
// and the chorus/vibrato signals mixed into one path before the power stage, the spring reverb, two
// output shelves and a soft-knee output clipper that runs 4x oversampled with the oversampling flag.
class RowanJC120Kernel : public AmpKernelFrame<RowanJC120Kernel>
{
public:
    // The oversampling setting reaches the channel's three curves and the output clipper, whose states
    // it clears at every call; the preamp half ends in the frame's buffer, which the output half mixes
    // from.
    static constexpr AmpContract contract{.oversampling = OversamplingRoute::kernelSetter,
                                          .halves = AmpHalves::throughBuffer};
    static constexpr TK::KernelCapabilities capabilities = contract.capabilities();

    RowanJC120Kernel();

    void setTreble(float x) { channel.setTreble(x); }
    void setMid(float x) { channel.setMid(x); }
    void setBass(float x) { channel.setBass(x); }
    void setDistortionDrive(float x) { channel.setDistortionDrive(x); }
    void setDistortion(float on) { channel.setDistortion(on); }
    void setVolume(float x) { channel.setVolume(x); }
    void setBright(float on) { channel.setBright(on); }
    void setReverb(float x) { channel.setReverb(x); }
    void setSpeed(float x) { channel.setSpeed(x); }
    void setDepth(float x) { channel.setDepth(x); }
    void setVibratoChorusMode(float k) { channel.setVibratoChorusMode(k); }

    // Samples of the last block that reached the clipper's knees or levels.
    int clippedSamples() const { return clipper.clipCount; }

private:
    friend AmpKernelFrame;

    void buildTables();
    void freeTables() { channel.release(); }
    void designStages();
    void allocateStages(int n) { channel.setMaxBlockSize(n); }
    void applyOversampling();
    void clearState();
    // The channel's preamp half and the voicing sections into a.
    void processPreamp(const float* in, float* a, int n);
    // The mixed path from a through the power stage, the reverb, the shelves and the clipper into y.
    void processPowerAmp(const float* a, float* y, int n);

    void designVoicingSections();
    void designOutputShelves();
    void clip(float* y, int n);
    void clearClipperStates();

    JcAmpChannel channel;
    TK::QuadraticKneeClipper clipper;
    TK::BiquadSection lowShelf, highShelf, voicing1, voicing2;
    TK::HalfbandState clipUp{}, clipDown{};
};

} // namespace QN::ZRB::FX::VN3
