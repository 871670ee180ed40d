#pragma once

#include <algorithm>
#include <array>

namespace QN::ZRB::FX::VN3
{

// Sets a circuit model (its continuous system written) to its DC operating point at the inputs u: the
// states, previous inputs and currents where every capacitor current is zero. It discretises at a rate
// near zero, where the discrete blocks give the DC solution, x = Bd u + Cd i and v = (D Bd + E) u + K i,
// and solves the currents from the ones the model holds (a close guess) by solve(v0, K, i), a few
// rounds of the owner's bounded solver. The owner discretises again at its rate afterwards.
template <typename Circuit, typename Solve>
void settleCircuitAtDc(Circuit& c, const std::array<double, Circuit::inputs>& u, Solve solve)
{
    constexpr int N = Circuit::order, In = Circuit::inputs, J = Circuit::currents, P = Circuit::ports;
    constexpr double dcRate = 1e-9;
    constexpr int rounds = 5;
    c.discretize(dcRate);
    std::array<double, P> v0{};
    std::array<double, P * J> k;
    for (int q = 0; q < P; ++q)
        for (int m = 0; m < In; ++m)
        {
            double sum = c.E[q * In + m];
            for (int r = 0; r < N; ++r)
                sum += c.D[q * N + r] * c.Bd[r * In + m];
            v0[size_t(q)] += sum * u[size_t(m)];
        }
    std::copy_n(c.K, P * J, k.begin());
    std::array<double, J> i;
    std::copy_n(c.i, J, i.begin());
    for (int round = 0; round < rounds; ++round)
        solve(v0, k, i);
    for (int r = 0; r < N; ++r)
    {
        double x = 0.0;
        for (int m = 0; m < In; ++m)
            x += c.Bd[r * In + m] * u[size_t(m)];
        for (int j = 0; j < J; ++j)
            x += c.Cd[r * J + j] * i[size_t(j)];
        c.x[r] = x;
    }
    std::copy(u.begin(), u.end(), c.uPrev);
    std::copy(i.begin(), i.end(), c.i);
}

} // namespace QN::ZRB::FX::VN3
