#include "dsp/amps/framework/DiodeSupplyPowerStage.h"

#include "dsp/amps/framework/ChildLangmuir.h"
#include "dsp/amps/framework/PowerTubeCurves.h"
#include "dsp/blocks/filters/DiodeCurrent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

using namespace QN::ZRB::FX::VN3;

namespace
{
using Entry = DiodeSupplyPowerStage::Entry;

// Two heads' supplies: a reservoir, choke and screen network on a rectifier pair, and a smaller
// network on a rectifier tube.
constexpr Entry leadA[] = {{0, 0, -100.0f}, {0, 1, 100.0f}, {1, 0, 200.0f}, {1, 1, -202.0f},
                           {1, 2, 2.0f},    {2, 1, 2.0f},   {2, 2, -2.0f}};
constexpr Entry leadB[] = {{0, 1, -10000.0f}, {1, 2, -20000.0f}};
constexpr DiodeSupplyPowerStage::Numbers lead{leadA, leadB, {10000.0f, 0, 0}, {-1.0f, 0, 0}, {1.0f, 0, 0},
                                              -50.0f, 577.72205f, -1.0f, -1.0f};
constexpr Entry comboA[] = {{0, 2, -62.499996f}, {1, 2, 62.499996f}, {2, 0, 0.05263158f},
                            {2, 1, -0.05263158f}, {2, 2, -6.3157897f}};
constexpr Entry comboB[] = {{0, 1, -62.499996f}, {1, 2, -62.499996f}};
constexpr DiodeSupplyPowerStage::Numbers combo{comboA, comboB, {62.499996f, 0, 0}, {-1.0f, 0, 0}, {1.0f, 0, 0},
                                               -50.0f, 467.67245f, -6.954022f, -7.643678f};

struct Case
{
    std::string name;
    const DiodeSupplyPowerStage::Numbers& numbers;
    PowerTubeCharacteristic tube;
    float diodeLo, diodeHi;
    bool rectifierTube;
    DiodeSupplyPowerStage::RestState rest;
};

const Case cases[] = {
    {"lead",
     lead,
     {-5.0f, 5.0f, {-40.0f, -30.0f, 0.0f, 30.0f, 40.0f}, -0.194734f, -0.00039999f, {400, 435, 470}, {400, 434, 468}},
     0.0f,
     2.0f,
     false,
     {{470.0f, 468.0f, 468.0f}, {577.72205f, 0.194734f, 0.00039999f}, 0.195134f}},
    {"combo",
     combo,
     {-2.0f, 2.0f, {-30.0f, -25.0f, 0.0f, 25.0f, 30.0f}, -0.031f, -0.0024f, {290, 360, 430}, {280, 350, 420}},
     -4.0f,
     4.0f,
     true,
     {{360.0f, 350.0f, 0.0184124f}, {467.67245f, 0.218882f, 0.0184124f}, 0.0f}},
};

// The diode's current at v; beyond the table's ends, its end values (both end slopes are 0).
float diodeLaw(const Case& c, float v)
{
    v = std::clamp(v, c.diodeLo, c.diodeHi);
    return c.rectifierTube ? childLangmuirCurrent(1, v) : QN::ZRB::TK::diodeCurrent(0, 0.5f * v);
}

void fillDiode(const Case& c, QN::ZRB::TK::BreakpointTable& table)
{
    table.allocateUniform(2001, c.diodeLo, c.diodeHi);
    if (!c.rectifierTube)
    {
        QN::ZRB::TK::fillHalfVoltageDiodeCurve(table, 0.0f, 0.0f);
        return;
    }
    table.setSlopes(0.0f, 0.0f);
    for (int i = 0; i < table.count; ++i)
        table.entries[i].y = childLangmuirCurrent(1, table.entries[i].x0);
    table.updateSlopes();
}

// The discrete series term by its definition, in double precision: K = f.(2r I - A)^-1 e + h.
double seriesTerm(const DiodeSupplyPowerStage::Numbers& n, double rate)
{
    double m[3][3] = {};
    for (int r = 0; r < 3; ++r)
        m[r][r] = 2.0 * rate;
    for (const Entry& e : n.a)
        m[e.row][e.col] -= e.value;
    const auto det = [](const double (&a)[3][3])
    {
        return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
               a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    };
    const double d = det(m);
    double k = n.h;
    for (int col = 0; col < 3; ++col) // Cramer's rule for M e, one unknown at a time
    {
        double mc[3][3];
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                mc[r][c] = c == col ? n.e[size_t(r)] : m[r][c];
        k += n.f[size_t(col)] * det(mc) / d;
    }
    return k;
}

// A case's table and stage, designed at the rate from the case's rest state.
struct Rig
{
    SolvedNonlinearityTable table;
    DiodeSupplyPowerStage stage;

    Rig(const Case& c, float rate) : stage(c.numbers)
    {
        const PowerTubeCurves curves = fitPowerTubeCurves(c.tube, 801);
        const float* out[3][9];
        for (int o = 0; o < 3; ++o)
            for (int k = 0; k < 9; ++k)
                out[o][k] = curves.curve(o, k);
        table.build(801, out[0], out[1], out[2], c.tube.axis1.data(), c.tube.axis2.data(), c.tube.driveLo,
                    c.tube.driveHi);
        stage.allocate();
        fillDiode(c, stage.diodeTable());
        stage.setRestState(c.rest);
        stage.design(rate);
    }
};

float drive(const Case& c, int t, float rate)
{
    return c.tube.driveHi * std::sin(2.0f * std::numbers::pi_v<float> * 110.0f * float(t) / rate);
}
} // namespace

