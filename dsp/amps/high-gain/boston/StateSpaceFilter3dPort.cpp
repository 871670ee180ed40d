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
    double portEd = 0.0;
    portBd = portLast = 0.0;
    for (size_t c = 0; c < 3; ++c)
    {
        portAd[c] = Cp[0] * Ad[0][c] + Cp[1] * Ad[1][c] + Cp[2] * Ad[2][c];
        portBd += Cp[c] * Bd[c];
        portEd += Cp[c] * Ed[c];
    }
    for (size_t c = 0; c < 3; ++c)
        portLast += portAd[c] * Ed[c];
    portLast += portEd;
    R = portEd + F;
    rebase();
    return true;
}

void StateSpaceFilter3dPort::clearState()
{
    x = {};
    uPrev = pPrev = 0.0;
    cell = 0;
    portBase = 0.0;
}

void StateSpaceFilter3dPort::rebase()
{
    portBase = 0.0;
    for (size_t c = 0; c < 3; ++c)
        portBase += portAd[c] * (x[c] - Ed[c] * pPrev);
}

void StateSpaceFilter3dPort::process(float* samples, int n, const TK::BreakpointTable& element)
{
    Vector state = x;
    double up = uPrev, pp = pPrev, base = portBase;
    int32_t at = cell;
    for (int i = 0; i < n; ++i)
    {
        const double u = samples[i];
        Vector w;
        for (size_t r = 0; r < 3; ++r)
            w[r] = Ad[r][0] * state[0] + Ad[r][1] * state[1] + Ad[r][2] * state[2] + Bd[r] * (u + up) + Ed[r] * pp;
        const double v = (base + portBd * (u + up) + Dp * u) + portLast * pp;
        base = portAd[0] * w[0] + portAd[1] * w[1] + portAd[2] * w[2];
        const double p = element.lookupNear(float(v), at);
        for (size_t r = 0; r < 3; ++r)
            state[r] = w[r] + Ed[r] * p;
        up = u;
        pp = p;
        samples[i] = float(Co[0] * state[0] + Co[1] * state[1] + Co[2] * state[2] + Do * u + Eo * p);
    }
    x = state;
    uPrev = up;
    pPrev = pp;
    portBase = base;
    cell = at;
}

} // namespace QN::ZRB::FX::VN3
