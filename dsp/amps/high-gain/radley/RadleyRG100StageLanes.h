#pragma once

#include "dsp/amps/high-gain/radley/RadleyRG100Stages.h"
#include "dsp/blocks/filters/Float4.h"

#include <array>

namespace QN::ZRB::FX::VN3
{

// The predicted solving of the three stages side by side, one stage to a lane (stage 1, 2, 3; the fourth
// lane idles). Their linear steps run as one in the lanes, over a common layout of terms (three states, the
// input and the previous one, two currents) and of rows (three next states, three port voltages, the
// output's free part), a stage's missing terms and rows weighing 0; their currents are found together by
// the same float Newton step over the last sample's derivative, from a guess that adds the last sample's
// miss. Stages 1 and 2 have one current (the second stays 0 with no pair, so that the two-current step
// reduces to theirs). A lane whose step is not small takes further steps over its own derivatives, and if
// those do not end small either goes on in double (the stage's `refine`); a lane that went non-finite
// leaves its stage where it was. The terms (the currents' with the run), the guesses and the held outputs
// stay in the lanes for the run and go back into the stages at `end`; the weights (the layout, read where
// the kernel keeps it) change only when a stage is designed or loaded, and are kept from one run to the
// next.
class RadleyRG100StageLanes
{
public:
    using Float4 = TK::Float4;
    using Lanes4 = TK::Lanes4;
    // Which stages take a sample this turn (all but at the run's two ends).
    using Active = std::array<bool, 3>;
    struct Layout;

    // The currents' departures from their bases.
    using Departures = std::array<Float4, 2>;
    // The residuals' slopes over the port voltages, dF/dp = [[gm, gds, 0], [0, 0, s]].
    struct Derivative
    {
        Float4 gm, gds, s;
    };
    // The last sample's derivative and the Newton step's matrix -J^-1 there, by rows.
    struct Chord
    {
        Derivative derivative;
        std::array<Float4, 4> step;
    };
    // What ends the chain from one sample to the next, the currents and the chord: the run keeps them apart
    // from the lanes (which the lanes settled apart reach out of line, in memory), so that they stay in
    // registers from one step to the next.
    struct Carried
    {
        Departures currents;
        Chord chord;
    };

    // The stages' weights in the common layout, as their last design or load left them.
    static Layout layoutOf(FetStage& first, FetStage& second, FetDiodeStage& third);
    RadleyRG100StageLanes(FetStage& first, FetStage& second, FetDiodeStage& third, const Layout& laid);
    // What the run starts from; at its end, what it reached.
    Carried carried() const;
    void end(const Carried& last);

    // One sample of each active stage, of inputs u; their outputs. Pair: the diode pair is in circuit, read
    // in stage 3's lane, and the Newton step's matrix is taken over a reciprocal estimate of its
    // determinant, which keeps a division out of the chain from one sample to the next. Without the pair
    // its lane reads nothing and the matrix is taken over the division: that channel's stages rest so
    // near silence at low Gain that their rounding is what is heard of them.
    template <bool Pair>
    [[gnu::always_inline]] std::array<float, 3> step(const std::array<float, 3>& u, Active active,
                                                     Carried& carried);

    // The common layout.
    enum Term : int
    {
        state0,
        state1,
        state2,
        input,
        previousInput,
        current1,
        current2,
        terms
    };
    enum Row : int
    {
        next0,
        next1,
        next2,
        port0,
        port1,
        port2,
        output,
        rows
    };

    // Whether row r weighs term t in some lane, as the stages' circuits are built at every setting; the
    // rows leave out the terms they weigh in no lane. Stage 3 has one state, no previous input and no
    // signal into its state or its pair's port; stages 1 and 2 have no pair and no second current; no
    // signal reaches a third state; stage 1's first state and stage 2's third stand apart from the
    // stage's other two.
    static constexpr bool weighs(int r, int t)
    {
        if (r == port2) return t == state0 || t == current1 || t == current2;
        if (r == next2) return t == state1 || t == state2 || t == current1;
        if (r == next1) return t != current2;
        if (r == next0) return t != state2;
        return true;
    }

