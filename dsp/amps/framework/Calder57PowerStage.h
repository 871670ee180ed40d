#pragma once

#include "dsp/amps/framework/CarriedCircuitRows.h"
#include "dsp/amps/framework/CircuitEntries.h"
#include "dsp/amps/framework/FusedCircuitStep.h"
#include "dsp/amps/framework/HeldPatternPushPullSolver.h"
#include "dsp/amps/framework/MainsPhase.h"
#include "dsp/amps/framework/PushPullCircuitSolver.h"
#include "dsp/amps/framework/RingingCurrentPrediction.h"
#include "dsp/blocks/convolution/SimdKernel.h"
#include "dsp/blocks/filters/CircuitModel.h"
#include "dsp/blocks/filters/CircuitSolving.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <type_traits>

namespace QN::ZRB::FX::VN3
{

// The output section of the '57 amplifier kernels: power tubes (or a last triode and a pentode) with
// grid conduction, output transformer and load, and the supply with its diode, filter capacitors and
// full-wave rectified 50 Hz mains, solved as one circuit model per sample. Five port currents: three
// diodes (columns 0, 2, 4; a current flows only while the port voltage is positive, through a fixed
// resistance) solved exactly for each conduction pattern, and two tubes (columns 1, 3) solved by a
// damped Newton iteration. Member supplies the circuit and its laws:
//   states, ports; diodeRows[3], diodeResistance[3]; inputLimit, supplyAmplitude, fixedInputs (u2, u3);
//   tolerance[2] for the tube residuals, weight (of the first tube's residual in the merit);
//   writeCircuit(model, pot), loadRest(model, phase) or loadRest(model, phase, pot), tubes(v) ->
//   TubeCurrents. Its predicted solving reads the law's tables where the member has them (tabulatedTubes),
//   else the member's single-precision laws (singleTubes).
template <typename Member, CircuitSolving solving = CircuitSolving::predicted> class Calder57PowerStage
{
public:
    using Model = TK::CircuitModel<Member::states, 4, 5, Member::ports>;
    static constexpr int ports = Member::ports;

    ~Calder57PowerStage() { release(); }

    void prepare()
    {
        model.allocate();
        ready = true;
    }
    void release()
    {
        model.release();
        ready = false;
        unkept = false;
    }
    bool isReady() const { return ready; }

    void setSampleRate(float fs)
    {
        sampleRate = fs;
        mainsIncrement = 6.2831855f * mainsFrequency / fs;
        rebuildCircuit();
    }

    // A pot position in [0, 1] (the member's Volume or Presence); the state is kept.
    void setPot(float p)
    {
        pot = p;
        rebuildCircuit();
    }

    void reset()
    {
        if (ready) loadRest();
    }

    void process(float* samples, int n)
    {
        if (n < 1 || !ready) return;
        if constexpr (solving == CircuitSolving::reference)
        {
            auto s = model.template stepper<fixedMask>(fixedInputs());
            for (int t = 0; t < n; ++t)
                samples[t] = float(referenceStep(s, samples[t]));
            model.keep(s);
        }
        else
            runPredicted(samples, n);
    }

    float phase() const { return mainsPhase; }
    const Model& circuit() const
    {
        keepState();
        return model;
    }

    // The pot position of the last return to rest, the design's currents being measured from that rest.
    float restingPot() const { return restPot; }
    // Carries on from `from` (the same member at the same rate, last rested at the same pot) under this
    // stage's design, as `from` would after setPot to this stage's pot; `from` may be this stage.
    void continueFrom(const Calder57PowerStage& from)
    {
        from.keepState();
        if (&from != this)
        {
            model.takePointOf(from.model);
            mainsPhase = from.mainsPhase;
            prediction = from.prediction;
            pattern = from.pattern;
            diodesOff = from.diodesOff;
            lastInverse = from.lastInverse;
            unkept = false;
        }
        stale = true;
        heldPending = false;
    }

private:
    static constexpr unsigned fixedMask = 0b1100u; // u2 and u3 are constants
    using Stepper = typename Model::template Stepper<fixedMask>;

    // Diodes on columns 0, 2 and 4, tubes on columns 1 and 3.
    static constexpr std::array<int, 3> diodeColumns{0, 2, 4};
    static constexpr std::array<int, 2> tubeColumns{1, 3};
    // The diodes' columns as a mask of the currents.
    static constexpr unsigned diodeMask =
        1u << diodeColumns[0] | 1u << diodeColumns[1] | 1u << diodeColumns[2];

    // Whether the rows carry the state in its modes: where the member names it, its renders having kept
    // their precision so (a push-pull pair's hum, which cancels in the transformer, is where the modes'
    // rounding shows first).
    static constexpr bool stateInModes()
    {
        if constexpr (requires { Member::stateInModes; })
            return Member::stateInModes;
        else
            return false;
    }

    using Carried = CarriedCircuitRows<Member::states, ports, 5, diodeMask, stateInModes()>;
    static constexpr int chunk = 64; // the samples staged at once

    // A sample the short path settled: the diode currents' part that does not depend on the tube currents,
    // and the tube currents' departures from the step's bases.
    struct HeldCurrents
    {
        std::array<float, 3> diodeOffset;
        std::array<float, 2> tubeDeparture;
    };

    // The predicted solving converges to a tenth of the member's tolerance, so that its own error stays
    // under the reference's.
    static PushPullCircuitLayout layout()
    {
        constexpr double share = solving == CircuitSolving::reference ? 1.0 : 0.1;
        return {{Member::diodeRows[0], Member::diodeRows[1], Member::diodeRows[2]},
                diodeColumns,
                tubeColumns,
                {Member::diodeResistance[0], Member::diodeResistance[1], Member::diodeResistance[2]},
                {share * Member::tolerance[0], share * Member::tolerance[1]},
                Member::weight};
    }

    static std::array<double, 4> fixedInputs()
    {
        return {0.0, 0.0, Member::fixedInputs[0], Member::fixedInputs[1]};
    }

    // The member's rest state; a member whose rest depends on its pot setting (a switch) takes it.
    void loadRest()
    {
        if constexpr (requires { Member::loadRest(model, mainsPhase, pot); })
            Member::loadRest(model, mainsPhase, pot);
        else
            Member::loadRest(model, mainsPhase);
        restPot = pot;
        fused.rebase(model);
        carried.rebase(fused);
        foldCurrents();
        stale = true;
        prediction.restart({float(model.i[1]), float(model.i[3])});
        pattern = 0;
        diodesOff = false;
        heldPending = false;
        lastInverse = 0.0f;
        unkept = false;
    }

    // The member's matrices at the stored rate and pot; a stage not prepared has none to write.
    void rebuildCircuit()
    {
        if (!ready) return;
        keepState();
        model.clearSystem();
        Member::writeCircuit(model, pot);
        model.discretize(double(sampleRate));
        solver.prepare(model.K);
        fused.build(model, {Member::fixedInputs[0], Member::fixedInputs[1]});
        carried.build(fused);
        predicted.prepare(solver, layout(), fused.portMatrix());
        foldCurrents();
        stale = true;
        heldPending = false;
    }

    // The rows' weights of a held sample's currents as departures from the step's bases: each pattern's
    // tube columns with the diodes' slopes over them folded in, and the diodes' columns for their offsets,
    // which the bases shift by a constant of each pattern.
    void foldCurrents()
    {
        for (unsigned mask = 0; mask < 8; ++mask)
            for (int b = 0; b < 2; ++b)
            {
                std::array<float, 5> mix{};
                mix[size_t(tubeColumns[size_t(b)])] = 1.0f;
                for (int d = 0; d < 3; ++d)
                    mix[size_t(diodeColumns[size_t(d)])] = predicted.diodeSlope(mask)[size_t(d)][size_t(b)];
                heldTubeRows[mask][size_t(b)] = carried.currentRows(mix);
            }
        for (int d = 0; d < 3; ++d)
        {
            std::array<float, 5> unit{};
            unit[size_t(diodeColumns[size_t(d)])] = 1.0f;
            diodeColumnRows[size_t(d)] = carried.currentRows(unit);
        }
        for (unsigned mask = 0; mask < 8; ++mask)
        {
            std::array<float, 5> shift{};
            for (int d = 0; d < 3; ++d)
            {
                const auto& slope = predicted.diodeSlope(mask)[size_t(d)];
                shift[size_t(diodeColumns[size_t(d)])] = slope[0] * fused.currentBase(tubeColumns[0]) +
                                                         slope[1] * fused.currentBase(tubeColumns[1]) -
                                                         fused.currentBase(diodeColumns[size_t(d)]);
            }
            shiftRows[mask] = carried.currentRows(shift);
        }
        for (unsigned mask = 0; mask < 8; ++mask)
            foldVoltages(mask);
    }

    // The port voltages at the start of the sample after a held one in `mask`, as the held solve makes
    // them from its open voltages and start (the start taken as twice the last currents plus the
    // prediction's offset): lanes of the rows' first vector, where the ports are.
    void foldVoltages(unsigned mask)
    {
        static_assert(ports <= Carried::width);
        const auto& fromOpen = predicted.portsFromOpen(mask);
        const auto& slope = predicted.portSlope(mask);
        HeldVoltages& h = heldVoltages[mask];
        h = {};
        for (int r = 0; r < ports; ++r)
        {
            for (int d = 0; d < 3; ++d)
                h.fromOpen[size_t(d)][r] = fromOpen[size_t(r)][size_t(d)];
            for (int b = 0; b < 2; ++b)
            {
                const typename Carried::Lanes& rows = heldTubeRows[mask][size_t(b)][0];
                float sum = rows[r] + 2.0f * slope[size_t(r)][size_t(b)];
                for (int d = 0; d < 3; ++d)
                    sum += fromOpen[size_t(r)][size_t(d)] * rows[Member::diodeRows[d]];
                h.fromStart[size_t(b)][r] = slope[size_t(r)][size_t(b)];
                h.fromTubes[size_t(b)][r] = sum;
            }
        }
    }

    // The input sample clamped to the member's limit (NaN gives -limit).
    static float clamped(float a)
    {
        constexpr float limit = Member::inputLimit;
        return a > limit ? limit : (a > -limit ? a : -limit);
    }

    // A state that left the numbers goes back to the rest state, the sample silent.
    double referenceStep(Stepper& s, float a)
    {
        const std::array<double, 4> u{clamped(a), Member::supplyAmplitude * mainsSine(mainsPhase),
                                      Member::fixedInputs[0], Member::fixedInputs[1]};
        double y = 0.0;
        if (!solver.step(s, u, Member::tubes, y))
        {
            loadRest();
            s = model.template stepper<fixedMask>(fixedInputs());
            y = 0.0;
        }
        advanceMainsPhase(mainsPhase, mainsIncrement);
        return y;
    }

    // The predicted solving over a block, compiled for the wider vector units too: the step's rows and
    // currents carried in registers, the inputs staged a chunk at a time.
    VANTOR_LATENCY_BOUND void runPredicted(float* samples, int n)
    {
        if (stale)
        {
            fused.load(model);
            running = carried.carry(fused);
            runningInputs = Carried::previousInputs(fused);
        }
        stale = false;
        typename Carried::Carry c = running;
        std::array<float, 2> previous = runningInputs;
        bool off = diodesOff;
        for (int k = 0; k < n; k += chunk)
            if (stateInModes() && carried.isModal())
                previous = runChunk<stateInModes()>(c, previous, off, samples + k, std::min(chunk, n - k));
            else
                previous = runChunk<false>(c, previous, off, samples + k, std::min(chunk, n - k));
        running = c;
        runningInputs = previous;
        diodesOff = off;
        unkept = true;
    }

    // The state of the last block back into the model, where it has not been yet: the blocks carry it from
    // one to the next themselves, so that it goes back (through the rows' modes, in double) only when the
    // model is read or rebuilt.
    void keepState() const
    {
        if (!unkept) return;
        carried.store(running, runningInputs, fused);
        fused.keep(model);
        unkept = false;
    }

    // Samples of a chunk in place from the carry and the last inputs; returns the chunk's last inputs.
    // Each sample's free rows are worked out before the last sample's solve, which they then overlap.
    // The tube currents are extrapolated over the last four samples (their trend and the output side's
    // ringing at half the rate), which lands close enough that nearly every sample is settled by one
    // evaluation of the laws and one Newton step with the diodes held in the last sample's pattern; the
    // other samples take the full steps, and a sample those do not settle is solved in double from the
    // same start. After a sample the short path settled (or one the full solve left in a pattern the short
    // path holds), its currents go into the next sample's rows and start voltages by the pattern's affine
    // maps, so that the next sample waits only for the tube currents. A state that left the numbers goes back
    // to the rest state, the sample silent.
    template <bool inModes>
    [[gnu::always_inline]] std::array<float, 2>
    runChunk(typename Carried::Carry& c, std::array<float, 2> previous, bool& off, float* samples, int m)
    {
        drive[0] = previous[0];
        mains[0] = previous[1];
        for (int k = 0; k < m; ++k)
            drive[size_t(k + 1)] = clamped(samples[k]);
        stageMains(1, m);
        typename Carried::Partials next = freeRowsOf<inModes>(c, 0);
        // Whether the last sample's currents are folded into next, and this sample's port voltages at its
        // start into startVoltages (the same wherever blocks and chunks start).
        bool folded = heldPending;
        HeldCurrents last = lastHeld; // kept in registers over the chunk
        float inverse = lastInverse;
        typename Carried::Lanes startVoltages{};
        if (folded) foldHeld(next, startVoltages, last);
        for (int k = 0; k < m; ++k)
        {
            std::array<float, ports> p;
            if (folded)
                Carried::takeSums(c, next, p);
            else if (off)
                carried.template take<true>(c, next, p);
            else
                carried.template take<false>(c, next, p);
            const bool rowsFinite = Carried::finite(c.rows);
            const float freeOutput = Carried::freeOutput(c.rows);
            if (k + 1 < m) next = freeRowsOf<inModes>(c, k + 1);
            const std::array<float, 2> start = prediction.next(lastTubes(c));
            const std::array<float, 2> departure{start[0] - fused.currentBase(tubeColumns[0]),
                                                 start[1] - fused.currentBase(tubeColumns[1])};
            std::array<float, 5> i;
            typename Solver::Settled held;
            off = pattern == 0;
            folded = folded
                         ? predicted.solveHeldAt(p, lawVoltages(startVoltages), SingleTubes{}, start,
                                                 shortStep(), pattern, held, &inverse)
                         : predicted.solveHeld(p, SingleTubes{}, start, shortStep(), pattern, held, &inverse);
            if (folded) [[likely]]
            {
                place(held.tube, held.diode, i);
                last = {held.diodeOffset, {departure[0] + held.step[0], departure[1] + held.step[1]}};
                if (k + 1 < m) foldHeld(next, startVoltages, last);
            }
            else
            {
                i = solveFully(p, fullSolveFromPrediction() ? start : held.tube, start);
                off = false;
                // Where the solve ends in a pattern of the short path, its currents are folded too.
                std::array<float, 3> offset;
                if (predicted.template diodeOffset<SingleTubes>(p, pattern, offset))
                {
                    last = {offset,
                            {i[size_t(tubeColumns[0])] - fused.currentBase(tubeColumns[0]),
                             i[size_t(tubeColumns[1])] - fused.currentBase(tubeColumns[1])}};
                    folded = true;
                    if (k + 1 < m) foldHeld(next, startVoltages, last);
                }
            }
            float y = carried.complete(c, freeOutput, i);
            if (!(rowsFinite && std::isfinite(y))) [[unlikely]]
            {
                restart(c, k, m);
                off = false;
                folded = false;
                inverse = 0.0f;
                if (k + 1 < m) next = freeRowsOf<inModes>(c, k + 1);
                y = 0.0f;
            }
            samples[k] = y;
        }
        heldPending = folded;
        lastHeld = last;
        lastInverse = inverse;
        return {drive[size_t(m)], mains[size_t(m)]};
    }

    // The free rows of a chunk's sample k from the last step's rows (the inputs staged one place on).
    template <bool inModes>
    [[gnu::always_inline]] typename Carried::Partials freeRowsOf(const typename Carried::Carry& c,
                                                                 int k) const
    {
        return carried.template freeRows<inModes>(c.rows, drive[size_t(k + 1)], mains[size_t(k + 1)],
                                                  drive[size_t(k)], mains[size_t(k)]);
    }

    // A held sample's currents into the next sample's rows s, and that sample's port voltages at its start
    // in v: the diode currents are affine in the tube currents there, and so are the ports and the next
    // prediction, so that only the two tube columns wait for the solve. The currents go in as departures
    // from the step's bases (the tubes' as the start's departure plus the step), as the step's own columns
    // take them, so that the rows keep their precision.
    [[gnu::always_inline]] void foldHeld(typename Carried::Partials& s, typename Carried::Lanes& v,
                                         const HeldCurrents& held) const
    {
        const std::array<float, 3>& offset = held.diodeOffset;
        const std::array<float, 2>& departure = held.tubeDeparture;
        Carried::addScaled(s.odd, shiftRows[pattern], 1.0f);
        if (pattern != 0)
            for (int d = 0; d < 3; ++d)
                Carried::addScaled(s.odd, diodeColumnRows[size_t(d)], offset[size_t(d)]);
        const std::array<float, 2> base{fused.currentBase(tubeColumns[0]), fused.currentBase(tubeColumns[1])};
        const HeldVoltages& h = heldVoltages[pattern];
        const typename Carried::Lanes free = s.even[0] + s.odd[0];
        const std::array<float, 2> q = prediction.nextOffset();
        v = free + h.fromStart[0] * (q[0] + 2.0f * base[0]) + h.fromStart[1] * (q[1] + 2.0f * base[1]);
        if (pattern != 0)
#pragma GCC unroll 3
            for (int d = 0; d < 3; ++d)
                v += h.fromOpen[size_t(d)] * free[Member::diodeRows[d]];
        v += h.fromTubes[0] * departure[0] + h.fromTubes[1] * departure[1];
        Carried::addScaled(s.even, heldTubeRows[pattern][0], departure[0]);
        Carried::addScaled(s.odd, heldTubeRows[pattern][1], departure[1]);
    }

    // Port voltages in the lanes of the rows' first vector as the member's laws take them: in place where its
    // tables read them there.
    [[gnu::always_inline]] static auto lawVoltages(const typename Carried::Lanes& v)
    {
        if constexpr (requires { Member::tabulatedTubes(v); })
            return v;
        else
            return portsOf(v);
    }

    [[gnu::always_inline]] static std::array<float, ports> portsOf(const typename Carried::Lanes& v)
    {
        std::array<float, ports> p;
#pragma GCC unroll 8
        for (int r = 0; r < ports; ++r)
            p[size_t(r)] = v[r];
        return p;
    }

    // The last sample's tube currents, as the step holds them (so that they do not depend on where runs of
    // samples start).
    [[gnu::always_inline]] std::array<float, 2> lastTubes(const typename Carried::Carry& c) const
    {
        return {fused.currentBase(tubeColumns[0]) + c.di[tubeColumns[0]],
                fused.currentBase(tubeColumns[1]) + c.di[tubeColumns[1]]};
    }

    // After sample k of a chunk of m left the numbers: the rest state as the carry and as the inputs
    // before sample k + 1, the mains staged again from the rest's phase.
    [[gnu::noinline]] void restart(typename Carried::Carry& c, int k, int m)
    {
        loadRest();
        fused.load(model);
        stale = false;
        c = carried.carry(fused);
        const std::array<float, 2> rest = Carried::previousInputs(fused);
        drive[size_t(k + 1)] = rest[0];
        mains[size_t(k + 1)] = rest[1];
        advanceMainsPhase(mainsPhase, mainsIncrement);
        stageMains(k + 2, m - k - 1);
    }

    // The supply inputs of n samples staged from place `from` on. The phase advances in a register: kept in
    // the stage, it would go through memory at every sample, since the staged values might overlap it.
    [[gnu::always_inline]] void stageMains(int from, int n)
    {
        float phase = mainsPhase;
        mainsValues(Member::supplyAmplitude, phase, mainsIncrement, mains.data() + from, n);
        mainsPhase = phase;
    }

    // How many tolerances long a Newton step from the prediction may be and still be taken without
    // evaluating the laws again. Where the laws bend within it, its end leaves up to tens of tolerances of
    // residual (hundreds on the steepest laws), gone within a few samples as each solves afresh: over a
    // phrase the error stays 65 dB under the signal, at its worst sample 30 dB. Steeper members name theirs.
    static constexpr std::array<float, 2> shortStep()
    {
        return {float(shortStepTolerances() * Member::tolerance[0]),
                float(shortStepTolerances() * Member::tolerance[1])};
    }
    static constexpr double shortStepTolerances()
    {
        if constexpr (requires { Member::shortStepTolerances; })
            return Member::shortStepTolerances;
        else
            return 10.0;
    }

    // Whether a sample the short path did not settle is solved in full from the prediction again rather
    // than from the short path's step, which the full solve's merit did not check: where the member names
    // it (a law whose tolerance is tight for its current, and whose first step the merit keeps in range).
    static constexpr bool fullSolveFromPrediction()
    {
        if constexpr (requires { Member::fullSolveFromPrediction; })
            return Member::fullSolveFromPrediction;
        else
            return false;
    }

    // The tube and the diode currents at their columns, constants, so that they need no trip through memory.
    [[gnu::always_inline]] static void place(const std::array<float, 2>& tube,
                                             const std::array<float, 3>& diode, std::array<float, 5>& i)
    {
        for (int b = 0; b < 2; ++b)
            i[size_t(tubeColumns[size_t(b)])] = tube[size_t(b)];
        for (int d = 0; d < 3; ++d)
            i[size_t(diodeColumns[size_t(d)])] = diode[size_t(d)];
    }

    // A sample that leaves the diodes' pattern or needs more than one evaluation of the laws: the full
    // single-precision steps from where the short path's step ended (`from`), each halved until it lowers
    // the merit (a loud transient's steps into cut-off or grid current overshoot), and where they do not
    // settle the solve in double from the prediction `start`. Kept out of the sample loop, which it would
    // crowd (it runs for few samples); the values come and go by value, so that the sample loop keeps its
    // own in registers.
    [[gnu::noinline]] VANTOR_SIMD_KERNEL std::array<float, 5>
    solveFully(std::array<float, ports> p, std::array<float, 2> from, std::array<float, 2> start)
    {
        constexpr typename Solver::Steps halvedSteps{16, 8};
        std::array<float, 5> i;
        if (!predicted.solve(p, SingleTubes{}, from, shortStep(), pattern, i, halvedSteps))
            solveExactly(p, start, i);
        return i;
    }

    // A sample the single-precision steps did not settle, solved in double from the same start; kept out
    // of the sample loop, which it would crowd (it runs for hardly any sample).
    [[gnu::noinline]] VANTOR_SIMD_KERNEL void solveExactly(const std::array<float, ports>& p,
                                                           const std::array<float, 2>& start,
                                                           std::array<float, 5>& i)
    {
        constexpr int restarts = 2;
        constexpr std::array<double, 2> shortStep{Member::tolerance[0], Member::tolerance[1]};
        std::array<double, ports> wide;
        std::copy(p.begin(), p.end(), wide.begin());
        const auto point = solver.solveFromPrediction(fused.portMatrix(), wide, PredictionTubes{},
                                                      {start[0], start[1]}, shortStep, restarts, pattern);
        pattern = point.pattern;
        std::copy(point.i.begin(), point.i.end(), i.begin());
    }

    // The laws the predicted solving reads: the member's tables where it has them.
    struct PredictionTubes
    {
        [[gnu::always_inline]] TubeCurrents<ports> operator()(const std::array<double, ports>& v) const
        {
            if constexpr (requires { Member::tabulatedTubes(v); })
                return Member::tabulatedTubes(v);
            else
                return Member::tubes(v);
        }
    };

    // The port rows the member's laws read, where it names them.
    struct AnyRows
    {
    };
    struct MemberRows
    {
        static constexpr auto lawRows = Member::lawRows;
    };

    // The same in single precision: the tables' own, or the member's own single-precision laws.
    struct SingleTubes : std::conditional_t<requires { Member::lawRows; }, MemberRows, AnyRows>
    {
        static constexpr std::array<int, 3> diodeRows{Member::diodeRows[0], Member::diodeRows[1],
                                                      Member::diodeRows[2]};
        [[gnu::always_inline]] TubeCurrents<ports, float> operator()(const std::array<float, ports>& v) const
        {
            if constexpr (requires { Member::tabulatedTubes(v); })
                return Member::tabulatedTubes(v);
            else
                return Member::singleTubes(v);
        }
        // The tables' read of the port voltages in the lanes of the rows' first vector.
        [[gnu::always_inline]] TubeCurrents<ports, float> operator()(const typename Carried::Lanes& v) const
        {
            return Member::tabulatedTubes(v);
        }
    };

    // The model and the step's terms are written back from the carry when they are read (keepState()).
    mutable Model model;
    bool ready = false;
    float sampleRate = 0.0f;
    static constexpr float mainsFrequency = 50.0f;
    float mainsPhase = 0.0f;
    float mainsIncrement = 0.0f;
    float pot = 0.5f;
    float restPot = 0.5f; // the pot at the last loadRest
    RingingCurrentPrediction<float> prediction;
    unsigned pattern = 0;   // the diodes' conduction pattern of the last sample
    bool diodesOff = false; // the last sample's diodes carried no current
    HeldCurrents lastHeld{};
    float lastInverse = 0.0f; // the last held solve's inverse Newton determinant (0: none)
    bool heldPending = false; // the last block's last sample was settled so, and is still to be folded
    bool stale = true;    // the step's state is to be loaded from the model
    PushPullCircuitSolver<ports> solver{layout()};
    using Solver = HeldPatternPushPullSolver<ports>;
    Solver predicted;
    mutable typename Carried::Step fused;
    Carried carried;
    typename Carried::Carry running{};             // the carry between blocks (its state in the rows' modes)
    std::array<float, 2> runningInputs{};          // and the inputs of the carry's last sample
    mutable bool unkept = false;                   // the carry is yet to go back into the model
    std::array<float, chunk + 1> drive{}, mains{}; // the staged samples' inputs after the previous ones
    std::array<std::array<typename Carried::Rows, 2>, 8> heldTubeRows{}; // foldCurrents()
    std::array<typename Carried::Rows, 3> diodeColumnRows{};
    std::array<typename Carried::Rows, 8> shiftRows{}; // the diodes' departures at tube departures of 0
    struct HeldVoltages
    {
        std::array<typename Carried::Lanes, 2> fromTubes, fromStart;
        std::array<typename Carried::Lanes, 3> fromOpen;
    };
    std::array<HeldVoltages, 8> heldVoltages{};
};

} // namespace QN::ZRB::FX::VN3
