#include "dsp/amps/british-chime/hiamp/HiAmpPresenceNetwork.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace QN::ZRB::FX::VN3
{
namespace
{
// (n1 s + n0) / (s + pole).
struct FirstOrder
{
    double n1, n0, pole;
};

// The sections in series, each a state: x' = -pole x + v, y = n1 v + (n0 - n1 pole) x, v the previous
// section's output (the first one's the input), itself a sum of the input and the earlier states.
template <size_t N> ContinuousSystem<int(N)> inSeries(const std::array<FirstOrder, N>& sections)
{
    ContinuousSystem<int(N)> s;
    double fromInput = 1.0;
    std::array<double, N> fromStates{};
    for (size_t k = 0; k < N; ++k)
    {
        const FirstOrder& f = sections[k];
        s.b[k] = fromInput;
        s.a[k] = fromStates;
        s.a[k][k] -= f.pole;
        fromInput *= f.n1;
        for (double& v : fromStates)
            v *= f.n1;
        fromStates[k] += f.n0 - f.n1 * f.pole;
    }
    s.c = fromStates;
    s.d = fromInput;
    return s;
}

// The response fitted to the network's measured magnitudes: its level, the two band edges and the top
// roll-off (rad/s), and the shelf's zero and pole as exp(c0 + c1 L + c2 L^2) of L = ln x, x the tapered
// pot.
constexpr double logLevel = 9.147193724994606;
constexpr double lowEdge = 2.817241587529678e-5, upperEdge = 10704.112577714674,
                 topRolloff = 143.57228581182872;
constexpr std::array<double, 3> shelfZero{9.745201701746776, -0.03176545298374753, -0.05146515673294131};
constexpr std::array<double, 3> shelfPole{10.645322957718127, -2.593448765498606, -0.43179840110250556};

double law(const std::array<double, 3>& c, double logX)
{
    return std::exp(c[0] + c[1] * logX + c[2] * logX * logX);
}
} // namespace

ContinuousSystem<4> hiAmpPresenceNetwork(double p)
{
    const double logX = 3.3219281 * std::log(std::max(1.0 - 0.78 * p, 1e-9));
    const double zero = law(shelfZero, logX), pole = law(shelfPole, logX);
    return inSeries<4>({{{1.0, 0.0, lowEdge},
                         {std::exp(logLevel), 0.0, upperEdge},
                         {pole / zero, pole, pole},
                         {0.0, topRolloff, topRolloff}}});
}

} // namespace QN::ZRB::FX::VN3
