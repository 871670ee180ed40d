#pragma once

#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/MultiBandEq.h"
#include "dsp/blocks/filters/SampleBuffer.h"
#include "dsp/effects/common/EffectKernel.h"
#include "dsp/effects/drive/PickupSwitches.h"

// Makes an ordinary guitar sound like a three-pickup guitar: a six-band voicing per pickup combination
// and source guitar (single-coil or humbucker), then a guitar-volume emulation (level, a broad presence
// peak and a treble roll-off that both grow as the volume comes down). A voicing change is written into
// the idle one of two equalisers and crossfaded linearly over 1024 samples; a change during a fade
// rewrites the equaliser that is fading out and turns the fade back from where it stands.
struct ScarlockKernel : EffectKernel
{
    static constexpr int32_t combinationCount = 14;
    static constexpr int32_t voicingCount = 2 * combinationCount;
    static constexpr float fadeLength = 1024.0f; // samples
    // "Pickup" 1: the source already is the modelled guitar and the voicings are skipped.
    static constexpr int32_t sourceIsModelled = 1;

    // One band of a voicing, in the equaliser's terms; a band that is off never sounds.
    struct Band
    {
        int32_t type = QN::ZRB::TK::MultiBandEq::peak;
        bool enabled = false;
        float gainDb = 0.0f;
        float frequency = 1000.0f;
        float peakQ = 0.7071f;
        float passQ = 0.0f;
        float shelfSlope = 1.0f;
    };
    struct Voicing
    {
        Band bands[QN::ZRB::TK::MultiBandEq::bandCount];
        float outputDb;
    };
    // Voicings 0-13 for a single-coil source, 14-27 for a humbucker, each indexed by the combination.
    static const Voicing& voicingAt(int32_t index);

    enum FadeState : int32_t
    {
        fadingToB,
        fadingToA,
        steadyA,
        steadyB,
    };

    int32_t pickup = 0;
    int32_t combination = 0;
    QN::ZRB::TK::MultiBandEq eqA, eqB;
    int32_t fadeState = steadyA;
    float fadePosition = 0.0f;              // samples of the fade done
    QN::ZRB::TK::SampleBuffer workA, workB; // the two equalisers' outputs during a fade
    float volumeLevel = 1.0f;
    float volumeTone = 0.0f;
    QN::ZRB::TK::BiquadSection presence;
    QN::ZRB::TK::BiquadSection rolloff;
    int32_t voicing = 0;
    bool nextIntoB = true; // the next voicing goes into eqB, so eqA holds the newest one
    PickupSwitches switches;

    void prepare();
    void release();
    // Clears the filters and settles on the equaliser that holds the newest voicing.
    void reset();
    void setSampleRate(float hz);
    void setMaxBlockSize(int32_t frames);
    // n must not exceed the block size; in may equal out.
    void process(const float* in, float* out, int n);

    void setCombination(int32_t index);
    // Source guitar: 0 single-coil, 1 the modelled guitar itself, 2 humbucker.
    void setPickup(float type);
    void setVolume(float v);
    // One of the six pickup switches: stores it and passes the combination they select, also when
    // the switch did not change.
    template <int32_t which> void setPickupSwitch(float v)
    {
        switches.on[which] = v != 0.0f;
        setCombination(switches.combination());
    }

private:
    void selectVoicing();
    void writeVoicing();
    void designVolume();
    void updateFade();
    void startFade(int32_t state);
    void turnFade(int32_t steady, int32_t reversed);
    void crossfade(const float* in, float* out, int n);
};
