#include "dsp/amps/high-gain/corwin/CorwinToneNetworks.h"

#include "dsp/blocks/convolution/SimdKernel.h"
#include "dsp/blocks/filters/LaneGroupStateSpace.h"
#include "dsp/blocks/filters/RcNetworkSystem.h"

#include <array>

namespace QN::ZRB::FX::VN3
{
namespace
{
constexpr double potOhms = 1.0e6; // the Bass pot, and the Mid pot of the four-stage channels

// The elements of a tone network besides its capacitors and its Bass and Mid pots (ohms; the
// follower's gain as a ratio; 1e8 ohms is an open branch).
struct ToneElements
{
    double leak;          // the input node to ground (four-stage: its upper leg)
    double slope;         // the input node to the Bass arm
    double treble;        // the Treble pot
    double foot;          // four-stage: the leak's lower leg; two-stage: in series with the Mid resistance
    double follower;      // the cathode follower's gain behind the stack
    double feed;          // from the follower into the Presence shunt and the Volume pot
    double presence;      // the Presence resistance at full turn,
    double presenceEnd;   // and in series with it
    double volume;        // the Volume pot
    double bright;        // in series with the bright capacitor across the Volume pot's upper section
    double load;          // the output's load behind the coupling capacitor
    double damping;       // in series with the output's shunt capacitor
    double mid;           // the two-stage channel's Mid resistance at full turn
    double topToFoot;     // the input node to the Treble pot's foot
    double footToGround;  // the Treble pot's foot to ground
    double wiperToWiper;  // the Bass pot's wiper to the Treble pot's wiper
    double wiperToGround; // four-stage: the slope node to ground; two-stage: the Bass pot's wiper
};

// Fitted (least squares in dB) to the networks' printed responses at their printed settings.
constexpr ToneElements fourStageValues{.leak = 1e+08,
                                       .slope = 50949.3,
                                       .treble = 395715,
                                       .foot = 1e+08,
                                       .follower = 0.0482747,
                                       .feed = 71469.8,
                                       .presence = 442102,
                                       .presenceEnd = 4299.71,
                                       .volume = 3.34675e+06,
                                       .bright = 665570,
                                       .load = 1e+08,
                                       .damping = 368969,
                                       .mid = 39.7246,
                                       .topToFoot = 452064,
                                       .footToGround = 227139,
                                       .wiperToWiper = 194749,
                                       .wiperToGround = 1e+08};
constexpr ToneElements twoStageValues{.leak = 1e+08,
                                      .slope = 116697,
                                      .treble = 293586,
                                      .foot = 304108,
                                      .follower = 1,
                                      .feed = 98880.6,
                                      .presence = 1.03978e+06,
                                      .presenceEnd = 3542.22,
                                      .volume = 775509,
                                      .bright = 5.71256e+06,
                                      .load = 45268.5,
                                      .damping = 404075,
                                      .mid = 842902,
                                      .topToFoot = 3.89102e+06,
                                      .footToGround = 88997.5,
                                      .wiperToWiper = 1.70104e+06,
                                      .wiperToGround = 1e+08};

// The follower, Presence, Volume and output part both networks share, from the Treble wiper (node
// `wiper`) on: follower output f, feed node f + 1, Presence node f + 2, Volume wiper f + 3, bright
// node f + 4, output f + 5, shunt node f + 6.
struct OutputPart
{
    std::array<TK::NetworkResistor, 7> resistors;
    TK::NetworkBuffer follower;
    int presenceNode, volumeTop, volumeWiper, brightNode, output, shuntNode;
};

OutputPart outputPart(const CorwinToneKnobs& k, const ToneElements& r, int wiper, int f)
{
    return {{{{f, f + 1, r.feed},
              {f + 1, f + 2, r.presence * k.presence + r.presenceEnd},
              {f + 1, f + 3, r.volume * (1.0 - k.volume)},
              {f + 3, 0, r.volume * k.volume},
              {f + 1, f + 4, r.bright},
              {f + 5, 0, r.load},
              {f + 6, 0, r.damping}}},
            {wiper, f, r.follower},
            f + 2,
            f + 1,
            f + 3,
            f + 4,
            f + 5,
            f + 6};
}

template <size_t N, size_t M>
std::array<TK::NetworkResistor, N + M> joined(const std::array<TK::NetworkResistor, N>& a,
                                              const std::array<TK::NetworkResistor, M>& b)
{
    std::array<TK::NetworkResistor, N + M> all{};
    for (size_t i = 0; i < N; ++i)
        all[i] = a[i];
    for (size_t i = 0; i < M; ++i)
        all[N + i] = b[i];
    return all;
}

// The stack: 1 input, 2 after the input capacitor, 3 Treble pot top, 4 its wiper, 5 its foot (the Bass
// pot's top), 6 the Bass pot's wiper (its foot is ground), 7 the leak's middle, 8 the slope node, fed
// into the Bass wiper through the Mid pot's section with the 1 nF across it; the output part from node 9.
ContinuousSystem<10> fourStageNetwork(const CorwinToneKnobs& k, const ToneElements& r)
{
    const double ca = k.eqx ? 810e-12 : 250e-12, cb = k.eqx ? 1.0 / 1.1e9 : 10e-9;
    const OutputPart out = outputPart(k, r, 4, 9);
    const std::array<TK::NetworkResistor, 12> stack{{
        {2, 7, r.leak},
        {7, 0, r.foot},
        {2, 8, r.slope},
        {8, 6, potOhms * (1.0 - k.mid)},
        {2, 5, r.topToFoot},
        {5, 0, r.footToGround},
        {6, 4, r.wiperToWiper},
        {8, 0, r.wiperToGround},
        {3, 4, r.treble * (1.0 - k.treble)},
        {4, 5, r.treble * k.treble},
        {5, 6, potOhms * (1.0 - k.bass)},
        {6, 0, potOhms * k.bass},
    }};
    const std::array<TK::NetworkCapacitor, 10> caps{{{2, 3, ca},
                                                     {7, 0, 2.2e-9},
                                                     {8, 6, 1e-9},
                                                     {6, 0, 10.56e-9},
                                                     {out.presenceNode, 0, 4.7e-9},
                                                     {5, 6, cb},
                                                     {out.brightNode, out.volumeWiper, 2.2e-9},
                                                     {out.output, out.shuntNode, 1.0291e-9},
                                                     {out.volumeWiper, out.output, 220e-9},
                                                     {1, 2, 10e-9}}};
    return sourceToPortSystem(TK::nodalPortSystem<15, 10, 1>(
        joined(stack, out.resistors), caps, {out.follower}, 1, TK::NetworkPort::currentAt(out.output)));
}

// The stack: 1 input, 2 after the input capacitor, 3 behind the treble capacitor, 14 the Treble pot's
// top behind the Mid resistance, 4 its wiper, 5 its foot (the Bass pot's top), 6 the Bass pot's wiper;
// the output part from node 7.
ContinuousSystem<8> twoStageNetwork(const CorwinToneKnobs& k, const ToneElements& r)
{
    const double cc = k.eqx ? 2.373737373737374e-10 : 4.7e-9, cd = k.eqx ? 500e-12 : 250e-12;
    const OutputPart out = outputPart(k, r, 4, 7);
    const std::array<TK::NetworkResistor, 11> stack{{
        {2, 0, r.leak},
        {2, 6, r.slope},
        {3, 14, r.mid * k.mid + r.foot},
        {2, 5, r.topToFoot},
        {5, 0, r.footToGround},
        {6, 4, r.wiperToWiper},
        {6, 0, r.wiperToGround},
        {14, 4, r.treble * (1.0 - k.treble)},
        {4, 5, r.treble * k.treble},
        {5, 6, potOhms * (1.0 - k.bass)},
        {6, 0, potOhms * k.bass},
    }};
    const std::array<TK::NetworkCapacitor, 8> caps{{{1, 2, 47e-9},
                                                    {5, 6, cc},
                                                    {6, 0, 22e-9},
                                                    {2, 3, cd},
                                                    {out.presenceNode, 0, 2.2e-9},
                                                    {out.output, out.shuntNode, 1.0291e-9},
                                                    {out.volumeWiper, out.output, 220e-9},
                                                    {out.brightNode, out.volumeWiper, 2.2e-9}}};
    return sourceToPortSystem(TK::nodalPortSystem<14, 8, 1>(
        joined(stack, out.resistors), caps, {out.follower}, 1, TK::NetworkPort::currentAt(out.output)));
}
} // namespace

ContinuousSystem<10> corwinFourStageToneNetwork(const CorwinToneKnobs& knobs)
{
    return fourStageNetwork(knobs, fourStageValues);
}

ContinuousSystem<8> corwinTwoStageToneNetwork(const CorwinToneKnobs& knobs)
{
    return twoStageNetwork(knobs, twoStageValues);
}

VANTOR_LATENCY_BOUND void runInFloatLanes(TK::StateSpaceFilter10d& network, float* samples, int n)
{
    TK::QuadLaneStateSpace<10>::process(network, samples, samples, n);
}

VANTOR_LATENCY_BOUND void runInFloatLanes(TK::StateSpaceFilter8d& network, float* samples, int n)
{
    TK::QuadLaneStateSpace<8>::process(network, samples, samples, n);
}

} // namespace QN::ZRB::FX::VN3
