#include "dsp/amps/british-chime/xj30/XJTripleAC30PortSolve.h"

#include "dsp/blocks/filters/StateSpaceMatrix.h"

namespace QN::ZRB::FX::VN3
{

// The conducting diodes' currents solve (R - K_dd) i = w over them; the others carry none. The diodes'
// port voltages are then w + K_dd i; every port voltage takes K_d i = K_d (R - K_dd)^-1 w from them, so
// its slopes over the tube currents are K_dt + K_d (R - K_dd)^-1 K_dt.
void XJTripleAC30PortSolve::designPattern(unsigned mask, const std::array<double, 3>& resistance)
{
    std::array<double, 9> m{};
    for (int d = 0; d < 3; ++d)
        for (int e = 0; e < 3; ++e)
            m[size_t(d * 3 + e)] = conducts(mask, d) && conducts(mask, e)
                                       ? (d == e ? resistance[size_t(d)] : 0.0) - k[size_t(d)][size_t(e)]
                                       : (d == e ? 1.0 : 0.0);
    Pattern& p = patterns[mask];
    p = Pattern{};
    p.solvable = TK::invertMatrix<3, 3>(m.data());
    if (!p.solvable) return;
    for (int d = 0; d < 3; ++d)
        for (int e = 0; e < 3; ++e)
            p.inverse[size_t(d)][size_t(e)] = conducts(mask, d) && conducts(mask, e) ? m[size_t(d * 3 + e)] : 0.0;
    for (int d = 0; d < 3; ++d)
        for (int e = 0; e < 3; ++e)
        {
            double sum = d == e ? 1.0 : 0.0;
            for (int f = 0; f < 3; ++f)
                sum += k[size_t(d)][size_t(f)] * p.inverse[size_t(f)][size_t(e)];
            p.across[size_t(d)][size_t(e)] = sum;
        }
    for (int r = 0; r < ports; ++r)
        for (int e = 0; e < 3; ++e)
        {
            double sum = 0.0;
            for (int d = 0; d < 3; ++d)
                sum += k[size_t(r)][size_t(d)] * p.inverse[size_t(d)][size_t(e)];
            p.share[size_t(r)][size_t(e)] = sum;
        }
    for (int r = 0; r < ports; ++r)
        for (int b = 0; b < 2; ++b)
        {
            double slope = k[size_t(r)][size_t(3 + b)];
            for (int d = 0; d < 3; ++d)
            {
                double sensitivity = 0.0;
                for (int e = 0; e < 3; ++e)
                    sensitivity += p.inverse[size_t(d)][size_t(e)] * k[size_t(e)][size_t(3 + b)];
                slope += k[size_t(r)][size_t(d)] * sensitivity;
            }
            p.slope[size_t(r)][size_t(b)] = slope;
        }
}

} // namespace QN::ZRB::FX::VN3
