#include "dsp/amps/high-gain/boston/StateSpaceFilter3dPort.h"

#include "dsp/blocks/filters/BreakpointTable.h"
#include "dsp/blocks/filters/StateSpaceMatrix.h"

namespace QN::ZRB::FX::VN3
{

bool StateSpaceFilter3dPort::discretize(double fs)
{
    const double k = 2.0 * fs;
    std::array<double, 9> m{};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            m[size_t(3 * r + c)] = (r == c ? k : 0.0) - A[size_t(r)][size_t(c)];
    if (!TK::invertMatrix<3, 3>(m.data())) return false;
    for (size_t r = 0; r < 3; ++r)
    {
        Bd[r] = Ed[r] = 0.0;
        for (size_t c = 0; c < 3; ++c)
        {
            double sum = 0.0;
            for (size_t j = 0; j < 3; ++j)
                sum += m[3 * r + j] * ((j == c ? k : 0.0) + A[j][c]);
            Ad[r][c] = sum;
            Bd[r] += m[3 * r + c] * B[c];
            Ed[r] += m[3 * r + c] * E[c];
        }
    }
    R = Cp[0] * Ed[0] + Cp[1] * Ed[1] + Cp[2] * Ed[2] + F;
    return true;
}

void StateSpaceFilter3dPort::clearState()
{
    x = {};
    uPrev = pPrev = 0.0;
}

double StateSpaceFilter3dPort::step(double u, const TK::BreakpointTable& element)
{
    Vector w;
    for (size_t r = 0; r < 3; ++r)
        w[r] = Ad[r][0] * x[0] + Ad[r][1] * x[1] + Ad[r][2] * x[2] + Bd[r] * (u + uPrev) + Ed[r] * pPrev;
    const double v = Cp[0] * w[0] + Cp[1] * w[1] + Cp[2] * w[2] + Dp * u;
    const double p = element.lookup(float(v));
    for (size_t r = 0; r < 3; ++r)
        x[r] = w[r] + Ed[r] * p;
    uPrev = u;
    pPrev = p;
    return Co[0] * x[0] + Co[1] * x[1] + Co[2] * x[2] + Do * u + Eo * p;
}

} // namespace QN::ZRB::FX::VN3
