#include "dsp/effects/circuit/TubeDriverKernel.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <type_traits>
#include <vector>

using QN::ZRB::FX::VN3::loadTubeDriverRest;
using QN::ZRB::FX::VN3::TubeDriverKernel;
using QN::ZRB::FX::VN3::TubeDriverModel;
using QN::ZRB::FX::VN3::writeTubeDriverCircuit;

namespace
{
constexpr float fs = 48000.0f;
constexpr double maxResponseError = 6.1; // dB, the largest error of the fitted network

// The pedal's resting port voltages (grid A, plate A, grid B, plate B against the cathode) and currents.
constexpr double restPorts[4] = {-0.1527, 18.05, -0.1691, 18.37};
constexpr double portPrecision[4] = {5e-5, 5e-3, 5e-5, 5e-3}; // half the last printed digit
constexpr double restCurrents[4] = {2.0787227e-06, 0.00013481133, 1.6888727e-06, 0.00012805694};

double softplus(double x)
{
    return std::log1p(std::exp(x));
}

double logistic(double x)
{
    return 1.0 / (1.0 + std::exp(-x));
}

// The triode law in closed form, and its conductances at (vgk, vpk): rows grid and plate current, columns
// vgk and vpk.
double gridCurrent(double vgk)
{
    return 3.263e-4 * std::pow(softplus(11.99 * vgk) / 11.99, 1.156) + 3.917e-8;
}

double cathodeCurrent(double vgk, double vpk)
{
    return 1.371e-3 * std::pow(softplus(4.56 * (vgk + vpk / 86.9)) / 4.56, 1.349);
}

std::array<std::array<double, 2>, 2> conductances(double vgk, double vpk)
{
    const double x = 4.56 * (vgk + vpk / 86.9);
    const double grid =
        3.263e-4 * 1.156 * std::pow(softplus(11.99 * vgk) / 11.99, 0.156) * logistic(11.99 * vgk);
    const double cathode = 1.371e-3 * 1.349 * std::pow(softplus(x) / 4.56, 0.349) * logistic(x);
    return {{{grid, 0.0}, {cathode - grid, cathode / 86.9}}};
}

struct Circuit
{
    TubeDriverModel model;
    Circuit(double eqHi, double eqLow, double level)
    {
        model.allocate();
        writeTubeDriverCircuit(model, eqHi, eqLow, level);
        loadTubeDriverRest(model);
    }
};

std::unique_ptr<TubeDriverKernel> kernelAt(float level, float eqLow, float eqHi, float drive)
{
    auto k = std::make_unique<TubeDriverKernel>();
    EffectTest::prepareKernel(*k, fs, 256);
    k->setLevel(level);
    k->setEqLow(eqLow);
    k->setEqHi(eqHi);
    k->setDrive(drive);
    k->reset();
    return k;
}

// What the kernel makes of x after half a second of settling from reset.
std::vector<float> play(TubeDriverKernel& k, const std::vector<float>& x)
{
    EffectTest::run(k, std::vector<float>(size_t(fs / 2), 0.0f));
    return EffectTest::run(k, x);
}
} // namespace

TEST(TubeDriverKernel, PotLawsClampTheirKnobs)
{
    EXPECT_FLOAT_EQ(TubeDriverKernel::levelAndDriveLaw(0.0f), std::pow(0.001f, 3.2f));
    EXPECT_EQ(TubeDriverKernel::levelAndDriveLaw(0.0005f), TubeDriverKernel::levelAndDriveLaw(0.0f));
    EXPECT_FLOAT_EQ(TubeDriverKernel::levelAndDriveLaw(1.0f), std::pow(0.999f, 3.2f));
    EXPECT_FLOAT_EQ(TubeDriverKernel::levelAndDriveLaw(0.7f), std::pow(0.7f, 3.2f));
    EXPECT_FLOAT_EQ(TubeDriverKernel::toneLaw(0.0f), std::pow(0.01f, 1.9888f));
    EXPECT_FLOAT_EQ(TubeDriverKernel::toneLaw(2.0f), std::pow(0.999f, 1.9888f));
    EXPECT_FLOAT_EQ(TubeDriverKernel::toneLaw(0.45f), std::pow(0.45f, 1.9888f));
}

