#pragma once

#include "dsp/amps/high-gain/radley/RadleyRG100Stages.h"
#include "dsp/blocks/filters/Float4.h"

#include <array>
#include <utility>

namespace QN::ZRB::FX::VN3
{

// The predicted solving of the three stages side by side in four lanes: stages 1 and 2 in lanes 0 and 1,
// stage 3 in lane 2 for its transistor's current and in lane 3 for its pair's, so that each lane solves one
// current and stage 3's two are coupled by swapping lanes 2 and 3. Their linear steps run as one in the
// lanes, over a common layout of terms (three states, the input and the previous one, the currents as
// they stand and with lanes 2 and 3 swapped) and of rows (three next states, the gate voltage, in lane 3
// the pair's voltage as its position on the curve, the drain voltage, the output's free part), a stage's
// missing terms and rows weighing 0; their currents are found together by the same float Newton step over the
// last sample's derivative, from a guess that adds the last sample's miss. Lane 3 holds stage 3's state as
// well, so that it reads the pair's voltage from it. A lane whose step is not small takes further steps over
// its own derivatives, and if those do not end small either goes on in double (the stage's `refine`); a lane
// that went non-finite leaves its stage where it was. The terms, the guesses, the chord and the held outputs
// stay in the lanes from one run to the next: they are taken from the stages once (`take`) and go back into
// them (`giveBack`) only before something outside the lanes reads or changes the stages, so that a run
// starts and ends without converting them. The weights (the layout, read where the kernel keeps it) change
// only when a stage is designed or loaded, which gives the lanes back first.
class RadleyRG100StageLanes
{
public:
    using Float4 = TK::Float4;
    using Lanes4 = TK::Lanes4;
    // Which stages take a sample this turn (all but at the run's two ends).
    using Active = std::array<bool, 3>;
    struct Layout;

    // The residuals' slopes over the gate voltage (gm; the pair's slope over its position in lane 3) and the
    // drain voltage (gds; 0 in lane 3).
    struct Derivative
    {
        Float4 gate, drain;
    };
    // The last sample's derivative and the inverse of the Jacobian J there, by lanes: scale inverse is its
    // diagonal and scale across its other entry negated (-J^-1 on the partner lane's residual, in stage
    // 3's lanes; 0 elsewhere). The determinant's reciprocal, scale, is kept apart, so that it is one
    // operation from the scaled inverse the next turn takes, which waits on it while the rows are summed.
    struct Chord
    {
        Derivative derivative;
        Float4 scale, inverse, across;
    };
    // The terms in the order they are laid out (below).
    using Terms = std::array<Float4, 7>;
    // What ends the chain from one sample to the next, the currents' departures from their bases and the
    // chord, and which of the two sets of terms the turn reads: the run keeps them apart from the lanes
    // (which the lanes settled apart reach out of line, in memory), so that they stay in registers from
    // one step to the next.
    struct Carried
    {
        Float4 currents;
        Chord chord;
        Terms* now;
        Terms* other;
    };

    // The stages' weights in the common layout, as their last design or load left them.
    static Layout layoutOf(FetStage& first, FetStage& second, FetDiodeStage& third);
    RadleyRG100StageLanes(FetStage& first, FetStage& second, FetDiodeStage& third, const Layout& laid)
        : stage1(first), stage2(second), stage3(third), layout(laid)
    {
    }
    RadleyRG100StageLanes(const RadleyRG100StageLanes&) = delete;
    RadleyRG100StageLanes& operator=(const RadleyRG100StageLanes&) = delete;
    // The stages' terms (as their begin() left them), guesses and held outputs into the lanes, over the
    // layout as it stands; and back into the stages (whose end() then takes the terms).
    void take();
    void giveBack();
    // What a run starts from; at its end, what it reached.
    Carried carried() const { return {term(current), chord, now, other}; }
    void end(const Carried& last)
    {
        now = last.now;
        other = last.other;
        term(current) = last.currents;
        chord = last.chord;
    }

    // One sample of each active stage, of inputs u by lanes (lane 3 at 0); their outputs by lanes (lane 3's
    // is no stage's). Pair: the diode pair is in circuit, read in lane 3, and the inverse is taken over a
    // reciprocal estimate of the determinant, which keeps a division out of the chain from one sample to
    // the next. Without the pair its lane reads nothing and the inverse is taken over the division: that
    // channel's stages rest so near silence at low Gain that their rounding is what is heard of them.
    template <bool Pair> [[gnu::always_inline]] Float4 step(Float4 u, Active active, Carried& carried);

