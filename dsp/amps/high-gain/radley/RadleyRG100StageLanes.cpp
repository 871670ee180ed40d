#include "dsp/amps/high-gain/radley/RadleyRG100StageLanes.h"

#include <cmath>

namespace QN::ZRB::FX::VN3
{
namespace
{
using Lanes = RadleyRG100StageLanes;

// Where a stage of N states, Ports port voltages and Currents currents keeps each term and row of the
// common layout (-1: it has none).
template <int N, int Currents> constexpr int stageTerm(int t)
{
    if (t < Lanes::input) return t < N ? t : -1;
    if (t == Lanes::input) return N;
    if (t == Lanes::previousInput) return N + 1;
    return t - Lanes::current1 < Currents ? N + 2 + t - Lanes::current1 : -1;
}
template <int N, int Ports> constexpr int stageRow(int r)
{
    if (r < Lanes::port0) return r < N ? r : -1;
    if (r < Lanes::output) return r - Lanes::port0 < Ports ? N + r - Lanes::port0 : -1;
    return N + Ports;
}
} // namespace

template <int N, int Ports, int Currents>
void RadleyRG100StageLanes::place(Layout& layout, const FusedCircuitStep<N, Ports, Currents, float, 1>& s,
                                  int lane)
{
    using Step = FusedCircuitStep<N, Ports, Currents, float, 1>;
    for (int r = 0; r < rows; ++r)
    {
        const int row = stageRow<N, Ports>(r);
        if (row < 0) continue;
        layout.constant[size_t(r)][lane] = s.weightOf(row, Step::columns - 1);
        for (int t = 0; t < terms; ++t)
            if (const int column = stageTerm<N, Currents>(t); column >= 0)
                layout.weight[size_t(r)][size_t(t)][lane] = s.weightOf(row, column);
    }
    for (int j = 0; j < Currents; ++j)
    {
        layout.base[size_t(j)][lane] = s.currentBase(j);
        layout.currentWeight[size_t(j)][lane] = s.currentWeight(j);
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
        layout.constant[size_t(port0 + q)][lane] = float(atBases[size_t(q)] - origin[size_t(q)]);
        layout.portFrom[size_t(q)][size_t(lane)] = origin[size_t(q)] + open[size_t(q)] - atBases[size_t(q)];
    }
    layout.offset[0][lane] = float(at.current - double(s.currentBase(0)));
    if constexpr (Currents == 2) layout.offset[1][lane] = -s.currentBase(1);
}

template <int N, int Ports, int Currents>
void RadleyRG100StageLanes::take(FusedCircuitStep<N, Ports, Currents, float, 1>& s, int lane)
{
    for (int t = 0; t < terms; ++t)
        if (const int column = stageTerm<N, Currents>(t); column >= 0) term[size_t(t)][lane] = s.term(column);
}

template <int N, int Ports, int Currents>
void RadleyRG100StageLanes::giveBack(FusedCircuitStep<N, Ports, Currents, float, 1>& s, int lane) const
{
    for (int t = 0; t < terms; ++t)
        if (const int column = stageTerm<N, Currents>(t); column >= 0) s.term(column) = term[size_t(t)][lane];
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
    for (size_t row = 0; row < 3; ++row)
        for (size_t col = 0; col < 2; ++col)
            layout.weights[row][col][2] = third.portWeights()[row][col];
    place(layout, first.step(), 0);
    place(layout, second.step(), 1);
    place(layout, third.step(), 2);
    measure(layout, first.step(), 0);
    measure(layout, second.step(), 1);
    measure(layout, third.step(), 2);
    return layout;
}

RadleyRG100StageLanes::RadleyRG100StageLanes(FetStage& first, FetStage& second, FetDiodeStage& third,
                                             const Layout& laid)
    : stage1(first), stage2(second), stage3(third), layout(laid), reverse{0, 0, -1, 0}
{
    take(stage1.step(), 0);
    take(stage2.step(), 1);
    take(stage3.step(), 2);
    held = Float4{stage1.held(), stage2.held(), stage3.held(), 0.0f};
    const std::array<StageGuess*, 3> guesses{&stage1.guess(), &stage2.guess(), &stage3.guess()};
    for (size_t k = 0; k < 3; ++k)
    {
        for (size_t j = 0; j < 3; ++j)
            lastPorts[j][k] = float(guesses[k]->lastPorts[j] - layout.portFrom[j][k]);
        unknown[k] = guesses[k]->known ? 0 : -1;
        for (size_t j = 0; j < 2; ++j)
            miss[j][k] = guesses[k]->known ? guesses[k]->miss[j] : 0.0f;
    }
}

RadleyRG100StageLanes::Carried RadleyRG100StageLanes::carried() const
{
    Carried c{{term[current1], term[current2]}, {}};
    const std::array<const StageGuess*, 3> guesses{&stage1.guess(), &stage2.guess(), &stage3.guess()};
    for (size_t k = 0; k < 3; ++k)
    {
        c.chord.derivative.gm[k] = guesses[k]->derivative[0];
        c.chord.derivative.gds[k] = guesses[k]->derivative[1];
        c.chord.derivative.s[k] = guesses[k]->derivative[2];
        for (size_t j = 0; j < 4; ++j)
            c.chord.step[j][k] = guesses[k]->step[j];
    }
    return c;
}

void RadleyRG100StageLanes::end(const Carried& last)
{
    term[current1] = last.currents[0];
    term[current2] = last.currents[1];
    const Derivative& derivative = last.chord.derivative;
    giveBack(stage1.step(), 0);
    giveBack(stage2.step(), 1);
    giveBack(stage3.step(), 2);
    stage1.hold(held[0]);
    stage2.hold(held[1]);
    stage3.hold(held[2]);
    const std::array<StageGuess*, 3> guesses{&stage1.guess(), &stage2.guess(), &stage3.guess()};
    for (size_t k = 0; k < 3; ++k)
    {
        for (size_t j = 0; j < 3; ++j)
            guesses[k]->lastPorts[j] = double(lastPorts[j][k]) + layout.portFrom[j][k];
        guesses[k]->derivative = {derivative.gm[k], derivative.gds[k], derivative.s[k]};
        for (size_t j = 0; j < 4; ++j)
            guesses[k]->step[j] = last.chord.step[j][k];
        guesses[k]->known = unknown[k] == 0;
        guesses[k]->miss = {miss[0][k], miss[1][k]};
    }
}

void RadleyRG100StageLanes::settleApart(Turn& turn, Chord& chord, Lanes4 small, Active active)
{
    Derivative& derivative = chord.derivative;
    for (int k = 0; k < 3; ++k)
    {
        if (!active[size_t(k)]) continue;
        if (!small[k])
        {
            StageGuess found;
            const auto open = [&](size_t q) { return double(turn.p[q][k]) + layout.portFrom[q][size_t(k)]; };
            const double baseA = layout.base[0][k], baseB = layout.base[1][k];
            const auto wide = [](float departure, double base) { return base + double(departure); };
            if (k < 2)
            {
                FetStage& stage = k == 0 ? stage1 : stage2;
                turn.a[k] = float(stage.refine({open(0), open(1)}, wide(turn.a[k], baseA),
                                               wide(turn.lastA[k], baseA), found) -
                                  baseA);
            }
            else
            {
                const std::array<double, 2> exact =
                    stage3.refine({open(0), open(1), open(2)}, wide(turn.a[k], baseA), wide(turn.b[k], baseB),
                                  wide(turn.lastA[k], baseA), wide(turn.lastB[k], baseB), found);
                turn.a[k] = float(exact[0] - baseA);
                turn.b[k] = float(exact[1] - baseB);
            }
            derivative.gm[k] = found.derivative[0];
            derivative.gds[k] = found.derivative[1];
            derivative.s[k] = found.derivative[2];
            for (size_t j = 0; j < 4; ++j)
                chord.step[j][k] = found.step[j];
        }
        // A step that went non-finite (an input beyond every bound) leaves the stage where it was.
        if (!std::isfinite(turn.a[k] + turn.b[k] + turn.p[0][k] + turn.p[1][k] + turn.p[2][k]))
        {
            derivative.gm[k] = 0.0f;
            derivative.gds[k] = 0.0f;
            derivative.s[k] = 0.0f;
        }
    }
}

} // namespace QN::ZRB::FX::VN3
