/*
 * Precomputes the weights that let a four-state filter run in its modes, then converts state at
 * the ends of a run. build must succeed before a Run is made; the Run works on its own copy of the
 * modes, so the filter's state is stale until keep writes it back.
 */
#include "dsp/effects/circuit/BlockModalFilterStep.h"

namespace QN::ZRB::FX::VN3
{

bool BlockModalFilterStep::build(const Stepper& st)
{
    // Cleared first so that a failed rebuild does not leave inModes true over the previous
    // filter's weights.
    found = false;
    TK::RealModes<4>::Square a;
    for (int r = 0; r < 4; ++r)
        for (int k = 0; k < 4; ++k)
            a[size_t(r)][size_t(k)] = st.a[size_t(4 * r + k)];
    TK::RealModes<4> modes;
    if (!modes.find(a, modeTolerance)) return false;
    for (int r = 0; r < 4; ++r)
    {
        double into = 0.0, out = 0.0;
        for (int k = 0; k < 4; ++k)
        {
            into += modes.inverse[size_t(r)][size_t(k)] * st.bIn[size_t(k)];
            out += st.cOut[size_t(k)] * modes.v[size_t(k)][size_t(r)];
            toModes[size_t(k)][r] = modes.inverse[size_t(r)][size_t(k)];
            toState[size_t(k)][r] = modes.v[size_t(r)][size_t(k)];
        }
        values[r] = modes.l[size_t(r)];
        input[r] = into;
        output[r] = out;
    }
    direct = st.dIn[0];
    // powers[k] = l^k by mode.
    std::array<Lanes, 5> powers;
    powers[0] = Lanes{} + 1.0;
    for (int k = 1; k < 5; ++k)
        powers[size_t(k)] = powers[size_t(k - 1)] * values;
    blockValues = powers[4];
    for (int r = 0; r < 4; ++r)
        for (int k = 0; k < 4; ++k)
            fromModes[size_t(r)][k] = output[r] * powers[size_t(k)][r];
    for (int j = 0; j < 4; ++j)
    {
        // Input j enters the modes after step j and decays through the 3 - j steps left: u0
        // arrives as l^3 b, u3 as plain b.
        intoModes[size_t(j)] = powers[size_t(3 - j)] * input;
        for (int k = 0; k < 4; ++k)
        {
            // Output k sees its own input through d, later inputs not at all, and earlier ones
            // through the modes: for j = 0 and k = 2 the weight is the sum of c l b.
            double weight = k == j ? direct : 0.0;
            if (k > j)
            {
                const Lanes w = output * powers[size_t(k - 1 - j)] * input;
                weight = (w[0] + w[1]) + (w[2] + w[3]);
            }
            fromInputs[size_t(j)][k] = weight;
        }
    }
    found = true;
    return true;
}

// The step is held by reference, so it must outlive the run and not be rebuilt during it.
BlockModalFilterStep::Run::Run(const BlockModalFilterStep& s, const TK::StateSpaceFilter4d& filter) : step(s)
{
    apply(s.toModes, Lanes{filter.x[0], filter.x[1], filter.x[2], filter.x[3]}, m);
}

void BlockModalFilterStep::Run::keep(TK::StateSpaceFilter4d& filter) const
{
    Lanes x;
    apply(step.toState, m, x);
    for (int r = 0; r < 4; ++r)
        filter.x[r] = x[r];
}

} // namespace QN::ZRB::FX::VN3
