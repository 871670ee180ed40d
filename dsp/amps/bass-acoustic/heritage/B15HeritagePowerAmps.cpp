/*
 * Assembles the two power amp designs at compile-time cost, from one set of sparse circuit
 * matrices plus a pair of A matrices that differ in a single entry. withCathode completes A,
 * circuitWith joins it to the shared matrices, and arrangement lays that circuit, the bias voltage
 * and the resting values over the common settings. The cathode decay, the bias voltage and the
 * rest belong together: each rest holds the voltages and currents its own circuit settles to, so
 * changing one of the three, or a matrix, calls for new resting values.
 */
#include "dsp/amps/bass-acoustic/heritage/B15HeritagePowerAmps.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace QN::ZRB::FX::VN3
{

namespace
{
// The continuous matrices by block: A without its cathode entry, B (inputs), P (port currents into the
// states), C, D, E (port voltages from the states, inputs and currents) and the output rows F (states),
// G (inputs) and H (currents); entries not listed are 0.
constexpr CircuitEntry sharedA[] = {
    {0, 0, -167.339},     {0, 1, -19.0951},    {0, 2, 318.879},     {0, 3, -5715.27},    {0, 6, -71.8021},
    {0, 9, -410.556},     {0, 10, 10140.7},    {1, 0, 0.0208831},   {1, 1, -149.566},    {1, 2, 10.3535},
    {1, 3, 6119.36},      {1, 6, 74.6659},     {1, 9, 403.863},     {1, 10, -9975.42},   {2, 0, 0.187424},
    {2, 1, 0.233279},     {2, 2, -3.78987},    {2, 3, 167.597},     {2, 6, 1.67044},     {2, 9, 5.01562},
    {2, 10, -123.886},    {3, 0, 0.163026},    {3, 1, 0.165669},    {3, 2, -1.63489},    {3, 3, -58.3487},
    {3, 6, 1.30511},      {3, 9, 12.9785},     {3, 10, -320.569},   {4, 8, -21276.6},    {5, 5, -0.967118},
    {5, 6, 0.967118},     {5, 8, 21276.6},     {6, 0, 0.00409974},  {6, 1, -0.00123594}, {6, 2, 1.30725},
    {6, 3, 1.60448},      {6, 5, 2.06612},     {6, 6, -3.39164},    {6, 9, -0.0265734},  {6, 10, 0.656362},
    {8, 4, 0.333333},     {8, 5, -0.333333},   {9, 0, 8.52632e-08}, {9, 1, 7.66922e-05}, {9, 2, 4.22721e-05},
    {9, 3, 0.205756},     {9, 6, 0.000304852}, {9, 9, -22.6805},    {9, 10, 6.14066},    {9, 11, -872.6},
    {10, 0, 7.03638e-06}, {10, 1, 0.00632905}, {10, 2, 0.00348852}, {10, 3, 16.9801},    {10, 6, 0.025158},
    {10, 9, -20.5166},    {10, 10, -71504.9},  {11, 9, 68.4931}};
// Input 1 is the bias voltage, as the rests below show by repeating it in previousInputs. States
// 4, 5, 7, 8 and 11 take nothing directly from an input; the mains, input 2, comes in through D
// alone.
constexpr CircuitEntry heritageB[] = {
    {0, 0, 6555.44},   {0, 1, -186.434},    {1, 0, -6448.58}, {1, 1, -149.545},   {2, 0, -80.0856},
    {2, 1, 0.420703},  {3, 0, -2.6634},     {3, 1, 0.328695}, {6, 0, 0.424304},   {6, 1, 0.0028638},
    {9, 0, 0.0424705}, {9, 1, 7.67774e-05}, {10, 0, 3.50489}, {10, 1, 0.00633609}};
// Columns 3 and 4 are the two plate currents. They enter the supply rows 4 and 5 and the cathode
// row 7 with equal signs, and the remaining rows with opposite signs. Equal currents therefore
// cancel on the signal side but still add up as load on the supply and as charge on the cathode.
constexpr CircuitEntry heritageP[] = {
    {0, 1, 5.15569e+06},   {0, 2, 4.51814e+07}, {0, 3, 217557},   {0, 4, -217557},   {1, 1, 4.03829e+07},
    {1, 2, -5638.44},      {1, 3, -214011},     {1, 4, 214011},   {2, 1, -62985.2},  {2, 2, -50604.5},
    {2, 3, -2657.82},      {2, 4, 2657.82},     {3, 1, -44730.7}, {3, 2, -44017},    {3, 3, -6877.45},
    {3, 4, 6877.45},       {4, 0, 21276.6},     {4, 3, -21276.6}, {4, 4, -21276.6},  {5, 3, -2340.43},
    {5, 4, -2340.43},      {6, 1, 333.704},     {6, 2, -1106.93}, {6, 3, 14.0815},   {6, 4, -14.0815},
    {7, 1, 21276.6},       {7, 2, 21276.6},     {7, 3, 23617},    {7, 4, 23617},     {9, 1, -20.7069},
    {9, 2, -0.0230211},    {9, 3, -16447.7},    {9, 4, 16447.7},  {10, 1, -1708.84}, {10, 2, -1.89982},
    {10, 3, -1.35735e+06}, {10, 4, 1.35735e+06}};
// Seven port voltages answer to five port currents. Rows 1 to 6 each subtract state 7, the cathode
// voltage, so a rising cathode biases the tubes by itself: with the cathode-bias rest, row 1 comes
// to about -34 V though the bias input is 0. Rows 3 and 5 mirror each other around state 4 minus
// state 7, one for each side of the push-pull pair.
constexpr CircuitEntry heritageC[] = {{0, 4, -1},
                                      {1, 0, 0.000124046},
                                      {1, 1, -0.888424},
                                      {1, 2, 0.0614999},
                                      {1, 3, 36.349},
                                      {1, 6, 0.443515},
                                      {1, 7, -1},
                                      {1, 9, 2.39895},
                                      {1, 10, -59.254},
                                      {2, 0, -0.993991},
                                      {2, 1, -0.113425},
                                      {2, 2, 1.89414},
                                      {2, 3, -33.9487},
                                      {2, 6, -0.426504},
                                      {2, 7, -1},
                                      {2, 9, -2.4387},
                                      {2, 10, 60.2359},
                                      {3, 0, 5.17784e-08},
                                      {3, 1, 4.65734e-05},
                                      {3, 2, 2.56709e-05},
                                      {3, 3, 0.124951},
                                      {3, 4, 1},
                                      {3, 6, 0.000185129},
                                      {3, 7, -1},
                                      {3, 9, 18.849},
                                      {3, 10, -465.571},
                                      {4, 5, 1},
                                      {4, 7, -1},
                                      {5, 0, -5.17784e-08},
                                      {5, 1, -4.65734e-05},
                                      {5, 2, -2.56709e-05},
                                      {5, 3, -0.124951},
                                      {5, 4, 1},
                                      {5, 6, -0.000185129},
                                      {5, 7, -1},
                                      {5, 9, -18.849},
                                      {5, 10, 465.571},
                                      {6, 5, 1},
                                      {6, 7, -1}};
// Row 0 is the mains input minus state 4 (from C), the voltage across the first diode port, which
// charges state 4 through P.
constexpr CircuitEntry heritageD[] = {{0, 2, 1},           {1, 0, -38.3046},   {1, 1, 0.1117},
                                      {2, 0, 38.9393},     {2, 1, -0.107416},  {3, 0, 0.0257913},
                                      {3, 1, 4.66252e-05}, {5, 0, -0.0257913}, {5, 1, -4.66252e-05}};
// These terms make port voltages depend on the currents that they themselves set, so the two have
// to be solved together. Rows 4 and 6 each see one plate current only: 50 mA lowers them by 297 x
// 0.05 = 14.85 V.
constexpr CircuitEntry heritageE[] = {
    {1, 1, -31125.6}, {1, 2, -33.4924}, {1, 3, -1271.23}, {1, 4, 1271.23},  {2, 1, 30624.8},
    {2, 2, -2622.47}, {2, 3, 1292.29},  {2, 4, -1292.29}, {3, 1, -12.5748}, {3, 2, -0.0139802},
    {3, 3, -9988.29}, {3, 4, 9988.29},  {4, 3, -297},     {5, 1, 12.5748},  {5, 2, 0.0139802},
    {5, 3, 9988.29},  {5, 4, -9988.29}, {6, 4, -297}};
constexpr CircuitEntry heritageF[] = {{0, 0, 2.72518e-09}, {0, 1, 2.45123e-06}, {0, 2, 1.3511e-06},
                                      {0, 3, 0.00657636},  {0, 6, 9.74365e-06}, {0, 9, 0.992054},
                                      {0, 10, -24.5037}};
constexpr CircuitEntry heritageG[] = {{0, 0, 0.00135744}, {0, 1, 2.45396e-06}};
// Only the difference of the plate currents counts in the output: 1 mA between them moves it by
// about 0.53, while equal currents give nothing.
constexpr CircuitEntry heritageH[] = {
    {0, 1, -0.661832}, {0, 2, -0.000735798}, {0, 3, -525.699}, {0, 4, 525.699}};

// A with the cathode node's decay: a near short to ground under fixed bias, its RC under cathode bias.
constexpr auto withCathode(double decay)
{
    // One slot more than sharedA, whatever its size. sharedA must keep having no entry at row 7,
    // column 7, or that cell would be listed twice.
    std::array<CircuitEntry, std::size(sharedA) + 1> a{};
    std::copy(std::begin(sharedA), std::end(sharedA), a.begin());
    a.back() = {7, 7, decay};
    return a;
}
// State 7 decays at this rate and is charged by 23617 times the summed plate currents: 23617 x
// 0.07557 / 21276596 = 8.39e-5 V, the value in the fixed-bias rest.
constexpr auto fixedBiasA = withCathode(-21276596.0);
// The same sum with 0.1135 A gives 23617 x 0.1135 / 78.8, about 34 V, as in the cathode-bias rest.
// The time constant is 1 / 78.8, about 12.7 ms.
constexpr auto cathodeBiasA = withCathode(-78.802208);

// The span does not own its entries; both A arrays have static storage, so they outlive any design
// that keeps a view of them.
constexpr CircuitEntries<> circuitWith(std::span<const CircuitEntry> a)
{
    // Passed by position, with H ahead of G, so the order has to follow the fields of
    // CircuitEntries and not the alphabet.
    return {a, heritageB, heritageP, heritageC, heritageD, heritageE, heritageF, heritageH, heritageG};
}

// Everything but the circuit, the bias and the rest.
constexpr TubePowerAmpDesign common{.diodeResistance = {72.0, 628.0, 628.0},
                                    .tubesPerSide = 1.0,
                                    .pentode = {9.06f, 8.67f, 1.78f, 3168.0f, 17.2f},
                                    .mainsPeak = 500.0,
                                    .supplyCurrent = 0.0,
                                    .shaped = false,
                                    .inputScale = 1.0f,
                                    .inputLimit = 3.0f};

constexpr TubePowerAmpDesign arrangement(std::span<const CircuitEntry> a, double bias,
                                         const TubePowerAmpRest& rest)
{
    TubePowerAmpDesign d = common;
    d.circuit = circuitWith(a);
    d.biasVoltage = bias;
    d.rest = rest;
    return d;
}
} // namespace

// The extern declaration in the header gives this const object external linkage; without that
// include it would be private to this source. The bias appears twice and must agree: as the
// argument and as the second previous input. The third is the mains at an instant just before
// mainsPhase: 500 x sin(0.2350) = 116.42, against a stored phase of 0.2383.
const TubePowerAmpDesign b15HeritageFixedBiasPowerAmp =
    arrangement(fixedBiasA, -43.5,
                {.state = {343.73975, 351.25848, 304.15256, 2.1293383, 460.09961, 461.84155, 399.80286,
                           8.3882915e-05, 0.013438013, -4.8893758e-06, 0.00068696431, 0.00068343908},
                 .previousInputs = {-5.4725285e-10, -43.5, 116.42249, 0.0},
                 .plateCurrents = {0.037785225, 0.03778515},
                 .mainsPhase = 0.23827453f});

// With no bias voltage the tubes idle hotter, at about 57 mA a side against 38 mA, and the supply
// states sit lower, state 4 at 448 V instead of 460 V.
const TubePowerAmpDesign b15HeritageCathodeBiasPowerAmp =
    arrangement(cathodeBiasA, 0.0,
                {.state = {292.69678, 300.02679, 296.51138, 2.0758445, 448.28101, 450.24661, 389.75858,
                           33.992947, 0.018771064, -6.8733316e-06, 0.00067460729, 0.00066522497},
                 .previousInputs = {-5.4725285e-10, 0.0, 77.576271, 0.0},
                 .plateCurrents = {0.056746919, 0.056747105},
                 .mainsPhase = 0.15905435f});

} // namespace QN::ZRB::FX::VN3
