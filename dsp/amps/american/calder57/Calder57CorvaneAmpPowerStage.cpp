/*
 * Gives the power section's circuit as tables of constants: the matrices for one Presence position
 * and the rest state to start from. Entries that do not move with the pot are written as they
 * stand; the others are worked out from e, the pot's part, over one common pole. For each matrix
 * the two kinds lie in different rows, so neither overwrites the other.
 */
#include "dsp/amps/american/calder57/Calder57CorvaneAmpPowerStage.h"

namespace QN::ZRB::FX::VN3
{
namespace
{
// An entry that depends on the Presence pot: (alpha + beta e) / (e + pole) with e = 1 + 5000 (1 - p),
// the pot's part in the feedback network (1 ohm left at p = 1).
struct PresenceEntry
{
    int row, col;
    // The entry tends to beta as e grows. With alpha = -1e7 and beta = 0 it is -1e7 / 5759.99 =
    // -1736.1 at p = 0 and -1e7 / 759.99 = -13158.1 at p = 1.
    double alpha, beta;
};
// Common to all Presence entries. As e is at least 1 for p in 0..1, the divisor never falls below
// about 759.99.
constexpr double presencePole = 758.9888;

// The circuit's nonzero entries (row, column, value); every other entry is zero.
constexpr CircuitEntry fixedA[] = {
    {0, 6, -0.25},        {0, 7, 0.25},          {5, 5, -4.545455},     {5, 6, 4.545455},
    {6, 0, 45454.55},     {6, 5, 4.545455},      {6, 6, -4.545455},     {7, 0, -45454.55},
    {8, 8, -59788.36},    {8, 9, 0.0003378042},  {8, 11, -5.978836e-5}, {9, 8, 0.0002209169},
    {9, 9, -19550.17},    {9, 11, -1.955017e-5}, {10, 11, 257.0694},    {11, 8, 1.310905e-5},
    {11, 9, 6.554524e-6}, {11, 10, -1160.093},   {11, 11, -100.008},
};
constexpr PresenceEntry presenceA[] = {
    {1, 1, -1e7, 0},
    {1, 2, 293.773, 0},
    {1, 3, 10.69226, 0},
    {1, 4, 22.21427, 0},
    {1, 5, 51480.44, 0},
    {1, 8, -1531531, 0},
    {1, 9, -765765.4, 0},
    {1, 11, 135533.7, 0},
    {2, 1, 124016.7, 0},
    {2, 2, -1966.714, -2.58643},
    {2, 3, -71.58116, -0.09413652},
    {2, 4, -148.7172, -0.1955783},
    {2, 5, 350.1706, 1.302541},
    {2, 8, 0, -25.02479},
    {2, 9, 0, -12.5124},
    {2, 11, 0, 2.214584},
    {3, 1, -2053018, 0},
    {3, 2, 32557.71, 42.81671},
    {3, 3, -27577.09, -36.33688},
    {3, 4, 6838.887, 9.004515},
    {3, 5, 16743, 8.134473},
    {3, 8, 0, 414.2697},
    {3, 9, 0, 207.1348},
    {3, 11, 0, -36.66104},
    {4, 1, 2102121, 0},
    {4, 2, -33336.41, -43.84077},
    {4, 3, 75.96544, 0.1030491},
    {4, 4, -34341.66, -45.24045},
    {4, 5, 11000.56, 28.7519},
    {4, 8, 0, -424.1779},
    {4, 9, 0, -212.089},
    {4, 11, 0, 37.53787},
};
// Input 2 is the preamp supply's load current. At rest it draws 45454.55 x 0.0068 = 309.1 from
// state 5, which fixedA's row 5 makes good with 4.545455 x (435.8343 - 367.7836) = 309.3.
constexpr CircuitEntry fixedB[] = {
    {5, 2, -45454.55},
};
constexpr PresenceEntry presenceB[] = {
    {1, 0, 4752809, 0},           {1, 3, 32.90652, 0},
    {2, 0, -122681.4, -83.97831}, {2, 3, -220.2984, -0.2897148},
    {3, 0, 2030912, 1390.208},    {3, 3, -20738.2, -27.33237},
    {4, 0, -2079486, -1423.458},  {4, 3, -34265.7, -45.1374},
};
// Columns 1 and 3 add in row 6 but oppose each other in rows 8, 9 and 11. The rest values
// 0.02504786 and 0.02504661 thus give about -2527 in row 6 and nearly cancel in the others.
constexpr CircuitEntry fixedC[] = {
    {6, 1, -50454.55}, {6, 3, -50454.55}, {7, 0, 45454.55},  {8, 1, 932698.4},   {8, 3, -932698.4},
    {9, 1, 304982.7},  {9, 3, -304982.7}, {11, 1, 18097.45}, {11, 3, -18097.45},
};
constexpr PresenceEntry presenceC[] = {
    {1, 1, 4.239223e7, 0},       {1, 2, -2352297, 0},          {1, 3, -4.239223e7, 0},
    {1, 4, -4887139, 0},         {2, 1, 0, 692.6775},          {2, 2, 1.574786e7, 20710.03},
    {2, 3, 0, -692.6775},        {2, 4, 3.271779e7, 43027.23}, {3, 1, 0, -11466.84},
    {3, 2, 6.06696e9, 7994114},  {3, 3, 0, 11466.84},          {3, 4, -1.504555e9, -1980993},
    {4, 1, 0, 11741.1},          {4, 2, -1.67124e7, -22670.8}, {4, 3, 0, -11741.1},
    {4, 4, 7.555166e9, 9952899},
};
constexpr CircuitEntry fixedD[] = {
    {0, 7, -1}, {1, 6, 1},       {1, 8, 176.28}, {1, 9, 88.14}, {1, 11, -15.6}, {3, 6, 1},
    {4, 6, 1},  {4, 8, -176.28}, {4, 9, -88.14}, {4, 11, 15.6}, {6, 6, 1},
};
constexpr PresenceEntry presenceD[] = {
    {2, 1, -45166.4, 0},         {2, 2, 716.2697, 0.9419676}, {2, 3, -606.696, -0.7994114},
    {2, 4, 150.4555, 0.1980993}, {2, 5, 368.346, 0.1789584},  {2, 8, 0, 9.113933},
    {2, 9, 0, 4.556967},         {2, 11, 0, -0.8065427},      {5, 1, 46246.66, 0},
    {5, 2, -733.401, -0.964497}, {5, 3, 1.67124, 0.00226708}, {5, 4, -755.5166, -0.9952899},
    {5, 5, 242.0123, 0.6325418}, {5, 8, 0, -9.331914},        {5, 9, 0, -4.665957},
    {5, 11, 0, 0.8258332},
};
// With the -1 in fixedD, port 0 sees input 1 less state 7.
constexpr CircuitEntry fixedE[] = {
    {0, 1, 1},
};
constexpr PresenceEntry presenceE[] = {
    {2, 0, 44680.07, 30.58457},
    {2, 3, 302.7483, 0.3986879},
    {5, 0, -45748.7, -31.31608},
    {5, 3, 5.143412, 0.006977171},
};
constexpr CircuitEntry fixedF[] = {
    {1, 1, -4879.368},
    {1, 3, 4879.368},
    {4, 1, 4879.368},
    {4, 3, -4879.368},
};
constexpr PresenceEntry presenceF[] = {
    {2, 1, 0, -252.2705}, {2, 2, -3.464289e7, -45629.49},
    {2, 3, 0, 252.2705},  {2, 4, -3.310021e7, -43581.85},
    {5, 1, 0, 258.3041},  {5, 2, -367672.7, -498.7575},
    {5, 3, 0, -258.3041}, {5, 4, -1902361, -2536.22},
};
constexpr CircuitEntry rowG[] = {
    {0, 8, -11.3},
    {0, 9, -5.65},
    {0, 11, 1},
};
constexpr CircuitEntry rowL[] = {
    {0, 1, 312.78},
    {0, 3, -312.78},
};

// The block is stored row by row, so width must be the matrix's column count: states for A and D,
// 4 for B and E, 5 for C and F. Each quotient is formed in double and then rounded to single
// precision.
void writePresence(double* block, int width, std::span<const PresenceEntry> entries, double e)
{
    for (const PresenceEntry& entry : entries)
        block[entry.row * width + entry.col] =
            double(float((entry.alpha + entry.beta * e) / (e + presencePole)));
}
} // namespace

void Calder57CorvaneAmpMember::writeCircuit(Model& model, float p)
{
    // p = 0 gives 5001, p = 0.5 gives 2501 and p = 1 gives 1.
    const double e = 1.0 + 5000.0 * (1.0 - double(p));
    writeEntries(model.A, states, fixedA);
    writeEntries(model.B, 4, fixedB);
    writeEntries(model.C, 5, fixedC);
    writeEntries(model.D, states, fixedD);
    writeEntries(model.E, 4, fixedE);
    writeEntries(model.F, 5, fixedF);
    writeEntries(model.Co, states, rowG);
    writeEntries(model.Fo, 5, rowL);
    writePresence(model.A, states, presenceA, e);
    writePresence(model.B, 4, presenceB, e);
    writePresence(model.C, 5, presenceC, e);
    writePresence(model.D, states, presenceD, e);
    writePresence(model.E, 4, presenceE, e);
    writePresence(model.F, 5, presenceF, e);
}

// The lists are the 12 states, the 4 inputs and 5 port values. Inputs 2 and 3 repeat fixedInputs,
// 0.0068 and -50.2, and have to change with them. One rest state serves every Presence position.
void Calder57CorvaneAmpMember::loadRest(Model& model, float& phase)
{
    model.load({0.0653802, 1.89881, 168.9945, 349.173, 120.8555, 367.7836, 435.8343, 435.1075, 1.973194e-5,
                1.993439e-5, -2.900175e-5, 0.00012875},
               {0.0, 0.7321941, 0.0068, -50.2}, {0.0, 0.02504786, 0.0, 0.02504661, 0.0});
    phase = 0.0020172596f;
}

} // namespace QN::ZRB::FX::VN3
