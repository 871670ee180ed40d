#pragma once

#include "dsp/amps/british-crunch/britsilver/BritSilverClippers.h"
#include "dsp/amps/framework/OversampledBlock.h"
#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/StateSpaceFilter.h"
#include "dsp/blocks/filters/TransferCurveTable.h"

namespace QN::ZRB::FX::VN3
{

// The preamp the lead heads share: the first triode stage and the bright shelf, then the lead channel
// (gain network, second triode, the lead clipper under its volume pot and, with Rhythm off, the
// tone-matching clipper) or the clean one (gain network and the tone-matching or, with Rhythm on, the
// rhythm clipper), then the two shared triode stages and the output trim. The clippers run 4x
// oversampled on one pair of half-band states when asked; everything else at the rate. Each head
// brings its own gains and filter corners.
class BritLeadPreamp
{
public:
    struct Numbers
    {
        float inputGain;
        float shelfDb, shelfHz;                   // the bright high shelf after the first triode
        float leadHighPassHz;                     // the lead channel's path high-pass
        float cleanHighPassGain, cleanHighPassHz; // the clean channel's
        float leadLowPassGain;                    // the lead channel's path low-pass at 9 kHz
        float cleanLowPassHz;                     // the clean channel's, gain 1
        float leadOutputGain;                     // after the lead clippers
        float rhythmClipperScale;                 // the rhythm clipper's output reads this times its first state
        // The constructor's settings, which hold until the engine sets the knobs.
        bool rhythm, leadChannel;
        float gain, leadVolume;
    };

    explicit BritLeadPreamp(const Numbers& numbers);

    void buildTables();
    void freeTables();
    // Every stage at fs, the clippers at 4 fs when oversampled.
    void design(float fs, bool oversampled);
    void clear();
    // in may equal out; work holds 4n floats.
    void process(const float* in, float* out, int n, float* work);

    void setGain(float x);
    void setLeadVolume(float x);
    void setRhythm(bool on);
    void setLeadChannel(bool on);
    void setOversampling(bool on);

    bool leadChannel() const { return lead; }
    bool rhythm() const { return rhythmOn; }
    // The lead volume pot's output into its load, 0 to 1.
    float leadVolumeFactor() const { return leadFactor; }

private:
    void designGainNetwork();
    void designFilters();
    void designClippers();
    void updateLeadVolumeFactor();
    void clearClippers();
    void runClippers(float* samples, int n, float* work);

    const Numbers& numbers;
    float rate = 0.0f;
    bool oversampling = true;
    bool rhythmOn, lead;
    float gain, leadVolume, leadFactor = 0.0f;
    TK::FirstOrderSection inputHighPass{}, pathLowPass{}, pathHighPass{}, tenHzHighPass{}, twoHzHighPass{};
    TK::BiquadSection brightShelf{};
    BritSilverClippers::ToneMatching toneMatching;
    BritSilverClippers::Lead leadClipper;
    BritSilverClippers::Rhythm rhythmClipper;
    TK::TransferCurveTable firstCurve, secondCurve, thirdCurve, fourthCurve;
    OversampledBlock clipping;
    TK::StateSpaceFilter3d leadGainNetwork;
    TK::StateSpaceFilter4d cleanGainNetwork;
};

// Clears a state-space filter's state once it exists.
template <typename Filter> void clearIfReady(Filter& f)
{
    if (f.isReady()) f.resetState();
}

} // namespace QN::ZRB::FX::VN3
