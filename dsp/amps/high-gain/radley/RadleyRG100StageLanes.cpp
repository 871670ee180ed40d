/*
 * Converts the three stages between their own form and the four shared lanes, and solves in double
 * the lanes that the float steps could not settle. layoutOf gathers the weights and measures them
 * from the law's reference point. take reads terms, guesses and held outputs through that layout
 * and giveBack reverses it, so the layout has to stay the same between the two. settleApart is
 * called from step on copies of the turn and the chord, and leaves its results in lane form.
 */
#include "dsp/amps/high-gain/radley/RadleyRG100StageLanes.h"

#include <cmath>
#include <utility>

namespace QN::ZRB::FX::VN3
{
namespace
{
using Lanes = RadleyRG100StageLanes;

// Where a stage of N states and Currents currents keeps each term of the common layout as its own lane
// takes them (-1: it has none); stage 3's pair lane takes its currents the other way round.
template <int N, int Currents> constexpr int stageTerm(int t, bool pairLane = false)
{
    if (t < Lanes::input) return t < N ? t : -1;
    if (t == Lanes::input) return N;
    if (t == Lanes::previousInput) return N + 1;
    // The XOR swaps own and partner in the pair's lane. Stage 3 has one state, so its currents are
    // columns 3 and 4: lane 2 reads 3 as its own and 4 as its partner, lane 3 the reverse. With
    // one current the partner has no column.
    const int j = (t - Lanes::current) ^ (pairLane ? 1 : 0);
    return j < Currents ? N + 2 + j : -1;
}
// Where a stage of N states keeps each row (-1: it has none); port 2, the pair's, is its gate row in lane 3.
template <int N, int Ports> constexpr int stageRow(int r, bool pairLane = false)
{
    if (pairLane) return r == Lanes::gate ? N + 2 : -1;
    if (r < Lanes::gate) return r < N ? r : -1;
    if (r < Lanes::output) return r - Lanes::gate < Ports ? N + r - Lanes::gate : -1;
    // The output follows the ports: row 5 with three states and two ports, row 4 with stage 3's
    // one state and three ports.
    return N + Ports;
}
} // namespace

// Terms and rows that a stage lacks are skipped and keep the 0 a new layout starts with, so this
// relies on being given a fresh one. pairScale has to be set beforehand, as lane 3's weights are
// multiplied by it in double and rounded once.
template <int N, int Ports, int Currents>
void RadleyRG100StageLanes::place(Layout& layout, const FusedCircuitStep<N, Ports, Currents, float, 1>& s,
                                  int lane)
{
    using Step = FusedCircuitStep<N, Ports, Currents, float, 1>;
    for (const int l : {lane, Currents == 2 ? 3 : -1})
    {
        if (l < 0) continue;
        // Lane 3's row over the pair's position (its constant is measured below).
        const double scale = l == 3 ? layout.pairScale : 1.0;
        for (int r = 0; r < rows; ++r)
        {
            const int row = stageRow<N, Ports>(r, l == 3);
            if (row < 0) continue;
            // For the port rows this value is provisional: measure replaces it with one taken from
            // the origin.
            layout.constant[size_t(r)][l] = s.weightOf(row, Step::columns - 1);
            for (int t = 0; t < terms; ++t)
                if (const int column = stageTerm<N, Currents>(t, l == 3); column >= 0)
                    layout.weight[size_t(r)][size_t(t)][l] = float(s.wideWeightOf(row, column) * scale);
        }
    }
    layout.base[lane] = s.currentBase(0);
    layout.currentWeight[0][lane] = s.currentWeight(0);
    if constexpr (Currents == 2)
    {
        layout.base[3] = s.currentBase(1);
        // The pair's current reaches the output through lane 2, as the partner's weight; lane 3
        // keeps 0 there.
        layout.currentWeight[1][lane] = s.currentWeight(1);
    }
}

// The open port voltages at the bases (the departures 0), with the currents' parts at their bases, in
// double; the transistor's reference point there where the stage has one current (stages 1 and 2), at
// the threshold and 0 otherwise; the rows' constants less the origins, rounded once.
template <int N, int Ports, int Currents>
void RadleyRG100StageLanes::measure(Layout& layout, const FusedCircuitStep<N, Ports, Currents, float, 1>& s,
                                    int lane)
{
    using Step = FusedCircuitStep<N, Ports, Currents, float, 1>;
    std::array<double, Ports> open{}, atBases{};
    for (int q = 0; q < Ports; ++q)
    {
        open[size_t(q)] = s.wideWeightOf(N + q, Step::columns - 1);
        atBases[size_t(q)] = open[size_t(q)];
        for (int j = 0; j < Currents; ++j)
            atBases[size_t(q)] += s.portMatrix()[size_t(q * Currents + j)] * double(s.currentBase(j));
    }
    const FetReference::Placed at = layout.at.place(lane, atBases[0], atBases[1], Currents == 1);
    std::array<double, 3> origin{at.gate, at.drain, 0.0};
    for (int q = 0; q < Ports; ++q)
    {
        // The pair's port is the gate row of lane 3, over its position.
        const auto [row, l] = q < 2 ? std::pair{gate + q, lane} : std::pair{int(gate), 3};
        const double scale = q < 2 ? 1.0 : layout.pairScale, shift = q < 2 ? 0.0 : layout.pairOrigin;
        layout.constant[size_t(row)][l] = float((atBases[size_t(q)] - origin[size_t(q)]) * scale + shift);
        // Chosen so that row + portFrom gives back the open voltage. With an open voltage of 2.0,
        // 0.5 from the currents at their bases and an origin of 2.4, the row's constant is 0.1 and
        // portFrom is 1.9, which add up to 2.0 again. For the pair, the position is first turned
        // back into a voltage.
        layout.portFrom[size_t(q)][size_t(lane)] = origin[size_t(q)] + open[size_t(q)] - atBases[size_t(q)];
    }
    // The law is read as a departure from its reference current, so only the distance from there
    // to the base remains; the pair's current is read whole, so its full base is subtracted.
    layout.offset[lane] = float(at.current - double(s.currentBase(0)));
    if constexpr (Currents == 2) layout.offset[3] = -s.currentBase(1);
}

template <int N, int Ports, int Currents>
void RadleyRG100StageLanes::take(FusedCircuitStep<N, Ports, Currents, float, 1>& s, int lane)
{
    // The partner term is not stored, being the current term with lanes 2 and 3 swapped.
    for (int t = 0; t < partner; ++t)
        if (const int column = stageTerm<N, Currents>(t); column >= 0) term(t)[lane] = s.term(column);
    if constexpr (Currents == 2)
    {
        term(state0)[3] = term(state0)[lane];
        term(current)[3] = s.term(stageTerm<N, Currents>(current, true));
    }
}

template <int N, int Ports, int Currents>
void RadleyRG100StageLanes::giveBack(FusedCircuitStep<N, Ports, Currents, float, 1>& s, int lane) const
{
    for (int t = 0; t < partner; ++t)
        if (const int column = stageTerm<N, Currents>(t); column >= 0) s.term(column) = term(t)[lane];
    // Lane 3's state is not written back, since it is only a copy of lane 2's.
    if constexpr (Currents == 2) s.term(stageTerm<N, Currents>(current, true)) = term(current)[3];
}

RadleyRG100StageLanes::Layout RadleyRG100StageLanes::layoutOf(FetStage& first, FetStage& second,
                                                              FetDiodeStage& third)
{
    Layout layout;
    const std::array<FetStage*, 2> pair{&first, &second};
    for (size_t k = 0; k < 2; ++k)
    {
        layout.weights[0][0][k] = pair[k]->portWeights()[0];
        layout.weights[1][0][k] = pair[k]->portWeights()[1];
    }
    // Stage 3: the gate and drain voltages in lane 2 over (a, b), the pair's position in lane 3 over (b, a).
    layout.pairScale = third.pairPositionScale();
    layout.pairOrigin = third.pairPositionOrigin();
    const auto& r = third.portWeights();
    for (size_t row = 0; row < 2; ++row)
        for (size_t col = 0; col < 2; ++col)
            layout.weights[row][col][2] = r[row][col];
    // One row per port, one column per current: entries 4 and 5 are the pair's port over the
    // transistor's and the pair's current. Lane 3's own current is the pair's, so 5 goes first.
    const auto& k = third.step().portMatrix();
    layout.weights[0][0][3] = float(k[5] * layout.pairScale);
    layout.weights[0][1][3] = float(k[4] * layout.pairScale);
    // Every place comes before the measure of the same stage, which overwrites the port constants;
    // both need the pair's scale and origin set above.
    place(layout, first.step(), 0);
    place(layout, second.step(), 1);
    place(layout, third.step(), 2);
    measure(layout, first.step(), 0);
    measure(layout, second.step(), 1);
    measure(layout, third.step(), 2);
    return layout;
}

void RadleyRG100StageLanes::take()
{
    take(stage1.step(), 0);
    take(stage2.step(), 1);
    take(stage3.step(), 2);
    held = Float4{stage1.held(), stage2.held(), stage3.held(), 0.0f};
    chord = Chord{};
    // The stages keep the negated inverse with the determinant already divided in, so the separate
    // factor starts at 1 and only the signs of the diagonal change.
    chord.scale = Float4{} + 1.0f;
    const std::array<StageGuess*, 3> guesses{&stage1.guess(), &stage2.guess(), &stage3.guess()};
    for (size_t k = 0; k < 3; ++k)
    {
        const StageGuess& g = *guesses[k];
        // Subtracted in double, so that the float holds the small distance rather than the whole
        // voltage.
        for (size_t j = 0; j < 2; ++j)
            lastPorts[j][k] = float(g.lastPorts[j] - layout.portFrom[j][k]);
        unknown[k] = g.known ? 0 : -1;
        miss[k] = g.known ? g.miss[0] : 0.0f;
        chord.derivative.gate[k] = g.derivative[0];
        chord.derivative.drain[k] = g.derivative[1];
        chord.inverse[k] = -g.step[0];
        chord.across[k] = g.step[1];
    }
    const StageGuess& g = stage3.guess();
    lastPorts[0][3] = layout.pairPosition(g.lastPorts[2]);
    unknown[3] = unknown[2];
    // Needs all four lanes of unknown, hence after lane 3 is filled. A lane without a chord gets a
    // bound of 0, which no step is below, so its first step is always followed by others.
    firstStep = firstSteps();
    miss[3] = g.known ? g.miss[1] : 0.0f;
    // A slope over the voltage becomes one over the position by dividing by the scale: 0.4 per
    // volt at a scale of 20 is 0.02 per unit of position. giveBack multiplies it back.
    chord.derivative.gate[3] = float(double(g.derivative[2]) / layout.pairScale);
    chord.inverse[3] = -g.step[3];
    chord.across[3] = g.step[2];
}

void RadleyRG100StageLanes::giveBack()
{
    giveBack(stage1.step(), 0);
    giveBack(stage2.step(), 1);
    giveBack(stage3.step(), 2);
    stage1.hold(held[0]);
    stage2.hold(held[1]);
    stage3.hold(held[2]);
    const std::array<StageGuess*, 3> guesses{&stage1.guess(), &stage2.guess(), &stage3.guess()};
    for (size_t k = 0; k < 3; ++k)
    {
        StageGuess& g = *guesses[k];
        for (size_t j = 0; j < 2; ++j)
            g.lastPorts[j] = double(lastPorts[j][k]) + layout.portFrom[j][k];
        g.derivative = {chord.derivative.gate[k], chord.derivative.drain[k], 0.0f};
        // The scale is multiplied in again, as the stages have no separate place for it. The last
        // two entries are fillers for a stage with one current.
        g.step = {-chord.scale[k] * chord.inverse[k], chord.scale[k] * chord.across[k], 0.0f, 1.0f};
        g.known = unknown[k] == 0;
        g.miss = {miss[k], 0.0f};
    }
    // After the loop, because the loop resets stage 3's pair entries along with the unused ones of
    // the other stages.
    StageGuess& g = stage3.guess();
    g.lastPorts[2] = layout.pairVoltage(lastPorts[0][3]);
    g.derivative[2] = float(double(chord.derivative.gate[3]) * layout.pairScale);
    g.step[2] = chord.scale[3] * chord.across[3];
    g.step[3] = -chord.scale[3] * chord.inverse[3];
    g.miss[1] = miss[3];
}

void RadleyRG100StageLanes::settleApart(Turn& turn, Chord& chord, Lanes4 small, Active active)
{
    Derivative& derivative = chord.derivative;
    for (int k = 0; k < 3; ++k)
    {
        if (!active[size_t(k)]) continue;
        // Stage 3's pair in lane 3.
        const int pairLane = k == 2 ? 3 : k;
        // step has already joined the mask by stage, so lane 2 speaks for lane 3 too. Settled
        // stages skip the solving but still pass the check for finite numbers below.
        if (!small[k])
        {
            StageGuess found;
            const auto open = [&](size_t q) { return double(turn.p[q][k]) + layout.portFrom[q][size_t(k)]; };
            const double baseA = layout.base[k], baseB = layout.base[pairLane];
            const auto wide = [](float departure, double base) { return base + double(departure); };
            if (k < 2)
            {
                FetStage& stage = k == 0 ? stage1 : stage2;
                // The base is taken off before rounding. Near 0.002 a float moves in steps of
                // about 2e-10, near a departure of 1e-6 in steps of about 1e-13.
                turn.x[k] = float(stage.refine({open(0), open(1)}, wide(turn.x[k], baseA),
                                               wide(turn.last[k], baseA), found) -
                                  baseA);
            }
            else
            {
                const double pairOpen = layout.pairVoltage(turn.p[0][3]);
                const std::array<double, 2> exact = stage3.refine(
                    {open(0), open(1), pairOpen}, wide(turn.x[2], baseA), wide(turn.x[3], baseB),
                    wide(turn.last[2], baseA), wide(turn.last[3], baseB), found);
                turn.x[2] = float(exact[0] - baseA);
                turn.x[3] = float(exact[1] - baseB);
                derivative.gate[3] = float(double(found.derivative[2]) / layout.pairScale);
                // The pair's current depends on its own voltage alone, so lane 3 has no drain
                // slope.
                derivative.drain[3] = 0.0f;
                chord.scale[3] = 1.0f;
                chord.inverse[3] = -found.step[3];
                chord.across[3] = found.step[2];
            }
            derivative.gate[k] = found.derivative[0];
            derivative.drain[k] = found.derivative[1];
            // refine returns its step with the determinant included, so the scale goes back to 1;
            // a leftover one would be applied twice.
            chord.scale[k] = 1.0f;
            chord.inverse[k] = -found.step[0];
            chord.across[k] = found.step[1];
        }
        // A step that went non-finite (an input beyond every bound) leaves the stage where it was.
        const float total = turn.x[k] + turn.x[pairLane] + turn.p[0][k] + turn.p[1][k] + turn.p[0][pairLane];
        // One infinity or NaN is enough to spoil the sum, so a single test covers the stage. With
        // the slopes at 0, the next push no longer follows the port voltages. The states are kept
        // by the caller, which leaves such lanes out of the mask it gives to finish.
        if (!std::isfinite(total))
            for (const int l : {k, pairLane})
            {
                derivative.gate[l] = 0.0f;
                derivative.drain[l] = 0.0f;
            }
    }
}

} // namespace QN::ZRB::FX::VN3
