/*
 * Models a two-channel tube bass head by turning its knobs and switches into small circuit
 * networks and running audio blocks through them between stored tube curves. A setter stores its
 * value and rebuilds just the filter pair or network that depends on it. Until the kernel is
 * prepared and has a rate the rebuild is skipped, and designStages later builds everything from
 * the stored values. In a block, processPreamp scales the input, runs both channels from that one
 * buffer into separate scratch buffers and mixes them, then processPowerAmp drives the power
 * circuit and removes DC. A channel at exact rest is skipped.
 */
#include "dsp/amps/bass-acoustic/tubebass/AmblerSVTVRKernel.h"

#include "dsp/amps/bass-acoustic/AmblerTubePowerAmps.h"
#include "dsp/amps/bass-acoustic/tubebass/TubeBassNetwork.h"
#include "dsp/blocks/convolution/SimdKernel.h"
#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/filters/ShortChainSectionRun.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace QN::ZRB::FX::VN3
{
namespace
{
// The two gains are about 0.501 ahead of the channels and 0.00447 behind the power amp, so a swing
// of 100 from the power circuit leaves as about 0.447.
const float inputGain = TK::dbToGain(-6.0f);
const float outputGain = TK::dbToGain(-47.0f);
// As on the single-channel head: the circuit's load keeps a small DC under an asymmetric drive.
constexpr float outputHighPassHz = 5.0f;

// The triodes: Ta, Tb, Td and Te invert, Tc (a follower) does not; each holds its end values.
constexpr CurveAnchor stageA[] = {{-10, 74.1289}, {-7.58, 74.1289}, {-5, 74.091},    {-2, 61.203},
                                  {-1, 31.727},   {0, 0},           {1, -33.139},    {2, -66.966},
                                  {5, -139.68},   {10, -154.6},     {18.4, -158.07}, {20, -158.011}};
constexpr CurveAnchor stageB[] = {{-40, 170.185}, {-20, 143.9}, {-10, 83.949}, {-5, 44.464},
                                  {-2, 18.361},   {-1, 9.2756}, {0, 0},        {1, -9.4667},
                                  {2, -19.125},   {5, -49.25},  {10, -96.727}, {20, -125.339}};
constexpr CurveAnchor stageC[] = {{-20, -13.4789}, {-10, -9.9971}, {-5, -5.0005}, {-2, -2.0001},
                                  {-1, -1},        {0, 0},         {1, 0.99993},  {2, 1.9998},
                                  {5, 4.9989},     {10, 9.9951},   {20, 14.8571}};
constexpr CurveAnchor stageD[] = {{-10, 121.503}, {-9.15, 121.503}, {-5, 120.02}, {-2, 65.063},
                                  {-1, 33.795},   {0, 0},           {1, -35.504}, {2, -72.013},
                                  {5, -152},      {10, -168.931}};
constexpr CurveAnchor stageE[] = {{-10, 68.3305}, {-9.44, 68.3305}, {-5, 67.638},  {-2, 36.837},
                                  {-1, 19.034},   {0, 0},           {1, -19.778},  {2, -40.025},
                                  {5, -101.77},   {10, -176.97},    {20, -209.944}};

// Switch resistances, closed and open.
constexpr double closed = 1e-9, open = 1e9;

// A switch is a very small or very large resistor rather than a change of wiring, so the node list
// and the number of states stay the same in both positions.
double switched(bool on)
{
    return on ? closed : open;
}

// The mid circuit's entries other than its resonant branch: rows and columns 0 to 5 of A, column 6 for
// B, row 6 for C, (6, 6) for D; their values at p = 0, 0.5 and 1. Row 5 is stored times Lm.
struct MidEntry
{
    int row, col;
    double atZero, atHalf, atOne;
};
// Row 1 and column 1 are absent because they belong to the resonant branch, which midSystem fills
// in from the selected parts.
constexpr MidEntry midEntries[] = {
    {0, 0, -7.878339, -7.878339, -7.878339},       {0, 2, -1.17865, -1.17865, -1.17865},
    {0, 3, -0.02148005, -0.02148005, -0.02148005}, {0, 4, 0.02148005, 0.02148005, 0.02148005},
    {0, 5, 144.1557, 681.157, 1218.158},           {2, 0, 15.21881, 15.21881, 15.21881},
    {2, 2, -0.641881, -0.641881, -0.641881},       {2, 3, 1.719558, 1.719558, 1.719558},
    {2, 4, -1.719558, -1.719558, -1.719558},       {2, 5, -11540.2, -54529.15, -97518.1},
    {3, 0, -0.4743298, -0.4743298, -0.4743298},    {3, 2, -0.726528, -0.726528, -0.726528},
    {3, 3, -22.92484, -22.92484, -22.92484},       {3, 4, 22.92484, 22.92484, 22.92484},
    {3, 5, 151973.5, 725094.5, 1298216},           {4, 0, 0.4743298, 0.4743298, 0.4743298},
    {4, 2, 0.726528, 0.726528, 0.726528},          {4, 3, 22.92484, 22.92484, 22.92484},
    {4, 4, -22.92484, -22.92484, -22.92484},       {4, 5, 1318615, 745493.7, 172372.7},
    {5, 0, -0.9719768, -0.9800404, -0.988104},     {5, 2, 0.03758804, 0.02523706, 0.01288608},
    {5, 3, -0.2129201, -0.6026424, -0.9923647},    {5, 4, -0.7870799, -0.3973576, -0.007635287},
    {5, 5, -5217.734, -12568.12, -432.3991},       {0, 6, 7.878339, 7.878339, 7.878339},
    {2, 6, -15.21881, -15.21881, -15.21881},       {3, 6, 0.4743298, 0.4743298, 0.4743298},
    {4, 6, -0.4743298, -0.4743298, -0.4743298},    {5, 6, 0.9719768, 0.9800404, 0.988104},
    {6, 0, -0.9717571, -0.9717571, -0.9717571},    {6, 2, 0.03792448, 0.03792448, 0.03792448},
    {6, 3, -0.2023041, -0.2023041, -0.2023041},    {6, 4, 0.2023041, 0.2023041, 0.2023041},
    {6, 5, -4607.11, 450.4921, 5508.094},          {6, 6, 0.9717571, 0.9717571, 0.9717571},
};

// The quadratic through the entry's three values.
double midValue(const MidEntry& e, double p)
{
    // An entry with three equal values gives b = c = 0 and stays constant. Entry (5, 5) does bend:
    // b = -34186.9 and c = 38972.2, so p = 0.5 gives -5217.7 - 17093.4 + 9743.1 = -12568.1, its
    // stored middle value.
    const double b = -3.0 * e.atZero + 4.0 * e.atHalf - e.atOne;
    const double c = 2.0 * e.atZero - 4.0 * e.atHalf + 2.0 * e.atOne;
    return e.atZero + p * (b + p * c);
}

// A channel's passive tone stack behind the source resistance of the stage before it and its coupling
// capacitor, read at the treble wiper; p_b and p_t the tapered pot positions.
ContinuousSystem<5> channelToneStack(double sourceOhms, double pb, double pt)
{
    // Ground is 0 and the other nodes count up from 1, so the last one is also the number of nodes
    // to solve for. A new node has to go before the alias, and the alias must name the last node.
    enum Node : int
    {
        ground,
        source,
        coupling,
        in,
        trebleCap,
        out,
        trebleFoot,
        bassTop,
        bassWiper,
        bassFoot,
        nodes = bassFoot
    };
    // Each pot is two legs that take 1 - p and p, so turning it up moves resistance from one side
    // of the wiper to the other. The 100k resistor mixes the bass wiper into the treble wiper,
    // which is the output.
    const std::array<TK::NetworkResistor, 8> resistors{{
        {source, coupling, sourceOhms},
        {trebleCap, out, megohmPotLeg(1.0 - pt)},
        {out, trebleFoot, megohmPotLeg(pt)},
        {in, bassTop, 221e3},
        {bassTop, bassWiper, megohmPotLeg(1.0 - pb)},
        {bassWiper, bassFoot, megohmPotLeg(pb)},
        {bassFoot, ground, 22e3},
        {bassWiper, out, 100e3},
    }};
    // Each capacitor contributes one state, so five of them match the ContinuousSystem<5> that is
    // returned. Adding or removing one changes that type and the filter that holds it.
    const std::array<TK::NetworkCapacitor, 5> capacitors{{
        {coupling, in, 100e-9},
        {in, trebleCap, 470e-12},
        {trebleFoot, ground, 4.7e-9},
        {bassTop, bassWiper, 1e-9},
        {bassWiper, bassFoot, 10e-9},
    }};
    return tubeBassNetwork<nodes>(resistors, capacitors, source, out);
}

// Maps 0 to 0 and 1 to 1 with most of the travel at the low end: a knob at 0.5 gives about 0.152.
// The setters keep the raw knob value, so the taper is applied once, when a network is built.
double taper(float x)
{
    return std::pow(double(x), 2.72);
}

// Whether a part of a channel rests exactly: a routing filter that is silent with its state 0, a curve
// that maps 0 to 0 with its half-band states 0, a network whose state is 0. A channel whose parts all rest
// gives exact zeros, so it need not run until its routing feeds it again.
bool rests(const TK::FirstOrderSection& f)
{
    // The feedback coefficient is not tested, since it has nothing to act on while the state is 0.
    return f.b[0] == 0.0f && f.b[1] == 0.0f && f.s[0] == 0.0f;
}

// The comparison is exact: a tiny leftover value or a NaN counts as not zero and keeps the channel
// running, while negative zero passes.
bool allZero(const float* values, int n)
{
    return std::all_of(values, values + n, [](float v) { return v == 0.0f; });
}

bool rests(const OversampledStageCurve& s)
{
    // A curve with an offset at 0 would turn silence into DC, so it could not be skipped even with
    // empty half-band states.
    return s.table.lookup(0.0f) == 0.0f && allZero(s.up.values, 8) && allZero(s.down.values, 8);
}

template <int N> bool rests(const ChunkedCompactFilter<N>& f)
{
    return f.rests();
}

// The fold stops at the first part that does not rest. The callers pass the routing filter first,
// so a channel that is being fed fails on its first test.
template <typename... Parts> bool allRest(const Parts&... parts)
{
    return (rests(parts) && ...);
}

// The output high-pass and the output gain in one pass, the filter stepped on its short chain.
VANTOR_SIMD_KERNEL void highPassAndGain(TK::FirstOrderSection& highPass, float* samples, int n, float gain)
{
    TK::ShortChainFirstOrderRun run(highPass);
    for (int i = 0; i < n; ++i)
        samples[i] = run.tick(samples[i]) * gain;
    // Hands the state of the run back to the section, so the next block continues from where this
    // one ended.
    run.keep(highPass);
}
} // namespace

const std::array<StoredCurve, 5> AmblerSVTVRKernel::stageCurves{{
    {3001, -10.0f, 20.0f, 0.0f, 0.0f, stageA},
    {3001, -40.0f, 20.0f, 0.0f, 0.0f, stageB},
    {2001, -20.0f, 20.0f, 0.0f, 0.0f, stageC},
    {2001, -10.0f, 10.0f, 0.0f, 0.0f, stageD},
    {3001, -10.0f, 20.0f, 0.0f, 0.0f, stageE},
}};

AmblerSVTVRKernel::AmblerSVTVRKernel()
{
    for (TK::FirstOrderSection& f : inputFilters)
        f.init();
    outputHighPass.init();
}

// Results 0 and 1 feed channel 1 alone, 2 and 3 channel 2 alone, 4 and 7 both; the first of each
// pair is the bright one. An unknown position gives 0 whatever Bright is set to.
int AmblerSVTVRKernel::inputRouting() const
{
    switch (channelSelect)
    {
    case 0:
        return bright ? 0 : 1;
    case 1:
        return bright ? 4 : 7;
    case 2:
        return bright ? 2 : 3;
    default:
        return 0;
    }
}

void AmblerSVTVRKernel::setBright(float on)
{
    // The value is truncated first, so 0.9 still means off. The Ultra Hi switches, by contrast,
    // take anything other than 0 as on.
    bright = int(on) != 0;
    buildInputRouting();
}

void AmblerSVTVRKernel::setChannelSelect(float position)
{
    channelSelect = int(position);
    buildInputRouting();
}

void AmblerSVTVRKernel::setChannel1UltraHi(float on)
{
    ultraHi1 = on != 0.0f;
    buildChannel1InputNetwork();
}

void AmblerSVTVRKernel::setChannel1UltraLo(float position)
{
    ultraLo1 = int(position);
    buildChannel1InputNetwork();
}

void AmblerSVTVRKernel::setChannel1Volume(float x)
{
    volume1 = x;
    buildChannel1InputNetwork();
}

void AmblerSVTVRKernel::setChannel1Treble(float x)
{
    treble1 = x;
    buildChannel1ToneStack();
}

void AmblerSVTVRKernel::setChannel1Bass(float x)
{
    bass1 = x;
    buildChannel1ToneStack();
}

void AmblerSVTVRKernel::setMid(float x)
{
    mid = x;
    buildMidCircuit();
}

void AmblerSVTVRKernel::setMidSelect(float position)
{
    midSelect = int(position);
    buildMidCircuit();
}

void AmblerSVTVRKernel::setChannel2UltraHi(float on)
{
    ultraHi2 = on != 0.0f;
    buildChannel2InputNetwork();
}

void AmblerSVTVRKernel::setChannel2UltraLo(float on)
{
    ultraLo2 = on != 0.0f;
    buildChannel2InputNetwork();
}

void AmblerSVTVRKernel::setChannel2Volume(float x)
{
    volume2 = x;
    buildChannel2InputNetwork();
}

void AmblerSVTVRKernel::setChannel2Treble(float x)
{
    treble2 = x;
    buildChannel2ToneStack();
}

void AmblerSVTVRKernel::setChannel2Bass(float x)
{
    bass2 = x;
    buildChannel2ToneStack();
}

// From node a the signal has three ways to the volume pot: through two series capacitors that thin
// the lows, directly, or through a twin-T. Positions 0, 1 and 2 of Ultra Lo each close exactly one
// of them, in that order. Ultra Hi puts 470 pF across the upper leg of the pot, so highs bypass it
// at low volume.
ContinuousSystem<7> AmblerSVTVRKernel::channel1InputSystem() const
{
    enum Node : int
    {
        ground,
        source,
        coupling,
        a,
        highPass,
        highPassEnd,
        notchQ,
        notchEnd,
        notchR,
        top,
        wiper,
        bright,
        nodes = bright
    };
    const double p = taper(volume1);
    const std::array<TK::NetworkResistor, 13> resistors{{
        {source, coupling, 492.006},
        {a, ground, 221e3},
        {highPass, ground, 1e6},
        {highPassEnd, ground, 10e6},
        {a, notchQ, 150e3},
        {notchQ, notchEnd, 150e3},
        {notchR, ground, 68.1e3},
        {highPassEnd, top, switched(ultraLo1 == 0)},
        {a, top, switched(ultraLo1 == 1)},
        {notchEnd, top, switched(ultraLo1 == 2)},
        {top, wiper, megohmPotLeg(1.0 - p)},
        {wiper, ground, megohmPotLeg(p)},
        {top, bright, switched(ultraHi1)},
    }};
    const std::array<TK::NetworkCapacitor, 7> capacitors{{
        {notchQ, ground, 2.2e-9},
        {notchR, notchEnd, 2.2e-9},
        {a, notchR, 2.2e-9},
        {a, highPass, 2.2e-9},
        {highPass, highPassEnd, 2.2e-9},
        {bright, wiper, 470e-12},
        {coupling, a, 100e-9},
    }};
    return tubeBassNetwork<nodes>(resistors, capacitors, source, wiper);
}

// With Ultra Lo off the signal reaches the pot through 1 nF beside 10M, which holds back the lows.
// With it on, that path is closed and the shunt branch drops to 68.1k; against the 142.8k source
// this leaves the highs at about 68.1 / 210.9 = 0.32, before the load of the pot.
ContinuousSystem<4> AmblerSVTVRKernel::channel2InputSystem() const
{
    enum Node : int
    {
        ground,
        source,
        coupling,
        a,
        shunt,
        top,
        wiper,
        bright,
        nodes = bright
    };
    const double p = taper(volume2);
    const std::array<TK::NetworkResistor, 6> resistors{{
        {source, coupling, 142789.0},
        {shunt, ground, ultraLo2 ? 68.1e3 : 1.0681e6},
        {a, top, ultraLo2 ? closed : 10e6},
        {top, wiper, megohmPotLeg(1.0 - p)},
        {wiper, ground, megohmPotLeg(p)},
        {top, bright, switched(ultraHi2)},
    }};
    const std::array<TK::NetworkCapacitor, 4> capacitors{{
        {coupling, a, 100e-9},
        {a, shunt, 100e-9},
        {a, top, 1e-9},
        {bright, wiper, 470e-12},
    }};
    return tubeBassNetwork<nodes>(resistors, capacitors, source, wiper);
}

ContinuousSystem<5> AmblerSVTVRKernel::channel1ToneStackSystem() const
{
    // Bass goes before treble here, and as both are plain doubles a swap would still compile.
    return channelToneStack(20696.4, taper(bass1), taper(treble1));
}

ContinuousSystem<5> AmblerSVTVRKernel::channel2ToneStackSystem() const
{
    return channelToneStack(79781.2, taper(bass2), taper(treble2));
}

ContinuousSystem<6> AmblerSVTVRKernel::midSystem() const
{
    // The resonant branch (henries, farads, the capacitor's shunt in ohms); an unknown position plays 1.
    const auto [lm, cm, rsh] = midSelect == 0   ? std::tuple{0.8, 150e-9, closed}
                               : midSelect == 2 ? std::tuple{0.1, 33e-9, 221e3}
                                                : std::tuple{0.3, 150e-9, 221e3};
    ContinuousSystem<6> s;
    const double p = double(mid);
    for (const MidEntry& e : midEntries)
    {
        // Dividing row 5 by the inductance lets one table serve all three positions: entry (5, 0)
        // at p = 0 becomes -0.972 / 0.3 = -3.24 in position 1.
        const double v = midValue(e, p) / (e.row == 5 ? lm : 1.0);
        if (e.row == 6)
            (e.col == 6 ? s.d : s.c[size_t(e.col)]) = v;
        else
            (e.col == 6 ? s.b[size_t(e.row)] : s.a[size_t(e.row)][size_t(e.col)]) = v;
    }
    // State 1 is the capacitor voltage and state 5 the inductor current. Position 1 resonates near
    // 750 Hz and position 2 near 2770 Hz. In position 0 the shunt of 1e-9 ohm shorts the
    // capacitor, so the inductor acts alone.
    s.a[1][1] = -1.0 / (rsh * cm);
    s.a[1][5] = 1.0 / cm;
    s.a[5][1] = -1.0 / lm;
    return s;
}

void AmblerSVTVRKernel::buildInputRouting()
{
    // Nothing is lost by returning early, because the setter has already stored its value and
    // designStages calls this again.
    if (!designable()) return;
    const float fs = sampleRate();
    // H1 lets the highs through and the lows at 0.322; H2 = 1 - H1 is the low-pass.
    float h1b[2], h1a[1], h2b[2], h2a[1];
    // Both filters share one pole, near 1050 Hz. At DC they pass 47500 / 147500 = 0.322 and 100000
    // / 147500 = 0.678, which add up to 1.
    TK::bilinearFirstOrder(h1b, h1a, 47500.0f, 22.325f, 147500.0f, 22.325f, fs);
    TK::bilinearFirstOrder(h2b, h2a, 100000.0f, 0.0f, 147500.0f, 22.325f, fs);
    const auto set = [](TK::FirstOrderSection& f, float b0, float b1, float a1)
    {
        const float b[2] = {b0, b1}, a[1] = {a1};
        f.setCoefficients(b, a);
    };
    // (1 + H) / 2 and H / 2 beside the full H, and the silent filter.
    const auto full = [&](TK::FirstOrderSection& f, const float* b, const float* a)
    { set(f, b[0], b[1], a[0]); };
    // H has the denominator 1 + a z^-1, so adding 1 to it puts 1 on b0 and a on b1. With H1 at DC
    // the lifted filter gives 0.661 and the halved one 0.161; the two differ by 0.5 at every
    // frequency.
    const auto lifted = [&](TK::FirstOrderSection& f, const float* b, const float* a)
    { set(f, 0.5f * (1.0f + b[0]), 0.5f * (a[0] + b[1]), a[0]); };
    const auto halved = [&](TK::FirstOrderSection& f, const float* b, const float* a)
    { set(f, 0.5f * b[0], 0.5f * b[1], a[0]); };
    // Zero coefficients stop the feed but not the channel: its later networks ring out, and it is
    // skipped only once they are exactly at rest.
    const auto silent = [&](TK::FirstOrderSection& f) { set(f, 0.0f, 0.0f, 0.0f); };
    TK::FirstOrderSection &one = inputFilters[0], &two = inputFilters[1];
    // Each case sets both filters, so neither keeps coefficients from the previous routing.
    switch (inputRouting())
    {
    case 1:
        full(one, h2b, h2a), silent(two);
        break;
    case 2:
        silent(one), full(two, h1b, h1a);
        break;
    case 3:
        silent(one), full(two, h2b, h2a);
        break;
    case 4:
        lifted(one, h1b, h1a), halved(two, h1b, h1a);
        break;
    case 7:
        lifted(one, h2b, h2a), halved(two, h2b, h2a);
        break;
    default:
        full(one, h1b, h1a), silent(two);
        break;
    }
}

// Volume, Ultra Hi and Ultra Lo act inside one network, so a change to any of them redesigns it as
// a whole.
void AmblerSVTVRKernel::buildChannel1InputNetwork()
{
    if (designable()) inputNetwork1.design(channel1InputSystem(), sampleRate());
}

void AmblerSVTVRKernel::buildChannel1ToneStack()
{
    if (designable()) toneStack1.design(channel1ToneStackSystem(), sampleRate());
}

void AmblerSVTVRKernel::buildMidCircuit()
{
    if (designable()) midCircuit.design(midSystem(), sampleRate());
}

void AmblerSVTVRKernel::buildChannel2InputNetwork()
{
    if (designable()) inputNetwork2.design(channel2InputSystem(), sampleRate());
}

void AmblerSVTVRKernel::buildChannel2ToneStack()
{
    if (designable()) toneStack2.design(channel2ToneStackSystem(), sampleRate());
}

// Whatever is acquired here is given back in freeTables, so a new stage or network needs a line in
// both, and in clearState if it has memory.
void AmblerSVTVRKernel::buildTables()
{
    for (size_t i = 0; i < stages.size(); ++i)
        loadStoredCurve(stages[i].table, stageCurves[i]);
    inputNetwork1.allocateCompact();
    toneStack1.allocateCompact();
    midCircuit.allocateCompact();
    inputNetwork2.allocateCompact();
    toneStack2.allocateCompact();
    power.prepare(amblerSVTVRPowerAmp);
}

void AmblerSVTVRKernel::freeTables()
{
    for (OversampledStageCurve& s : stages)
        s.table.release();
    inputNetwork1.releaseCompact();
    toneStack1.releaseCompact();
    midCircuit.releaseCompact();
    inputNetwork2.releaseCompact();
    toneStack2.releaseCompact();
    power.release();
}

// A new rate rebuilds every network and restarts from rest.
void AmblerSVTVRKernel::designStages()
{
    // The order of the builders does not matter, as each reads only the stored controls and the
    // rate. The state is cleared last, once the new coefficients are in place.
    buildInputRouting();
    buildChannel1InputNetwork();
    buildChannel1ToneStack();
    buildMidCircuit();
    buildChannel2InputNetwork();
    buildChannel2ToneStack();
    designPowerAmp();
    float b[3], a[2];
    TK::designOnePoleHighpass(b, a, 1.0f, outputHighPassHz, sampleRate());
    outputHighPass.setCoefficients(b, a);
    clearState();
}

// The power amp has its own oversampling flag, handed over here, whereas the preamp flag is read
// for each block in processPreamp.
void AmblerSVTVRKernel::designPowerAmp()
{
    power.setOversampling(powerAmpOversampling());
    power.setSampleRate(sampleRate());
}

// Empties only the memory of the five curves; the networks and routing filters keep theirs.
void AmblerSVTVRKernel::clearPreampOversampling()
{
    for (OversampledStageCurve& s : stages)
        s.clear();
}

// Coefficients and tables stay as they are. With everything at 0, a channel that its routing
// leaves silent can be skipped from the very next block.
void AmblerSVTVRKernel::clearState()
{
    for (TK::FirstOrderSection& f : inputFilters)
        f.clearState();
    inputNetwork1.resetState();
    toneStack1.resetState();
    midCircuit.resetState();
    inputNetwork2.resetState();
    toneStack2.resetState();
    clearPreampOversampling();
    power.reset();
    outputHighPass.clearState();
}

// A channel that rests exactly (see rests) leaves zeros without running.
void AmblerSVTVRKernel::runChannel1(const float* in, float* one, int n, bool oversampled)
{
    if (allRest(inputFilters[0], stages[0], inputNetwork1, stages[1], toneStack1, stages[2], midCircuit))
    {
        // The buffer must be written even when the channel is skipped, because processPreamp adds
        // it to the mix and it may still hold an earlier block.
        std::fill(one, one + n, 0.0f);
        return;
    }
    // The routing filter runs as part of the first stage, which reads the shared input and writes
    // the channel's own buffer. From there on each step works in place.
    stages[0].process(in, one, n, oversampled, inputFilters[0]);
    inputNetwork1.process(one, one, n);
    stages[1].processFourAtOnce(one, n, oversampled);
    toneStack1.process(one, one, n);
    stages[2].processFourAtOnce(one, n, oversampled);
    midCircuit.process(one, one, n);
}

// Both curves here invert, as do two of the three in channel 1, so counted by curves alone the
// channels add in phase when both are fed.
void AmblerSVTVRKernel::runChannel2(const float* in, float* two, int n, bool oversampled)
{
    if (allRest(inputFilters[1], stages[3], inputNetwork2, stages[4], toneStack2))
    {
        std::fill(two, two + n, 0.0f);
        return;
    }
    stages[3].process(in, two, n, oversampled, inputFilters[1]);
    inputNetwork2.process(two, two, n);
    stages[4].processFourAtOnce(two, n, oversampled);
    toneStack2.process(two, two, n);
}

void AmblerSVTVRKernel::processPreamp(const float* in, float* out, int n)
{
    const bool oversampled = preampOversampling();
    float* one = scratchBuffer(0);
    float* two = scratchBuffer(1);
    // The scaled input is kept in the output buffer, and both channels read it there. They must
    // not write to it, and the mix may overwrite it only after both have finished.
    applyBlockGain(in, out, n, inputGain);
    runChannel1(out, one, n, oversampled);
    runChannel2(out, two, n, oversampled);
    for (int i = 0; i < n; ++i)
        out[i] = 0.5f * one[i] + 0.5f * two[i];
}

void AmblerSVTVRKernel::processPowerAmp(float* samples, int n)
{
    power.process(samples, n, workBuffer());
    // The high-pass has to follow the power circuit, since that is where the DC arises.
    highPassAndGain(outputHighPass, samples, n, outputGain);
}

} // namespace QN::ZRB::FX::VN3
