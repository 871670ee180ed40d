#pragma once

#include "dsp/amps/british-chime/xj30/XJTripleAC30PowerAmp.h"
#include "dsp/amps/british-chime/xj30/XJTripleAC30SidesKernel.h"
#include "dsp/amps/framework/AmpKernelFrame.h"
#include "dsp/blocks/filters/StateSpaceFilter.h"
#include "dsp/blocks/filters/TransferCurveTable.h"

namespace QN::ZRB::FX::VN3
{

// A rig of three amplifiers. The centre one: a single Volume control, a tube curve and a gain-and-volume
// network, then the whole output stage solved as one circuit with its supply (XJTripleAC30PowerAmp), at
// the base rate. The two side amplifiers (XJTripleAC30SidesKernel) replay its sound through a chorus or
// an echo and write the right output beside the left one, so the rig carries a right channel of its own
// from the amp on.
class XJTripleAC30Kernel : public AmpKernelFrame<XJTripleAC30Kernel>
{
public:
    // Two block buffers: the centre amp's mono sound, and the left output while both outputs name one
    // buffer.
    static constexpr AmpContract contract{
        .oversampling = OversamplingRoute::none, .scratchBuffers = 2, .fullPowerAmpModelAtStart = false};
    static constexpr TK::KernelCapabilities capabilities = contract.capabilities(
        {.tempoSync = TK::TempoSyncForm::divisionAndType, .channelLists = true, .twoOutputs = true});

    // Input channel 0 into the left (out[0]) and right (out[1]) outputs. When both name one buffer it
    // receives the right output.
    void process(const float* const* in, float* const* out, int n);

    // 0..1, held to 1e-5..1; the circuit keeps running.
    void setVolume(float v);
    // The side amplifiers' controls.
    void setEffect(float e) { sides.setEffect(e); }
    void setRate(float v) { sides.setRate(v); }
    void setChorusLevel(float v) { sides.setChorusLevel(v); }
    void setTime(float ms) { sides.setTime(ms); }
    void setDelayLevel(float v) { sides.setDelayLevel(v); }
    void setFeedback(float v) { sides.setFeedback(v); }
    void setSides(float v) { sides.setSides(v); }
    void setBpmSync(float on) { sides.setBpmSync(on); }
    // The synced note of both effects and the rig tempo.
    void setTempoSync(int division, int type, float bpm);

    const TK::TransferCurveTable& preampShape() const { return preampCurve; }
    const TK::StateSpaceFilter3d& volumeNetwork() const { return volumeStage; }
    const XJTripleAC30PowerAmp& powerStage() const { return powerAmp; }
    const XJTripleAC30SidesKernel& sideAmps() const { return sides; }
    using AmpKernelFrame::process;

private:
    friend AmpKernelFrame;

    void buildTables();
    void freeTables();
    void designStages();
    void allocateStages(int n);
    void clearState();
    void processPreamp(const float* in, float* out, int n);
    void processPowerAmp(float* samples, int n);
    void updateVolumeStage();

    float inputGain = 1.0f;
    float outputGain = 0.0056234f;
    float volume = 0.1f;
    TK::StateSpaceFilter3d volumeStage;
    TK::TransferCurveTable preampCurve;
    XJTripleAC30PowerAmp powerAmp;
    XJTripleAC30SidesKernel sides;
};

} // namespace QN::ZRB::FX::VN3