    // Row r = constant[r] + the sum over terms t of weight[r][t] term[t]; the currents a, b as departures
    // from their bases, and their weights on the output. The port rows are measured from the transistor
    // law's reference point (`at`, stages 1 and 2 at the voltages their bases give, stage 3 at the
    // threshold and 0) and the pair's 0: vgs - gate origin = p0 + R00 a + R01 b, vds - drain origin = p1 +
    // R10 a + R11 b, the pair's voltage p2 + R20 a + R21 b; the open port voltages of the stage's own
    // solving are p + portFrom. The currents' residuals are the law's departure + offset - a and the
    // pair's current + offset - b: the reference current's departure from the base, and minus the base.
    struct Layout
    {
        std::array<std::array<Float4, terms>, rows> weight{};
        std::array<Float4, rows> constant{};
        std::array<Float4, 2> base{}, currentWeight{}, offset{};
        std::array<std::array<Float4, 2>, 3> weights{};
        FetReference at{};
        std::array<std::array<double, 4>, 3> portFrom{};
    };

private:
    // The open port voltages, where the step started and the step's result (the currents as departures
    // from their bases), lane by lane.
    struct Turn
    {
        std::array<Float4, 3> p;
        Float4 lastA, lastB, a, b;
    };
    // The residuals of the currents (a, b) at the port voltages x they give (vgs and vds measured from the
    // law's reference point, the pair's voltage), the Newton step's matrix -J^-1 there and the residuals'
    // slopes over the port voltages.
    struct Evaluation
    {
        Float4 r1, r2;
        std::array<Float4, 4> step;
        Derivative found;
    };
    template <bool Pair>
    [[gnu::always_inline]] Evaluation evaluate(const std::array<Float4, 3>& x, Float4 a, Float4 b) const;
    // The port voltages of currents (a, b) at open port voltages p.
    [[gnu::always_inline]] std::array<Float4, 3> portsAt(const std::array<Float4, 3>& p, Float4 a,
                                                         Float4 b) const;
    // Whether a step of the currents (a, b) is small enough to be taken without evaluating again.
    [[gnu::always_inline]] static Lanes4 isSmall(Float4 da, Float4 db)
    {
        return (magnitude(da) < 3e-7f) & (magnitude(db) < 2e-6f);
    }
    // The matrix and the derivative of an evaluation, in the lanes chosen.
    [[gnu::always_inline]] static void keep(const Evaluation& e, Lanes4 lanes, Chord& chord);

    // How many Newton steps over their own derivatives the lanes whose step was not small take before
    // those still not small are settled apart.
    static constexpr int lanePasses = 6;
    // The lanes whose step was not small or not finite, one at a time, the others as stepped.
    [[gnu::noinline]] void settleApart(Turn& turn, Chord& chord, Lanes4 small, Active active);
    [[gnu::always_inline]] std::array<float, 3>
    finish(const Turn& turn, Lanes4 taken, const std::array<Float4, rows>& sum, Departures& currents);
    // A stage's weights into its lane of the layout, its terms into the lanes and back.
    template <int N, int Ports, int Currents>
    static void place(Layout& layout, const FusedCircuitStep<N, Ports, Currents, float, 1>& s, int lane);
    // The port rows and the residuals' offsets measured from the law's reference point in a lane.
    template <int N, int Ports, int Currents>
    static void measure(Layout& layout, const FusedCircuitStep<N, Ports, Currents, float, 1>& s, int lane);
    template <int N, int Ports, int Currents>
    void take(FusedCircuitStep<N, Ports, Currents, float, 1>& s, int lane);
    template <int N, int Ports, int Currents>
    void giveBack(FusedCircuitStep<N, Ports, Currents, float, 1>& s, int lane) const;

