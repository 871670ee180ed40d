#pragma once

#include "dsp/amps/american/jc/JcAmpChannel.h"
#include "dsp/amps/framework/AmpKernelFrame.h"

namespace QN::ZRB::FX::VN3
{

// The stereo JC-type transistor combo: after the JC channel's preamp half the left output carries the
// dry signal through the power stage, the right output the chorus/vibrato of the preamp signal, lifted
// by 22 dB and not through the power stage (a copy of the left while the effect is off); the spring
// reverb goes to both, and both are hard-clipped at fs.
class JazzAmp120Kernel : public AmpKernelFrame<JazzAmp120Kernel>
{
public:
    // The oversampling setting reaches the channel's three curves only (the clip runs at fs), and the
    // channel clears them on a change; two buffers of a block: the preamp signal and the left output
    // while both outputs name one buffer. It writes both outputs: the rig gives the right one a buffer
    // of its own.
    static constexpr AmpContract contract{
        .oversampling = OversamplingRoute::kernelSetter, .halves = AmpHalves::whole, .scratchBuffers = 2};
    static constexpr TK::KernelCapabilities capabilities =
        contract.capabilities({.channelLists = true, .twoOutputs = true});

    JazzAmp120Kernel();

    // Input channel 0 into the left (out[0]) and right (out[1]) outputs. When both name one buffer it
    // receives the right output, as copying the left and then the right output into it would leave.
    void process(const float* const* in, float* const* out, int n);

    void setBright(float on) { channel.setBright(on); }
    void setVolume(float x) { channel.setVolume(x); }
    void setDistortionDrive(float x) { channel.setDistortionDrive(x); }
    void setDistortion(float on) { channel.setDistortion(on); }
    void setReverb(float x) { channel.setReverb(x); }
    void setTreble(float x) { channel.setTreble(x); }
    void setMid(float x) { channel.setMid(x); }
    void setBass(float x) { channel.setBass(x); }
    void setSpeed(float x) { channel.setSpeed(x); }
    void setDepth(float x) { channel.setDepth(x); }
    void setVibratoChorusMode(float k) { channel.setVibratoChorusMode(k); }

private:
    friend AmpKernelFrame;

    void buildTables() { channel.prepare(); }
    void freeTables() { channel.release(); }
    void designStages() { channel.setSampleRate(sampleRate()); }
    void allocateStages(int n) { channel.setMaxBlockSize(n); }
    void applyOversampling() { channel.setOversampling(preampOversampling()); }
    void clearState() { channel.reset(); }

    // The frame runs one output; this kernel writes two, so it checks and pieces its block itself.
    void processOutputs(const float* in, float* left, float* right, int n);

    JcAmpChannel channel;
};

} // namespace QN::ZRB::FX::VN3
