/*
 * Turns one input channel into a left and a right output. The centre amplifier runs first, in
 * mono, and the side amplifiers then build both outputs from its sound. In the centre chain a
 * fixed curve shapes the signal ahead of the volume network, and the power amp with its output
 * gain comes last. The setters pass control changes on to the stage they concern.
 */
#include "dsp/amps/british-chime/xj30/XJTripleAC30Kernel.h"

#include "dsp/amps/british-chime/xj30/XJTripleAC30VolumeNetwork.h"
#include "dsp/amps/framework/StoredCurve.h"

namespace QN::ZRB::FX::VN3
{
namespace
{
constexpr float preampTrim = 0.8673f;
constexpr float powerAmpTrim = 0.63f;

// The preamp's tube curve: slope 1 at 0, bending sharply just above 2 and gradually below 0.
constexpr CurveAnchor preampPoints[] = {{-7, -3.41388}, {-4, -3.1346},   {-3, -2.5938},    {-2, -1.8426},
                                        {-1, -0.9645},  {-0.5, -0.4914}, {-0.1, -0.09996}, {0, 0},
                                        {0.1, 0.09996}, {0.5, 0.5073},   {1, 1.0272},      {2, 2.0668},
                                        {3, 2.2736},    {4, 2.3509},     {5, 2.41404}};
constexpr StoredCurve preampStoredCurve{901, -7.0f, 5.0f, 0.0f, 0.0f, preampPoints};
} // namespace

void XJTripleAC30Kernel::process(const float* const* in, float* const* out, int n)
{
    processTwoOutputs(in, out, n, scratchBuffer(1),
                      [this](const float* centreIn, float* left, float* right, int count)
                      {
                          float* centre = scratchBuffer(0);
                          AmpKernelFrame::process(centreIn, centre, count);
                          sides.processStereo(centre, left, right, count);
                      });
}

void XJTripleAC30Kernel::setVolume(float v)
{
    // The floor keeps the network's volume above zero: 0 becomes 1e-5, and 1.5 becomes 1.
    volume = v >= 1.0f ? 1.0f : (v <= 1e-5f ? 1e-5f : v);
    // Until there is a sample rate to design for, the value is only stored; designStages() picks
    // it up later.
    if (isPrepared() && sampleRate() > 0.0f) updateVolumeStage();
}

void XJTripleAC30Kernel::setTempoSync(int division, int type, float bpm)
{
    sides.setChorusTempo(division, type, bpm);
    sides.setDelayTempo(division, type, bpm);
}

void XJTripleAC30Kernel::buildTables()
{
    loadStoredCurve(preampCurve, preampStoredCurve);
    volumeStage.allocate();
    powerAmp.prepare();
    sides.prepare();
}

void XJTripleAC30Kernel::freeTables()
{
    preampCurve.release();
    volumeStage.release();
    powerAmp.release();
    sides.release();
}

void XJTripleAC30Kernel::designStages()
{
    updateVolumeStage();
    powerAmp.setSampleRate(sampleRate());
    sides.setSampleRate(sampleRate());
    // Comes last, so the stages start at the new sample rate without signal left from the former
    // one.
    clearState();
}

void XJTripleAC30Kernel::allocateStages(int n)
{
    sides.setMaxBlockSize(n);
}

void XJTripleAC30Kernel::clearState()
{
    volumeStage.resetState();
    powerAmp.reset();
    sides.reset();
}

void XJTripleAC30Kernel::updateVolumeStage()
{
    designXJTripleAC30VolumeNetwork(volumeStage, volume, sampleRate());
}

void XJTripleAC30Kernel::processPreamp(const float* in, float* out, int n)
{
    applyBlockGain(in, out, n, inputGain);
    // Shaping before the volume network means inputGain, not volume, sets how far the signal runs
    // into the curve's bends.
    preampCurve.process(out, out, n);
    volumeStage.process(out, out, n);
    applyBlockGain(out, n, preampTrim);
}

void XJTripleAC30Kernel::processPowerAmp(float* samples, int n)
{
    powerAmp.process(samples, n);
    // At the initial outputGain the factor is 0.0056234 * 0.63, about 0.00354.
    applyBlockGain(samples, n, outputGain * powerAmpTrim);
}

} // namespace QN::ZRB::FX::VN3