    FetStage& stage1;
    FetStage& stage2;
    FetDiodeStage& stage3;
    const Layout& layout;
    std::array<Float4, terms> term{};
    Float4 held{};
    Lanes4 reverse{};
    std::array<Float4, 3> lastPorts{};
    // The lanes that have no chord yet.
    Lanes4 unknown{};
    // How far each lane's solution lay from its guess along the chord, the currents' departures.
    Departures miss{};
};

template <bool Pair>
inline std::array<float, 3> RadleyRG100StageLanes::step(const std::array<float, 3>& u, Active active,
                                                        Carried& carried)
{
    Departures& currents = carried.currents;
    const Derivative& derivative = carried.chord.derivative;
    const std::array<Float4, 4>& chordStep = carried.chord.step;
    // The idle lane steps along (on nothing, to 0), so that in the run's middle every lane is on.
    const Lanes4 on{active[0] ? -1 : 0, active[1] ? -1 : 0, active[2] ? -1 : 0, -1};
    term[input] = Float4{u[0], u[1], u[2], 0.0f};
    // The terms of the last turn's states first; its currents, which end the chain from one sample to the
    // next, last.
    constexpr std::array<int, terms - 2> order{previousInput, state0, state1, state2, input};
    const auto sumRows = [&]
    {
        std::array<Float4, rows> sum = layout.constant;
#pragma GCC unroll 8
        for (int t : order)
#pragma GCC unroll 8
            for (size_t r = 0; r < rows; ++r)
                if (weighs(int(r), t)) sum[r] += layout.weight[r][size_t(t)] * term[size_t(t)];
        return sum;
    };
    const auto withCurrents = [&](std::array<Float4, rows> sum)
    {
#pragma GCC unroll 8
        for (size_t r = 0; r < rows; ++r)
#pragma GCC unroll 2
            for (int j = 0; j < 2; ++j)
                if (weighs(int(r), current1 + j))
                    sum[r] += layout.weight[r][size_t(current1 + j)] * currents[size_t(j)];
        return sum;
    };
    const std::array<Float4, rows> sum = withCurrents(sumRows());
    Turn turn{};
    turn.p = {sum[port0], sum[port1], sum[port2]};
    turn.lastA = currents[0];
    turn.lastB = currents[1];
    // The currents move along their slopes over p, -J^-1 dF/dp, at the last sample; the pushes over the
    // changes of p, their parts at the last port voltages taken apart, so that they are two operations from
    // p and one from p2.
    const Float4 atLast = derivative.gm * lastPorts[0] + derivative.gds * lastPorts[1];
    const Float4 pushA = derivative.gm * turn.p[0] + (derivative.gds * turn.p[1] - atLast),
                 pushB = derivative.s * turn.p[2] - derivative.s * lastPorts[2];
    // The push on the pair's voltage, the sooner, is taken first; the pair's voltage at the guess, whose
    // table read is the longest path to the next currents, one operation from the transistor's push.
    // The last solution's miss is added to the start, so that what the guess misses is its change from one
    // sample to the next: the chord's error moves little at the stages' rate.
    const Float4 pushedA = (turn.lastA + miss[0]) + chordStep[1] * pushB,
                 pushedB = (turn.lastB + miss[1]) + chordStep[3] * pushB;
    const Float4 a = pushedA + chordStep[0] * pushA, b = pushedB + chordStep[2] * pushA;
    std::array<Float4, 3> guessed = portsAt(turn.p, a, b);
    const auto& w = layout.weights;
    guessed[2] = (turn.p[2] + w[2][0] * pushedA + w[2][1] * pushedB) +
                 (w[2][0] * chordStep[0] + w[2][1] * chordStep[2]) * pushA;

    // The step over the last sample's derivative (which moves little from one sample to the next at the
    // stages' rate), so that no division waits in the chain from one sample to the next; the derivative
    // here serves the next sample.
    const Evaluation first = evaluate<Pair>(guessed, a, b);
    const Float4 da = chordStep[0] * first.r1 + chordStep[1] * first.r2,
                 db = chordStep[2] * first.r1 + chordStep[3] * first.r2;
    // The pair's residual, the last to arrive (its table read is the longest path), is added last, so that
    // the next currents are one operation from it.
    turn.a = (a + chordStep[0] * first.r1) + chordStep[1] * first.r2;
    turn.b = (b + chordStep[2] * first.r1) + chordStep[3] * first.r2;
    miss = {choose(on, miss[0] + da, miss[0]), choose(on, miss[1] + db, miss[1])};
    // After a load a stage has no derivative yet: its first step is taken over the one at its guess.
    Lanes4 small = isSmall(da, db) & ~unknown;
    // A lane whose step is not small takes the derivative (and the step's matrix) of its solution apart.
    keep(first, on, carried.chord);
    const auto finite = [&turn]
    {
        const Float4 total = turn.a + turn.b + turn.p[0] + turn.p[1] + turn.p[2];
        return total - total == 0.0f;
    };
    // Every lane on settled (the run's middle, as a rule) needs no choosing when on is. A step is small only
    // when it is a number, and it is not one when the guess or a port voltage went non-finite.
    if (!TK::anyLane(on & ~small)) return finish(turn, on, sum, currents);
    // Only here can a lane on have had no chord: its step was not small. It keeps no miss, since its guess
    // stood still, and a lane that went non-finite keeps none either.
    const Lanes4 fresh = unknown & on;
    unknown = unknown & ~on;
    const auto settled = [&](Lanes4 taken, const std::array<Float4, rows>& rowsSummed)
    {
        const Lanes4 reset = fresh | (on & ~taken);
        miss = {choose(reset, Float4{}, miss[0]), choose(reset, Float4{}, miss[1])};
        return finish(turn, taken, rowsSummed, currents);
    };
    Lanes4 fine = small & finite();
    // Steps that were not small are followed by Newton steps over their own derivatives, in the lanes.
    for (int pass = 0; pass < lanePasses && TK::anyLane(on & ~small); ++pass)
    {
        const Lanes4 again = on & ~small;
        // Read through a pointer the compiler cannot see to be this one, so that the weights and the
        // curve are read again here rather than kept from the first step, at every turn, for this one.
        const RadleyRG100StageLanes* self = this;
        asm("" : "+r"(self));
        const Evaluation next = self->evaluate<Pair>(self->portsAt(turn.p, turn.a, turn.b), turn.a, turn.b);
        const Float4 stepA = choose(again, next.step[0] * next.r1 + next.step[1] * next.r2, Float4{}),
                     stepB = choose(again, next.step[2] * next.r1 + next.step[3] * next.r2, Float4{});
        turn.a += stepA;
        turn.b += stepB;
        miss = {miss[0] + stepA, miss[1] + stepB};
        small = small | (again & isSmall(stepA, stepB));
        keep(next, again, carried.chord);
        fine = small & finite();
        if (!TK::anyLane(on & ~fine)) return settled(on, sum);
    }
    // Apart on a copy, so that the turn itself stays in registers; the rows are summed again after it, from
    // the same terms, so that they are not kept across the call.
    {
        Turn apart = turn;
        Chord chord = carried.chord;
        settleApart(apart, chord, small, active);
        miss = {miss[0] + (apart.a - turn.a), miss[1] + (apart.b - turn.b)};
        turn = apart;
        carried.chord = chord;
    }
    return settled(on & finite(), withCurrents(sumRows()));
}

inline std::array<TK::Float4, 3> RadleyRG100StageLanes::portsAt(const std::array<Float4, 3>& p, Float4 a,
                                                                Float4 b) const
{
    const auto& w = layout.weights;
    return {p[0] + w[0][0] * a + w[0][1] * b, p[1] + w[1][0] * a + w[1][1] * b,
            p[2] + w[2][0] * a + w[2][1] * b};
}

template <bool Pair>
inline RadleyRG100StageLanes::Evaluation RadleyRG100StageLanes::evaluate(const std::array<Float4, 3>& x,
                                                                         Float4 a, Float4 b) const
{
    const FetCurrentOf<Float4> fet = fetDeparture(x[0], x[1], reverse, layout.at, layout.offset[0] - a);
    const auto& w = layout.weights;
    Float4 s{}, current{};
    if constexpr (Pair)
    {
        const DiodeCurve::LaneReading pair = stage3.pairInLanes(x[2]);
        s = pair.slope;
        current = pair.current;
    }
    const Float4 j11 = fet.gm * w[0][0] + fet.gds * w[1][0] - 1.0f,
                 j12 = fet.gm * w[0][1] + fet.gds * w[1][1];
    const Float4 j21 = s * w[2][0], j22 = s * w[2][1] - 1.0f;
    const Float4 determinant = j11 * j22 - j12 * j21;
    Float4 q;
    if constexpr (Pair)
        q = reciprocalEstimate(determinant);
    else
        q = 1.0f / determinant;
    const std::array<Float4, 4> step{-j22 * q, j12 * q, j21 * q, -j11 * q};
    return {fet.id, current + (layout.offset[1] - b), step, {fet.gm, fet.gds, s}};
}

inline void RadleyRG100StageLanes::keep(const Evaluation& e, Lanes4 lanes, Chord& chord)
{
    for (size_t k = 0; k < 4; ++k)
        chord.step[k] = choose(lanes, e.step[k], chord.step[k]);
    Derivative& d = chord.derivative;
    d = {choose(lanes, e.found.gm, d.gm), choose(lanes, e.found.gds, d.gds), choose(lanes, e.found.s, d.s)};
}

// The lanes that stepped to numbers advance: their outputs, next states and currents.
inline std::array<float, 3> RadleyRG100StageLanes::finish(const Turn& turn, Lanes4 taken,
                                                          const std::array<Float4, rows>& sum,
                                                          Departures& currents)
{
    for (size_t k = 0; k < 3; ++k)
        lastPorts[k] = choose(taken, turn.p[k], lastPorts[k]);
    const Float4 departA = turn.a, departB = turn.b;
    held = choose(taken, sum[output] + layout.currentWeight[0] * departA + layout.currentWeight[1] * departB,
                  held);
    for (size_t k = 0; k < 3; ++k)
        term[state0 + k] = choose(taken, sum[next0 + k], term[state0 + k]);
    term[previousInput] = choose(taken, term[input], term[previousInput]);
    currents = {choose(taken, departA, currents[0]), choose(taken, departB, currents[1])};
    return {held[0], held[1], held[2]};
}

} // namespace QN::ZRB::FX::VN3