// The network is discretised by the trapezoidal rule and the diode solved without iteration: each
// sample's diode current is the diode's own current at the port voltage it leaves, to float rounding.
TEST(DiodeSupplyPowerStage, SolvesTheDiodeExactlyAtEveryRate)
{
    for (const Case& c : cases)
        for (const float rate : {44100.0f, 96000.0f})
        {
            Rig rig(c, rate);
            const DiodeSupplyPowerStage& stage = rig.stage;
            const double k = seriesTerm(c.numbers, rate);
            EXPECT_NEAR(stage.supplyNetwork().K, k, 1e-5 * std::fabs(k)) << c.name << " " << rate;
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(stage.state(i), c.rest.x[size_t(i)]) << c.name;

            float worst = 0.0f;
            for (int t = 0; t < 2000; ++t)
            {
                float u = drive(c, t, rate);
                rig.stage.process(rig.table, {}, &u, 1);
                ASSERT_TRUE(std::isfinite(u)) << c.name;
                const float law = diodeLaw(c, stage.portVoltage());
                worst = std::max(worst, std::fabs(stage.diodeCurrent() - law) / (std::fabs(law) + 1e-3f));
            }
            // The table is linear between its points: between them the law's curvature shows, up to 2 %
            // of the current in the steep part of the diode's curve.
            EXPECT_LT(worst, 0.02f) << c.name << " " << rate;
        }
}

// The tube table reads the supply as it stood a sample before, which carries over from one block to the
// next and starts again from the rest state: after the rest state is loaded again, any split of the
// samples into blocks plays what one block from the design played.
TEST(DiodeSupplyPowerStage, PlaysTheSameInAnyBlocksAndFromRest)
{
    constexpr int length = 1500;
    for (const Case& c : cases)
    {
        Rig rig(c, 96000.0f);
        std::vector<float> whole(length), split(length);
        for (int t = 0; t < length; ++t)
            whole[size_t(t)] = split[size_t(t)] = drive(c, t, 96000.0f);
        rig.stage.process(rig.table, {}, whole.data(), length);
        rig.stage.loadRestState();
        for (int done = 0, size = 1; done < length; done += size, size = size % 7 + 1)
            rig.stage.process(rig.table, {}, split.data() + done, std::min(size, length - done));
        EXPECT_EQ(split, whole) << c.name;
    }
}

// The stage steps its discrete network as its equations stand, x' = Ad x + Bd (i + i') + W (y + y') with
// the port voltage Cp Ad x + Cp Bd (i + i') + Dp i + Cp W y' + K y and y the diode's current there, however
// it arranges the sums: played against those equations in double precision from the same rest state,
// its diode current and output stay within the sound bound (-60 dB).
TEST(DiodeSupplyPowerStage, StepsItsNetworkAsItsEquations)
{
    constexpr int length = 4000;
    constexpr float rate = 96000.0f;
    for (const Case& c : cases)
    {
        Rig rig(c, rate);
        const auto& net = rig.stage.supplyNetwork();
        const auto& n = c.numbers;
        std::array<double, 3> x{}, seen{}, ip{};
        for (size_t r = 0; r < 3; ++r)
        {
            x[r] = seen[r] = c.rest.x[r];
            ip[r] = c.rest.ip[r];
        }
        double yp = c.rest.yp;
        int32_t cell = 0;
        double currentError = 0.0, current = 0.0, outputError = 0.0, output = 0.0;
        for (int t = 0; t < length; ++t)
        {
            float o[3];
            rig.table.lookup(drive(c, t, rate), float(seen[0]), float(seen[1]), o);
            seen = x;
            const std::array<double, 3> i{n.supplyVoltage, double(n.currentScale1) * o[1],
                                          double(n.currentScale2) * o[2]};
            double z = net.portW * yp;
            for (size_t j = 0; j < 3; ++j)
                z += net.portAd[j] * x[j] + net.portBd[j] * (i[j] + ip[j]) + net.Dp[j] * i[j];
            const double y = rig.stage.diodeTable().lookupNear(float(z), cell);
            std::array<double, 3> next{};
            for (size_t r = 0; r < 3; ++r)
            {
                next[r] = net.W[r] * (y + yp);
                for (size_t j = 0; j < 3; ++j)
                    next[r] += net.Ad[r][j] * x[j] + net.Bd[r][j] * (i[j] + ip[j]);
            }
            x = next;
            ip = i;
            yp = y;

            float u = drive(c, t, rate);
            rig.stage.process(rig.table, {}, &u, 1);
            currentError += std::pow(rig.stage.diodeCurrent() - y, 2);
            current += y * y;
            outputError += std::pow(u - o[0], 2);
            output += double(o[0]) * o[0];
        }
        EXPECT_LT(std::sqrt(currentError / current), 1e-3) << c.name;
        EXPECT_LT(std::sqrt(outputError / output), 1e-3) << c.name;
    }
}
