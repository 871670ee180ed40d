#include "dsp/amps/american/velmira/CalderVelmiraModalStep.h"

#include "dsp/blocks/filters/StateSpaceMatrix.h"

#include <algorithm>
#include <cmath>

namespace QN::ZRB::FX::VN3
{

namespace
{
// Entries below 1e-13 of their row's largest made 0.
void flushRoundings(TK::RealModes<4>::Square& m)
{
    for (auto& row : m)
    {
        double largest = 0.0;
        for (const double e : row)
            largest = std::max(largest, std::fabs(e));
        for (double& e : row)
            if (std::fabs(e) < 1e-13 * largest) e = 0.0;
    }
}
} // namespace

void CalderVelmiraModes::find(const TK::StateSpaceFilter4d::Stepper& st)
{
    TK::RealModes<4> modes;
    TK::RealModes<4>::Square a;
    for (size_t r = 0; r < 4; ++r)
        for (size_t k = 0; k < 4; ++k)
            a[r][k] = st.a[4 * r + k];
    found = modes.find(a, tolerance);
    if (!found) return;
    // The shapes' entries that are zero but for the iteration's rounding made exactly 0, as are those of
    // the inverse: a state that the network leaves alone (its output at Gain1 0) then stays exactly 0.
    v = modes.v;
    flushRoundings(v);
    inverse = v;
    found = TK::invertMatrix<4, 4>(&inverse[0][0]);
    if (!found) return;
    flushRoundings(inverse);
    for (size_t r = 0; r < 4; ++r)
    {
        double into = 0.0, out = 0.0;
        for (size_t k = 0; k < 4; ++k)
        {
            into += inverse[r][k] * st.bIn[k];
            out += st.cOut[k] * v[k][r];
        }
        l[r] = float(modes.l[r]);
        b[r] = float(into);
        c[r] = float(out);
    }
    d = float(st.dIn[0]);
}

CalderVelmiraModalStep::CalderVelmiraModalStep(const TK::StateSpaceFilter4d& network,
                                               const CalderVelmiraModes& modes)
    : modes(modes)
{
    if (!modes.found)
    {
        columns.emplace(network.stepper());
        return;
    }
    for (size_t r = 0; r < 4; ++r)
    {
        double sum = 0.0;
        for (size_t k = 0; k < 4; ++k)
            sum += modes.inverse[r][k] * network.x[k];
        m[r] = float(sum);
    }
}

void CalderVelmiraModalStep::keep(TK::StateSpaceFilter4d& network) const
{
    if (!modes.found)
    {
        columns->keep(network);
        return;
    }
    for (size_t r = 0; r < 4; ++r)
    {
        double sum = 0.0;
        for (size_t k = 0; k < 4; ++k)
            sum += modes.v[r][k] * double(m[k]);
        network.x[r] = sum;
    }
}

} // namespace QN::ZRB::FX::VN3