    // The common layout.
    enum Term : int
    {
        state0,
        state1,
        state2,
        input,
        previousInput,
        current,
        partner,
        terms
    };
    static_assert(std::tuple_size_v<Terms> == terms);
    enum Row : int
    {
        next0,
        next1,
        next2,
        gate,
        drain,
        output,
        rows
    };

    // Whether row r weighs term t in some lane, as the stages' circuits are built at every setting; the
    // rows leave out the terms they weigh in no lane. Stage 3 has one state, no previous input and no
    // signal into its state; stages 1 and 2 have no pair; no signal reaches a third state; stage 1's first
    // state and stage 2's third stand apart from the stage's other two.
    static constexpr bool weighs(int r, int t)
    {
        if (r == next2) return t == state1 || t == state2 || t == current;
        if (r == next1) return t != partner;
        if (r == next0) return t != state2;
        return true;
    }

    // Row r = constant[r] + the sum over terms t of weight[r][t] term[t]; the currents as departures from
    // their bases, and their weights on the output (on the currents and on their partners). The gate and
    // drain rows are measured from the transistor law's reference point (`at`, stages 1 and 2 at the
    // voltages their bases give, stage 3 at the threshold and 0) and the pair's 0: the port voltage less
    // its origin is the row + weight[own] x + weight[partner] x', x the currents and x' the partners; the
    // open port voltages of the stage's own solving are the rows + portFrom (by port: gate, drain, pair;
    // by stage). Lane 3 holds the pair's voltage as its position on the pair's curve (pairPosition), so that
    // its row, its weights, its last port voltage and its slope are over the position, and the curve is read
    // at it without a product. The currents' residuals are the law's departure or the pair's current +
    // offset - x: the reference current's departure from the base, and minus the base.
    struct Layout
    {
        // Stage 3's open pair voltage as lane 3 holds it, and back.
        float pairPosition(double v) const { return float((v - portFrom[2][2]) * pairScale + pairOrigin); }
        double pairVoltage(float position) const
        {
            return (double(position) - pairOrigin) / pairScale + portFrom[2][2];
        }

