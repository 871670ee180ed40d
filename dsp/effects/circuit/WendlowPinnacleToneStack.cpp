#include "dsp/effects/circuit/WendlowPinnacleToneStack.h"

#include <array>

using namespace QN::ZRB::TK;

namespace
{
using Network = WendlowPinnacleToneStack;

// A node voltage or a capacitor current as a linear form of the N states and the input (last entry).
template <int N> struct Form
{
    std::array<double, N + 1> c{};

    static Form unit(int i)
    {
        Form f;
        f.c[size_t(i)] = 1.0;
        return f;
    }
    Form operator+(const Form& o) const
    {
        Form f;
        for (size_t i = 0; i < c.size(); ++i)
            f.c[i] = c[i] + o.c[i];
        return f;
    }
    Form operator-(const Form& o) const { return *this + o * -1.0; }
    Form operator*(double g) const
    {
        Form f;
        for (size_t i = 0; i < c.size(); ++i)
            f.c[i] = c[i] * g;
        return f;
    }
};

template <int N> void writeNetwork(LinearStateSpaceFilter<N, double>& filter, double t, double k)
{
    static_assert(N == 6 || N == 7);
    using F = Form<N>;
    constexpr bool wiperCapacitor = N == 7;
    const double gA = 1.0 / (t * Network::tonePot);
    const double gB = 1.0 / (Network::toneSeries + (1.0 - t) * Network::tonePot);
    const double gC = 1.0 / Network::wiperResistor;
    const double gK = 1.0 / ((1.0 - k) * Network::contourPot);
    const double g1 = 1.0 / Network::bassResistor, g3 = 1.0 / Network::trebleResistor;
    const double gP = 1.0 / Network::loadResistor, gO = 1.0 / Network::outputResistor;

    // Node voltages from the capacitor voltages: C1 at L, C2 from the input to H, C3 at M, C4 at X,
    // C5 from M to P, C6 at O (the last state), C7 at W.
    const F u = F::unit(N);
    const F vL = F::unit(0), vH = u - F::unit(1), vM = F::unit(2), vX = F::unit(3);
    const F vP = vM - F::unit(4), vO = F::unit(N - 1);
    // Without C7 the wiper is the conductance-weighted mean of its three neighbours.
    const F vW = wiperCapacitor ? F::unit(5) : (vL * gA + vH * gB + vM * gC) * (1.0 / (gA + gB + gC));

    // The current into each capacitor, by the node equations.
    const F iC5 = vP * gP + (vP - vO) * gO;
    std::array<F, N> current;
    current[0] = (u - vL) * g1 - (vL - vW) * gA;
    current[1] = vH * g3 + (vH - vW) * gB;
    current[2] = (vW - vM) * gC - (vM - vX) * gK - iC5;
    current[3] = (vM - vX) * gK;
    current[4] = iC5;
    current[N - 1] = (vP - vO) * gO;
    std::array<double, N> capacitance = {Network::bassCapacitor, Network::trebleCapacitor,
                                         Network::blendCapacitor, Network::contourCapacitor,
                                         Network::couplingCapacitor};
    capacitance[N - 1] = Network::outputCapacitor;
    if constexpr (wiperCapacitor)
    {
        current[5] = (vL - vW) * gA + (vH - vW) * gB + (vM - vW) * gC;
        capacitance[5] = Network::modeCapacitor;
    }

    filter.clearSystem();
    for (int r = 0; r < N; ++r)
    {
        const F row = current[size_t(r)] * (1.0 / capacitance[size_t(r)]);
        for (int j = 0; j < N; ++j)
            filter.a(r, j) = row.c[size_t(j)];
        filter.b(r) = row.c[size_t(N)];
    }
    filter.c(N - 1) = 1.0;
}
} // namespace

void WendlowPinnacleToneStack::write(StateSpaceFilter6d& filter, double t, double k)
{
    writeNetwork(filter, t, k);
}

void WendlowPinnacleToneStack::write(StateSpaceFilter7d& filter, double t, double k)
{
    writeNetwork(filter, t, k);
}
