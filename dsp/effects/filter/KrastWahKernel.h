#pragma once

#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/StateSpaceFilter.h"
#include "dsp/effects/common/EffectKernel.h"

// The wah as its circuit: a four-state linear network in double precision whose continuous matrices
// are rational functions of the two halves of the 100 kilohm pedal potentiometer, after a 16 Hz input
// coupling high-pass. A moved pedal slews the potentiometer at most a full sweep per 10 ms, and the
// network is recomputed and discretised (bilinear) at every sample of the slew.
struct KrastWahKernel : EffectKernel
{
    // Allocates the network.
    void prepare();
    void release();
    // Clears the states and puts the potentiometer on the pedal.
    void reset();
    void setSampleRate(float hz);
    void process(const float* in, float* out, int n);

    void setPedal(float x) { targetPosition = x; }

    float potentiometerPosition() const { return position; }
    // The network's continuous system at a pedal position p (A row-major, then B, C and D).
    struct Continuous
    {
        double a[4][4], b[4], c[4], d;
    };
    static Continuous networkAt(double p);

private:
    // Writes the network for `position` into the circuit and discretises it.
    void computeNetwork();
    void slew();

    float slewTime = 0.0f;
    float maxStep = 0.0f;
    float targetPosition = 0.5f;
    float position = 0.5f;
    QN::ZRB::TK::FirstOrderSection inputFilter;
    QN::ZRB::TK::StateSpaceFilter4d circuit;
};
