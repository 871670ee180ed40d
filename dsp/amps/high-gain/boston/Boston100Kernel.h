#pragma once

#include "dsp/amps/framework/AmpKernelFrame.h"
#include "dsp/amps/framework/OversampledBlock.h"
#include "dsp/amps/high-gain/RateAdaptiveConvolver.h"
#include "dsp/amps/high-gain/boston/StateSpaceFilter3dPort.h"
#include "dsp/blocks/filters/BreakpointTable.h"
#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/SampleBuffer.h"
#include "dsp/blocks/filters/StateSpaceFilter.h"
#include "dsp/blocks/tables/SharedTables.h"
#include "dsp/blocks/units/EnvelopeFollower.h"
#include "dsp/blocks/units/ModulatedDelayLine.h"
#include "dsp/blocks/units/ScaledTriangleLfo.h"

#include <array>

namespace QN::ZRB::FX::VN3
{

// A compact headphone-style processor: an input compressor (peak envelope, gain from a stored curve of
// the level), four voicings ("DIST" and "EDGE" through a diode clipper circuit, "CLN1" a shelved clean
// gain, "CLN2" a clean gain through a recorded filter response and a treble shelf), a chorus (a
// modulated delay) and an echo (a recorded reverb response) mixed back in, and a fixed output
// equaliser. The recorded responses come from the resource pack, convolved at a reduced rate where the
// engine rate allows.
class Boston100Kernel : public AmpKernelFrame<Boston100Kernel>
{
public:
    static constexpr AmpContract contract{.oversampling = OversamplingRoute::kernelSetter,
                                          .halves = AmpHalves::whole,
                                          .workBlocks = 2,
                                          .preampOversamplingAtStart = true,
                                          .powerAmpOversamplingAtStart = true};
    static constexpr TK::KernelCapabilities capabilities = contract.capabilities();

    static constexpr const char* compFilterName = "ZRBResLegacy/StonemanX100/StonemanCompFilter.wav";
    static constexpr const char* reverbName = "ZRBResLegacy/StonemanX100/StonemanImpulseReverbL.wav";
    static constexpr int compFilterLength = 7256, reverbLength = 100000;

    Boston100Kernel() = default;
    ~Boston100Kernel();

    // "Input Gain" 0..1 gives -8 to +8 dB.
    void setInputGain(float x);
    // "Output Gain" 0, 1, 2: 0, -5, -10 dB; "Mode" 0..3; other values leave the setting as it is.
    void setOutputGain(float index);
    void setMode(float index);
    void setEcho(float on) { echoOn = on != 0.0f; }
    void setChorus(float on) { chorusOn = on != 0.0f; }

    int currentMode() const { return mode; }
    float inputLevelDb() const { return inputGainDb; }
    float outputLevelDb() const { return outputGainDb; }
    bool impulseResponsesLoaded() const { return irsLoaded; }
    const RateAdaptiveConvolver& reverb() const { return reverbConvolver; }
    const StateSpaceFilter3dPort& clipperCircuit() const { return clipper; }
    const TK::BreakpointTable& clipperDiodeTable() const { return clipperDiodes; }
    // The compressor's gain at a level L in dB (relative to the input before the input gain).
    float compressorGain(float level) const;

private:
    friend AmpKernelFrame;

    void buildTables();
    void freeTables();
    void designStages();
    void allocateStages(int n);
    void applyOversampling();
    // The clipper runs at 2x (code 1) while the rig's oversampling is on, else at the rate (code 0).
    int clipperCode() const { return preampOversampling() ? 1 : 0; }
    void clearState();
    void processWhole(const float* in, float* out, int n);

    void loadImpulseResponses();
    void designFilters();
    void designClipper();
    void designStateFilters();
    void compressAndShape(int n);
    void chorus(int n);
    void mix(float* out, int n);

    float inputGainDb = 8.0f, outputGainDb = 0.0f;
    bool chorusOn = true, echoOn = true, irsLoaded = false;
    int mode = 0;
    TK::SharedTables::DiskRawIRHandle reverbIr = nullptr, compIr = nullptr;
    RateAdaptiveConvolver reverbConvolver, compConvolver;
    TK::SampleBuffer bufA, bufB, bufC, bufD;
    TK::ScaledTriangleLfo chorusLfo{.amplitude = 1.0f};
    TK::ModulatedDelayLine chorusLine;
    TK::StateSpaceFilter1d preFilter, cln2BassShelf;
    StateSpaceFilter3dPort clipper;
    OversampledBlock clipperRate;
    TK::BreakpointTable clipperDiodes, gainCurve, gainCurveCln2;
    TK::EnvelopeFollowerT<double> follower;
    int32_t gainCell = 0; // the gain curve's cell at the last read, where the next starts
    TK::BiquadSectionD cln2Treble{}, highpass70{}, cln2Shelf{}, peak200{}, peak3270{}, cln1Filter{};
    std::array<TK::BiquadSection, 2> cln1Eq{};
    std::array<TK::BiquadSection, 3> cln2Eq{};
};

} // namespace QN::ZRB::FX::VN3
