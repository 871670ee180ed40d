#pragma once

#include "dsp/amps/bass-acoustic/OversampledHardClip.h"
#include "dsp/amps/bass-acoustic/gw150/ContourNetwork.h"
#include "dsp/amps/bass-acoustic/gw150/FetLimiter.h"
#include "dsp/amps/framework/AmpKernelFrame.h"
#include "dsp/amps/framework/OversampledStageCurve.h"
#include "dsp/amps/framework/StoredCurve.h"
#include "dsp/blocks/filters/FilterSection.h"

#include <array>

namespace QN::ZRB::FX::VN3
{

// The solid-state bass amp: a transistor input stage, the Volume (a second-order high-pass with the low
// cut in), the "HiBoost" lift, an op-amp stage with a rounded clip at 14 V, the "Contour" scoop of two
// parallel paths, the two mid controls, treble and bass, the Output level and the FET limiter; the power
// half is a hard clip at -2 dB full scale. Every tone control is an analog response whose coefficients
// are short polynomials of its knob, mapped by the bilinear rule unwarped. The two stages run 4x with
// preamp oversampling on, the clip 4x with power-amp oversampling on.
class GW150MBKernel : public AmpKernelFrame<GW150MBKernel>
{
public:
    // The contour branch.
    static constexpr AmpContract contract{.scratchBuffers = 1, .preampClearsOnlyWhenSwitchedOn = true};
    static constexpr TK::KernelCapabilities capabilities = contract.capabilities();

    static const StoredCurve stage1Curve, stage2Curve;

    GW150MBKernel();

    void setLimiterOnOff(float on) { limiterOn = on != 0.0f; }
    void setLowCut(float on);
    void setVolume(float x) { setKnob(volume, x, &GW150MBKernel::designVolume); }
    void setContour(float x) { setKnob(contour, x, &GW150MBKernel::designContour); }
    void setHiBoost(float x) { setKnob(hiBoost, x, &GW150MBKernel::designHiBoost); }
    void setTreble(float x) { setKnob(treble, x, &GW150MBKernel::designTreble); }
    void setMiddleHi(float x) { setKnob(middleHi, x, &GW150MBKernel::designMiddleHi); }
    void setMiddleLow(float x) { setKnob(middleLow, x, &GW150MBKernel::designMiddleLow); }
    void setBass(float x) { setKnob(bass, x, &GW150MBKernel::designBass); }
    void setOutput(float x) { output = x; }
    void setLimiter(float x);

    const TK::TransferCurveTable& stageTable(int i) const { return stages[size_t(i)].table; }
    const FetLimiter& fetLimiter() const { return limiter; }

private:
    friend AmpKernelFrame;

    void buildTables();
    void freeTables();
    void designStages();
    void clearPreampOversampling();
    void clearPowerAmpOversampling();
    void clearState();
    void processPreamp(const float* in, float* out, int n);
    void processPowerAmp(float* samples, int n);

    // Stores a knob and designs its filter again, only when the value changes.
    void setKnob(float& stored, float x, void (GW150MBKernel::*design)());
    void designVolume();
    void designContour();
    void designHiBoost();
    void designTreble();
    void designMiddleHi();
    void designMiddleLow();
    void designBass();

    bool lowCut = false, limiterOn = false;
    float volume = 0.1f, hiBoost = 0.0f, contour = 0.5f, middleHi = 0.5f, middleLow = 0.5f, treble = 0.5f,
          bass = 0.5f;
    float limiterAmount = 0.5f;
    float output = 1.0f;
    std::array<OversampledStageCurve, 2> stages;
    TK::FirstOrderSection inputHighPass{}, highPass2{}, highPass3{}, outputHighPass{};
    TK::BiquadSection volumeFilter{}, trebleFilter{};
    ContourNetwork contourNetwork;
    TK::ThirdOrderSectionD hiBoostFilter{}, bassFilter{};
    TK::FourthOrderSectionD middleHiFilter{}, middleLowFilter{};
    OversampledHardClip clip;
    FetLimiter limiter;
};

} // namespace QN::ZRB::FX::VN3
