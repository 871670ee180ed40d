#pragma once

#include "dsp/amps/american/jc/JcDistortionCircuit.h"
#include "dsp/amps/framework/ChorusVibratoStage.h"
#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/SampleBuffer.h"
#include "dsp/blocks/filters/StateSpaceFilter.h"
#include "dsp/blocks/filters/TransferCurveTable.h"
#include "dsp/blocks/rate/Halfband.h"
#include "dsp/blocks/reverb/SpringReverbStage.h"

namespace QN::ZRB::FX::VN3
{

// The signal path the two JC-type transistor amps share: an input curve, the Treble/Mid/Bass stack (a
// five-state circuit), the switchable diode distortion, the Volume/Bright network, a second gain curve
// and the power stage's curve, plus the spring reverb and the chorus/vibrato the kernels mix in their
// own ways. The three curves run 4x oversampled with the oversampling flag; everything else at fs.
class JcAmpChannel
{
public:
    struct Numbers
    {
        float inputTrimDb;
        int diodePoints;
        float diodeRange;
        // The deep chorus of the chorus/vibrato stage.
        bool chorusBoost;
    };
    static constexpr const char* springReverbName = "ZRBResLegacy/RowanJC120/SpringReverb.wav";

    explicit JcAmpChannel(const Numbers& numbers);
    JcAmpChannel(const JcAmpChannel&) = delete;
    JcAmpChannel& operator=(const JcAmpChannel&) = delete;

    void prepare();
    void release();
    bool isReady() const { return ready; }
    // Designs every section at fs; memories are kept.
    void setSampleRate(float fs);
    void setMaxBlockSize(int n);
    void reset();

    void setTreble(float x);
    void setMid(float x);
    void setBass(float x);
    void setDistortionDrive(float x);
    void setDistortion(float on) { distortionOn = on != 0.0f; }
    void setVolume(float x);
    void setBright(float on);
    void setReverb(float x);
    void setSpeed(float x);
    void setDepth(float x);
    // 0 off, 1 vibrato, 2 chorus (truncated).
    void setVibratoChorusMode(float k);
    // Clears the six curve half-band states when the flag changes.
    void setOversampling(bool on);

    // in to out (may be the same), n up to the block size.
    void processPreamp(const float* in, float* out, int n);
    // in to out (may be the same).
    void processPowerStage(const float* in, float* out, int n);
    // The reverb's wet signal of `in` times its level into the reverb buffer; false (nothing run) when
    // the level is 0 or the response is not bound yet.
    bool runReverb(const float* in, int n);
    void addReverb(float* out, int n) const;
    // The chorus/vibrato's wet signal of `in` into out; false (nothing run) in mode 0.
    bool runChorus(const float* in, float* out, int n);

private:
    enum Curve
    {
        preampCurve,
        secondCurve,
        powerCurve,
        curveCount,
    };

    void designFilters();
    void computeToneStack();
    void computeVolumeNetwork();
    void updateChorus();
    void runCurve(Curve which, float* samples, int n);
    void clearCurveStates();

    bool ready = false;
    bool curveOversampling = false;
    float sampleRate = 0.0f;
    int maxBlockSize = 0;
    float treble = 0.5f, mid = 0.5f, bass = 0.5f;
    float distortion = 0.0f;
    bool distortionOn = true;
    float volume = 0.1f;
    bool bright = false;
    float speed = 0.5f, depth = 0.5f;
    int mode = 0;
    Numbers numbers;
    float inputTrim;
    float reverbLevel = 1.0f;

    TK::FirstOrderSection inputHighpass;
    TK::TransferCurveTable curves[curveCount];
    TK::FirstOrderSection preampLowpass;
    TK::StateSpaceFilter5d toneStack;
    TK::FirstOrderSection distortionHighpass;
    JcDistortionCircuit distortionCircuit;
    TK::BiquadSectionD couplingHighpass;
    TK::FirstOrderSection volumeNetwork;
    TK::FirstOrderSectionD stage2Highpass;
    TK::BiquadSectionD notchSection;
    TK::FirstOrderSectionD powerInputHighpass;
    TK::FirstOrderSectionD powerHighpass;
    TK::FirstOrderSection outputLowpass;
    TK::SpringReverbStage reverb;
    TK::ChorusVibratoStage chorus;
    TK::HalfbandState up[curveCount]{}, down[curveCount]{};
    TK::SampleBuffer reverbBuffer;
};

} // namespace QN::ZRB::FX::VN3