// The loaded rest is an equilibrium of the continuous circuit at every knob setting: the states do not
// move, the port voltages are the pedal's and the currents are the triode law's there.
TEST(TubeDriverKernel, TheCircuitRestsAtThePedalsOperatingPointForEveryKnob)
{
    for (const double pot : {0.0001, 0.2, 1.0})
    {
        const Circuit c(pot, 1.0 - pot, 0.3);
        const auto& m = c.model;
        for (int r = 0; r < 9; ++r)
        {
            double rate = 0.0, scale = 0.0;
            for (int col = 0; col < 9; ++col)
            {
                rate += m.A[r * 9 + col] * m.x[col];
                scale += std::fabs(m.A[r * 9 + col] * m.x[col]);
            }
            for (int j = 0; j < 4; ++j)
            {
                rate += m.B[r * 4 + j] * m.uPrev[j] + m.C[r * 4 + j] * m.i[j];
                scale += std::fabs(m.B[r * 4 + j] * m.uPrev[j]) + std::fabs(m.C[r * 4 + j] * m.i[j]);
            }
            EXPECT_LT(std::fabs(rate), 2e-4 * scale) << "state " << r << " pot " << pot;
        }
        for (int q = 0; q < 4; ++q)
        {
            double v = 0.0;
            for (int col = 0; col < 9; ++col)
                v += m.D[q * 9 + col] * m.x[col];
            for (int j = 0; j < 4; ++j)
                v += m.E[q * 4 + j] * m.uPrev[j] + m.F[q * 4 + j] * m.i[j];
            EXPECT_NEAR(v, restPorts[q], portPrecision[q]) << "port " << q;
        }
    }
    for (int t = 0; t < 2; ++t)
    {
        const double vgk = restPorts[2 * t], vpk = restPorts[2 * t + 1];
        EXPECT_NEAR(gridCurrent(vgk), restCurrents[2 * t], 0.01 * restCurrents[2 * t]);
        EXPECT_NEAR(cathodeCurrent(vgk, vpk) - gridCurrent(vgk), restCurrents[2 * t + 1],
                    0.01 * restCurrents[2 * t + 1]);
    }
}

// The small-signal gain from the circuit's signal input to its output with the triodes linearised at rest,
// against the pedal's response table (knobs EQ Low, EQ Hi, Level).
TEST(TubeDriverKernel, TheCircuitFollowsThePedalsSmallSignalResponses)
{
    struct Row
    {
        float eqLow, eqHi, level;
        double db[6];
    };
    const double hz[6] = {50, 100, 300, 1000, 3000, 8000};
    const Row table[] = {
        {0.5f, 0.45f, 0.7f, {-22.8, -15.3, -8.5, -7.0, -6.6, -7.0}},
        {0.0f, 0.45f, 0.7f, {-38.5, -30.3, -19.9, -10.0, -7.2, -7.1}},
        {1.0f, 0.45f, 0.7f, {-17.3, -11.0, -7.5, -7.5, -6.7, -7.0}},
        {0.5f, 0.0f, 0.7f, {-18.9, -11.3, -4.0, -2.5, -7.1, -14.6}},
        {0.5f, 1.0f, 0.7f, {-25.9, -18.4, -12.4, -10.0, 3.3, 9.5}},
        {0.5f, 0.45f, 0.35f, {-42.1, -34.5, -27.7, -26.2, -25.9, -26.3}},
        {0.5f, 0.45f, 1.0f, {-12.9, -5.4, 1.4, 2.9, 3.3, 2.9}},
    };
    std::array<std::array<double, 4>, 4> g{};
    for (int t = 0; t < 2; ++t)
    {
        const auto tube = conductances(restPorts[2 * t], restPorts[2 * t + 1]);
        for (int r = 0; r < 2; ++r)
            for (int col = 0; col < 2; ++col)
                g[size_t(2 * t + r)][size_t(2 * t + col)] = tube[size_t(r)][size_t(col)];
    }
    double largest = 0.0;
    for (const Row& row : table)
    {
        const Circuit c(TubeDriverKernel::toneLaw(row.eqHi), TubeDriverKernel::toneLaw(row.eqLow),
                        TubeDriverKernel::levelAndDriveLaw(row.level));
        for (int k = 0; k < 6; ++k)
        {
            const double error = EffectTest::linearisedGainDb(c.model, g, 1, hz[k]) - row.db[k];
            largest = std::max(largest, std::fabs(error));
            EXPECT_LT(std::fabs(error), maxResponseError)
                << row.eqLow << " " << row.eqHi << " " << row.level << " at " << hz[k] << " Hz";
        }
    }
    RecordProperty("largestErrorDb", std::to_string(largest));
}

