#pragma once

#include "dsp/amps/british-crunch/TriodeCircuitStage.h"
#include "dsp/amps/british-crunch/TriodePairCircuitStage.h"

namespace QN::ZRB::FX::VN3
{

// The four valve stages of the four-channel head: A, B and C one triode each, D two triodes (the last
// stage and its cathode follower). Each writer clears the stage's continuous system and writes it from
// the switched components (ohms, farads); the owner discretises. Stage B reads its currents from a port
// table, one for each coupling its switched parts give it; stage C from one table at its default gain,
// recoupled for the others. A to C take their linear steps' rows four doubles at a time, as the chain runs
// where the wide vector units are.
using WendoStageA = TriodeCircuitStage<4, true, 0, 32>;
using WendoStageB = TriodeCircuitStage<6, true, 0, 32>;
using WendoStageC = TriodeCircuitStage<8, true, 2, 32>;
using WendoStageD = TriodePairCircuitStage<7>;

// The predicted port voltages stage B swings over, with a margin: cut-off far below, the grid driven well
// into conduction above, the plate from near saturation to the supply.
inline constexpr TriodePortAxes wendoStageBPorts{-112.0, -8.0, 8.0, 52.0, 0.1, 0.5, 120.0, 298.0, 2.0, 0.5};
// Stage C's, over the plate's whole swing to the supply, in steps a quarter of stage B's across the bends:
// stage D follows the errors of what feeds it closely.
inline constexpr TriodePortAxes wendoStageCPorts{-112.0, -8.0, 8.0, 52.0, 0.025, 0.5, 100.0, 300.0, 2.0, 0.5};

// The switched components of stage D, by channel and mode.
struct WendoStageDParts
{
    double ca, rb, rc, ce;
    double rk, rx; // the cathode resistors: the one that follows Rd summed with it, and the larger one
};

// A stage's operating point: the states, the previous inputs and the port currents.
template <int N, int Currents> struct WendoRest
{
    std::array<double, N> x;
    std::array<double, 2> uPrev;
    std::array<double, Currents> i;
};

void writeWendoStageA(WendoStageA::Circuit& c, double ra);
void writeWendoStageB(WendoStageB::Circuit& c, double r1, double r2, double r3);
void writeWendoStageC(WendoStageC::Circuit& c, double rg1, double rg2, double rc, double ca, double cb);
void writeWendoStageD(WendoStageD::Circuit& c, const WendoStageDParts& parts);

// Stage D's components for a channel (0..3) and mode (0..2).
WendoStageDParts wendoStageDParts(int channel, int mode);

// Rest states. Stage D's is chosen by what feeds it: 0 the input clipper straight (channel 1, mode 0),
// 1 stage A, 2 stage B.
extern const WendoRest<4, 2> wendoRestA;
extern const WendoRest<6, 2> wendoRestB;
extern const WendoRest<8, 2> wendoRestC;
const WendoRest<7, 4>& wendoRestD(int feed);

template <typename Circuit, int N, int Currents> void loadWendoRest(Circuit& c, const WendoRest<N, Currents>& r)
{
    std::copy(r.x.begin(), r.x.end(), c.x);
    std::copy(r.uPrev.begin(), r.uPrev.end(), c.uPrev);
    std::copy(r.i.begin(), r.i.end(), c.i);
}

// A stated rest refined to the DC operating point of the circuit the stage holds (written, not yet
// discretised at its rate) with its signal input at `input` (the rest output of the stage before).
template <typename Stage, int N, int Currents>
WendoRest<N, Currents> settledRest(Stage& stage, const WendoRest<N, Currents>& stated, double input)
{
    loadWendoRest(stage.circuit, stated);
    const std::array<double, 2> u{input, stated.uPrev[1]};
    stage.settleAtDc(u);
    WendoRest<N, Currents> rest;
    std::copy_n(stage.circuit.x, N, rest.x.begin());
    rest.uPrev = u;
    std::copy_n(stage.circuit.i, Currents, rest.i.begin());
    return rest;
}

// A stage's output at a rest: Co x + Do u + Fo i.
template <typename Circuit, int N, int Currents>
double restOutput(const Circuit& c, const WendoRest<N, Currents>& rest)
{
    double y = 0.0;
    for (int r = 0; r < N; ++r)
        y += c.Co[r] * rest.x[size_t(r)];
    for (int m = 0; m < 2; ++m)
        y += c.Do[m] * rest.uPrev[size_t(m)];
    for (int j = 0; j < Currents; ++j)
        y += c.Fo[j] * rest.i[size_t(j)];
    return y;
}

} // namespace QN::ZRB::FX::VN3
