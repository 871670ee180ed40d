#pragma once

#include "dsp/amps/framework/AmpKernelFrame.h"
#include "dsp/amps/framework/NonlinearPortStage.h"
#include "dsp/amps/framework/OversampledBlock.h"
#include "dsp/amps/high-gain/kv30/HaldenKV30PowerSection.h"
#include "dsp/blocks/filters/BreakpointTable.h"
#include "dsp/blocks/filters/ChunkedStateSpace.h"
#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/StateSpaceFilter.h"
#include "dsp/blocks/filters/TransferCurveTable.h"
#include "dsp/blocks/reverb/SpringReverbStage.h"

#include <array>
#include <memory>

namespace QN::ZRB::FX::VN3
{

// A cell of a uniform table: its first value and the step to the next.
struct PlateCell
{
    float value = 0.0f, step = 0.0f;
};

// Channel 1's triode sums carried from one run to the next: the Volume 1 network's state before its port,
// the second stage's rest and its cathode's divisor.
struct TriodeSums
{
    std::array<float, 3> z{};
    float rest = 0.0f, divisor = 1.0f;
    bool valid = false;
};

// A two-channel head. Channel 1: two triodes around the Volume 1 network with its bright capacitor, solved
// sample by sample, a treble/bass stack, Cut or Master 1 and a power curve. Channel 2: the TWD chain (a
// grid-current gain network between two stored triode curves, shelves that follow Gain 2) or the HI chain
// (a colour filter, a five-state cathode-boosted gain stage and a second grid stage between stored
// triodes), then a stack with Treble 2, Bass 2 and Master 2. The power section has three models
// (15 W, 30 W, 40 W), one chosen per channel; each channel has its own reverb level. The circuit stages
// and the power curve run at 4x with preamp oversampling on, the power section at 2x with power-amp
// oversampling on. A channel change, a Color change on channel 2 and a Top Boost change on channel 1 fade
// the output in again.
class HaldenKV30Kernel : public AmpKernelFrame<HaldenKV30Kernel>
{
public:
    // The 4x stages and the 2x power section in the work buffer, the reverb's return in a scratch buffer.
    static constexpr AmpContract contract{.fullPowerAmpModel = false,
                                          .oversampling = OversamplingRoute::kernelSetter,
                                          .workBlocks = 4,
                                          .scratchBuffers = 1,
                                          .interStageGainDb = -45.0f};
    static constexpr TK::KernelCapabilities capabilities = contract.capabilities({.lowPowerMode = true});
    static constexpr const char* springResponse = "ZRBResLegacy/HaldenWexleyKV30/SpringReverb.wav";

    enum Color : int
    {
        twd = 0,
        hi1 = 1,
        hi2 = 2,
    };

    HaldenKV30Kernel();

    // Each knob is stored and what it sets is designed again at once; the states are kept.
    void setVolume1(float x);
    void setTreble1(float x) { treble1 = x, updateToneStack1(); }
    void setBass1(float x) { bass1 = x, updateToneStack1(); }
    void setReverb1(float x) { reverbSend1 = x * reverbScale1; }
    void setCut1(float x) { cut1 = x, updateCutMaster(); }
    void setMaster1(float x) { master1 = x, updateCutMaster(); }
    void setGain2(float x);
    void setTreble2(float x) { treble2 = x, updateToneStack2(); }
    void setBass2(float x) { bass2 = x, updateToneStack2(); }
    void setReverb2(float x) { reverbSend2 = x * reverbScale2; }
    void setMaster2(float x) { master2 = x, updateToneStack2(); }
    // Channel 2 for any value but 0.
    void setChannel(float v);
    // Set while the Cut Master switch is off: Cut 1 is heard, Master 1 is not.
    void setCutMaster(float v);
    // Read by the chains in every block; the HI gain stage's cathode is designed again with it.
    void setGainBoost(float v);
    void setTopBoost(float v);
    void setColor(float v);
    void setPower1(float v);
    void setPower2(float v);
    void setLowPowerMode(bool on) { spring.setLowPowerMode(on); }

    bool secondChannel() const { return channel2; }
    int color() const { return colorMode; }
    int activePowerMode() const { return power.mode(); }
    // Channel 1's Volume 1 network (for its rest and its design).
    const NonlinearPortStage<3>& volumeNetwork() const { return volume; }
    const NonlinearPortStage<5>& hiGainStage(int k) const { return hiGain[size_t(k == hi2)]; }
    const NonlinearPortStage<3>& twdGainNetwork() const { return twdNetwork; }
    const NonlinearPortStage<3>& hiSecondStage() const { return hiSecond; }
    const TK::LinearStateSpaceFilter<4, double>& toneStack1() const { return tone1; }
    const TK::LinearStateSpaceFilter<5, double>& toneStack2() const { return tone2; }

private:
    friend AmpKernelFrame;

    void buildTables();
    void freeTables();
    void allocateStages(int n);
    void designStages();
    void applyOversampling();
    void clearState();
    void processPreamp(const float* in, float* out, int n);
    void processPowerAmp(float* samples, int n);

