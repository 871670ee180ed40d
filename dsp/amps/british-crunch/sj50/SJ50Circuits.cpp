/*
 * Turns component values and control positions into the continuous-time equations of the head's
 * stages, which the kernel solves for their rests and discretises. The input, tone and output
 * stages are netlists with one state per capacitor, handed to writeNodalCircuit; the three gain
 * stages copy ready matrices, the second then corrected for its channel resistor. The output
 * section passes through an intermediate system, because its last port row becomes the scaled
 * output. Nothing here remembers a setting, so a changed control means writing the circuit again
 * and discretising it before it runs.
 */
#include "dsp/amps/british-crunch/sj50/SJ50Circuits.h"

#include "dsp/blocks/filters/NodalCircuit.h"

#include <algorithm>

namespace QN::ZRB::FX::VN3
{
namespace
{
// Switches are modelled as extreme resistances instead of branches added or removed, so the
// netlist keeps its shape and the stage its number of states at either setting. Neither value is
// zero or infinite, which keeps the conductance 1 / R finite.
constexpr double open = 1e9, closed = 1e-9;

// A pot of `ohms` at position t between its top, wiper and bottom: the legs 1 + R (1 - t) and 1 + R t.
constexpr std::array<TK::NetworkResistor, 2> pot(int top, int wiper, int bottom, double ohms, double t)
{
    // The extra ohm in each leg keeps its resistance above zero at the ends of the travel. A 1
    // MOhm pot at t = 0.25 gives 750001 ohms above the wiper and 250001 below; at t = 0 the lower
    // leg is still 1 ohm.
    return {{{top, wiper, 1.0 + ohms * (1.0 - t)}, {wiper, bottom, 1.0 + ohms * t}}};
}

// Appends b to a with the length worked out in the type: a pot's two legs and ten fixed resistors
// give an array of twelve. The result is a value, so a caller that passes it on as a span has to
// keep it in a named variable for as long as the span is read.
template <size_t A, size_t B> constexpr std::array<TK::NetworkResistor, A + B>
join(const std::array<TK::NetworkResistor, A>& a, const std::array<TK::NetworkResistor, B>& b)
{
    std::array<TK::NetworkResistor, A + B> all{};
    std::copy(a.begin(), a.end(), all.begin());
    std::copy(b.begin(), b.end(), all.begin() + A);
    return all;
}

// A triode stage's netlist: its grid and plate currents run to the cathode, its ports are the grid and
// the plate against the cathode, its inputs the signal and the supply.
template <int Nodes, size_t States, typename Model>
void writeTriodeStage(Model& model, std::span<const TK::NetworkResistor> resistors,
                      const std::array<TK::NetworkCapacitor, States>& capacitors, int input, int supply, int grid,
                      int plate, int cathode, int output)
{
    // The size arguments are states, inputs, currents and ports. Each current is listed with the
    // same node pair as the port of the same index, so current 0 flows across the grid's port and
    // current 1 across the plate's.
    const TK::NodalCircuit<int(States), 2, 2, 2> circuit{
        .resistors = resistors,
        .capacitors = capacitors,
        .sourceNodes = {input, supply},
        .currents = {{{grid, cathode}, {plate, cathode}}},
        .ports = {{{grid, cathode}, {plate, cathode}}},
        .outputNode = output,
    };
    // Nodes is the highest node number with ground as 0, not the length of the enum. A node added
    // to a caller's enum must therefore come before the `nodes` alias, and the alias must name the
    // last one.
    TK::writeNodalCircuit<Nodes>(model, circuit);
}

// A stage whose continuous system is given entry by entry.
template <int N> struct GivenStage
{
    // Matrices are indexed row first. a, bu and ci drive the states from states, inputs and
    // currents; dv, eu and fi form the two port voltages from the same three; ox, ou and oi form
    // the output.
    double a[N][N], bu[N][2], ci[N][2], dv[2][N], eu[2][2], fi[2][2], ox[N], ou[2], oi[2];
};

// Copies a ready system into a stage's circuit. Every entry of the state matrix is assigned, not
// added to, so a correction made after an earlier write is gone and can be applied afresh.
template <int N> void writeGiven(typename TriodeCircuitStage<N>::Circuit& c, const GivenStage<N>& g)
{
    c.clearSystem();
    for (int r = 0; r < N; ++r)
    {
        for (int k = 0; k < N; ++k)
            c.a(r, k) = g.a[r][k];
        for (int k = 0; k < 2; ++k)
        {
            c.b(r, k) = g.bu[r][k];
            c.c(r, k) = g.ci[r][k];
        }
        c.Co[r] = g.ox[r];
    }
    // Row 0 is the grid against the cathode and row 1 the plate against the cathode, the same port
    // order as in writeTriodeStage.
    for (int p = 0; p < 2; ++p)
    {
        for (int k = 0; k < N; ++k)
            c.d(p, k) = g.dv[p][k];
        for (int k = 0; k < 2; ++k)
        {
            c.e(p, k) = g.eu[p][k];
            c.f(p, k) = g.fi[p][k];
        }
        c.Do[p] = g.ou[p];
        c.Fo[p] = g.oi[p];
    }
}

// The second stage's state matrix is A0 + A1 / Rch for its channel resistor Rch.
constexpr GivenStage<4> secondStage{
    .a = {{-16157.962604771116, 13127.659574468085, -3127.659574468085, -2127.659574468085},
          {596.7117988394584, -596.7117988394584, 142.16634429400386, 96.71179883945841},
          {-1563829.7872340425, 1563829.7872340425, -1563829.7872340425, -1063829.7872340425},
          {-96.71179883945841, 96.71179883945841, -96.71179883945841, -96.71179883945841}},
    .bu = {{-2127.659574468085, -10000.0},
           {96.71179883945841, 454.54545454545456},
           {-1063829.7872340425, 0.0},
           {-96.71179883945841, 0.0}},
    .ci = {{1e9, 1e9}, {-45454545.45454545, -45454545.45454545}, {5e11, 0.0}, {0.0, 0.0}},
    .dv = {{-1.0, 1.0, -1.0, 0.0}, {-1.0, 1.0, 0.0, 0.0}},
    .eu = {},
    .fi = {{-39000.0, -39000.0}, {-39000.0, -39000.0}},
    .ox = {-1.0, 1.0, 0.0, 0.0},
    .ou = {},
    .oi = {},
};
// The channel resistor ties the grid's node to ground, so it acts like an extra grid current. This
// matrix is the first column of secondStage.ci times the grid row {-1, 1, -1, 0} of
// secondStage.dv: 1e9 times that row gives the first row here. A change to either of those must be
// carried over to this table. The fourth column would be zero and is left out.
constexpr double secondStageChannel[4][3] = {{-1e9, 1e9, -1e9},
                                             {45454545.45454545, -45454545.45454545, 45454545.45454545},
                                             {-5e11, 5e11, -5e11},
                                             {0.0, 0.0, 0.0}};

// By value these are 5/11 and 1/11, the weights with which states and inputs reach the plate. The
// literal -0.5454545454545454 in the grid row below is 5/11 - 1.
constexpr double third = 0.45454545454545453, tenth = 0.09090909090909091;
// State 0 is the cathode's bypass: it is driven by the currents alone, decays at 549.45 per second
// (a time constant of 1.82 ms) and appears in both port rows but not in the output, which is the
// plate against ground. The port rows differ by 1 in state 2, so that state is the voltage from
// plate to grid.
constexpr GivenStage<4> thirdStage{
    .a = {{-549.4505494505495, 0.0, 0.0, 0.0},
          {0.0, -37.56574004507889, 18.782870022539445, 18.782870022539445},
          {0.0, 206611.57024793388, -1239669.4214876033, -1239669.4214876033},
          {0.0, 18.782870022539445, -112.69722013523666, -250.4382669671926}},
    .bu = {{0.0, 0.0},
           {18.782870022539445, 18.782870022539445},
           {-1239669.4214876033, 1033057.8512396694},
           {-250.4382669671926, 93.91435011269722}},
    .ci = {{-1000000.0, -1000000.0},
           {-4132231.4049586775, -4132231.4049586775},
           {272727272727.27274, -227272727272.72726},
           {-20661157.02479339, -20661157.02479339}},
    .dv = {{1.0, tenth, -0.5454545454545454, third}, {1.0, tenth, third, third}},
    .eu = {{third, third}, {third, third}},
    .fi = {{-100000.0, -100000.0}, {-100000.0, -100000.0}},
    .ox = {0.0, tenth, third, third},
    .ou = {third, third},
    .oi = {-100000.0, -100000.0},
};

// There is no cathode state here. The cathode's resistor shows up instead as the difference
// between the current terms of the ports and of the output, 64522.946 - 62322.946 = 2200 ohms, so
// the plate port is the output less 2200 times the sum of the currents. State 1 is the voltage
// from plate to grid.
constexpr GivenStage<3> fourthStage{
    .a = {{-22.019057429822304, 15.580736543909348, 1.4164305949008498},
          {171388.10198300282, -1729461.7563739377, -157223.79603399432},
          {1.4164305949008498, -14.293072366726758, -42.621684264743756}},
    .bu = {{1.4164305949008498, 6.438320885912954},
           {-157223.79603399432, 1558073.6543909349},
           {-42.621684264743756, 12.876641771825907}},
    .ci = {{-1416430.59490085, -1416430.59490085},
           {157223796033.99432, -342776203966.0057},
           {-2832861.1898017, -2832861.1898017}},
    .dv = {{0.031161473087818695, -0.31444759206798867, 0.06232294617563739},
           {0.031161473087818695, 0.6855524079320113, 0.06232294617563739}},
    .eu = {{0.06232294617563739, 0.28328611898017}, {0.06232294617563739, 0.28328611898017}},
    .fi = {{-64522.94617563739, -64522.94617563739}, {-64522.94617563739, -64522.94617563739}},
    .ox = {0.031161473087818695, 0.6855524079320113, 0.06232294617563739},
    .ou = {0.06232294617563739, 0.28328611898017},
    .oi = {-62322.94617563739, -62322.94617563739},
};

// Common values of the input stages (ohms, farads).
// The output transformer's voltage ratio from the primary's load to the output.
constexpr double turns = 0.25;

// plateLoad, inputCoupling and millerCap also enter the tone stage, so changing them moves more
// than the two input stages. The gain stages' matrices hold plain numbers and do not follow a
// change made here.
constexpr double inputLeak = 1e6, inputSeries = 68e3, preGainPot = 1e6, plateLoad = 100e3,
                 inputCathode = 1820.0, inputCoupling = 22e-9, millerCap = 1.7e-12;
} // namespace

// Writes twelve resistors and ten capacitors, which must stay in step with the ten states of
// SJ50LeadInput. The taper g arrives already clamped and curved by the kernel.
void writeSJ50LeadInput(SJ50LeadInput::Circuit& c, double g)
{
    // Ground comes first so that it is node 0. The alias makes `nodes` 13, the number of the last
    // node.
    enum : int
    {
        ground, input, supply, coupled, top, wiper, gridFeed, grid, plate, cathode, bypass, out, shelf, shunt, nodes = shunt
    };
    // The cathode sees 1820 ohms at DC and, once the 22 uF capacitor passes the signal, 1820 in
    // parallel with 2700, about 1087 ohms, before the direct 0.68 uF bypass takes over higher up.
    // The 22 kOhm behind 2.2 nF loads the wiper from roughly 3.3 kHz upwards.
    const auto resistors = join(pot(top, wiper, ground, preGainPot, g),
                                std::array<TK::NetworkResistor, 10>{{{coupled, ground, inputLeak},
                                                                     {coupled, top, inputSeries},
                                                                     {wiper, gridFeed, 10e3},
                                                                     {gridFeed, grid, 470e3},
                                                                     {shelf, ground, 22e3},
                                                                     {top, shunt, 100e3},
                                                                     {cathode, ground, inputCathode},
                                                                     {cathode, bypass, 2700.0},
                                                                     {plate, supply, plateLoad},
                                                                     {out, ground, 1.47e6}}});
    // The order of the states: the input network's six, then the cathode's direct bypass, plate to grid,
    // the resistor-coupled bypass and the output coupling.
    const std::array<TK::NetworkCapacitor, 10> caps{{{input, coupled, inputCoupling},
                                                      {top, ground, 100e-12},
                                                      {top, wiper, 470e-12},
                                                      {gridFeed, ground, 47e-12},
                                                      {wiper, shelf, 2.2e-9},
                                                      {shunt, ground, 1e-9},
                                                      {ground, cathode, 0.68e-6},
                                                      {plate, grid, millerCap},
                                                      {ground, bypass, 22e-6},
                                                      {plate, out, inputCoupling}}};
    // The output is the plate, not `out`: the coupling capacitor and its 1.47 MOhm are there as a
    // load. The value therefore carries the plate's DC level, which the kernel includes when it
    // works out the next stage's rest.
    writeTriodeStage<nodes>(c, resistors, caps, input, supply, grid, plate, cathode, plate);
}

// Writes the clean input with both Pre Gain pots hanging on the shared input, so a new lead taper
// also requires this circuit to be written again. The switches change values but not the order of
// the thirteen states.
void writeSJ50CleanInput(SJ50CleanInput::Circuit& c, const SJ50CleanControls& k)
{
    enum : int
    {
        ground, input, supply, coupled, leadFeed, leadTop, leadWiper, cleanTop, brightNode, cleanWiper, gridFeed,
        grid, plate, cathode, out, treble, shunt, mid, nodes = mid
    };
    // The lead pot stays connected here as a load on `coupled`. Its wiper leads to 47 pF to ground
    // and not to this stage's grid.
    const auto pots = join(pot(leadTop, leadWiper, ground, preGainPot, k.leadTaper),
                           pot(cleanTop, cleanWiper, ground, preGainPot, k.cleanTaper));
    // With Crunch off, 33 kOhm into 39 kOhm divides the wiper's signal to about 39 / 72 = 0.54 at
    // `gridFeed`, leaving aside the pot's own resistance. With Crunch on, the 39 kOhm leg becomes
    // 1e9 ohms and that loss all but vanishes.
    const auto resistors =
        join(pots, std::array<TK::NetworkResistor, 13>{{{coupled, ground, inputLeak},
                                                        {coupled, leadFeed, inputSeries},
                                                        {coupled, cleanTop, inputSeries},
                                                        {brightNode, cleanWiper, k.bright ? closed : 2.2e6},
                                                        {cleanWiper, gridFeed, 33e3},
                                                        {gridFeed, grid, 68e3},
                                                        {cleanTop, shunt, 100e3},
                                                        {mid, ground, 22e3},
                                                        {cathode, ground, inputCathode},
                                                        {plate, supply, plateLoad},
                                                        {out, ground, k.crunch ? 2.2e6 : 470e3},
                                                        {gridFeed, ground, k.crunch ? open : 39e3},
                                                        {out, treble, 100e3}}});
    // The states: input coupling, the lead pot's two loads, the cathode bypass, plate to grid, the output
    // coupling, then the clean network's seven.
    const std::array<TK::NetworkCapacitor, 13> caps{{{input, coupled, inputCoupling},
                                                      {leadFeed, ground, 100e-12},
                                                      {leadWiper, ground, 47e-12},
                                                      {ground, cathode, 22e-6},
                                                      {plate, grid, millerCap},
                                                      {plate, out, inputCoupling},
                                                      {cleanTop, ground, 100e-12},
                                                      {cleanTop, brightNode, 120e-12},
                                                      {gridFeed, ground, k.crunch ? 470e-12 : 270e-12},
                                                      {leadFeed, leadTop, inputCoupling},
                                                      {treble, ground, 1e-9},
                                                      {shunt, ground, 1e-9},
                                                      {cleanWiper, mid, 2.2e-9}}};
    writeTriodeStage<nodes>(c, resistors, caps, input, supply, grid, plate, cathode, plate);
}

void writeSJ50SecondStage(SJ50GainStage::Circuit& c, bool lead)
{
    // The base matrices must be copied first: the loop below adds to the state matrix, and without
    // a fresh copy each channel change would pile another correction on the last.
    writeGiven<4>(c, secondStage);
    // For the clean channel the first entry becomes -16157.96 - 1e9 / 220e3 = -20703.42. For the
    // lead channel g is 1e-9 and the same entry moves by only -1, so the resistor is practically
    // absent.
    const double g = 1.0 / (lead ? open : 220e3);
    for (int r = 0; r < 4; ++r)
        for (int k = 0; k < 3; ++k)
            c.a(r, k) += g * secondStageChannel[r][k];
}

// This stage has no control. The kernel writes it once per design, ahead of computeRests, which
// solves the operating points on this circuit; a channel change gives it another rest but the same
// matrices.
void writeSJ50ThirdStage(SJ50GainStage::Circuit& c)
{
    writeGiven<4>(c, thirdStage);
}

// Like the third stage it must be written before the rests are computed, since the tone stage's
// resting input is derived from this stage's output.
void writeSJ50FourthStage(SJ50FourthStage::Circuit& c)
{
    writeGiven<3>(c, fourthStage);
}

void writeSJ50ToneStage(SJ50ToneStage::Circuit& c, double t, double m, double b)
{
    enum : int
    {
        ground, input, supply, grid, plate, cathode, feed, trebleTop, slope, bassTop, midTop, wiper, nodes = wiper
    };
    // Bass and mid are rheostats in series from the treble pot's bottom to ground, each with its
    // own spare ohm for the bottom of its travel. The cathode's 2200 ohms has no bypass capacitor,
    // so the cathode adds no state.
    const auto resistors = join(pot(trebleTop, wiper, bassTop, 220e3, t),
                                std::array<TK::NetworkResistor, 8>{{{grid, ground, 600e3},
                                                                    {cathode, ground, 2200.0},
                                                                    {plate, supply, plateLoad},
                                                                    {feed, ground, 1e6},
                                                                    {feed, slope, 33e3},
                                                                    {bassTop, midTop, 1.0 + 1e6 * b},
                                                                    {midTop, ground, 1.0 + 25e3 * m},
                                                                    {wiper, ground, 1e6}}});
    const std::array<TK::NetworkCapacitor, 7> caps{{{input, grid, inputCoupling},
                                                     {plate, feed, inputCoupling},
                                                     {feed, trebleTop, 470e-12},
                                                     {slope, bassTop, 22e-9},
                                                     {slope, midTop, 22e-9},
                                                     {wiper, ground, 100e-12},
                                                     {plate, grid, millerCap}}};
    // The output is taken at the wiper. Capacitors separate it from the plate, and resistors tie
    // it to ground, so it rests at 0 V, unlike the input stages' plates.
    writeTriodeStage<nodes>(c, resistors, caps, input, supply, grid, plate, cathode, wiper);
}

// Both sides are built alike and get the same two control resistances. A smaller presenceOhms
// shunts more of the high end of the feedback to ground through 47 nF; a larger resonanceOhms
// leaves the low end to pass mainly through 10 nF. Less feedback means more gain there, so the two
// controls lift the top and the bottom.
void writeSJ50PowerStage(PentodePushPullStage::Model& m, double presenceOhms, double resonanceOhms)
{
    enum : int
    {
        ground, mains, bias, signal, reservoir, plateSupply, screen, coupled, inputA, inputB, grid1, grid2,
        cathode, plateA, plateB, feedbackA, resonanceA, presenceA, feedbackB, resonanceB, presenceB, speaker,
        returnB, nodes = returnB
    };
    // Each side's plate feeds back to its own grid's input, and the second grid's input returns to ground
    // as the first's does to the signal, so that what both plates share (the supply's ripple) stays
    // shared and leaves the output.
    const std::array<TK::NetworkResistor, 20> resistors{{{reservoir, ground, 220e3},
                                                         {reservoir, plateSupply, 100.0},
                                                         {plateSupply, screen, 1000.0},
                                                         {plateA, plateSupply, 2500.0},
                                                         {plateB, plateSupply, 2500.0},
                                                         {plateA, plateB, 47e3},
                                                         {speaker, plateB, 10e3},
                                                         {coupled, inputA, 47e3},
                                                         {inputA, ground, 220e3},
                                                         {inputA, grid1, 1500.0},
                                                         {inputB, returnB, 47e3},
                                                         {inputB, ground, 220e3},
                                                         {inputB, grid2, 1500.0},
                                                         {cathode, bias, 1690.0},
                                                         {feedbackA, presenceA, presenceOhms},
                                                         {feedbackA, resonanceA, resonanceOhms},
                                                         {resonanceA, inputA, 47e3},
                                                         {feedbackB, presenceB, presenceOhms},
                                                         {feedbackB, resonanceB, resonanceOhms},
                                                         {resonanceB, inputB, 47e3}}};
    // The screen's voltage is needed by both tubes and is listed as a port after each plate,
    // though no current is drawn from it. The five currents are the supply's, the two grids' and
    // the two plates'. Their order and that of the ports fix the rows and columns copied below.
    const TK::NodalCircuit<16, 4, 5, 8> circuit{
        .resistors = resistors,
        .capacitors = {{{reservoir, ground, 47e-6},
                        {plateSupply, ground, 47e-6},
                        {screen, ground, 22e-6},
                        {signal, coupled, 100e-9},
                        {plateA, grid1, 5e-12},
                        {plateB, grid2, 5e-12},
                        {plateA, feedbackA, 47e-9},
                        {feedbackA, resonanceA, 10e-9},
                        {presenceA, ground, 47e-9},
                        {plateB, feedbackB, 47e-9},
                        {feedbackB, resonanceB, 10e-9},
                        {presenceB, ground, 47e-9},
                        {plateA, speaker, 2.2e-6},
                        {returnB, ground, 100e-9},
                        {grid1, cathode, 10e-12},
                        {grid2, cathode, 10e-12}}},
        .sourceNodes = {mains, signal, bias, ground},
        .currents = {{{mains, reservoir}, {grid1, cathode}, {grid2, cathode}, {plateA, cathode}, {plateB, cathode}}},
        // The seven ports, then the output across the load.
        .ports = {{{mains, reservoir},
                   {grid1, cathode},
                   {grid2, cathode},
                   {plateA, cathode},
                   {screen, cathode},
                   {plateB, cathode},
                   {screen, cathode},
                   {speaker, plateB}}},
    };
    // The system is built apart from the model because it has eight port rows, where the model
    // takes seven and a separate output row.
    TK::NodalSystem<16, 4, 5, 8> system;
    TK::writeNodalCircuit<nodes>(system, circuit);
    m.clearSystem();
    std::copy(system.A.begin(), system.A.end(), m.A);
    std::copy(system.B.begin(), system.B.end(), m.B);
    std::copy(system.C.begin(), system.C.end(), m.C);
    // The matrices are stored row by row, so the first 7 * 16 entries of D are the seven ports'
    // rows. These stay in true volts; the transformer's ratio must not touch them, as the currents
    // depend on them.
    std::copy_n(system.D.begin(), 7 * 16, m.D);
    std::copy_n(system.E.begin(), 7 * 4, m.E);
    std::copy_n(system.F.begin(), 7 * 5, m.F);
    // Applies the transformer's ratio to one output row, so 100 V across the 10 kOhm load gives 25
    // V at the output.
    const auto scaled = [](auto from, int n, double* to)
    {
        for (int k = 0; k < n; ++k)
            to[k] = turns * from[k];
    };
    // The eighth row starts after seven full rows: at entry 112 of D, 28 of E and 35 of F. All
    // three parts need the same scale for the output to remain one voltage.
    scaled(system.D.begin() + 7 * 16, 16, m.Co);
    scaled(system.E.begin() + 7 * 4, 4, m.Do);
    scaled(system.F.begin() + 7 * 5, 5, m.Fo);
}

// A const at namespace scope would be private to this file; the extern declaration in the included
// header gives it the external linkage that other files need.
const PentodePushPullNumbers sj50PowerNumbers{
    .diodeOhms = {100.0, 314.0, 314.0},
    .currentMultiplier = 2.0f,
    .kp = 48.0f,
    .mu = 8.7f,
    .kvb = 12.0f,
    .kg1 = 1460.0f,
    .exponent = 1.35f,
    .tolerance = 2.5e-5,
    .supplyPeak = 462.0f,
    .bias = -52.0f,
    .inputLimit = 1000.0f,
    .restPhase = 1.5747509f,
};

} // namespace QN::ZRB::FX::VN3