        std::array<std::array<Float4, terms>, rows> weight{};
        std::array<Float4, rows> constant{};
        Float4 base{}, offset{};
        std::array<Float4, 2> currentWeight{};
        std::array<std::array<Float4, 2>, 2> weights{};
        FetReference at{};
        std::array<std::array<double, 4>, 3> portFrom{};
        double pairScale = 1.0, pairOrigin = 0.0;
    };

private:
    // The open port voltages (gate, drain), where the step started and the step's result (the currents as
    // departures from their bases), lane by lane.
    struct Turn
    {
        std::array<Float4, 2> p;
        Float4 last, x;
    };
    // The residuals of the currents x at the port voltages v they give (gate and drain measured from the
    // law's reference point, the pair's position in lane 3), the inverse there and the derivative. The
    // residuals leave out the pair's current, read in every lane (0 without the pair).
    struct Evaluation
    {
        Float4 residual, pairCurrent;
        Chord found;
    };
    // Stage 3's lanes: its transistor's and its pair's.
    static constexpr Lanes4 transistorLane{0, 0, -1, 0}, pairLane{0, 0, 0, -1};
    // Lanes 2 and 3 swapped; and the same with lanes 0 and 1 from `fill`.
    [[gnu::always_inline]] static Float4 partnerOf(Float4 x)
    {
        return __builtin_shufflevector(x, x, 0, 1, 3, 2);
    }
    [[gnu::always_inline]] static Lanes4 partnerOf(Lanes4 x)
    {
        return __builtin_shufflevector(x, x, 0, 1, 3, 2);
    }
    [[gnu::always_inline]] static Float4 partnerOver(Float4 fill, Float4 x)
    {
        return __builtin_shufflevector(fill, x, 0, 1, 7, 6);
    }
    // Whether a mask holds in every lane, by the lanes' sign bits.
    [[gnu::always_inline]] static bool everyLane(Lanes4 x) { return TK::laneSigns(x) == 0xf; }
    // Term t as the turn reads it.
    [[gnu::always_inline]] Float4& term(int t)
    {
        return t == previousInput ? (*other)[input] : (*now)[size_t(t)];
    }
    [[gnu::always_inline]] const Float4& term(int t) const
    {
        return t == previousInput ? (*other)[input] : (*now)[size_t(t)];
    }
    // A stage's mask: stage 3's lanes hold where both hold.
    [[gnu::always_inline]] static Lanes4 byStage(Lanes4 x) { return x & partnerOf(x); }
    // Backwards: the law conducts backwards where `reverse` holds; without, it is taken forwards in every
    // lane.
    template <bool Pair, bool Backwards>
    [[gnu::always_inline]] Evaluation evaluate(const std::array<Float4, 2>& v, Float4 x) const;
    // The port voltages of currents x at open port voltages p.
    [[gnu::always_inline]] std::array<Float4, 2> portsAt(const std::array<Float4, 2>& p, Float4 x) const;
    // The step -J^-1 r of the residuals r.
    [[gnu::always_inline]] static Float4 newtonStep(const Evaluation& e)
    {
        const Float4 r = e.residual + choose(pairLane, e.pairCurrent, Float4{});
        return e.found.scale * (e.found.across * partnerOf(r) - e.found.inverse * r);
    }
    // Whether a step of the currents is small enough to be taken without evaluating again, lane by lane.
    static constexpr Float4 smallSteps{3e-7f, 3e-7f, 3e-7f, 2e-6f};
    [[gnu::always_inline]] static Lanes4 isSmall(Float4 dx)
    {
        return magnitude(dx) < smallSteps;
    }
    // The lanes' bounds on a first step: 0 where the lane has no chord yet.
    [[gnu::always_inline]] Float4 firstSteps() const
    {
        return choose(unknown, Float4{}, smallSteps);
    }
    // The least drain voltage at which a first step may be taken by the law forwards: 0 in stage 3's
    // transistor lane (below, its channel conducts backwards), none elsewhere (a NaN is below it).
    static constexpr float none = -__builtin_inff();
    static constexpr Float4 forwardDrain{none, none, 0.0f, none};
    // The inverse and the derivative of an evaluation, in the lanes chosen.
    [[gnu::always_inline]] static void keep(const Evaluation& e, Lanes4 lanes, Chord& chord);

