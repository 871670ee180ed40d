#pragma once

#include "dsp/amps/bass-acoustic/acoustic/TwoSlotAcousticAmp.h"
#include "dsp/amps/framework/AmpKernelFrame.h"
#include "dsp/blocks/filters/TransferCurveTable.h"

#include <vector>

namespace QN::ZRB::FX::VN3
{

// The tube amp for acoustic guitar: input gain, the optional low cut, bass, mid and treble, an even
// blend of the clean signal with a falling tube curve (unity at a low level, bending asymmetrically
// above), a 20 Hz high-pass, the presence shelf, the volume, then the reverb slot and the time slot.
class AcousticTubeKernel : public AmpKernelFrame<AcousticTubeKernel>, public TwoSlotAcousticAmp
{
public:
    static constexpr AmpContract contract{.oversampling = OversamplingRoute::none, .halves = AmpHalves::whole};
    static constexpr TK::KernelCapabilities capabilities =
        contract.capabilities({.tempoSync = TK::TempoSyncForm::divisionAndType});

    AcousticTubeKernel() : AcousticTubeKernel(Numbers{}) {}
    explicit AcousticTubeKernel(const Numbers& numbers) : TwoSlotAcousticAmp(numbers) {}

    // x² times 15.924287 (+24 dB at the top).
    void setGain(float x) { gain = x * x * 15.924287f; }
    // x times 0.5023773 (-6 dB at the top).
    void setVolume(float x) { volume = x * 0.5023773f; }

    // The tube curve's 1001 values over x = -6 + 0.01 i, built once.
    static const std::vector<float>& tubeCurvePoints();
    // The stage the curve makes: 0.5 (u - 0.023405714 curve(u)).
    float tubeStage(float u) const { return 0.5f * (u - curveWeight * tubeCurve.lookup(u)); }

    static constexpr float curveWeight = 0.023405714f;

private:
    friend AmpKernelFrame;

    void buildTables();
    void freeTables();
    void designStages();
    void allocateStages(int n) { allocateParts(n); }
    void clearState();
    void processWhole(const float* in, float* out, int n);

    TK::FirstOrderSection dcFilter;
    TK::TransferCurveTable tubeCurve;
};

} // namespace QN::ZRB::FX::VN3
