#pragma once

#include "dsp/amps/framework/FusedCircuitStep.h"
#include "dsp/amps/framework/HeldPatternPushPullSolver.h"
#include "dsp/amps/framework/PredictedPushPullSolver.h"
#include "dsp/amps/framework/PushPullCircuitSolver.h"
#include "dsp/amps/framework/RingingCurrentPrediction.h"
#include "dsp/blocks/filters/CircuitModel.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <type_traits>

namespace QN::ZRB::FX::VN3
{

// The per-sample step of a push-pull circuit model of four inputs (the first two move, the last two
// hold) with the five port currents of a PushPullCircuitSolver layout whose columns are the three diodes'
// and then the two tubes' (columns 0 to 4), in single precision: the fused linear step, and the tube
// currents from their extrapolation over the last four samples (their trend and the ringing at half the
// rate) solved by full Newton steps, which nearly every sample settles with one evaluation of the laws; a
// sample they do not settle is solved in double from the same start. The state lives in the step while
// samples run; keep() hands it back to the model, and a model whose state was loaded from outside (a rest)
// is taken up by restart(). With Held, each sample first tries one evaluation of the laws and one Newton
// step with the diodes held in the last sample's pattern, taken where it is short and the pattern holds at
// its end (HeldPatternPushPullSolver::solveHeld); with HeldInLanes the start's port voltages are formed in
// the lanes of the step's port vector and the held path starts from them (solveHeldAt), which measured faster
// in some owners' loops and slower in others'.
template <int States, int Ports, int LaneBytes = 16, bool Held = false, bool HeldInLanes = false>
class PredictedPushPullStep
{
    static_assert(Held || !HeldInLanes);

public:
    using Model = TK::CircuitModel<States, 4, 5, Ports>;

    PredictedPushPullStep() = default;
    // The run refers to the step's own weights.
    PredictedPushPullStep(const PredictedPushPullStep&) = delete;
    PredictedPushPullStep& operator=(const PredictedPushPullStep&) = delete;

    // After every discretisation of the model: the fused weights with the held inputs at `fixed` and the
    // solvers' conduction patterns; the state stays (it is taken from the model at the next sample). A
    // single-precision Newton step shorter than `shortStepTolerances` tolerances is taken without
    // evaluating the laws again.
    void build(const Model& m, const PushPullCircuitSolver<Ports>& exact, const PushPullCircuitLayout& layout,
               const std::array<double, 2>& fixed, double shortStepTolerances = 1.0)
    {
        fused.build(m, fixed);
        predicted.prepare(exact, layout, fused.portMatrix());
        if constexpr (HeldInLanes)
            for (unsigned mask = 0; mask < 8; ++mask)
                for (int r = 0; r < Ports; ++r)
                {
                    for (int e = 0; e < 3; ++e)
                        heldLanes[mask].fromOpen[size_t(e)][r] =
                            predicted.portsFromOpen(mask)[size_t(r)][size_t(e)];
                    for (int b = 0; b < 2; ++b)
                        heldLanes[mask].slope[size_t(b)][r] = predicted.portSlope(mask)[size_t(r)][size_t(b)];
                }
        shortStep = {float(shortStepTolerances * layout.tolerance[0]),
                     float(shortStepTolerances * layout.tolerance[1])};
        wideShortStep = layout.tolerance;
        stale = true;
    }

    // The model's state as the rest the single-precision departures are measured from and the
    // extrapolation starts again at.
    void restart(const Model& m)
    {
        fused.rebase(m);
        prediction.restart({float(m.i[tubeColumns[0]]), float(m.i[tubeColumns[1]])});
        pattern = 0;
        stale = true;
    }

    // Takes the model's state up when it was changed or rebuilt since the last sample.
    void begin(const Model& m)
    {
        if (stale)
        {
            fused.load(m);
            run.reload();
        }
        stale = false;
    }
    void keep(Model& m)
    {
        fused.takeUp(run);
        fused.keep(m);
    }
    // The model's state was changed from outside, its rest kept: taken up at the next sample.
    void reload() { stale = true; }

    // The reference the step plays as, on the model itself: every sample solved in double by the exact
    // solver's damped Newton solve from the last sample's currents, the held inputs at `fixed`.
    // moving(sample) gives a sample's two moving inputs, advance() moves the supply on after it, and rest()
    // loads the model's rest where a solve fails (the sample silent). The step takes the model up again at
    // its next sample.
    template <typename WideTubes, typename Moving, typename Advance, typename Rest>
    void solveExactly(Model& m, const PushPullCircuitSolver<Ports>& exact, const WideTubes& wideTubes,
                      const std::array<double, 2>& fixed, float* samples, int n, Moving moving,
                      Advance advance, Rest rest)
    {
        constexpr unsigned heldInputs = 0b1100u;
        const std::array<double, 4> held{0.0, 0.0, fixed[0], fixed[1]};
        auto s = m.template stepper<heldInputs>(held);
        for (int t = 0; t < n; ++t)
        {
            const std::array<double, 2> u = moving(samples[t]);
            double y = 0.0;
            if (!exact.step(s, {u[0], u[1], fixed[0], fixed[1]}, wideTubes, y))
            {
                rest();
                s = m.template stepper<heldInputs>(held);
                y = 0.0;
            }
            samples[t] = float(y);
            advance();
        }
        m.keep(s);
        reload();
    }

