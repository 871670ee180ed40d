#pragma once

#include "dsp/amps/framework/AmpTremoloStage.h"
#include "dsp/amps/framework/FlexiPowerAmpStage.h"
#include "dsp/amps/framework/FlexiToneStacks.h"
#include "dsp/amps/framework/SpringReverbSend.h"
#include "dsp/amps/framework/StaticClipperPreAmps.h"
#include "dsp/amps/framework/TableWaveshaperPreAmps.h"
#include "dsp/blocks/convolution/SpringReverbStage.h"
#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/SampleBuffer.h"

namespace QN::ZRB::FX::VN3
{

// An American amp built once and for all: preamp (running its tone stack), a
// spring reverb fed by the tone stack and mixed back in, the tremolo, the power
// amp and a fixed output factor. The stages are members, called directly.
template <typename Pre, typename Tone, typename Power> class FixedAmericanAmp
{
public:
    static constexpr const char* springReverbName = "ZRBResLegacy/SpringReverbs/CalderSRVintage.wav";

    virtual ~FixedAmericanAmp() = default;
    FixedAmericanAmp(const FixedAmericanAmp&) = delete;
    FixedAmericanAmp& operator=(const FixedAmericanAmp&) = delete;

    void prepare();
    void release();
    void setSampleRate(float fs);
    void setMaxBlockSize(int n);
    void reset();
    void setLowPowerMode(bool on) { springReverb.setLowPowerMode(on); }
    void setPreampOversampling(bool on) { preAmp.setOversampling(on); }
    void setPowerAmpOversampling(bool on) { powerAmp.setOversampling(on); }
    void setFullCircuitModel(bool on) { powerAmp.setFullCircuitModel(on); }
    // Stored every time; 0 also silences the reverb so that a later raise starts clean.
    void setReverb(float x);
    void setSpeed(float x) { tremolo.setSpeed(x); }
    void setDepth(float x) { tremolo.setDepth(x); }
    // in and out are distinct; n is at most the maximum block size.
    void process(const float* in, float* out, int n);

    bool isReady() const { return ready; }
    float reverbLevel() const { return level; }
    const TK::SpringReverbStage& reverb() const { return springReverb; }

protected:
    explicit FixedAmericanAmp(float factor) : reverbTrim(TK::dbToGain(0.0f)), outputFactor(factor) {}

    bool ready = false;
    float sampleRate = 0.0f;
    int maxBlockSize = 0;
    float reverbTrim; // 0 dB
    float level = 0.0f;
    TK::SampleBuffer reverbBuffer;
    Pre preAmp;
    Tone toneEq;
    Power powerAmp;
    TK::SpringReverbStage springReverb;
    TK::AmpTremoloStage tremolo;
    float outputFactor;
};

namespace AmericanTubeClean2_NonFlexi
{
// The clean American head; its preamp runs at its constructor gain.
class Amp final : public FixedAmericanAmp<CalderVardenReverb65::PreAmp, CalderVardenReverb65::ToneEq,
                                          CalderCorvane50W::PowerAmp>
{
public:
    Amp() : FixedAmericanAmp(1.41f) {}
    void setVolume(float x) { powerAmp.setVolume(x); }
    void setBass(float x) { toneEq.setBass(x); }
    void setMid(float x) { toneEq.setMid(x); }
    void setTreble(float x) { toneEq.setTreble(x); }
    void setPresence(float x) { toneEq.setPresence(x); }
};
} // namespace AmericanTubeClean2_NonFlexi

namespace AmericanVintageD_NonFlexi
{
// The vintage dual head: "Volume" is the preamp gain and "Gain" its input trim;
// the power amp runs at its constructor volume.
class Amp final
    : public FixedAmericanAmp<CalderStelvar::PreAmp, CalderOrielReverb::ToneEq, CalderStelvar::PowerAmp>
{
public:
    Amp() : FixedAmericanAmp(1.0f) {}
    void setGain(float x) { preAmp.setGain(x); }
    void setInputGainDb(float dB) { preAmp.setInputGainDb(dB); }
    void setTreble(float x) { toneEq.setTreble(x); }
    void setMid(float x) { toneEq.setMid(x); }
    void setBass(float x) { toneEq.setBass(x); }
};
} // namespace AmericanVintageD_NonFlexi

extern template class FixedAmericanAmp<CalderVardenReverb65::PreAmp, CalderVardenReverb65::ToneEq,
                                       CalderCorvane50W::PowerAmp>;
extern template class FixedAmericanAmp<CalderStelvar::PreAmp, CalderOrielReverb::ToneEq,
                                       CalderStelvar::PowerAmp>;

} // namespace QN::ZRB::FX::VN3