// From rest, silence stays quiet: the tabulated triode law rests a few tens of millivolts off the closed
// form's point, which the circuit settles to in a short transient below -50 dBFS at full level.
TEST(TubeDriverKernel, SilenceKeepsTheCircuitNearRest)
{
    auto k = kernelAt(1.0f, 0.5f, 0.45f, 0.6f);
    const auto y = EffectTest::run(*k, std::vector<float>(size_t(fs), 0.0f));
    EXPECT_LT(EffectTest::peak(y), 3e-3f);
    EXPECT_LT(EffectTest::peak(y, y.size() / 2), 1e-5f);
    for (int q = 0; q < 4; ++q)
    {
        double v = 0.0;
        const auto& m = k->circuit;
        for (int col = 0; col < 9; ++col)
            v += m.D[q * 9 + col] * m.x[col];
        for (int j = 0; j < 4; ++j)
            v += m.E[q * 4 + j] * m.uPrev[j] + m.F[q * 4 + j] * m.i[j];
        EXPECT_NEAR(v, restPorts[q], 0.1) << "port " << q;
    }
}

TEST(TubeDriverKernel, HarmonicsGrowWithTheDrive)
{
    const auto ratios = EffectTest::harmonicRatios(
        [](float drive, const std::vector<float>& x)
        {
            auto k = kernelAt(0.7f, 0.5f, 0.45f, drive);
            return play(*k, x);
        },
        {0.2f, 0.45f, 0.7f, 1.0f}, 220.0f, 0.1f, fs);
    EXPECT_TRUE(EffectTest::risesBy(ratios, 1.1))
        << ratios[0] << " " << ratios[1] << " " << ratios[2] << " " << ratios[3];
}

// The level pot scales the circuit's output and nothing else, however hard the triodes are driven; the
// tone pots move the bands they name.
TEST(TubeDriverKernel, LevelScalesTheOutputAndTheTonePotsMoveTheirBands)
{
    const auto level = [](float knob, const std::vector<float>& x)
    {
        auto k = kernelAt(knob, 0.5f, 0.45f, 0.8f);
        return play(*k, x);
    };
    const double expected = EffectTest::decibels(TubeDriverKernel::levelAndDriveLaw(1.0f) /
                                                 TubeDriverKernel::levelAndDriveLaw(0.35f));
    EXPECT_NEAR(EffectTest::levelChangeDb(level, 0.35f, 1.0f, 440.0f, 0.5f, fs), expected, 0.01);

    struct Band
    {
        bool low;
        float hz, atLeastDb;
    };
    for (const Band b : {Band{true, 100.0f, 8.0f}, Band{false, 6000.0f, 8.0f}})
    {
        const auto tone = [b](float knob, const std::vector<float>& x)
        {
            auto k = kernelAt(0.7f, b.low ? knob : 0.5f, b.low ? 0.45f : knob, 0.3f);
            return play(*k, x);
        };
        EXPECT_GT(EffectTest::levelChangeDb(tone, 0.0f, 1.0f, b.hz, 0.01f, fs), b.atLeastDb) << b.hz;
    }
}

