#include "dsp/amps/american/velmira/CalderVelmiraModalStep.h"

namespace QN::ZRB::FX::VN3
{

void CalderVelmiraModes::find(const TK::StateSpaceFilter4d::Stepper& st)
{
    TK::RealModes<4> modes;
    TK::RealModes<4>::Square a;
    for (size_t r = 0; r < 4; ++r)
        for (size_t k = 0; k < 4; ++k)
            a[r][k] = st.a[4 * r + k];
    found = modes.find(a, tolerance);
    if (!found) return;
    v = modes.v;
    inverse = modes.inverse;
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
    : modes(modes), columns(network.stepper())
{
    if (!modes.found) return;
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
        columns.keep(network);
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
