#include "dsp/amps/framework/SupplyPortStateSpaceFilter.h"

#include "dsp/blocks/filters/StateSpaceMatrix.h"

#include <cmath>

namespace QN::ZRB::FX::VN3
{

template <int N>
void SupplyPortStateSpaceFilter<N>::allocate()
{
    *this = SupplyPortStateSpaceFilter{};
    ready = true;
}

template <int N>
void SupplyPortStateSpaceFilter<N>::clearContinuous()
{
    A = {};
    B = {};
    P = {};
    Cp = {};
    Dp = {};
    K0 = 0.0f;
}

template <int N>
bool SupplyPortStateSpaceFilter<N>::invertMatrix(std::array<Row, N>& m)
{
    return TK::invertMatrix<N, 4>(m[0].data());
}

template <int N>
bool SupplyPortStateSpaceFilter<N>::discretize(float rate)
{
    const float twoR = 2.0f * rate;
    std::array<Row, N> m{}, sum{};
    for (int r = 0; r < N; ++r)
        for (int c = 0; c < N; ++c)
        {
            const float diagonal = r == c ? twoR : 0.0f;
            m[r][c] = diagonal - A[r][c];
            sum[r][c] = diagonal + A[r][c];
        }
    if (!invertMatrix(m))
        return false;

    std::array<Row, N> newAd{}, newBd{};
    Row newW{};
    for (int r = 0; r < N; ++r)
        for (int j = 0; j < N; ++j)
        {
            for (int c = 0; c < N; ++c)
                newAd[r][c] += m[r][j] * sum[j][c];
            for (int c = 0; c < 3; ++c)
                newBd[r][c] += m[r][j] * B[j][c];
            newW[r] += m[r][j] * P[j];
        }
    float newK = K0;
    for (int j = 0; j < N; ++j)
        newK += Cp[j] * newW[j];

    bool finite = std::isfinite(newK);
    for (int r = 0; r < N; ++r)
        for (int c = 0; c < 4; ++c)
            finite = finite && std::isfinite(newAd[r][c]) && std::isfinite(newBd[r][c]) && std::isfinite(newW[c]);
    if (!finite)
        return false;
    Ad = newAd;
    Bd = newBd;
    W = newW;
    K = newK;
    findPortReadOut();
    return true;
}

template <int N>
void SupplyPortStateSpaceFilter<N>::findPortReadOut()
{
    portAd = {};
    portBd = {};
    portW = 0.0f;
    for (int r = 0; r < N; ++r)
    {
        for (int c = 0; c < N; ++c)
            portAd[c] += Cp[r] * Ad[r][c];
        for (int c = 0; c < 3; ++c)
            portBd[c] += Cp[r] * Bd[r][c];
        portW += Cp[r] * W[r];
    }
}

template struct SupplyPortStateSpaceFilter<2>;
template struct SupplyPortStateSpaceFilter<3>;
template struct SupplyPortStateSpaceFilter<4>;

} // namespace QN::ZRB::FX::VN3