    // How many Newton steps over their own derivatives the lanes whose step was not small take before
    // those still not small are settled apart.
    static constexpr int lanePasses = 6;
    // The stages whose step was not small or not finite, one at a time, the others as stepped.
    [[gnu::noinline]] void settleApart(Turn& turn, Chord& chord, Lanes4 small, Active active);
    [[gnu::always_inline]] Float4 finish(const Turn& turn, Lanes4 taken, const std::array<Float4, rows>& sum,
                                         Carried& carried);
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
    // The terms in two sets that take turns: a turn reads its terms from `now` and leaves the next states in
    // `other`, where the next turn reads them, as soon as the rows are summed, so that they need not be kept
    // until the turn ends; the previous input is the input slot of `other`. The run carries which is which
    // from `carried` to `end`. (The sets are pointed into, so that this object is not copied.)
    std::array<Terms, 2> termSets{};
    Terms* now = &termSets[0];
    Terms* other = &termSets[1];
    Float4 held{};
    Lanes4 reverse{0, 0, -1, 0};
    std::array<Float4, 2> lastPorts{};
    // The lanes that have no chord yet, and the bounds on their first steps that follow from it.
    Lanes4 unknown{};
    Float4 firstStep{};
    // How far each lane's solution lay from its guess along the chord, the currents' departures.
    Float4 miss{};
    // The chord between runs (a run carries it).
    Chord chord{};
};

template <bool Pair> inline TK::Float4 RadleyRG100StageLanes::step(Float4 u, Active active, Carried& carried)
{
    Float4& currents = carried.currents;
    // The chord the turn steps over, read before the turn keeps its own.
    const Chord chord = carried.chord;
    const Derivative& derivative = chord.derivative;
    // Lane 3 is stage 3's; in the run's middle every lane is on.
    const Lanes4 on{active[0] ? -1 : 0, active[1] ? -1 : 0, active[2] ? -1 : 0, active[2] ? -1 : 0};
    Terms& now = *carried.now;
    Terms& other = *carried.other;
    now[input] = u;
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
                if (weighs(int(r), t))
                    sum[r] +=
                        layout.weight[r][size_t(t)] * (t == previousInput ? other[input] : now[size_t(t)]);
        return sum;
    };
    const auto withCurrents = [&](std::array<Float4, rows> sum)
    {
        const std::array<Float4, 2> x{currents, partnerOf(currents)};
#pragma GCC unroll 8
        for (size_t r = 0; r < rows; ++r)
#pragma GCC unroll 2
            for (int j = 0; j < 2; ++j)
                if (weighs(int(r), current + j))
                    sum[r] += layout.weight[r][size_t(current + j)] * x[size_t(j)];
        return sum;
    };
    const std::array<Float4, rows> sum = withCurrents(sumRows());
    // Lane 3 takes stage 3's state from lane 2.
    other[state0] = __builtin_shufflevector(sum[next0], sum[next0], 0, 1, 2, 2);
    for (size_t k = 1; k < 3; ++k)
        other[state0 + k] = sum[next0 + k];
    Turn turn{};
    turn.p = {sum[gate], sum[drain]};
    turn.last = currents;
    // The currents move along their slopes over p, -J^-1 dF/dp, at the last sample; the pushes over the
    // changes of p, their parts at the last port voltages taken apart, so that they are two operations from
    // p, and the guess two from the pushes (the inverse is scaled while p is summed). The last solution's
    // miss is added to the start, so that what the guess misses is its change from one sample to the next:
    // the chord's error moves little at the stages' rate.
    const Float4 atLast = derivative.gate * lastPorts[0] + derivative.drain * lastPorts[1];
    const Float4 push = derivative.gate * turn.p[0] + (derivative.drain * turn.p[1] - atLast);
    const Float4 inverse = chord.scale * chord.inverse, across = chord.scale * chord.across;
    const Float4 x = ((turn.last + miss) - inverse * push) + across * partnerOf(push);
    // The step over the last sample's derivative (which moves little from one sample to the next at the
    // stages' rate), so that no division waits in the chain from one sample to the next; the derivative
    // here serves the next sample. The law is taken forwards, which keeps the mirroring off the chain: a
    // stage whose channel would conduct backwards (stage 3's drain below its source, beyond what playing
    // reaches) takes the steps that follow a step not small, by the whole law.
    const std::array<Float4, 2> v = portsAt(turn.p, x);
    const Evaluation first = evaluate<Pair, false>(v, x);
    // The pair's current, the last to arrive (its table read is the longest path), is one operation from
    // the next currents: its weights, on the pair's lane and across on the transistor's, are taken apart,
    // and it is added last.
    turn.x = (x - inverse * first.residual) + across * partnerOf(first.residual);
    if constexpr (Pair)
        turn.x += (choose(transistorLane, across, Float4{}) - choose(pairLane, inverse, Float4{})) *
                  first.pairCurrent;
    const Float4 dx = turn.x - x;
    miss = choose(on, miss + dx, miss);
    // After a load a stage has no derivative yet: its first step is taken over the one at its guess.
    Lanes4 small = (magnitude(dx) < firstStep) & (v[1] >= forwardDrain);
    // A lane whose step is not small takes the derivative (and the inverse) of its solution apart.
    keep(first, on, carried.chord);
    const auto finite = [&turn]
    {
        const Float4 total = turn.x + turn.p[0] + turn.p[1];
        return byStage(total - total == 0.0f);
    };
    // Every lane on settled (the run's middle, as a rule) needs no choosing when on is. A step is small only
    // when it is a number, and it is not one when the guess or a port voltage went non-finite.
    if (everyLane(small | ~on)) return finish(turn, on, sum, carried);
    small = byStage(small);
    // Only here can a lane on have had no chord: its step was not small. It keeps no miss, since its guess
    // stood still, and a lane that went non-finite keeps none either.
    const Lanes4 fresh = unknown & on;
    unknown = unknown & ~on;
    firstStep = firstSteps();
    const auto settled = [&](Lanes4 taken, const std::array<Float4, rows>& rowsSummed)
    {
        miss = choose(fresh | (on & ~taken), Float4{}, miss);
        return finish(turn, taken, rowsSummed, carried);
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
        const Evaluation next = self->evaluate<Pair, true>(self->portsAt(turn.p, turn.x), turn.x);
        const Float4 stepped = choose(again, newtonStep(next), Float4{});
        turn.x += stepped;
        miss += stepped;
        small = small | (again & byStage(isSmall(stepped)));
        keep(next, again, carried.chord);
        fine = small & finite();
        if (!TK::anyLane(on & ~fine)) return settled(on, sum);
    }
    // Apart on a copy, so that the turn itself stays in registers; the rows are summed again after it, from
    // the same terms, so that they are not kept across the call.
    {
        Turn apart = turn;
        Chord refined = carried.chord;
        settleApart(apart, refined, small, active);
        miss += apart.x - turn.x;
        turn = apart;
        carried.chord = refined;
    }
    return settled(on & finite(), withCurrents(sumRows()));
}

