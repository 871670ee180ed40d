#pragma once

#include "dsp/blocks/filters/CircuitModel.h"
#include "dsp/blocks/filters/StateSpaceMatrix.h"

#include <algorithm>
#include <array>
#include <type_traits>

namespace QN::ZRB::TK
{

// The DC operating point of a circuit model at constant inputs u: every capacitor's current is zero, so
// x = (-A)^-1 (B u + C i), and the element currents solve i = f(vOpen + K i) with the circuit's DC port
// coupling vOpen = (E - D A^-1 B) u, K = F - D A^-1 C. solve(vOpen, K, i) finds them in place from the
// value i holds (K row-major, ports by currents). Loads the state, the inputs as the previous inputs and
// the currents into the model; returns false, loading nothing, when A is singular (a capacitor with no
// DC path across it). Allocation-free but meant for design time: one N x N inversion.
template <int N, int Inputs, int Currents, int Ports, typename Solve>
bool loadOperatingPoint(CircuitModel<N, Inputs, Currents, Ports>& model,
                        const std::type_identity_t<std::array<double, Inputs>>& u,
                        std::type_identity_t<std::array<double, Currents>>& i, Solve solve)
{
    std::array<double, N * N> m;
    for (int j = 0; j < N * N; ++j)
        m[size_t(j)] = -model.A[j];
    if (!invertMatrix<N, N>(m.data())) return false;
    // The state's share of the inputs and of each current.
    std::array<double, N> fromInputs{};
    std::array<std::array<double, Currents>, N> perCurrent{};
    for (int r = 0; r < N; ++r)
        for (int k = 0; k < N; ++k)
        {
            const double w = m[size_t(r * N + k)];
            for (int q = 0; q < Inputs; ++q)
                fromInputs[size_t(r)] += w * model.B[k * Inputs + q] * u[size_t(q)];
            for (int c = 0; c < Currents; ++c)
                perCurrent[size_t(r)][size_t(c)] += w * model.C[k * Currents + c];
        }
    std::array<double, Ports> vOpen{};
    std::array<double, Ports * Currents> k{};
    for (int p = 0; p < Ports; ++p)
    {
        for (int q = 0; q < Inputs; ++q)
            vOpen[size_t(p)] += model.E[p * Inputs + q] * u[size_t(q)];
        for (int c = 0; c < Currents; ++c)
            k[size_t(p * Currents + c)] = model.F[p * Currents + c];
        for (int r = 0; r < N; ++r)
        {
            const double d = model.D[p * N + r];
            vOpen[size_t(p)] += d * fromInputs[size_t(r)];
            for (int c = 0; c < Currents; ++c)
                k[size_t(p * Currents + c)] += d * perCurrent[size_t(r)][size_t(c)];
        }
    }
    solve(vOpen, k, i);
    for (int r = 0; r < N; ++r)
    {
        double x = fromInputs[size_t(r)];
        for (int c = 0; c < Currents; ++c)
            x += perCurrent[size_t(r)][size_t(c)] * i[size_t(c)];
        model.x[r] = x;
    }
    std::copy(u.begin(), u.end(), model.uPrev);
    std::copy(i.begin(), i.end(), model.i);
    return true;
}

} // namespace QN::ZRB::TK
