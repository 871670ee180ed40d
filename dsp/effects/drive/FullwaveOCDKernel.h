#pragma once

#include "dsp/blocks/filters/BreakpointTable.h"
#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/OneStatePortStep.h"
#include "dsp/blocks/filters/TablePortCircuit.h"
#include "dsp/effects/common/EffectKernel.h"

#include <array>
#include <cstdint>

namespace QN::ZRB::FX::VN3
{

// An overdrive: an op-amp gain stage as a filter set by a tapered "Drive" pot, a diode pair across an RC
// network solved as a one-state circuit with the diodes' current curve, and a tone stack of two voicings
// ("Mode"). The op-amp's rails hold the signal within -3 and +3.6 before and after the clipper.
class FullwaveOCDKernel : public EffectKernel
{
public:
    static constexpr int diodeTableSize = 2001;

    void prepare();
    void release();
    void reset();
    void setSampleRate(float fs);
    void process(const float* in, float* out, int n);

    void setTone(float knob);
    void setVolume(float value) { volume = value; }
    void setDrive(float knob);
    void setMode(float value);

    // The diodes' current in amperes over [-1, 1] V in steps of 1 mV, computed once.
    static const std::array<float, diodeTableSize>& diodeCurrents();

    // Read by the tests.
    const TK::BreakpointTable& driveTaperTable() const { return driveTaper; }
    const TK::TablePortCircuit<1>& clipperCircuit() const { return clipper; }
    const TK::BiquadSection& driveSection() const { return driveFilter; }

private:
    void design();
    void buildClipper();
    void designDrive();
    void designTone();
    bool stateFinite() const;

    TK::TablePortCircuit<1> clipper;
    TK::OneStatePortKept clipperRun;
    TK::BreakpointTable driveTaper;
    TK::FirstOrderSection inputHighpass;
    TK::BiquadSection driveFilter;
    TK::BiquadSection postFilter;
    TK::BiquadSection toneFilter;
    float volume = 0.5f;
    int32_t mode = 1;
    float tone = 0.5f;
    float inputTrim = 1.0f;
    float outputTrim = 1.0f;
    float drive = 0.5f;
};

} // namespace QN::ZRB::FX::VN3
