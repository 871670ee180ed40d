#pragma once

#include "dsp/amps/american/jc/JcAmpChannel.h"
#include "dsp/blocks/units/KernelCapabilities.h"

namespace QN::ZRB::FX::VN3
{

// The stereo JC-type transistor combo: after the JC channel's preamp half the left output carries the
// dry signal through the power stage, the right output the chorus/vibrato of the preamp signal, lifted
// by 22 dB and not through the power stage (a copy of the left while the effect is off); the spring
// reverb goes to both, and both are hard-clipped at fs.
class JazzAmp120Kernel
{
public:
    // It writes both outputs: the rig gives the right one a buffer of its own.
    static constexpr QN::ZRB::TK::KernelCapabilities capabilities{
        .oversampling = true, .channelLists = true, .twoOutputs = true};

    JazzAmp120Kernel();

    void prepare();
    void release();
    void reset();
    void setSampleRate(float fs);
    void setMaxBlockSize(int n);
    // The three curves only; the clip runs at fs.
    void setOversampling(bool on) { channel.setOversampling(on); }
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
    void processOutputs(float* left, float* right, int n);

    float sampleRate = 0.0f;
    int maxBlockSize = 0;
    JcAmpChannel channel;
    TK::SampleBuffer intermediate;
    TK::SampleBuffer leftScratch;
};

} // namespace QN::ZRB::FX::VN3