TEST(TubeDriverKernel, TheSameRateRecomputesNothingAndAnotherRedesignsTheCircuit)
{
    auto k = kernelAt(0.7f, 0.5f, 0.45f, 0.6f);
    const double ad = k->circuit.Ad[0];
    k->circuit.Ad[0] = 7.0;
    k->setSampleRate(fs);
    EXPECT_EQ(k->circuit.Ad[0], 7.0);
    k->setSampleRate(96000.0f);
    EXPECT_NE(k->circuit.Ad[0], 7.0);
    k->setSampleRate(fs);
    EXPECT_DOUBLE_EQ(k->circuit.Ad[0], ad);
}

// The kernel's step is the model's own step in the circuit's modes: over a run with a moving signal and
// moving currents its port voltages, outputs and the state it leaves agree with the model's stepper to
// double precision's rounding (relative to the circuit's volts), at two knob settings; the step that
// leaves the port voltages out forms the same other rows.
TEST(TubeDriverCircuit, CarriedStepStepsAsTheModelsStepper)
{
    constexpr double negativeRail = -12.28, positiveRail = 12.5, rounding = 1e-9;
    for (const double pot : {0.05, 0.8})
    {
        TubeDriverModel reference, carried;
        for (TubeDriverModel* m : {&reference, &carried})
        {
            m->allocate();
            writeTubeDriverCircuit(*m, pot, 1.0 - pot, 0.4);
            ASSERT_TRUE(m->discretize(192000.0));
            loadTubeDriverRest(*m);
        }
        TubeDriverKernel::Step step;
        step.build(carried, {negativeRail, 0.0, positiveRail, 0.0});
        ASSERT_TRUE(step.stepsStatesApart());
        auto s = reference.stepper<0b1101>({negativeRail, 0.0, positiveRail, 0.0});
        auto c = step.carry(carried);
        constexpr int n = 500;
        for (int t = 0; t < n; ++t)
        {
            const double u = 3.0 * std::sin(0.05 * t);
            std::array<double, 9> next;
            std::array<double, 4> p;
            s.predict({negativeRail, u, positiveRail, 0.0}, next, p);
            const auto free = step.freeRows(c.rows, {u}, c.uPrev);
            c.rows = step.take(free, c.i);
            // Left out of the current columns, the port voltages keep their free values; the other
            // rows are the whole step's, to the bit.
            const auto beyond = step.takeBeyondPorts(free, c.i);
            for (size_t v = 0; v < beyond.size(); ++v)
                for (int l = 0; l < 4; ++l)
                    ASSERT_EQ(beyond[v][l], (v == 0 ? free : c.rows)[v][l]) << t << " " << v << " " << l;
            const auto q = step.ports(c.rows);
            for (int k = 0; k < 4; ++k)
                ASSERT_NEAR(q[size_t(k)], p[size_t(k)], rounding * (1.0 + std::fabs(p[size_t(k)]))) << t;
            for (int j = 0; j < 4; ++j)
            {
                s.i[size_t(j)] = reference.i[j] * (1.0 + 0.3 * std::sin(0.07 * t + j));
                c.i[j] = s.i[size_t(j)];
            }
            const double y = s.complete(next, {negativeRail, u, positiveRail, 0.0});
            ASSERT_NEAR(step.output(c.rows, c.i), y, rounding * (1.0 + std::fabs(y))) << t;
            c.uPrev = {u};
        }
        reference.keep(s);
        step.keep(c, carried);
        for (int r = 0; r < 9; ++r)
            EXPECT_NEAR(carried.x[r], reference.x[r], rounding * (1.0 + std::fabs(reference.x[r]))) << r;
        EXPECT_EQ(carried.uPrev[1], reference.uPrev[1]);
        for (int j = 0; j < 4; ++j)
            EXPECT_EQ(carried.i[j], reference.i[j]);
    }
}

