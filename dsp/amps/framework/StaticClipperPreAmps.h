#pragma once

#include "dsp/amps/framework/FlexiPreAmpStage.h"
#include "dsp/blocks/filters/Float4.h"

// The Flexi preamp stages whose clipper is a closed-form curve.
namespace QN::ZRB::FX::VN3
{

namespace MarlowJCM800
{
// Gain network, two fixed sections, a symmetric sine-knee clipper, then the tone stack.
class PreAmp final : public FlexiPreAmpStage<3>
{
public:
    PreAmp();
    void process(const float* input, float* output, int frames) override;
    void setSampleRate(float fs) override;

private:
    void designGainNetwork() override;
};
} // namespace MarlowJCM800

namespace CordaAC30
{
// Gain network and a 40 dB high-pass, the tone stack, then an asymmetric sine-knee clipper.
class PreAmp final : public FlexiPreAmpStage<2>
{
public:
    PreAmp();
    void process(const float* input, float* output, int frames) override;
    void setSampleRate(float fs) override;

private:
    void designGainNetwork() override;
};
} // namespace CordaAC30

namespace CalderVardenReverb65
{
// A volume-scaled high-pass and two peaks, the tone stack, then an asymmetric
// sine-knee clipper. A gain change takes effect at the next sample-rate set.
class PreAmp final : public FlexiPreAmpStage<3>
{
public:
    PreAmp();
    void process(const float* input, float* output, int frames) override;
    void setSampleRate(float fs) override;
    void setGain(float g) override;
    void setOversampling(bool on) override;
};
} // namespace CalderVardenReverb65

namespace HaldenTripleXenode
{
// Eight sections ending in the gain network, a piecewise cubic clipper, then the tone stack.
class PreAmp final : public FlexiPreAmpStage<8>
{
public:
    PreAmp();
    void process(const float* input, float* output, int frames) override;
    void setSampleRate(float fs) override;

    // The clipping curve, for tests: one value, and four at once as the oversampled clipper runs it.
    static float curve(float x);
    static TK::Float4 curve(TK::Float4 x);
    // The eight sections, then the curve (oversampled as the stage is): the
    // shaping that assemblies reusing this circuit run with trims of their own.
    void shape(float* samples, int frames);

private:
    void designGainNetwork() override;
};
} // namespace HaldenTripleXenode

} // namespace QN::ZRB::FX::VN3