    // One sample at the moving inputs (u0, u1): singleTubes and wideTubes give the laws in single and
    // double precision; the exact solver finishes a sample the predicted steps do not settle. False when
    // the state left the numbers (y is then not to be used).
    template <typename SingleTubes, typename WideTubes>
    [[gnu::always_inline]] bool step(float u0, float u1, const SingleTubes& singleTubes, const WideTubes& wideTubes,
                                     const PushPullCircuitSolver<Ports>& exact, float& y)
    {
        std::array<float, Ports> p;
        run.predict(u0, u1, p);
        const std::array<float, 2> start =
            prediction.next({run.current(tubeColumns[0]), run.current(tubeColumns[1])});
        std::array<float, 2> tube;
        std::array<float, 3> diode;
        if (!settleHeld(p, singleTubes, start, tube, diode) &&
            !predicted.solve(p, singleTubes, start, shortStep, pattern, tube, diode))
            solveExactly(p, start, wideTubes, exact, tube, diode);
        // Placed at constant columns, the currents go on in registers.
        y = run.complete({diode[0], diode[1], diode[2], tube[0], tube[1]});
        return run.finite(y);
    }

private:
    template <typename WideTubes>
    void solveExactly(const std::array<float, Ports>& p, const std::array<float, 2>& start,
                      const WideTubes& wideTubes, const PushPullCircuitSolver<Ports>& exact,
                      std::array<float, 2>& tube, std::array<float, 3>& diode)
    {
        constexpr int restarts = 2;
        std::array<double, Ports> wide;
        std::copy(p.begin(), p.end(), wide.begin());
        const auto point = exact.solveFromPrediction(fused.portMatrix(), wide, wideTubes, {start[0], start[1]},
                                                     wideShortStep, restarts, pattern);
        pattern = point.pattern;
        for (int b = 0; b < 2; ++b)
            tube[size_t(b)] = float(point.i[size_t(tubeColumns[size_t(b)])]);
        for (int d = 0; d < 3; ++d)
            diode[size_t(d)] = float(point.i[size_t(diodeColumns[size_t(d)])]);
    }

    using Fused = FusedCircuitStep<States, Ports, 5, float, 2, LaneBytes>;
    using Lanes = typename Fused::Lanes;
    Fused fused;
    // With HeldInLanes, each pattern's port voltages over the diodes' open voltages and over the tube
    // currents, a vector of the ports' lanes for each (the lanes past the ports 0).
    struct HeldLanes
    {
        std::array<Lanes, 3> fromOpen{};
        std::array<Lanes, 2> slope{};
    };
    std::array<HeldLanes, HeldInLanes ? 8 : 0> heldLanes{};
    // The samples' steps: the state carried in the lanes of the last sums; keep() gives it back to fused.
    typename Fused::Run run{fused};
    // The held pattern's short path (with Held): true when it settles the sample, its currents in tube and
    // diode.
    template <typename SingleTubes>
    [[gnu::always_inline]] bool settleHeld(const std::array<float, Ports>& p, const SingleTubes& singleTubes,
                                           const std::array<float, 2>& start, std::array<float, 2>& tube,
                                           std::array<float, 3>& diode) const
    {
        if constexpr (Held)
        {
            typename HeldPatternPushPullSolver<Ports>::Settled held;
            bool settled;
            if constexpr (HeldInLanes)
                settled = predicted.solveHeldAt(p, startVoltages<SingleTubes>(p, start), singleTubes, start,
                                                shortStep, pattern, held);
            else
                settled = predicted.solveHeld(p, singleTubes, start, shortStep, pattern, held);
            if (!settled) return false;
            tube = held.tube;
            diode = held.diode;
            return true;
        }
        else
            return false;
    }

    // HeldInLanes: the port voltages at the start, each port in its lane of the run's port vector: p plus the
    // pattern's terms of the diodes' open voltages and of the start (the start's alone with none conducting).
    template <typename SingleTubes>
    [[gnu::always_inline]] std::array<float, Ports> startVoltages(const std::array<float, Ports>& p,
                                                                  const std::array<float, 2>& start) const
    {
        const HeldLanes& maps = heldLanes[pattern];
        const std::array<float, 3> open{p[size_t(SingleTubes::diodeRows[0])],
                                        p[size_t(SingleTubes::diodeRows[1])],
                                        p[size_t(SingleTubes::diodeRows[2])]};
        const Lanes fromTubes = maps.slope[0] * start[0] + maps.slope[1] * start[1];
        const Lanes fromOpen =
            maps.fromOpen[0] * open[0] + maps.fromOpen[1] * open[1] + maps.fromOpen[2] * open[2];
        const Lanes lanes = run.portLanes() + (pattern == 0 ? fromTubes : fromOpen + fromTubes);
        std::array<float, Ports> v;
        std::memcpy(v.data(), &lanes, sizeof v);
        return v;
    }

    std::conditional_t<Held, HeldPatternPushPullSolver<Ports>, PredictedPushPullSolver<Ports>> predicted;
    RingingCurrentPrediction<float> prediction;
    static constexpr std::array<int, 2> tubeColumns{3, 4};
    static constexpr std::array<int, 3> diodeColumns{0, 1, 2};
    std::array<float, 2> shortStep{};
    std::array<double, 2> wideShortStep{};
    unsigned pattern = 0; // the diodes' conduction pattern of the last sample
    bool stale = true;    // the step's state is to be taken from the model
};

} // namespace QN::ZRB::FX::VN3
