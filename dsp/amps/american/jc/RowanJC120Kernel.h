#pragma once

#include "dsp/amps/american/jc/JcAmpChannel.h"
#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/QuadraticKneeClipper.h"
#include "dsp/blocks/units/KernelCapabilities.h"

namespace QN::ZRB::FX::VN3
{

// The mono JC-type transistor combo: the JC channel's preamp half and two voicing sections, then the dry
// and the chorus/vibrato signals mixed into one path before the power stage, the spring reverb, two
// output shelves and a soft-knee output clipper that runs 4x oversampled with the oversampling flag.
class RowanJC120Kernel
{
public:
    static constexpr QN::ZRB::TK::KernelCapabilities capabilities{.oversampling = true};

    RowanJC120Kernel();

    void prepare();
    void release();
    void reset();
    void setSampleRate(float fs);
    void setMaxBlockSize(int n);
    // The three curves and the output clipper.
    void setOversampling(bool on);
    void process(const float* in, float* out, int n);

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
    void designVoicingSections();
    void designOutputShelves();
    void processOutput(const float* a, float* y, int n);
    void clip(float* y, int n);
    void clearClipperStates();

    float sampleRate = 0.0f;
    int maxBlockSize = 0;
    bool clipperOversampling = false;
    JcAmpChannel channel;
    TK::QuadraticKneeClipper clipper;
    TK::BiquadSection lowShelf, highShelf, voicing1, voicing2;
    TK::HalfbandState clipUp{}, clipDown{};
    TK::SampleBuffer intermediate;
    TK::SampleBuffer work;
};

} // namespace QN::ZRB::FX::VN3
