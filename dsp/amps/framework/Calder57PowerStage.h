#pragma once

#include "dsp/amps/framework/CircuitEntries.h"
#include "dsp/amps/framework/CircuitSolving.h"
#include "dsp/amps/framework/FusedCircuitStep.h"
#include "dsp/amps/framework/MainsPhase.h"
#include "dsp/amps/framework/PushPullCircuitSolver.h"
#include "dsp/blocks/filters/CircuitModel.h"

#include <algorithm>
#include <array>
#include <cmath>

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
//   TubeCurrents. Its predicted solving reads the law's tables where the member has them (tabulatedTubes).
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
        {
            fused.load(model);
            for (int t = 0; t < n; ++t)
                samples[t] = float(predictedStep(samples[t]));
            fused.keep(model);
        }
    }

    float phase() const { return mainsPhase; }
    const Model& circuit() const { return model; }

private:
    static constexpr unsigned fixedMask = 0b1100u; // u2 and u3 are constants
    using Stepper = typename Model::template Stepper<fixedMask>;

    // Diodes on columns 0, 2 and 4, tubes on columns 1 and 3. The predicted solving converges to a tenth
    // of the member's tolerance, so that its own error stays under the reference's.
    static PushPullCircuitLayout layout()
    {
        constexpr double share = solving == CircuitSolving::reference ? 1.0 : 0.1;
        return {{Member::diodeRows[0], Member::diodeRows[1], Member::diodeRows[2]},
                {0, 2, 4},
                {1, 3},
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
        before = {model.i[1], model.i[3]};
        earlier = before;
        pattern = 0;
    }

    // The member's matrices at the stored rate and pot; a stage not prepared has none to write.
    void rebuildCircuit()
    {
        if (!ready) return;
        model.clearSystem();
        Member::writeCircuit(model, pot);
        model.discretize(double(sampleRate));
        solver.prepare(model.K);
        fused.build(model, {Member::fixedInputs[0], Member::fixedInputs[1]});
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

    // The fused linear step around a solve from the tube currents extrapolated quadratically over the last
    // three samples, which lands close enough that most samples need one evaluation of the laws.
    double predictedStep(float a)
    {
        std::array<double, ports> p;
        fused.predict(clamped(a), Member::supplyAmplitude * mainsSine(mainsPhase), p);
        const std::array<double, 2> last{fused.current(1), fused.current(3)};
        const std::array<double, 2> start{3.0 * (last[0] - before[0]) + earlier[0],
                                          3.0 * (last[1] - before[1]) + earlier[1]};
        earlier = before;
        before = last;
        constexpr int restarts = 2;
        constexpr std::array<double, 2> shortStep{Member::tolerance[0], Member::tolerance[1]};
        const auto point = solver.solveFromPrediction(fused.portMatrix(), p, PredictionTubes{}, start,
                                                      shortStep, restarts, pattern);
        pattern = point.pattern;
        double y = fused.complete(point.i);
        if (!fused.finite(y))
        {
            loadRest();
            fused.load(model);
            y = 0.0;
        }
        advanceMainsPhase(mainsPhase, mainsIncrement);
        return y;
    }

    // The laws the predicted solving reads: the member's tables where it has them.
    struct PredictionTubes
    {
        [[gnu::always_inline]] TubeCurrents<ports> operator()(const std::array<double, ports>& v) const
        {
            if constexpr (requires { Member::tabulatedTubes; })
                return Member::tabulatedTubes(v);
            else
                return Member::tubes(v);
        }
    };

    Model model;
    bool ready = false;
    float sampleRate = 0.0f;
    static constexpr float mainsFrequency = 50.0f;
    float mainsPhase = 0.0f;
    float mainsIncrement = 0.0f;
    float pot = 0.5f;
    std::array<double, 2> before{};  // the tube currents of the sample before the last
    std::array<double, 2> earlier{}; // and of the one before that
    unsigned pattern = 0;            // the diodes' conduction pattern of the last sample
    PushPullCircuitSolver<ports> solver{layout()};
    FusedCircuitStep<Member::states, ports, 5> fused;
};

} // namespace QN::ZRB::FX::VN3