    bool designed() const { return isPrepared() && sampleRate() > 0.0f; }
    float preampRate() const { return preampOversampling() ? 4.0f * sampleRate() : sampleRate(); }
    int preampCode() const { return preampOversampling() ? 2 : 0; }
    // Gain 2 after its taper.
    float gain2Taper() const;

    void updateToneStack1();
    void updateToneStack2();
    void updateVolume1Network();
    void updateChannel1Stages();
    void updateFixedFilters();
    void updateCutMaster();
    void updateChannel1Chains();
    void updateColorFilter();
    void updateGain2NetworkTwd();
    void updateGain2ShelvesTwd();
    void updateGain2NetworkHi();
    void updateSecondStageHi();
    void updateGain2Shelves();
    void solveChannel1Rest();
    void solveChannel2Rest();
    void loadChannel1OperatingPoint();
    void loadChannel2OperatingPoint();
    void loadTwdOperatingPoint();
    void loadHiOperatingPoint();
    void selectColor(int k);
    void restartFade() { smoother.clearState(); }

    void runChannel1(float* x, int n);
    void runTriodes(float* s, int n);
    void runChannel2(float* x, int n);
    void runHi(float* x, int n);
    void runTwd(float* x, int n);
    void runChannel1Power(float* x, int n);
    void runPowerCurve(float* s, int n) const;
    void applyFade(float* x, int n);

    float volume1 = 0.5f, treble1 = 0.5f, bass1 = 0.5f, cut1 = 0.5f, master1 = 0.5f;
    float gain2 = 0.5f, treble2 = 0.5f, bass2 = 0.5f, master2 = 0.5f;
    static constexpr float reverbScale1 = 0.031622777f, reverbScale2 = 0.017782794f; // -30 dB, -35 dB
    float reverbSend1 = 0.5f * reverbScale1, reverbSend2 = 0.5f * reverbScale2;
    bool channel2 = false, cutOffMaster = false, gainBoost = false, topBoost = false;
    int colorMode = twd;
    std::array<int, 2> powerMode{1, 1};
    // The stages' rests in silence (see solveChannel1Rest) and the offsets taken off after them.
    NonlinearPortStage<3>::RestState volumeRest{}, twdRest{};
    NonlinearPortStage<1, 2>::RestState secondRest{};
    NonlinearPortStage<5>::RestState hiRest{};
    std::array<NonlinearPortStage<3>::RestState, 2> hiSecondRest{}; // without, with Gain Boost
    float stageOffset = 0.0f, twdShelfRest = 0.0f, twdOutputRest = 0.0f;
    std::array<float, 2> hiOutputRest{};

    // Channel 1.
    TK::TransferCurveTable firstStage, secondPlate; // T1, and T3 as the second stage reads it
    std::unique_ptr<PlateCell[]> secondPlateCells;  // secondPlate's cells, for the cathode loop
    NonlinearPortStage<3> volume;
    NonlinearPortStage<1, 2> second;
    TriodeSums triodeSums{}; // invalid whenever a stage's state or design is set anew
    TK::BiquadSectionD highpass{};
    TK::LinearStateSpaceFilter<4, double> tone1;
    TK::ChunkedStateSpace<6> tone1Run; // the high-pass, then tone1

    // Channel 2.
    TK::LinearStateSpaceFilter<2, double> colorFilter;
    TK::LinearStateSpaceFilter<5, double> tone2;
    TK::ChunkedStateSpace<5> tone2Run;
    NonlinearPortStage<3> twdNetwork;
    std::array<NonlinearPortStage<5>, 2> hiGain; // Color 0 and 1, Color 2
    NonlinearPortStage<3> hiSecond;
    TK::TransferCurveTable triodeA, triodeB, triodeC, triodeD;
    TK::BiquadSectionD hiShelf{};
    TK::BiquadSection colorShelf{}, hiPeak{}, twdShelf{};
    std::array<TK::BiquadSection, 5> twdShelves{};
    TK::BiquadSection low150{}, peak1600{}, gainLowShelf{}, gainHighShelf{}, low269{}, twdTopShelf{};

    // The power half. Channel 1's sections hold their designs; they run as the chunked systems below.
    TK::TransferCurveTable powerCurve;
    float powerCurveRest = 0.0f;
    std::array<TK::BiquadSection, 2> channel1Input{};
    std::array<TK::BiquadSection, 3> channel1Voicing{};
    TK::BiquadSection cutLow{}, cutHigh{}, cutOffBright{}, twdBright{}, finalShelf{};
    // Channel 1's input sections before the power curve; after it the level, Cut 1 or Master 1 and the
    // voicing; after the power section, with Cut Master off, the Cut sections, then the final shelf.
    TK::ChunkedStateSpace<4> inputRun;
    TK::ChunkedStateSpace<8> voicingRun, outputRun;
    TK::FirstOrderSection smoother{};
    HaldenKV30PowerSection power;
    TK::SpringReverbStage spring;
    OversampledBlock preamp4x, powerCurve4x, power2x;
};

} // namespace QN::ZRB::FX::VN3