inline std::array<TK::Float4, 2> RadleyRG100StageLanes::portsAt(const std::array<Float4, 2>& p,
                                                                Float4 x) const
{
    const auto& w = layout.weights;
    const Float4 partners = partnerOf(x);
    return {p[0] + w[0][0] * x + w[0][1] * partners, p[1] + w[1][0] * x + w[1][1] * partners};
}

template <bool Pair, bool Backwards>
inline RadleyRG100StageLanes::Evaluation RadleyRG100StageLanes::evaluate(const std::array<Float4, 2>& v,
                                                                         Float4 x) const
{
    // Lane 3's law reads 0 at a drain voltage of 0 and its reference point at 0, so that its residual
    // there is the offset's alone, to which the pair's current is added.
    const FetCurrentOf<Float4> fet =
        fetDeparture(v[0], v[1], Backwards ? reverse : Lanes4{}, layout.at, layout.offset - x);
    const auto& w = layout.weights;
    Float4 pairCurrent{}, gateSlope = fet.gm;
    if constexpr (Pair)
    {
        const DiodeCurve::LaneReading pair = stage3.pairInLanes(v[0]);
        pairCurrent = pair.current;
        gateSlope += choose(pairLane, pair.slope, Float4{});
    }
    // J by lanes: its diagonal and its other entry; stages 1 and 2 solve alone (the partner's diagonal
    // -1 and the other entry 0). gds, the law's last result, is taken last.
    const Float4 diagonal = (gateSlope * w[0][0] - 1.0f) + fet.gds * w[1][0],
                 other = gateSlope * w[0][1] + fet.gds * w[1][1];
    const Float4 partnerDiagonal = partnerOver(Float4{} - 1.0f, diagonal);
    const Float4 determinant = diagonal * partnerDiagonal - other * partnerOf(other);
    Float4 q;
    if constexpr (Pair)
        q = reciprocalEstimate(determinant);
    else
        q = 1.0f / determinant;
    return {fet.id, pairCurrent, {{gateSlope, fet.gds}, q, partnerDiagonal, other}};
}

inline void RadleyRG100StageLanes::keep(const Evaluation& e, Lanes4 lanes, Chord& chord)
{
    chord.scale = choose(lanes, e.found.scale, chord.scale);
    chord.inverse = choose(lanes, e.found.inverse, chord.inverse);
    chord.across = choose(lanes, e.found.across, chord.across);
    Derivative& d = chord.derivative;
    const Derivative& found = e.found.derivative;
    d = {choose(lanes, found.gate, d.gate), choose(lanes, found.drain, d.drain)};
}

// The lanes that stepped to numbers advance: their outputs, next states and currents.
inline TK::Float4 RadleyRG100StageLanes::finish(const Turn& turn, Lanes4 taken,
                                                const std::array<Float4, rows>& sum, Carried& carried)
{
    Terms& now = *carried.now;
    Terms& other = *carried.other;
    for (size_t k = 0; k < 2; ++k)
        lastPorts[k] = choose(taken, turn.p[k], lastPorts[k]);
    held = choose(
        taken, sum[output] + layout.currentWeight[0] * turn.x + layout.currentWeight[1] * partnerOf(turn.x),
        held);
    // The next states are where the next turn reads them (the rows summed again are the same); a lane not
    // taken keeps its states and its previous input.
    if (!TK::allLanes(taken))
    {
        for (size_t k = 0; k < 3; ++k)
            other[state0 + k] = choose(taken, other[state0 + k], now[state0 + k]);
        now[input] = choose(taken, now[input], other[input]);
    }
    std::swap(carried.now, carried.other);
    carried.currents = choose(taken, turn.x, carried.currents);
    return held;
}

} // namespace QN::ZRB::FX::VN3
