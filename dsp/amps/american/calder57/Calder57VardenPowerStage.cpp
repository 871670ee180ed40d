#include "dsp/amps/american/calder57/Calder57VardenPowerStage.h"

#include "dsp/amps/framework/Calder57PushPullTubes.h"

namespace QN::ZRB::FX::VN3
{
namespace
{
// The circuit's nonzero entries (row, column, value).
constexpr CircuitEntry matrixA[] = {
    {0, 0, -2.901685},     {0, 1, -0.1004036},    {0, 2, -0.253666},    {0, 4, -0.3944426},
    {1, 0, 42.778},        {1, 1, -36.33008},     {1, 2, 8.97457},      {1, 4, 35.84611},
    {2, 0, -43.81538},     {2, 1, 0.09581614},    {2, 2, -45.21247},    {2, 4, 0.3764205},
    {3, 3, -160},          {4, 0, 1.050353},      {4, 1, 0.2240382},    {4, 2, 0.2203577},
    {4, 4, -3.07683},      {4, 5, 2.840909},      {5, 4, 2.840909},     {5, 5, -16.13878},
    {5, 6, 13.29787},      {6, 5, 13.29787},      {6, 6, -13.29787},    {7, 7, -59788.36},
    {7, 8, 0.0006756085},  {7, 10, -5.978836e-5}, {8, 7, 0.0004425996}, {8, 8, -19584.05},
    {8, 10, -1.958405e-5}, {9, 10, 128.5347},     {10, 7, 5.243619e-5}, {10, 8, 2.62181e-5},
    {10, 9, -2320.186},    {10, 10, -100.008},
};
constexpr CircuitEntry matrixB[] = {
    {0, 0, 2.901685}, {1, 0, -42.778}, {2, 0, 43.81538}, {4, 0, -1.050353}, {4, 2, -62500},
};
constexpr CircuitEntry matrixC[] = {
    {0, 2, 55806.52},  {0, 4, 22088.79},   {1, 2, -1974406},  {1, 4, 7992618},  {2, 2, 9946743},
    {2, 4, -21079.55}, {3, 1, 44800},      {3, 2, 40000},     {3, 3, 44800},    {3, 4, 40000},
    {4, 2, -48478.71}, {4, 4, -49288.4},   {5, 1, -7500},     {5, 3, -7500},    {6, 0, 62500},
    {6, 1, -62500},    {6, 3, -62500},     {7, 1, -932698.4}, {7, 3, 932698.4}, {8, 1, -305511.2},
    {8, 3, 305511.2},  {10, 1, -36194.89}, {10, 3, 36194.89},
};
constexpr CircuitEntry matrixD[] = {
    {0, 6, -1},          {1, 3, -1},         {1, 6, 1},           {1, 7, -352.56},    {1, 8, -176.28},
    {1, 10, 15.6},       {2, 0, -0.9639384}, {2, 1, 0.002107955}, {2, 2, -0.9946743}, {2, 3, -1},
    {2, 4, 0.008281251}, {3, 3, -1},         {3, 5, 1},           {4, 3, -1},         {4, 6, 1},
    {4, 7, 352.56},      {4, 8, 176.28},     {4, 10, -15.6},      {5, 0, 0.9411159},  {5, 1, -0.7992618},
    {5, 2, 0.1974405},   {5, 3, -1},         {5, 4, 0.7886144},   {6, 3, -1},         {6, 5, 1},
};
constexpr CircuitEntry matrixE[] = {
    {0, 1, 1},
    {2, 0, 0.9639384},
    {5, 0, -0.9411159},
};
constexpr CircuitEntry matrixF[] = {
    {1, 1, -9758.735}, {1, 3, 9758.735},  {2, 2, -2671.648}, {2, 4, -463.7501}, {3, 1, -56.4},
    {4, 1, 9758.735},  {4, 3, -9758.735}, {5, 2, -43436.92}, {5, 4, -45662.41}, {6, 3, -56.4},
};
constexpr CircuitEntry rowG[] = {{0, 7, -22.6}, {0, 8, -11.3}, {0, 10, 0.9999999}};
constexpr CircuitEntry rowL[] = {{0, 1, -625.56}, {0, 3, 625.56}};
} // namespace

void Calder57VardenMember::writeCircuit(Model& model, float)
{
    writeEntries(model.A, states, matrixA);
    writeEntries(model.B, 4, matrixB);
    writeEntries(model.C, 5, matrixC);
    writeEntries(model.D, states, matrixD);
    writeEntries(model.E, 4, matrixE);
    writeEntries(model.F, 5, matrixF);
    writeEntries(model.Co, states, rowG);
    writeEntries(model.Fo, 5, rowL);
}

void Calder57VardenMember::loadRest(Model& model, float& phase)
{
    model.load({-48.80628, 221.7193, 50.01954, 25.6052, 270.4345, 323.824, 384.7252, 2.107183e-5, 1.93281e-5,
                -0.0001772645, -0.0007652636},
               {0.0, 0.8674882, 0.001542898}, {0.0, 0.04577395, 0.0, 0.04577536, 0.0});
    phase = 0.0019032955f;
}

TubeCurrents<Calder57VardenMember::ports> Calder57VardenMember::tubes(const std::array<double, ports>& v)
{
    return pushPullTubes<ports>(v);
}

} // namespace QN::ZRB::FX::VN3
