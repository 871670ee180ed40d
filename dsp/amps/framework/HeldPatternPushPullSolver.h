#pragma once

#include "dsp/amps/framework/PredictedPushPullSolver.h"
#include "dsp/amps/framework/PushPullCircuitSolver.h"

#include <array>
#include <cmath>

namespace QN::ZRB::FX::VN3
{

// The predicted push-pull solve with a short path for the common sample: the diodes held in the last
// sample's conduction pattern, one evaluation of the laws at the start and one full Newton step short
// enough to be taken, the pattern holding where the step lands. With the pattern held, the port voltages
// and the diode currents are affine in the tube currents (v = p + H w + S i, w the diodes' open voltages, S
// the pattern's port slopes), so that neither waits on the other, and the path has no branch but its
// checks. The step is a Newton step of the circuit with the diodes in that pattern, which is the circuit
// itself wherever the pattern holds; the tube currents where it holds are a convex region (the pattern's
// checks are affine in them), so the pattern need not hold at the start for the step's end to be the
// circuit's solution to the tolerance. A sample it does not settle is left to solve().
template <int Ports> class HeldPatternPushPullSolver : public PredictedPushPullSolver<Ports>
{
    using Base = PredictedPushPullSolver<Ports>;

public:
    using typename Base::Voltages;
    using NewtonStep = typename Base::NewtonStep;

    // What the short path settles: the tube currents and the Newton step that reached them from the
    // start, the diode currents, and the diode currents' part that does not depend on the tube currents
    // (the rest is diodeSlope(pattern) times them).
    struct Settled
    {
        std::array<float, 2> tube, step;
        std::array<float, 3> diode, diodeOffset;
    };

    // The predicted solve's patterns, and each pattern's affine maps.
    void prepare(const PushPullCircuitSolver<Ports>& exact, const PushPullCircuitLayout& layout,
                 const std::array<double, Ports * 5>& K)
    {
        Base::prepare(exact, layout, K);
        for (unsigned mask = 0; mask < 8; ++mask)
        {
            const auto& fromW = this->patterns[mask].fromW;
            Maps& maps = held[mask];
            for (int r = 0; r < Ports; ++r)
                for (int e = 0; e < 3; ++e)
                {
                    double sum = 0.0;
                    for (int d = 0; d < 3; ++d)
                        sum +=
                            K[size_t(r * 5 + layout.diodeColumns[d])] * double(fromW[size_t(d)][size_t(e)]);
                    maps.fromOpen[size_t(r)][size_t(e)] = float(sum);
                }
            for (int d = 0; d < 3; ++d)
                for (int b = 0; b < 2; ++b)
                {
                    double sum = 0.0;
                    for (int e = 0; e < 3; ++e)
                        sum += double(fromW[size_t(d)][size_t(e)]) *
                               K[size_t(layout.diodeRows[e] * 5 + layout.tubeColumns[b])];
                    maps.diodeSlope[size_t(d)][size_t(b)] = float(sum);
                }
        }
    }

    // The currents at open port voltages p from the prediction `start` with the diodes in `pattern`; false
    // when the short path does not settle the sample, out.tube then the point a full solve had best start
    // from: the Newton step's end where it is less than `reach` short steps long (the law's one evaluation
    // not spent), else the start. Where `inverse` is given it holds the inverse of the last sample's
    // Newton determinant, which the step refines by one multiply-add where it lies within refinable of
    // this sample's (the step's divide then off the chain to the next sample), and it takes this sample's.
    // Tubes names the diodes' port rows (Tubes::diodeRows), so that the open voltages stay in registers.
    template <typename Tubes>
    [[gnu::always_inline]] bool solveHeld(const Voltages& p, const Tubes& tubes,
                                          const std::array<float, 2>& start,
                                          const std::array<float, 2>& shortStep, unsigned pattern,
                                          Settled& out, float* inverse = nullptr) const
    {
        const bool off = pattern == 0;
        const auto& at = this->patterns[pattern];
        const std::array<float, 3> open = openVoltages<Tubes>(p);
        // The tubes' terms first: the start is known before the open voltages.
        Voltages v;
#pragma GCC unroll 16
        for (int r = 0; r < Ports; ++r)
        {
            const auto& slope = at.portSlope[size_t(r)];
            const float fromTubes = slope[0] * start[0] + slope[1] * start[1];
            v[size_t(r)] =
                p[size_t(r)] + (off ? fromTubes : dot(held[pattern].fromOpen[size_t(r)], open) + fromTubes);
        }
        return solveHeldAt(p, v, tubes, start, shortStep, pattern, out, inverse);
    }

    // The same with the port voltages v at the start given (p plus portsFromOpen(pattern) times the open
    // voltages plus the pattern's port slopes times the start), as an owner that knows them earlier
    // works them out; v is anything the laws read (Voltages, or the owner's vector of them).
    template <typename Tubes, typename StartVoltages>
    [[gnu::always_inline]] bool solveHeldAt(const Voltages& p, const StartVoltages& v, const Tubes& tubes,
                                            const std::array<float, 2>& start,
                                            const std::array<float, 2>& shortStep, unsigned pattern,
                                            Settled& out, float* inverse = nullptr) const
    {
        const bool off = pattern == 0;
        const auto& at = this->patterns[pattern];
        const Maps& maps = held[pattern];
        out.tube = start;
        if (!at.solvable) return false;
        const std::array<float, 3> open = openVoltages<Tubes>(p);
        typename Base::Point point;
        point.pattern = pattern;
        point.law = tubes(v);
        point.residual = {point.law.f[0] - start[0], point.law.f[1] - start[1]};
        const std::array<float, 2> step = stepOf(this->template newtonParts<Tubes>(point), inverse);
        const std::array<float, 2> tube{start[0] + step[0], start[1] + step[1]};
        // A step that is not a number fails here, and leaves the start as it is; so does one of more than
        // `reach` short steps (the prediction far off), whose end the full solve's merit would have to check.
        const bool shortEnough = std::abs(step[0]) < shortStep[0] && std::abs(step[1]) < shortStep[1];
        if (std::abs(step[0]) < reach * shortStep[0] && std::abs(step[1]) < reach * shortStep[1])
            out.tube = tube;
        if (!(shortEnough && holds(open, pattern, tube[0], tube[1]))) return false;
        out.step = step;
        out.diodeOffset = offsetsOf(at, open, off);
#pragma GCC unroll 3
        for (int d = 0; d < 3; ++d)
            out.diode[size_t(d)] = off ? 0.0f
                                       : out.diodeOffset[size_t(d)] +
                                             maps.diodeSlope[size_t(d)][0] * tube[0] +
                                             maps.diodeSlope[size_t(d)][1] * tube[1];
        return true;
    }

    // The diode currents' part that does not depend on the tube currents at open port voltages p with the
    // diodes in `pattern`, as the short path settles it; false (nothing written) where the pattern has no
    // such part.
    template <typename Tubes>
    [[gnu::always_inline]] bool diodeOffset(const Voltages& p, unsigned pattern,
                                            std::array<float, 3>& offset) const
    {
        const auto& at = this->patterns[pattern];
        if (!at.solvable) return false;
        offset = offsetsOf(at, openVoltages<Tubes>(p), pattern == 0);
        return true;
    }

    // With the diodes in `pattern`: the port voltages over the diodes' open voltages (0 for the off
    // pattern), and over the tube currents.
    const std::array<std::array<float, 3>, Ports>& portsFromOpen(unsigned pattern) const
    {
        return held[pattern].fromOpen;
    }
    const std::array<std::array<float, 2>, Ports>& portSlope(unsigned pattern) const
    {
        return this->patterns[pattern].portSlope;
    }

    // The slopes of the diode currents over the tube currents with the diodes in `pattern`.
    const std::array<std::array<float, 2>, 3>& diodeSlope(unsigned pattern) const
    {
        return held[pattern].diodeSlope;
    }

private:
    static constexpr float reach = 10.0f;
    // How far the last sample's inverse may miss this sample's determinant (1 - det x inverse) for its one
    // refinement to be taken: the refined step falls short by that miss squared, under 1/64 of a step that
    // is itself within a few tens of tolerances, far under the residual the short step leaves.
    static constexpr float refinable = 0.125f;

    // The Newton step from its parts: with `inverse` given, the last sample's inverse of the determinant
    // refined once where it misses this sample's by less than refinable (the divide then off the chain
    // to the next sample), and `inverse` takes this sample's; else the numerators times the inverse.
    [[gnu::always_inline]] static std::array<float, 2> stepOf(const NewtonStep& parts, float* inverse)
    {
        const float exact = 1.0f / parts.determinant;
        if (inverse != nullptr)
        {
            const float last = *inverse;
            *inverse = exact;
            const float miss = 1.0f - parts.determinant * last;
            if (std::abs(miss) < refinable) [[likely]]
            {
                const float a = parts.numerator[0] * last, b = parts.numerator[1] * last;
                return {a + a * miss, b + b * miss};
            }
        }
        return {parts.numerator[0] * exact, parts.numerator[1] * exact};
    }

    // A pattern's diode currents at tube currents of 0 from the diodes' open voltages (none where `off`).
    [[gnu::always_inline]] static std::array<float, 3> offsetsOf(const typename Base::Pattern& at,
                                                                 const std::array<float, 3>& open, bool off)
    {
        std::array<float, 3> offset;
#pragma GCC unroll 3
        for (int d = 0; d < 3; ++d)
            offset[size_t(d)] = off ? 0.0f : dot(at.fromW[size_t(d)], open);
        return offset;
    }

    template <typename Tubes>
    [[gnu::always_inline]] static std::array<float, 3> openVoltages(const Voltages& p)
    {
        std::array<float, 3> open;
#pragma GCC unroll 3
        for (int d = 0; d < 3; ++d)
            open[size_t(d)] = p[size_t(Tubes::diodeRows[size_t(d)])];
        return open;
    }

    // Whether the diodes take `pattern` at tube currents (iA, iB) from their open voltages, as the predicted
    // solve finds it when it tries that pattern first: none conducting where no diode voltage is positive,
    // else the pattern's currents forward in its diodes and the others' voltages reverse.
    [[gnu::always_inline]] bool holds(const std::array<float, 3>& open, unsigned pattern, float iA,
                                      float iB) const
    {
        std::array<float, 3> w;
#pragma GCC unroll 3
        for (int d = 0; d < 3; ++d)
            w[size_t(d)] = open[size_t(d)] + this->diodeFromTubes[size_t(d)][0] * iA +
                           this->diodeFromTubes[size_t(d)][1] * iB;
        const bool none = w[0] <= 0.0f && w[1] <= 0.0f && w[2] <= 0.0f;
        if (pattern == 0 || none) return pattern == 0 && none;
        const auto& check = this->patterns[pattern].check;
        bool accepted = true;
#pragma GCC unroll 3
        for (int d = 0; d < 3; ++d)
        {
            const float c = dot(check[size_t(d)], w);
            accepted = accepted && ((pattern >> d & 1u) != 0 ? c > 0.0f : c <= 0.0f);
        }
        return accepted;
    }

    [[gnu::always_inline]] static float dot(const std::array<float, 3>& row, const std::array<float, 3>& x)
    {
        return row[0] * x[0] + row[1] * x[1] + row[2] * x[2];
    }

    // A pattern's affine maps: the port voltages over the diodes' open voltages (K's diode columns times
    // the pattern's currents over them), and the diode currents over the tube currents.
    struct Maps
    {
        std::array<std::array<float, 3>, Ports> fromOpen{};
        std::array<std::array<float, 2>, 3> diodeSlope{};
    };
    std::array<Maps, 8> held{};
};

} // namespace QN::ZRB::FX::VN3
