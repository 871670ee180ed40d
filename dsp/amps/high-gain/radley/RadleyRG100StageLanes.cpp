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
            lastPorts[j][k] = guesses[k]->lastPorts[j];
        derivative.gm[k] = guesses[k]->derivative[0];
        derivative.gds[k] = guesses[k]->derivative[1];
        derivative.s[k] = guesses[k]->derivative[2];
        for (size_t j = 0; j < 4; ++j)
            chordStep[j][k] = guesses[k]->step[j];
        unknown[k] = guesses[k]->known ? 0 : -1;
    }
}

void RadleyRG100StageLanes::end(const Departures& last)
{
    term[current1] = last[0];
    term[current2] = last[1];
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
            guesses[k]->lastPorts[j] = lastPorts[j][k];
        guesses[k]->derivative = {derivative.gm[k], derivative.gds[k], derivative.s[k]};
        for (size_t j = 0; j < 4; ++j)
            guesses[k]->step[j] = chordStep[j][k];
        guesses[k]->known = unknown[k] == 0;
    }
}

void RadleyRG100StageLanes::settleApart(Turn& turn, Lanes4 small, Active active)
{
    for (int k = 0; k < 3; ++k)
    {
        if (!active[size_t(k)]) continue;
        if (!small[k])
        {
            StageGuess found;
            const double p0 = turn.p[0][k], p1 = turn.p[1][k], p2 = turn.p[2][k];
            if (k < 2)
            {
                FetStage& stage = k == 0 ? stage1 : stage2;
                turn.a[k] = float(stage.refine({p0, p1}, double(turn.a[k]), double(turn.lastA[k]), found));
            }
            else
            {
                const std::array<double, 2> exact = stage3.refine({p0, p1, p2}, double(turn.a[k]), double(turn.b[k]),
                                                                  double(turn.lastA[k]), double(turn.lastB[k]), found);
                turn.a[k] = float(exact[0]);
                turn.b[k] = float(exact[1]);
            }
            derivative.gm[k] = found.derivative[0];
            derivative.gds[k] = found.derivative[1];
            derivative.s[k] = found.derivative[2];
            for (size_t j = 0; j < 4; ++j)
                chordStep[j][k] = found.step[j];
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
