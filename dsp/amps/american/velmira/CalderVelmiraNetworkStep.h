#pragma once

#include "dsp/blocks/convolution/SimdKernel.h"
#include "dsp/blocks/filters/StateSpaceFilter.h"

#include <array>

namespace QN::ZRB::FX::VN3
{

// One of the Velmira preamp's 4-state networks stepped in single precision on one vector: lanes 0 to 3
// hold the state, lane 4 the output, so that a sample's new state and output (from the last state) are
// one column sum over the last state's four entries and the input, in pairs. Where the double stepper
// takes twenty multiply-adds in chains of five, this takes five on vectors. Loaded from the network's
// stepper for a run of samples; keep() hands the state back.
class CalderVelmiraNetworkStep
{
public:
    explicit CalderVelmiraNetworkStep(const TK::StateSpaceFilter4d::Stepper& st)
    {
        for (size_t j = 0; j < 4; ++j)
            column[j] = lanes({st.a[j], st.a[4 + j], st.a[8 + j], st.a[12 + j]}, st.cOut[j]);
        input = lanes({st.bIn[0], st.bIn[1], st.bIn[2], st.bIn[3]}, st.dIn[0]);
        state = lanes(st.s, 0.0);
    }

    // The output from the last state and the input u; the state moves on.
    [[gnu::always_inline]] float tick(float u)
    {
        const Vector next = (column[0] * entry<0>() + column[1] * entry<1>()) +
                            (column[2] * entry<2>() + (column[3] * entry<3>() + input * u));
        state = next;
        return next[4];
    }

    void keep(TK::StateSpaceFilter4d& network) const
    {
        for (int j = 0; j < 4; ++j)
            network.x[j] = double(state[j]);
    }

private:
    using Vector = TK::Simd::Float8;

    static Vector lanes(const std::array<double, 4>& states, double output)
    {
        return Vector{float(states[0]),
                      float(states[1]),
                      float(states[2]),
                      float(states[3]),
                      float(output),
                      0.0f,
                      0.0f,
                      0.0f};
    }
    template <int j> [[gnu::always_inline]] Vector entry() const
    {
        return __builtin_shufflevector(state, state, j, j, j, j, j, j, j, j);
    }

    std::array<Vector, 4> column;
    Vector input, state;
};

} // namespace QN::ZRB::FX::VN3
