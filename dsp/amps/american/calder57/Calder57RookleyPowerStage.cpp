/*
 * Builds the Rookley's circuit by letting the Custom Tessa Amp member write its own and then
 * overwriting the entries that the load side changes. The tables are sparse: an entry they do not
 * name keeps the base circuit's value. The operating point loaded here belongs to these matrices,
 * so the two change together.
 */
#include "dsp/amps/american/calder57/Calder57RookleyPowerStage.h"

namespace QN::ZRB::FX::VN3
{
namespace
{
// The entries that differ from the Custom Tessa Amp circuit (row, column, constant, alpha, beta).
constexpr PresenceEntry matrixA[] = {
    {1, 8, 0, -704220.2},   {1, 9, 0, -352110.1},   {2, 8, 0, 0, -11.5148},  {2, 9, 0, 0, -5.757398},
    {3, 8, 0, 0, 190.8122}, {3, 9, 0, 0, 95.40612}, {4, 8, 0, 0, -195.3754}, {4, 9, 0, 0, -97.68772},
    {8, 8, -60961.31},      {8, 9, 0.0001584994},   {8, 11, -6.096131e-5},   {9, 8, 0.0001145763},
    {9, 9, -22033.9},       {9, 11, -2.20339e-5},   {10, 11, 291.5452},      {11, 8, 3.376623e-6},
    {11, 9, 1.688312e-6},   {11, 10, -649.3506},    {11, 11, -129.0956},
};
// Columns 1 and 3 carry opposite signs, so these rows follow their difference; row 6 has equal
// signs and follows their sum.
constexpr PresenceEntry matrixC[] = {
    {1, 1, 0, 2.74375e7},    {1, 3, 0, -2.74375e7},  {2, 1, 0, 0, 448.6342}, {2, 3, 0, 0, -448.6342},
    {3, 1, 0, 0, -7434.338}, {3, 3, 0, 0, 7434.338}, {4, 1, 0, 0, 7612.128}, {4, 3, 0, 0, -7612.128},
    {6, 1, -50727.27},       {6, 3, -50727.27},      {8, 1, 1219226},        {8, 3, -1219226},
    {9, 1, 440678},          {9, 3, -440678},        {11, 1, 12987.01},      {11, 3, -12987.01},
};
// Rows 1 and 4 are rowG times -20 and 20, the output ratio: 5.2 * 20 = 104. In matrixF they scale
// rowL alike, 202.6 * 20 = 4052.
constexpr PresenceEntry matrixD[] = {
    {1, 8, 104},  {1, 9, 52},  {1, 11, -20}, {2, 8, 0, 0, 4.197869}, {2, 9, 0, 0, 2.098935},
    {4, 8, -104}, {4, 9, -52}, {4, 11, 20},  {5, 8, 0, 0, -4.29826}, {5, 9, 0, 0, -2.14913},
};
constexpr PresenceEntry matrixF[] = {
    {1, 1, -4052}, {1, 3, 4052},  {2, 1, 0, 0, -163.5554}, {2, 3, 0, 0, 163.5554},
    {4, 1, 4052},  {4, 3, -4052}, {5, 1, 0, 0, 167.4668},  {5, 3, 0, 0, -167.4668},
};
constexpr PresenceEntry rowG[] = {{0, 8, -5.2}, {0, 9, -2.6}, {0, 11, 1}};
constexpr PresenceEntry rowL[] = {{0, 1, 202.6}, {0, 3, -202.6}};
} // namespace

void Calder57RookleyMember::writeCircuit(Model& model, float p)
{
    // Comes first, since it would otherwise overwrite the replacements.
    Calder57TessaAmpMember::writeCircuit(model, p);
    writePresenceEntries(model,
                         {.a = matrixA, .c = matrixC, .d = matrixD, .f = matrixF, .g = rowG, .l = rowL}, p);
}

void Calder57RookleyMember::loadRest(Model& model, float& phase)
{
    // The last two of the four inputs repeat fixedInputs, 0.00804661 and -45.
    model.load({0.11304884, 1.8516976, 164.24588, 336.00012, 113.89862, 358.09735, 438.7468, 436.73404,
                9.6615622e-5, 9.7505479e-5, -6.2034567e-5, 0.00016438711},
               {0.0, 0.46954051, 0.00804661, -45.0}, {0.0, 0.043841004, 0.0, 0.043836202, 0.0});
    phase = 0.0025918484f;
}

} // namespace QN::ZRB::FX::VN3
