/*
 * Supplies a single-ended power stage as a linear circuit around nonlinear ports: constant tables,
 * four entries recomputed from the Volume position, and a rest state with its mains phase. The
 * rest state takes no position because the grid port sees only share times (first input minus
 * state 0), practically zero at rest.
 */
#include "dsp/amps/american/calder57/Calder57PellinPowerStage.h"

namespace QN::ZRB::FX::VN3
{
namespace
{
// The circuit's nonzero entries that do not depend on the Volume pot (row, column, value).
constexpr CircuitEntry matrixA[] = {
    {0, 0, -42.66026},  {1, 1, -142.0455},  {1, 3, 142.0455},   {2, 2, -96.7118},    {3, 1, 0.390625},
    {3, 3, -6.072443},  {3, 4, 5.681818},   {4, 3, 5.681818},   {4, 4, -18.18182},   {4, 5, 12.5},
    {5, 4, 6.25},       {5, 5, -6.25},      {6, 6, -4313.406},  {6, 7, 2253.402},    {6, 8, 1126.701},
    {6, 10, -212.5851}, {7, 6, 57559.73},   {7, 7, -57582.73},  {7, 8, 12.98186},    {7, 10, -2.449408},
    {8, 6, 19397.42},   {8, 7, 8.74968},    {8, 8, -19409.54},  {8, 10, -0.8254415}, {9, 10, 454.5454},
    {10, 6, 1635.27},   {10, 7, 0.7376286}, {10, 8, 0.3688143}, {10, 9, -1636.661},  {10, 10, -179.1354},
};
// The 0.0009 A load drains state 3 at 125000 * 0.0009 = 112.5 V/s.
constexpr CircuitEntry matrixB[] = {
    {0, 0, 42.66026},
    {3, 2, -125000},
};
constexpr CircuitEntry matrixC[] = {
    {1, 1, -1.420454e7}, {1, 4, 3.125e7},  {2, 3, 63636.36},  {2, 4, 45454.55},  {3, 1, -85937.5},
    {3, 4, -85937.5},    {4, 3, -50000},   {5, 0, 62500},     {5, 3, -62500},    {6, 1, -271.2496},
    {6, 2, -271.2496},   {6, 3, 201867.4}, {7, 1, 3674.025},  {7, 2, 3674.025},  {7, 3, -2693796},
    {8, 1, 1238.133},    {8, 2, 1238.133}, {8, 3, -907799.2}, {10, 1, 104.3789}, {10, 2, 104.3789},
    {10, 3, -76530.64},
};
constexpr CircuitEntry matrixD[] = {
    {0, 5, -1},        {1, 1, 0.3125},    {1, 3, 0.6875},       {1, 6, -1.274873},
    {1, 7, 0.6760207}, {1, 8, 0.3380103}, {1, 10, -0.06377554}, {2, 6, -1.274873},
    {2, 7, 0.6760207}, {2, 8, 0.3380103}, {2, 10, -0.06377554}, {3, 2, -1},
    {3, 5, 1},         {3, 6, 948.7769},  {3, 7, -495.6584},    {3, 8, -247.8292},
    {3, 10, 46.76022}, {4, 1, -0.6875},   {4, 2, -1},           {4, 3, 0.6875},
    {5, 2, -1},        {5, 4, 1},
};
constexpr CircuitEntry matrixE[] = {
    {0, 1, 1},
};
// Rows are the six port voltages, columns the five port currents: the screen (row 5) has no
// current column.
constexpr CircuitEntry matrixF[] = {
    {1, 1, -70154.34}, {1, 2, -1404.337}, {1, 3, 59.66405}, {1, 4, -68750},
    {2, 1, -1404.337}, {2, 3, 59.66405},  {3, 1, 59.66405}, {3, 2, 59.66405},
    {3, 3, -44667.76}, {4, 1, -68750},    {4, 4, -68750},   {5, 3, -188},
};
// Rows 1 and 2 of matrixD repeat this row times -0.06383 (1.274873 / 19.97301), so rescaling one
// alone changes the feedback to the triode.
constexpr CircuitEntry rowG[] = {
    {0, 6, 19.97301},
    {0, 7, -10.59099},
    {0, 8, -5.295496},
    {0, 10, 0.9991501},
};
constexpr CircuitEntry rowL[] = {
    {0, 1, 1.274873},
    {0, 2, 1.274873},
    {0, 3, -934.7369},
};

} // namespace

void Calder57PellinMember::writeCircuit(Model& model, float p)
{
    writeCircuitEntries(model, {matrixA, matrixB, matrixC, matrixD, matrixE, matrixF, rowG, rowL});
    // The Volume pot: its lower part (1 ohm left at 0) and its upper part with the 65.5 kOhm ahead of it.
    const double lower = 1.0 + 1e6 * double(p);
    const double upper = 65500.0 + 1e6 * (1.0 - double(p));
    // The two parts always sum to 1065501 ohms, so the -42.66026 and 42.66026 in matrixA and
    // matrixB (45454545.45 / 1065501) hold at every position. At p = 0.5 share is 500001 / 1065501
    // = 0.469.
    const double share = lower / (lower + upper);
    model.c(0, 2) = 45454545.45 * share;
    model.d(2, 0) = -share;
    model.e(2, 0) = share;
    // The 1404.337 also stands in matrixF's (1, 2) and (2, 1); change them together.
    model.f(2, 2) = -(lower * upper / (lower + upper) + 1404.337);
}

void Calder57PellinMember::loadRest(Model& model, float& phase)
{
    model.load({-1.14782e-7, 169.5208, 17.31959, 234.2218, 268.2592, 396.2321, 1.233254, -0.001361012,
                -0.001384512, -0.002339165, -0.003674386},
               {-1.147973e-7, 378.7715, 0.0009}, {0.0, 0.0006471577, 0.0, 0.0263813, 0.0});
    // Belongs to the second input above: 456 * sin(2.161338) = 378.77, below state 5's 396.23, so
    // the supply diode's current starts at zero.
    phase = 2.161338f;
}

} // namespace QN::ZRB::FX::VN3
