#include "dsp/amps/american/silver/SilverTwelveToneNetworks.h"

#include "dsp/amps/framework/BassTrebleToneStack.h"

#include <algorithm>

namespace QN::ZRB::FX::VN3::SilverTwelveToneNetworks
{
namespace
{
// Element values fitted to the networks' measured gains at 100 Hz, 1 kHz, 3 kHz and 10 kHz (at the
// default knobs, and with the treble at 0 for the networks after a stage), with the bass knob lifting
// the lows.
// r0, rt, rb, r3, r4, r5, r6, c0, c1, c2, c3
constexpr BassTrebleComponents firstStack{48751.89f,     375895.0f,     128797.8f,  3332240.0f,
                                          1011.938f,     2297.694f,     93845.51f,  6.371129e-9f,
                                          6.877814e-11f, 4.655029e-10f, 6.31201e-9f};
constexpr double firstCoupling = 6.827154e-8, firstGain = -17.21608;
constexpr BassTrebleComponents secondStack{2918.413f,    270000.8f,     1826000.0f,   1069813.0f,
                                           210467.3f,    5679.33f,      1716.231f,    9.938822e-10f,
                                           1.217095e-8f, 4.150415e-10f, 2.993637e-10f};
constexpr double secondCoupling = 8.372603e-7, secondGain = 0.75418;
constexpr BassTrebleComponents channel2Stack{66241.58f,    76150.72f,     1184431.0f,  227326.3f,
                                             43163.67f,    4235.038f,     44073.76f,   5.426339e-9f,
                                             3.803209e-8f, 6.262224e-11f, 5.486206e-9f};
constexpr double channel2Gain = 0.7433179;

double bassFraction(float bass)
{
    return std::clamp(1.0f - bass, 0.001f, 0.999f);
}

double trebleFraction(float treble)
{
    return 1.0f - treble;
}

template <int N> ContinuousSystem<N> withGain(ContinuousSystem<N> s, double gain)
{
    for (double& c : s.c)
        c *= gain;
    s.d *= gain;
    return s;
}
} // namespace

ContinuousSystem<5> beforeFirstStage(float bass, float treble)
{
    return withGain(
        coupledBassTrebleToneStack(firstStack, firstCoupling, bassFraction(bass), trebleFraction(treble)),
        firstGain);
}

ContinuousSystem<5> afterFirstStage(float bass, float treble)
{
    return withGain(
        coupledBassTrebleToneStack(secondStack, secondCoupling, bassFraction(bass), trebleFraction(treble)),
        secondGain);
}

ContinuousSystem<4> secondChannel(float bass, float treble)
{
    return withGain(bassTrebleToneStack(channel2Stack, bassFraction(bass), trebleFraction(treble)),
                    channel2Gain);
}

} // namespace QN::ZRB::FX::VN3::SilverTwelveToneNetworks
