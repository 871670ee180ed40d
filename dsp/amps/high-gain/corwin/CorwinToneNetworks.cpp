#include "dsp/amps/high-gain/corwin/CorwinToneNetworks.h"

#include "dsp/blocks/filters/NodalNetwork.h"

#include <array>

namespace QN::ZRB::FX::VN3
{
namespace
{
constexpr double potOhms = 1.0e6; // the Bass pot, and the Mid pot of the four-stage channels

// The resistors of a tone network that are not its Bass and Mid pots, in ohms.
struct ToneResistors
{
    double leak;        // the input node to ground
    double slope;       // the input node to the lower arm of the stack
    double treble;      // the Treble pot
    double presence;    // the Presence resistance at full turn,
    double presenceEnd; // and in series with it
    double volume;      // the Volume pot
    double upper, lower; // the output divider behind the coupling capacitor
    double mid;          // the two-stage channel's Mid resistance
};

// Fitted to the networks' measured responses.
constexpr ToneResistors fourStageValues{.leak = 1.0e6,
                                        .slope = 100.0e3,
                                        .treble = 250.0e3,
                                        .presence = 25.0e3,
                                        .presenceEnd = 1.0e3,
                                        .volume = 1.0e6,
                                        .upper = 1.0e6,
                                        .lower = 10.0e3,
                                        .mid = 0.0};
constexpr ToneResistors twoStageValues{.leak = 1.0e6,
                                       .slope = 47.0e3,
                                       .treble = 250.0e3,
                                       .presence = 25.0e3,
                                       .presenceEnd = 1.0e3,
                                       .volume = 1.0e6,
                                       .upper = 1.0e6,
                                       .lower = 10.0e3,
                                       .mid = 25.0e3};

template <int States> ContinuousSystem<States> systemOf(const TK::PortSystem<States>& p)
{
    ContinuousSystem<States> s;
    s.a = p.A;
    s.b = p.Bu;
    s.c = p.Cp;
    s.d = p.Du;
    return s;
}

// Nodes: 1 input, 2 after the input capacitor, 3 Treble pot top, 4 its wiper, 5 its foot, 6 slope node,
// 7 Bass pot wiper, 8 Bass pot foot, 9 Volume wiper, 10 behind the coupling capacitor, 11 Presence
// node, 12 output.
ContinuousSystem<10> fourStageNetwork(const CorwinToneKnobs& k, const ToneResistors& r)
{
    const double ca = k.eqx ? 810e-12 : 250e-12, cb = k.eqx ? 1.0 / 1.1e9 : 10e-9;
    const std::array<TK::NetworkResistor, 12> resistors{{
        {2, 0, r.leak},
        {2, 6, r.slope},
        {3, 4, r.treble * (1.0 - k.treble)},
        {4, 5, r.treble * k.treble},
        {5, 7, potOhms * k.bass},
        {7, 8, potOhms * (1.0 - k.bass)},
        {8, 0, potOhms * (1.0 - k.mid)},
        {4, 11, r.presence * k.presence + r.presenceEnd},
        {4, 9, r.volume * (1.0 - k.volume)},
        {9, 0, r.volume * k.volume},
        {10, 12, r.upper},
        {12, 0, r.lower},
    }};
    const std::array<TK::NetworkCapacitor, 10> caps{{{2, 3, ca},
                                                      {6, 5, 2.2e-9},
                                                      {8, 0, 1e-9},
                                                      {5, 7, 10.56e-9},
                                                      {11, 0, 4.7e-9},
                                                      {7, 8, cb},
                                                      {4, 9, 2.2e-9},
                                                      {10, 12, 1.0291e-9},
                                                      {9, 10, 220e-9},
                                                      {1, 2, 10e-9}}};
    return systemOf(TK::nodalPortSystem<12, 10, 0>(resistors, caps, {}, 1, TK::NetworkPort::currentAt(12)));
}

// Nodes: 1 input, 2 after the input capacitor, 3 Treble pot top, 4 its wiper, 5 its foot, 6 Bass pot
// wiper, 7 Volume wiper, 8 behind the coupling capacitor, 9 Presence node, 10 output.
ContinuousSystem<8> twoStageNetwork(const CorwinToneKnobs& k, const ToneResistors& r)
{
    const double cc = k.eqx ? 2.373737373737374e-10 : 4.7e-9, cd = k.eqx ? 500e-12 : 250e-12;
    const std::array<TK::NetworkResistor, 11> resistors{{
        {2, 0, r.leak},
        {2, 5, r.slope + r.mid * k.mid},
        {3, 4, r.treble * (1.0 - k.treble)},
        {4, 5, r.treble * k.treble},
        {5, 6, potOhms * (1.0 - k.bass)},
        {6, 0, potOhms * k.bass},
        {4, 9, r.presence * k.presence + r.presenceEnd},
        {4, 7, r.volume * (1.0 - k.volume)},
        {7, 0, r.volume * k.volume},
        {8, 10, r.upper},
        {10, 0, r.lower},
    }};
    const std::array<TK::NetworkCapacitor, 8> caps{{{1, 2, 47e-9},
                                                     {5, 6, cc},
                                                     {6, 0, 22e-9},
                                                     {2, 3, cd},
                                                     {9, 0, 2.2e-9},
                                                     {8, 10, 1.0291e-9},
                                                     {7, 8, 220e-9},
                                                     {4, 7, 2.2e-9}}};
    return systemOf(TK::nodalPortSystem<10, 8, 0>(resistors, caps, {}, 1, TK::NetworkPort::currentAt(10)));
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

} // namespace QN::ZRB::FX::VN3
