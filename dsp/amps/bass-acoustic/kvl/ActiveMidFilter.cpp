/*
 * Turns the component values into a four-state continuous system and discretises it into the
 * filter. prepare only stores the values and allocates, so setSampleRate or setMid has to follow
 * it before the filter has a design; both end in recompute.
 */
#include "dsp/amps/bass-acoustic/kvl/ActiveMidFilter.h"

#include "dsp/amps/framework/ContinuousSystemFilter.h"

namespace QN::ZRB::FX::VN3
{

ContinuousSystem<4> activeMidSystem(const ActiveMidCircuit& k, double b)
{
    const double s = k.r5 * k.r6 + k.r5 * k.rp + k.r6 * k.rp;
    const double v = k.r3 * s;
    const double w = k.r6 * k.rp + k.r5 * k.rp + k.r3 * k.rp + k.r3 * k.r6 + k.r5 * k.r6;
    ContinuousSystem<4> m;
    m.a[0][0] = -(k.r4 * k.r7 + k.r1 * k.r4 + k.r1 * k.r7) / (k.r1 * k.r4 * k.r7 * k.c1);
    m.a[0][3] = -1.0 / (k.r4 * k.c1);
    m.a[1][1] = -w / (v * k.c2);
    m.a[1][2] = -s / (v * k.c2);
    m.a[1][3] = -k.r3 * k.r6 / (v * k.c2);
    m.a[2][1] = -1.0 / (k.r3 * k.c3);
    m.a[2][2] = -(k.r3 + k.r2) / (k.r2 * k.r3 * k.c3);
    m.a[3][0] = -1.0 / (k.r4 * k.c4);
    m.a[3][1] = -k.r6 / (s * k.c4);
    m.a[3][3] = -(k.r6 * k.rp + k.r5 * k.rp + k.r5 * k.r6 + k.r4 * k.r5 + k.r4 * k.r6) / (k.r4 * s * k.c4);
    m.b = {(k.r1 * k.r4 + k.r1 * k.r7) / (k.r1 * k.r4 * k.r7 * k.c1), w / (v * k.c2),
           (k.r3 + k.r2) / (k.r2 * k.r3 * k.c3),
           (k.r6 * k.rp + k.r5 * k.rp + k.r4 * k.r6 + k.r5 * k.r6) / (k.r4 * s * k.c4)};
    // The pot position enters only c and d, so the knob leaves the poles alone. At b = 0 the
    // kvl500ActiveMid values give s = 1.4e9, hence d = 7.5e8 / 1.4e9 = 0.536 and a fourth-state
    // weight of 0.107.
    m.c = {0.0, -k.r6 * k.rp * (1.0 - b) / s, 0.0, (k.r6 * k.rp * b + k.r5 * k.r6 + k.r5 * k.rp * b) / s};
    m.d = k.r6 * k.rp * (1.0 - b) / s;
    return m;
}

void ActiveMidFilter::prepare(const ActiveMidCircuit& circuit)
{
    values = circuit;
    filter.allocate();
}

void ActiveMidFilter::release()
{
    filter.release();
}

void ActiveMidFilter::setSampleRate(float fs)
{
    sampleRate = fs;
    recompute();
}

void ActiveMidFilter::setMid(float b)
{
    position = b;
    recompute();
}

void ActiveMidFilter::recompute()
{
    // A knob move before the rate or the allocation is only stored, and goes into the next design.
    if (sampleRate > 0.0f && filter.isReady())
        discretizeInto(filter, activeMidSystem(values, position), sampleRate);
}

} // namespace QN::ZRB::FX::VN3
