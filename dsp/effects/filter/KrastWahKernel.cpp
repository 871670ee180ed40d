/*
 * Models a wah as a fixed input filter followed by a four-state linear circuit whose matrices
 * depend on the pedal potentiometer. networkAt gives the continuous system for a position, and
 * computeNetwork copies it into the circuit and discretizes it for the sample rate. process moves
 * the potentiometer towards its target at a limited speed, rebuilding the network as it goes, and
 * runs the rest of the block with fixed matrices. prepare comes first, then setSampleRate, which
 * computes the step and the first network.
 */
#include "dsp/effects/filter/KrastWahKernel.h"

#include "dsp/blocks/filters/FilterDesigners.h"

#include <algorithm>
#include <cmath>

using namespace QN::ZRB::TK;

namespace
{
// One entry of the network: (alpha d + beta c + gamma b + delta) K / e, with b and c the two halves of
// the potentiometer (plus 1 ohm), d = b c and e the common denominator.
struct Entry
{
    double alpha, beta, gamma, delta, k;

    double at(double b, double c, double d, double e) const
    {
        return (alpha * d + beta * c + gamma * b + delta) * k / e;
    }
};

// Row r, column j is the weight of state j in the rate of change of state r.
constexpr Entry entriesOfA[4][4] = {
    {{-3.9986613129490546e-9, -0.001863955184198781, -5.020667450684829e-5, -1, 1437.7547278559778},
     {-1.2705645907933492e-10, -4.855478156241155e-5, -5.0188338925798554e-5, -1, 1413.6755168137709},
     {5.218830160714086e-9, 0.0010290026996564155, 5.019761077003692e-5, 1, 3.251166103561222},
     {3.2658007037823262e-9, 0.00011109469965397632, 5.0188338925798554e-5, 1, 107288.48141752032}},
    {{-4.233498432573822e-9, -0.0019785825091048204, -5.0188338925798554e-5, -1, 1413.6755168137709},
     {-1.2764038981241846e-10, -4.877750940508921e-5, -5.0411035032172586e-5, -1, 5328.493873692491},
     {-3.910392846918105e-9, -0.0018267188138344512, -5.020586372941423e-5, -1, 3018.048578373193},
     {-3.918321562213755e-9, -0.00183044540989778, -5.0205433686776e-5, -1, 99595603.08631536}},
    {{-9.002791267350985e-8, -0.039090889370818754, -0.002668538116507766, 1, 0.006917374688428131},
     {2.0354193027654746e-10, 7.754487697946634e-5, 7.589335178142846e-5, -1, 6.421379953985516},
     {-3.926202892899384e-9, -0.001824818845017902, -5.030109954684778e-5, -1, 9.48008571299043},
     {-3.9360729386968314e-9, -0.0018277038182793856, -5.049575891799639e-5, -1, 212278.6178164096}},
    {{7.436756815968055e-8, 0.036376588666173576, -5.0188338925798554e-5, -1, 0.0021457696283504065},
     {1.2710128319625362e-10, 4.857187875955429e-5, 5.0205433686776e-5, 1, 1.9919120617263073},
     {3.91274733516464e-9, 0.0018253172155519757, 5.020626605379377e-5, 1, 1.9954190074742502},
     {-3.266913340308161e-9, -0.00011111119443176129, -5.0205433686776e-5, -1, 151.17275334974218}},
};
constexpr Entry entriesOfC[4] = {
    {-5.7601766012652785e-6, -0.9983721235435282, -1, 0, 4.1543447094775534e-5},
    {2.621723113120803e-6, 1, 0.9998575108381843, 0, 0.0017889445282257951},
    {-0.00013173686491740056, -0.9273008426369698, -1, 0, 1.985962683954714e-6},
    {-6.508640438452494e-5, -0.9649025105836321, -1, 0, 0.13574953452795238},
};
} // namespace

KrastWahKernel::Continuous KrastWahKernel::networkAt(double p)
{
    // With p in [0, 1], the extra ohm keeps both halves above zero. At p = 0.5 both are 50001 and
    // d is about 2.5e9.
    const double b = 1.0 + 100000.0 * p, c = 1.0 + 100000.0 * (1.0 - p), d = b * c;
    // All terms are positive, so e stays above 1 and the division by it is sound; at p = 0.5 it is
    // about 104.48.
    const double e = 1.0 + 3.91574140326661e-9 * d + 0.0018234932776583573 * c + 5.020626513227128e-5 * b;
    Continuous system{};
    for (int r = 0; r < 4; ++r)
    {
        for (int j = 0; j < 4; ++j)
            system.a[r][j] = entriesOfA[r][j].at(b, c, d, e);
        // The input column repeats the first column of A, and d below repeats the first entry of
        // c: the input acts as if added to the first state.
        system.b[r] = system.a[r][0];
        system.c[r] = entriesOfC[r].at(b, c, d, e);
    }
    system.d = system.c[0];
    return system;
}

void KrastWahKernel::prepare()
{
    circuit.allocate();
    // Takes effect in setSampleRate, which derives maxStep from it.
    slewTime = 0.01f;
    markPrepared();
}

void KrastWahKernel::release()
{
    circuit.release();
    markReleased();
}

void KrastWahKernel::reset()
{
    inputFilter.clearState();
    // Jumps to the target without a glide, even when the circuit is not ready.
    position = targetPosition;
    if (!circuit.isReady()) return;
    circuit.resetState();
    computeNetwork();
}

void KrastWahKernel::setSampleRate(float hz)
{
    setSampleRateValue(hz);
    float b[2], a[1];
    // The analog section is 0.0099 s / (1 + 0.0099 s), a high-pass with its corner near 16 Hz.
    bilinearFirstOrder(b, a, 0.0f, 0.0099f, 1.0f, 0.0099f, hz);
    inputFilter.setCoefficients(b, a);
    // At 48 kHz this is 1/480, so full travel takes 480 samples, or 10 ms.
    maxStep = 1.0f / (hz * slewTime);
    // Must come last: it discretizes the network with the rate stored above.
    reset();
}

void KrastWahKernel::computeNetwork()
{
    const Continuous system = networkAt(position);
    for (int r = 0; r < 4; ++r)
    {
        for (int j = 0; j < 4; ++j)
            circuit.a(r, j) = system.a[r][j];
        circuit.b(r) = system.b[r];
        circuit.c(r) = system.c[r];
    }
    circuit.d() = system.d;
    // Needs all four matrices filled in first, and runs again for every full step of a glide.
    circuit.discretize(sampleRate);
}

// One sample's step of the potentiometer towards the pedal; a step shorter than the largest snaps to
// it and keeps the network of the step before.
void KrastWahKernel::slew()
{
    const float distance = targetPosition - position;
    // At 48 kHz, a move from 0.5 to 0.503 takes one full step to about 0.50208 with a new network,
    // then snaps over the last 0.0009. The snap makes position equal the target exactly, which
    // ends the loop in process.
    if (std::fabs(distance) < maxStep)
    {
        position = targetPosition;
        return;
    }
    position += distance > 0.0f ? maxStep : -maxStep;
    computeNetwork();
}

void KrastWahKernel::process(const float* in, float* out, int n)
{
    inputFilter.process(in, out, n);
    // Until the circuit is ready, the output is the input after the high-pass alone.
    if (!circuit.isReady()) return;
    int i = 0;
    for (; i < n && position != targetPosition; ++i)
    {
        slew();
        circuit.process(out + i, out + i, 1);
    }
    // The potentiometer is at rest from here on, so one call covers the remaining samples; after a
    // glide that fills the block, that is none.
    circuit.process(out + i, out + i, n - i);
}
