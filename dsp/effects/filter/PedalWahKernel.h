#pragma once

#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/units/EnvelopeFollower.h"
#include "dsp/effects/common/EffectKernel.h"

// What the pedal wahs share: the pedal position and the one the last block ended at, the auto switch
// and the envelope follower auto mode reads, and the coefficient sets a position picks.
struct PedalWahKernel : EffectKernel
{
    // One biquad's b0..b2 and a1, a2; a pass-through until designed.
    struct CoefficientSet
    {
        float b[3] = {1.0f, 0.0f, 0.0f};
        float a[2] = {0.0f, 0.0f};

        // Copies the set into a running section; its state stays.
        void loadInto(QN::ZRB::TK::BiquadSection& section) const { section.setCoefficients(b, a); }
    };

    void prepare()
    {
        detector.activate();
        markPrepared();
    }
    void release()
    {
        detector.deactivate();
        markReleased();
    }
    void setPedalPosition(float x) { pedal = x; }
    void setAutoMode(float on) { autoMode = on != 0.0f; }

protected:
    // Stores the rate and gives it to the follower with its attack and release times.
    void setRateAndFollower(float hz, float attackMs, float releaseMs)
    {
        setSampleRateValue(hz);
        detector.setSampleRate(hz);
        detector.setAttack(attackMs);
        detector.setRelease(releaseMs);
    }

    float previousPedal = 0.5f;
    float pedal = 0.5f;
    bool autoMode = false;
    QN::ZRB::TK::EnvelopeFollower detector;
};
