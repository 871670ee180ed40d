#include "dsp/amps/british-crunch/pushpull/RedPigNetworks.h"

#include "dsp/amps/british-crunch/pushpull/AnalogSectionChain.h"
#include "dsp/blocks/filters/RcNetworkSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace QN::ZRB::FX::VN3
{
namespace
{
constexpr double twoPi = 2.0 * std::numbers::pi;

double dbToRatio(double db)
{
    return std::pow(10.0, db / 20.0);
}
} // namespace

void writeRedPigVolumeNetwork(TK::StateSpaceFilter5dTwoInput& network, float gainBright, float gainNormal)
{
    const float cf = std::clamp(gainBright, 0.01f, 0.999f);
    const double c = double(cf * cf * cf), b = double(gainNormal * gainNormal * gainNormal);
    const double g = 0.2362386505 + 4.233007587 * b - 2.879596998 * b * b;
    const double p1 = 10.48640784 * c * b * b - 15.41501953 * c * b - 0.8602922003 * c + 0.7907454102 * b * b -
                      1.162395753 * b - 0.06487179586;
    const double p2 = 10.22737114 * c * b * b - 15.80544789 * c * b - 0.8820814996 * c + 0.7712123076 * b * b -
                      1.133682092 * b - 0.06326932378;
    network.clearSystem();
    const double rows[5][5] = {
        {-6027.918667, -6027.918667, -6027.918667, 0.0, -6027.918667},
        {-2652.284213, 2750.466941 * (1.037018177 - 0.9643032513 * c) / (c - 1.0), -2652.284213, 0.0,
         -2652.284213},
        {-26522.84213, -26522.84213, -7845.783745 * (0.254913985 + 3.922891872 * c) / c, 0.0,
         -7283.246822 * (0.2746028041 + 3.641623411 * c) / c},
        {0.0, 0.0, 0.0, -192.4094358 / g, 130.8907726 * b / g},
        {-132614.2107, -132614.2107, 36416.23411 * p1 / (c * g), 28795.96998 * b / g, 37338.5768 * p2 / (c * g)},
    };
    const double inputs[5][2] = {{0.0, 6027.918667},
                                 {0.0, 2652.284213},
                                 {0.0, 26522.84213},
                                 {-192.4094358 / g, 0.0},
                                 {28795.96998 * b / g, 132614.2107}};
    for (int r = 0; r < 5; ++r)
    {
        for (int j = 0; j < 5; ++j)
            network.a(r, j) = rows[r][j];
        network.b(r, 0) = inputs[r][0];
        network.b(r, 1) = inputs[r][1];
    }
    network.c(4) = 1.0;
}

ContinuousSystem<4> redPigToneStack(double b, double m, double t)
{
    // The treble cap feeds the top of the treble pot, whose wiper is the output; its bottom is the top of
    // the bass rheostat, reached from the slope resistor's node through the bass cap; the middle cap
    // takes that node to the bass rheostat's bottom, which returns to ground through the middle rheostat
    // and the foot cap; the slope node has a resistor to ground and the output a 1 MOhm load. Values
    // fitted to the stack's gains (the bass rheostat's cubed taper spans five decades).
    enum Node
    {
        source = 1, treble, output, bassTop, slope, middleTop, middleFoot, nodes = middleFoot
    };
    const std::array<RcBranch, 7> resistors{{
        {treble, output, 1.0 + 1.50223335e5 * (1.0 - t)},
        {output, bassTop, 1.0 + 1.50223335e5 * t},
        {source, slope, 24690.0016},
        {bassTop, middleTop, 1.0 + 1.55575401e10 * b},
        {middleTop, middleFoot, 1.0 + 17872.1828 * m},
        {slope, 0, 123813.222},
        {output, 0, 1.0e6},
    }};
    const std::array<RcBranch, 4> capacitors{{
        {source, treble, 8.02997978e-10},
        {slope, bassTop, 2.41932835e-8},
        {slope, middleTop, 3.57410518e-8},
        {middleFoot, 0, 1.58275871e-7},
    }};
    return rcNetworkSystem<nodes, 4>(resistors, capacitors, source, 541.693996, output);
}

ContinuousSystem<7> redPigPresenceNetwork(double a)
{
    // A second-order coupling high-pass, a broad dip in the middle, the presence shelf whose corner and
    // lift follow the pot, and a first-order lift of the top; values fitted to the network's gains.
    const double wh = twoPi * 51.42430, qh = 1.488558;
    const double wp = twoPi * 1346.657, qp = 0.07136155;
    const double dip = std::pow(10.0, (-3.6198597 + 2.93412737 * a - 6.17242047 * a * a) / 40.0);
    const double ws = twoPi * std::exp(8.5038964 - 1.34696241 * a), qs = 0.2199924;
    const double lift = dbToRatio(-6.83463375 + 11.22950643 * a + 8.25525172 * a * a);
    const double wPole = twoPi * 2121.999, wZero = twoPi * 853.9487;
    const AnalogSection sections[] = {
        {.n = {0.0, 0.0, 1.0}, .d = {wh * wh, wh / qh, 1.0}},
        {.n = {wp * wp, dip * wp / qp, 1.0}, .d = {wp * wp, wp / (dip * qp), 1.0}},
        {.n = {ws * ws, std::sqrt(lift) * ws / qs, lift}, .d = {ws * ws, ws / qs, 1.0}},
        {.n = {wPole, wPole / wZero, 0.0}, .d = {wPole, 1.0, 0.0}},
    };
    return sectionsInSeries<7>(sections);
}

} // namespace QN::ZRB::FX::VN3
