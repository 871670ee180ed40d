/*
 * Turns knob positions and a color into linear state-space systems, with parts in ohms and farads.
 * The two stacks taper their knobs, list the parts between numbered nodes and let passiveNetwork
 * derive the matrices; the color filter writes its matrices out directly. Nothing is kept between
 * calls, so a changed knob needs a whole new system.
 */
#include "dsp/amps/high-gain/kv30/HaldenKV30ToneStacks.h"

#include "dsp/blocks/filters/NodalNetwork.h"
#include "dsp/blocks/filters/RcNetworkSystem.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace QN::ZRB::FX::VN3
{
namespace
{
// log2(10), so that a knob at 0.5 gives 0.5^3.3219 = 0.1 of the pot.
constexpr double audioTaper = 3.3219281;

// The system from the source at node `in` to the voltage of node `out`, read as a port drawing nothing.
template <int Nodes, int States, size_t Resistors>
ContinuousSystem<States> passiveNetwork(const std::array<TK::NetworkResistor, Resistors>& resistors,
                                        const std::array<TK::NetworkCapacitor, States>& capacitors, int in,
                                        int out)
{
    return sourceToPortSystem(TK::nodalPortSystem<Nodes, States, 0>(resistors, capacitors, {}, in,
                                                                    TK::NetworkPort::currentAt(out)));
}
} // namespace

ContinuousSystem<4> haldenKV30ToneStack1(double treble, double bass)
{
    // Ground is 0 and the rest count up to grid = 8, which is the Nodes argument below; a new node
    // must raise both.
    enum Node
    {
        ground,
        in,
        top,
        wiper,
        pot,
        mid,
        bassWiper,
        coupling,
        grid,
    };
    constexpr double pot1 = 1e6;
    // The floor on b keeps at least 1 kOhm between pot and bassWiper when Bass is at 0.
    const double t = std::pow(treble, audioTaper), b = std::clamp(std::pow(bass, audioTaper), 0.001, 1.0);
    const std::array<TK::NetworkResistor, 9> resistors{{
        {top, wiper, (1.0 - t) * pot1},
        {wiper, pot, t * pot1},
        {in, mid, 82e3},
        {pot, bassWiper, b * pot1},
        {bassWiper, ground, (1.0 - b) * pot1},
        {bassWiper, ground, 4700.0},
        {wiper, coupling, 220e3},
        {coupling, ground, 1e6},
        {grid, ground, 1.65e6},
    }};
    const std::array<TK::NetworkCapacitor, 4> capacitors{{
        {in, top, 56e-12},
        {mid, pot, 20e-9},
        {mid, bassWiper, 30e-9},
        {coupling, grid, 47e-9},
    }};
    return passiveNetwork<8, 4>(resistors, capacitors, in, grid);
}

ContinuousSystem<5> haldenKV30ToneStack2(int color, double treble, double bass, double master)
{
    enum Node
    {
        ground,
        in,
        split,
        top,
        wiper,
        pot,
        tail,
        slope,
        masterWiper,
        grid,
    };
    const bool twd = color == 0;
    // Neither color lets the treble share reach 0: TWD is linear from 0.1 (25 kOhm), HI starts at
    // 0.45^3.32, about 0.07.
    const double t = twd ? std::clamp(treble, 0.1, 1.0) : std::pow(0.45 + 0.55 * treble, audioTaper);
    const double b = std::pow(bass, audioTaper);
    const double rb = b <= 0.001 ? 1000.0 : b >= 0.999 ? 999000.0 : b * 1e6;
    // The square root raises low settings: Master at 0.25 puts the wiper halfway, 500 kOhm each
    // side.
    const double m = std::sqrt(master);
    const double trebleCap = twd ? 250e-12 : 500e-12, slopeOhms = twd ? 100e3 : 68.75e3;
    constexpr double treblePot = 250e3, masterPot = 1e6;
    const std::array<TK::NetworkResistor, 8> resistors{{
        {top, wiper, (1.0 - t) * treblePot},
        {wiper, pot, t * treblePot},
        {pot, tail, rb},
        {tail, ground, 7059.0},
        {split, slope, slopeOhms},
        {wiper, masterWiper, (1.0 - m) * masterPot},
        {masterWiper, ground, m * masterPot},
        {grid, ground, 1.65e6},
    }};
    const std::array<TK::NetworkCapacitor, 5> capacitors{{
        {in, split, 47e-9},
        {split, top, trebleCap},
        {slope, pot, 20e-9},
        {slope, tail, 20e-9},
        {masterWiper, grid, 47e-9},
    }};
    return passiveNetwork<9, 5>(resistors, capacitors, in, grid);
}

ContinuousSystem<2> haldenKV30ColorFilter(int color)
{
    constexpr double c1 = 0.68e-6, c2 = 15e-6, feed = 1830.0, shunt = 2200.0;
    const double r = color == 2 ? 3300.0 : 10e6;
    ContinuousSystem<2> s;
    // Current balance at each capacitor, divided by its capacitance. At DC no current flows
    // through r, so the first node settles at 2200 / 4030 = 0.546 of the input for every color.
    s.a = {{{-(1.0 / feed + 1.0 / shunt + 1.0 / r) / c1, 1.0 / (r * c1)}, {1.0 / (r * c2), -1.0 / (r * c2)}}};
    s.b = {1.0 / (feed * c1), 0.0};
    // The output is the input less the first state, so about 0.454 passes at DC and nearly all at
    // high frequencies.
    s.c = {-1.0, 0.0};
    s.d = 1.0;
    return s;
}

} // namespace QN::ZRB::FX::VN3
