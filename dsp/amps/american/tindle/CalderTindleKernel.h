#pragma once

#include "dsp/amps/framework/FlexiPowerAmpStage.h"
#include "dsp/amps/framework/OversampledStageCurve.h"
#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/StateSpaceFilter.h"
#include "dsp/blocks/units/KernelCapabilities.h"

namespace QN::ZRB::FX::VN3
{

// The small single-channel amp with Volume and Tone: an input shelf, two triode stage curves around
// the network that carries both pots, each stage followed by a coupling high-pass, then the Flexi power
// section on its own numbers (a solved table on a supply with its diode, or a waveshaper with the full
// circuit model off). The stage curves run 4x oversampled, the power section 2x, with the oversampling
// setting.
class CalderTindleKernel
{
public:
    static constexpr QN::ZRB::TK::KernelCapabilities capabilities{.oversampling = true,
                                                                  .fullCircuitModel = true};

    CalderTindleKernel();

    void prepare();
    void release();
    void reset();
    void setSampleRate(float fs);
    void setMaxBlockSize(int n);
    void setOversampling(bool on);
    void setPreampOversampling(bool on);
    void setFullCircuitModel(bool on) { power.setFullCircuitModel(on); }
    void process(const float* in, float* out, int n);

    // Both rebuild the network every time, equal value or not.
    void setTone(float x);
    void setVolume(float x);

    float tonePosition() const { return tone; }
    float volumePosition() const { return volume; }

private:
    void designSections();
    void rebuildToneNetwork();
    void clearCurveStates();
    void processPreamp(const float* in, float* out, int n);

    bool ready = false;
    float sampleRate = 0.0f;
    int maxBlockSize = 0;
    bool preampOversampling = false;
    float volume = 0.4838906f;
    float tone = 0.5703906f;
    TK::FirstOrderSection inputShelf{}, firstHighpass{}, secondHighpass{};
    OversampledStageCurve firstCurve, secondCurve;
    TK::StateSpaceFilter5d toneNetwork;
    FlexiPowerAmpStage<2> power;
};

} // namespace QN::ZRB::FX::VN3