// The kernel's own drive network, at both ends of the Drive knob and two rates, stepped in its modes four
// samples at a time over runs that leave every remainder, each run loaded from the network and kept back:
// every output and the state left at the end are the network's own step's to the lanes' rounding (its modes
// lie far apart, which the block's powers of them must bear).
TEST(TubeDriverKernel, DriveNetworkInBlocksPlaysAsItsOwnStep)
{
    const auto inputAt = [](int t) { return 0.5 * std::sin(0.05 * t) + (t % 37 == 0 ? 1.0 : 0.0); };
    for (const float rate : {44100.0f, 192000.0f})
        for (const float drive : {0.0f, 0.3f, 1.0f})
        {
            TubeDriverKernel k;
            EffectTest::prepareKernel(k, rate, 256);
            k.setDrive(drive);
            ASSERT_TRUE(k.driveInModes) << rate << " " << drive;
            auto& network = k.driveNetwork;
            for (int r = 0; r < 4; ++r)
                network.x[r] = 0.3 * (r + 1) * (r % 2 == 0 ? 1.0 : -1.0);
            auto reference = network.stepper();
            using Modes = decltype(k.driveModes);
            using Lane = std::remove_cvref_t<decltype(Modes::Lanes{}[0])>;
            // In double, rounding alone; in float, its rounding carried over the run, held 80 dB under the
            // signal (a difference is heard from some 60 dB under it).
            const double rounding = std::is_same_v<Lane, double> ? 1e-9 : 1e-4;
            int t = 0;
            for (const int n : {1, 4, 7, 64, 3, 130, 2})
            {
                Modes::Run run(k.driveModes, network);
                std::vector<double> y;
                const int end = t + n;
                int s = t;
                for (; s + 4 <= end; s += 4)
                {
                    Modes::Lanes out;
                    run.block(Modes::Lanes{Lane(inputAt(s)), Lane(inputAt(s + 1)), Lane(inputAt(s + 2)),
                                           Lane(inputAt(s + 3))},
                              out);
                    y.insert(y.end(), {out[0], out[1], out[2], out[3]});
                }
                for (; s < end; ++s)
                    y.push_back(run.step(Lane(inputAt(s))));
                run.keep(network);
                for (const double out : y)
                {
                    const double expected = reference.step({inputAt(t)});
                    ASSERT_NEAR(out, expected, rounding * (1.0 + std::fabs(expected)))
                        << rate << " " << drive << " at " << t;
                    ++t;
                }
            }
            for (int r = 0; r < 4; ++r)
                EXPECT_NEAR(network.x[r], reference.s[size_t(r)],
                            rounding * (1.0 + std::fabs(reference.s[size_t(r)])))
                    << rate << " " << drive << " state " << r;
        }
}

// The circuit's step and the drive network have real, distinct modes at every knob setting and
// processing rate, so the kernel always finds the modes it steps in (where it did not, it would step the
// circuit's whole state, and the drive network in its own).
TEST(TubeDriverCircuit, TheStepHasRealModesAtEverySetting)
{
    for (const float rate : {44100.0f, 48000.0f, 96000.0f, 192000.0f})
    {
        TubeDriverKernel k;
        EffectTest::prepareKernel(k, rate, 256);
        for (const float drive : {0.0f, 0.001f, 0.01f, 0.1f, 0.3f, 0.5f, 0.7f, 0.9f, 1.0f})
        {
            k.setDrive(drive);
            EXPECT_TRUE(k.driveInModes) << rate << " " << drive;
        }
    }
    const std::array<double, 3> tones = {TubeDriverKernel::toneLaw(0.0f), TubeDriverKernel::toneLaw(0.5f),
                                         TubeDriverKernel::toneLaw(1.0f)};
    const std::array<double, 2> levels = {TubeDriverKernel::levelAndDriveLaw(0.0f),
                                          TubeDriverKernel::levelAndDriveLaw(1.0f)};
    TubeDriverModel m;
    m.allocate();
    for (const double rate : {44100.0, 48000.0, 96000.0, 192000.0})
        for (const double eqHi : tones)
            for (const double eqLow : tones)
                for (const double level : levels)
                {
                    writeTubeDriverCircuit(m, eqHi, eqLow, level);
                    ASSERT_TRUE(m.discretize(4.0 * rate));
                    TubeDriverKernel::Step step;
                    step.build(m, {-12.28, 0.0, 12.5, 0.0});
                    EXPECT_TRUE(step.stepsStatesApart()) << rate << " " << eqHi << " " << eqLow;
                }
}
