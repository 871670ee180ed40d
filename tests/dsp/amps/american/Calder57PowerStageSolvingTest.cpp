#include "dsp/amps/american/calder53/Calder53BrolloPowerStage.h"
#include "dsp/amps/american/calder57/Calder57CorvaneAmpPowerStage.h"
#include "dsp/amps/american/calder57/Calder57PellinPowerStage.h"
#include "dsp/amps/american/calder57/Calder57RookleyPowerStage.h"
#include "dsp/amps/american/calder57/Calder57TessaAmpPowerStage.h"
#include "dsp/amps/american/calder57/Calder57VardenPowerStage.h"
#include "dsp/amps/american/calder65/Calder65OrielReverbPowerStage.h"
#include "dsp/amps/framework/CarriedCircuitRows.h"
#include "dsp/amps/framework/FusedCircuitStep.h"
#include "dsp/amps/framework/NearNodePentodePair.h"
#include "dsp/amps/framework/TabulatedKorenPentode.h"
#include "tests/dsp/amps/SoundComparison.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <utility>
#include <vector>

using namespace QN::ZRB::FX::VN3;
using namespace SoundComparison;

namespace
{
// x through the stage in blocks of the sizes given, in turn.
template <typename Stage>
std::vector<float> play(Stage& stage, std::vector<float> x, const std::vector<int>& blocks)
{
    for (size_t at = 0, b = 0; at < x.size(); at += size_t(blocks[b]), b = (b + 1) % blocks.size())
        stage.process(x.data() + at, int(std::min<size_t>(size_t(blocks[b]), x.size() - at)));
    return x;
}

// The stage at a rate and pot position over x, in blocks of 64 or of the sizes given.
template <typename Stage>
std::vector<float> render(float rate, float pot, std::vector<float> x, const std::vector<int>& blocks = {64})
{
    Stage stage;
    stage.prepare();
    stage.setSampleRate(rate);
    stage.setPot(pot);
    stage.reset();
    return play(stage, std::move(x), blocks);
}

template <typename T> class Calder57PowerStageSolving : public ::testing::Test
{
};

using Members = ::testing::Types<Calder57TessaAmpMember, Calder57RookleyMember, Calder57PellinMember,
                                 Calder57VardenMember, Calder57CorvaneAmpMember, Calder65OrielReverbMember,
                                 Calder53BrolloMember>;
TYPED_TEST_SUITE(Calder57PowerStageSolving, Members);
} // namespace

// The predicted solving on the law's tables plays what the reference solving (Newton from the previous
// sample on the exact law, in double) plays: within 0.1 dB in every third-octave band a listener hears,
// and a difference 60 dB under the signal, over a phrase and a level sweep into clipping, at the pot's top
// and middle, at the oversampled rate and the two base rates. (At its bottom a Volume pot silences the stage,
// whose output is then the reference's own convergence noise, as far from the exact solution as from
// any other solving.)
TYPED_TEST(Calder57PowerStageSolving, PlaysAsTheReferenceSolving)
{
    using Member = TypeParam;
    Comparison worst{-300.0, 0.0};
    for (const float rate : {96000.0f, 48000.0f, 44100.0f})
    {
        const std::vector<float> x = phraseAndSweep(rate, Member::inputLimit);
        for (const float pot : {0.5f, 1.0f})
        {
            const auto reference =
                render<Calder57PowerStage<Member, CircuitSolving::reference>>(rate, pot, x);
            const auto output = render<Calder57PowerStage<Member>>(rate, pot, x);
            const Comparison c = compare(reference, output, rate);
            EXPECT_LT(c.differenceDb, -60.0) << "rate " << rate << " pot " << pot;
            EXPECT_LT(c.worstBandDb, 0.1) << "rate " << rate << " pot " << pot;
            worst = {std::max(worst.differenceDb, c.differenceDb),
                     std::max(worst.worstBandDb, c.worstBandDb)};
        }
    }
    this->RecordProperty("worst_difference_dB", std::to_string(worst.differenceDb));
    this->RecordProperty("worst_band_dB", std::to_string(worst.worstBandDb));
}

// The fused linear step is the circuit model's own step: the same open port voltages, output and state,
// to double rounding, over a thousand steps of moving inputs and currents, diodes conducting or not.
TYPED_TEST(Calder57PowerStageSolving, FusedStepIsTheCircuitsStep)
{
    using Member = TypeParam;
    typename Member::Model model;
    model.allocate();
    Member::writeCircuit(model, 0.5f);
    ASSERT_TRUE(model.discretize(96000.0));
    float phase = 0.0f;
    if constexpr (requires { Member::loadRest(model, phase, 0.5f); })
        Member::loadRest(model, phase, 0.5f);
    else
        Member::loadRest(model, phase);
    FusedCircuitStep<Member::states, Member::ports, 5> fused;
    fused.build(model, {Member::fixedInputs[0], Member::fixedInputs[1]});
    fused.load(model);
    auto s = model.template stepper<0b1100u>({0.0, 0.0, Member::fixedInputs[0], Member::fixedInputs[1]});
    const double rest = model.i[1];
    const auto near = [](double value, double expected)
    { return std::abs(value - expected) <= 1e-9 * (1.0 + std::abs(expected)); };
    for (int t = 0; t < 1000; ++t)
    {
        const double u0 = Member::inputLimit * std::sin(0.01 * t),
                     u1 = Member::supplyAmplitude * std::abs(std::sin(0.003 * t));
        const std::array<double, 4> u{u0, u1, Member::fixedInputs[0], Member::fixedInputs[1]};
        std::array<double, Member::states> next;
        std::array<double, Member::ports> expected, p;
        s.predict(u, next, expected);
        fused.predict(u0, u1, p);
        for (int q = 0; q < Member::ports; ++q)
            ASSERT_TRUE(near(p[size_t(q)], expected[size_t(q)])) << "step " << t << " port " << q;
        const std::array<double, 5> i{t % 3 == 0 ? 1e-3 : 0.0, rest * (1.0 + 0.5 * std::sin(0.02 * t)),
                                      t % 7 == 0 ? 2e-4 : 0.0, rest * (1.0 - 0.5 * std::sin(0.02 * t)),
                                      t % 5 == 0 ? 3e-4 : 0.0};
        std::copy(i.begin(), i.end(), s.i.begin());
        const double y = s.complete(next, u);
        ASSERT_TRUE(near(fused.complete(i), y)) << "step " << t;
    }
    model.keep(s);
    const std::vector<double> state(model.x, model.x + Member::states);
    fused.keep(model);
    for (int r = 0; r < Member::states; ++r)
        EXPECT_TRUE(near(model.x[r], state[size_t(r)])) << "state " << r;
}

// The step run with its rows carried from sample to sample (each sample's free rows first, then the
// currents) is the fused step in single precision: the same open port voltages, output and state, to
// single-precision rounding, over a thousand steps of moving inputs and currents, diodes conducting or not
// (their columns left to the rows' rest after a sample without diode current), handed back to the model;
// so too with the state carried in the step's modes, which every member's step has.
template <typename Member, bool inModes> void expectCarriedRowsAreTheFusedStep()
{
    typename Member::Model model, other;
    for (auto* m : {&model, &other})
    {
        m->allocate();
        Member::writeCircuit(*m, 0.5f);
        ASSERT_TRUE(m->discretize(96000.0));
        float phase = 0.0f;
        if constexpr (requires { Member::loadRest(*m, phase, 0.5f); })
            Member::loadRest(*m, phase, 0.5f);
        else
            Member::loadRest(*m, phase);
    }
    using Carried = CarriedCircuitRows<Member::states, Member::ports, 5, 0b10101u, inModes>;
    typename Carried::Step fused, carriedStep;
    for (auto* step : {&fused, &carriedStep})
    {
        step->build(model, {Member::fixedInputs[0], Member::fixedInputs[1]});
        step->rebase(model);
        step->load(model);
    }
    Carried carried;
    carried.build(carriedStep);
    ASSERT_EQ(carried.isModal(), inModes);
    auto c = carried.carry(carriedStep);
    std::array<float, 2> previous = Carried::previousInputs(carriedStep);
    const float rest = float(model.i[1]);
    // Single-precision rounding of sums of terms of the supply's size (a column taken wrongly moves a port
    // by volts).
    const auto near = [](double value, double expected)
    { return std::abs(value - expected) <= 1e-5 * (Member::supplyAmplitude + std::abs(expected)); };
    bool diodesOff = false;
    for (int t = 0; t < 1000; ++t)
    {
        const float u0 = Member::inputLimit * std::sin(0.01f * float(t)),
                    u1 = Member::supplyAmplitude * std::abs(std::sin(0.003f * float(t)));
        std::array<float, Member::ports> expected;
        fused.predict(u0, u1, expected);
        const auto rows = carried.template freeRows<inModes>(c.rows, u0, u1, previous[0], previous[1]);
        std::array<float, Member::ports> p;
        if (diodesOff)
            carried.template take<true>(c, rows, p);
        else
            carried.template take<false>(c, rows, p);
        for (int q = 0; q < Member::ports; ++q)
            ASSERT_TRUE(near(p[size_t(q)], expected[size_t(q)])) << "step " << t << " port " << q;
        const float swing = 0.5f * std::sin(0.02f * float(t));
        const std::array<float, 5> i{t % 3 == 0 ? 1e-3f : 0.0f, rest * (1.0f + swing),
                                     t % 7 == 0 ? 2e-4f : 0.0f, rest * (1.0f - swing),
                                     t % 5 == 0 ? 3e-4f : 0.0f};
        const float y = carried.complete(c, Carried::freeOutput(c.rows), i);
        ASSERT_TRUE(near(y, fused.complete(i))) << "step " << t;
        diodesOff = i[0] == 0.0f && i[2] == 0.0f && i[4] == 0.0f;
        previous = {u0, u1};
    }
    carried.store(c, previous, carriedStep);
    fused.keep(model);
    carriedStep.keep(other);
    for (int r = 0; r < Member::states; ++r)
        EXPECT_TRUE(near(other.x[r], model.x[r])) << "state " << r;
    for (int j = 0; j < 5; ++j)
        EXPECT_EQ(other.i[j], model.i[j]) << "current " << j;
}

TYPED_TEST(Calder57PowerStageSolving, CarriedRowsAreTheFusedStep)
{
    expectCarriedRowsAreTheFusedStep<TypeParam, false>();
    expectCarriedRowsAreTheFusedStep<TypeParam, true>();
}

// A stage played into clipping at one rate, then moved to another and reset, plays as a stage prepared there
// fresh, to the bit: nothing the solving keeps from sample to sample (the prediction's history, the
// diodes' last pattern) outlives the reset. Blocks of odd sizes, at the lowest and the oversampled rate.
TYPED_TEST(Calder57PowerStageSolving, AResetStagePlaysAsAFreshOne)
{
    using Member = TypeParam;
    // The last half second of the sweep, into clipping.
    const auto loudEnd = [](float rate, float peak)
    {
        const std::vector<float> x = phraseAndSweep(rate, peak);
        return std::vector<float>(x.end() - int(0.5f * rate), x.end());
    };
    const std::vector<int> blocks{1, 63, 17, 333};
    for (const auto& [first, second] : {std::pair{96000.0f, 44100.0f}, std::pair{44100.0f, 192000.0f}})
    {
        Calder57PowerStage<Member> used, fresh;
        for (Calder57PowerStage<Member>* stage : {&used, &fresh})
            stage->prepare();
        used.setSampleRate(first);
        used.setPot(1.0f);
        used.reset();
        play(used, loudEnd(first, 2.0f * Member::inputLimit), blocks);
        for (Calder57PowerStage<Member>* stage : {&used, &fresh})
        {
            stage->setSampleRate(second);
            stage->setPot(0.5f);
            stage->reset();
        }
        const std::vector<float> x = loudEnd(second, Member::inputLimit);
        ASSERT_EQ(play(used, x, blocks), play(fresh, x, blocks)) << "from " << first << " to " << second;
    }
}

// Where the blocks start does not change what the stage plays, to the bit: what the solving carries from
// one sample to the next (the last sample's currents, taken into the next one's rows) goes across blocks
// whole. A phrase and a sweep into clipping at the oversampled rate, the pot at its middle and its top.
TYPED_TEST(Calder57PowerStageSolving, PlaysTheSameInBlocksOfAnySize)
{
    using Member = TypeParam;
    constexpr float rate = 96000.0f;
    const std::vector<float> x = phraseAndSweep(rate, Member::inputLimit);
    for (const float pot : {0.5f, 1.0f})
        ASSERT_EQ(render<Calder57PowerStage<Member>>(rate, pot, x, {1, 63, 17, 333}),
                  render<Calder57PowerStage<Member>>(rate, pot, x))
            << "pot " << pot;
}

// Reading the circuit between blocks (which writes the state the blocks carry back into it) does not change
// what the stage plays, to the bit. A phrase and a sweep into clipping at the oversampled rate.
TYPED_TEST(Calder57PowerStageSolving, PlaysTheSameWhenItsCircuitIsRead)
{
    using Member = TypeParam;
    constexpr float rate = 96000.0f;
    std::vector<float> x = phraseAndSweep(rate, Member::inputLimit);
    const std::vector<float> expected = render<Calder57PowerStage<Member>>(rate, 1.0f, x);
    Calder57PowerStage<Member> stage;
    stage.prepare();
    stage.setSampleRate(rate);
    stage.setPot(1.0f);
    stage.reset();
    for (size_t at = 0; at < x.size(); at += 64)
    {
        stage.process(x.data() + at, int(std::min<size_t>(64, x.size() - at)));
        static_cast<void>(stage.circuit());
    }
    ASSERT_EQ(x, expected);
}

// Halfway through a phrase and a sweep into clipping, a stage whose circuit is rebuilt at the pot it is at,
// and a second stage carrying on from one, play on as an undisturbed stage does: from the state the blocks
// carried, within 0.1 dB in every third-octave band and 60 dB under the signal (the state goes through the
// circuit in double and back).
TYPED_TEST(Calder57PowerStageSolving, CarriesOnAcrossARebuildAndToAnotherStage)
{
    using Member = TypeParam;
    constexpr float rate = 96000.0f;
    constexpr float pot = 0.5f;
    const std::vector<float> x = phraseAndSweep(rate, Member::inputLimit);
    const std::vector<float> expected = render<Calder57PowerStage<Member>>(rate, pot, x);
    const auto half = std::ptrdiff_t(x.size() / 128 * 64);
    const std::vector<float> head(x.begin(), x.begin() + half), tail(x.begin() + half, x.end());
    const std::vector<float> expectedTail(expected.begin() + half, expected.end());
    Calder57PowerStage<Member> rebuilt, played, next;
    for (Calder57PowerStage<Member>* stage : {&rebuilt, &played, &next})
    {
        stage->prepare();
        stage->setSampleRate(rate);
        stage->setPot(pot);
        stage->reset();
    }
    play(rebuilt, head, {64});
    rebuilt.setPot(pot);
    play(played, head, {64});
    next.continueFrom(played);
    for (const auto& [stage, name] : {std::pair{&rebuilt, "rebuilt"}, std::pair{&next, "carried on"}})
    {
        const Comparison c = compare(expectedTail, play(*stage, tail, {64}), rate);
        EXPECT_LT(c.differenceDb, -60.0) << name;
        EXPECT_LT(c.worstBandDb, 0.1) << name;
    }
}

// The tables give the exact law's current and gradient across the stages' port voltages, including past
// the tables' ends (a plate above 2 kV, a screen near zero, a grid far into cutoff), to far below the
// solver's tolerance of 2.5 uA (a hundredth of it), the gradient that steers Newton to a tenth of a percent;
// in single precision each also to the float's own resolution of it.
template <typename Real> void expectTheExactLaw(const TabulatedKorenPentode& tables, double resolution)
{
    for (const double plate : {0.5, 3.0, 40.0, 250.0, 480.0, 900.0, 2500.0})
        for (const double screen : {2.0, 150.0, 330.0, 470.0, 1500.0})
            for (const double grid : {-400.0, -90.0, -45.0, -20.0, 0.0, 15.0})
            {
                std::array<double, 7> v{0.0, plate, grid, screen, 0.0, 0.0, 0.0};
                const TubeCurrents<7> exact = pushPullPentodes(v);
                Real f = 0;
                std::array<Real, 3> gradient{};
                tables.current(Real(plate), Real(grid), Real(screen), f, gradient);
                EXPECT_NEAR(f, exact.f[0], 2.5e-8 + resolution * exact.f[0])
                    << plate << " " << grid << " " << screen;
                for (int r = 0; r < 3; ++r)
                    EXPECT_NEAR(gradient[size_t(r)], exact.gradient[0][size_t(1 + r)],
                                1e-3 * std::abs(exact.gradient[0][size_t(1 + r)]) + 1e-9)
                        << plate << " " << grid << " " << screen << " port " << r;
            }
}

TEST(TabulatedKorenPentode, GivesTheExactLaw)
{
    const TabulatedKorenPentode tables({48.0, 8.7, 12.0, 1460.0, 1.35});
    expectTheExactLaw<double>(tables, 0.0);
    expectTheExactLaw<float>(tables, 1e-6);
}

// The pair read from the nearest nodes gives the exact law's current and gradient for both tubes, to the
// bounds the tables are held to, across the stages' port voltages within its tables (a plate down near
// zero, where the plate factor bends most, to a plate far past its supply, a grid from deep cutoff into
// conduction), and leaves to the law (false) either tube cut off (a plate or screen at or below 0 V) or past
// a table's end.
TEST(NearNodePentodePair, GivesTheExactLawForBothTubes)
{
    const std::array<float, 3> other{250.0f, -45.0f, 330.0f};
    for (const float plate : {0.25f, 0.5f, 1.5f, 3.0f, 40.0f, 250.0f, 480.0f, 900.0f, 2040.0f})
        for (const float screen : {9.0f, 150.0f, 330.0f, 470.0f, 1020.0f})
            for (const float grid : {-400.0f, -90.0f, -45.0f, -20.0f, 0.0f, 15.0f})
            {
                const float ratio = grid / screen;
                const bool inTables = ratio > -0.75f && ratio < 1.25f;
                for (int t = 0; t < 2; ++t)
                {
                    std::array<float, 6> ports{};
                    for (int r = 0; r < 3; ++r)
                        ports[size_t(3 * t + r)] = std::array<float, 3>{plate, grid, screen}[size_t(r)];
                    for (int r = 0; r < 3; ++r)
                        ports[size_t(3 * (1 - t) + r)] = other[size_t(r)];
                    std::array<float, 2> f{};
                    std::array<std::array<float, 3>, 2> gradient{};
                    ASSERT_EQ(pushPullPentodePair.current(ports, f, gradient), inTables)
                        << plate << " " << grid << " " << screen;
                    if (!inTables) continue;
                    std::array<double, 7> v{};
                    for (int r = 0; r < 6; ++r)
                        v[size_t(1 + r)] = double(ports[size_t(r)]);
                    const TubeCurrents<7> exact = pushPullPentodes(v);
                    for (int a = 0; a < 2; ++a)
                    {
                        EXPECT_NEAR(f[size_t(a)], exact.f[size_t(a)], 2.5e-8 + 1e-6 * exact.f[size_t(a)])
                            << plate << " " << grid << " " << screen << " tube " << a;
                        for (int r = 0; r < 3; ++r)
                        {
                            const double slope = exact.gradient[size_t(a)][size_t(3 * a + 1 + r)];
                            EXPECT_NEAR(gradient[size_t(a)][size_t(r)], slope, 1e-3 * std::abs(slope) + 1e-9)
                                << plate << " " << grid << " " << screen << " tube " << a << " port " << r;
                        }
                    }
                }
            }
    std::array<float, 2> f{};
    std::array<std::array<float, 3>, 2> gradient{};
    for (const std::array<float, 3>& outside :
         std::initializer_list<std::array<float, 3>>{{-5.0f, -20.0f, 330.0f},
                                                     {0.0f, -20.0f, 330.0f},
                                                     {2500.0f, -45.0f, 470.0f},
                                                     {250.0f, -20.0f, 2.0f},
                                                     {250.0f, -20.0f, -1.0f}})
        for (int t = 0; t < 2; ++t)
        {
            std::array<float, 6> ports{};
            for (int r = 0; r < 3; ++r)
            {
                ports[size_t(3 * t + r)] = outside[size_t(r)];
                ports[size_t(3 * (1 - t) + r)] = other[size_t(r)];
            }
            EXPECT_FALSE(pushPullPentodePair.current(ports, f, gradient))
                << outside[0] << " " << outside[1] << " " << outside[2] << " tube " << t;
        }
}

// Both tubes of a pair read side by side give what each gives read alone; a pair is read side by side
// wherever both conduct within the tables, and left to the reads one by one (false) where either is cut
// off or past a table's end.
TEST(TabulatedKorenPentode, ReadsAPairAsEachTubeAlone)
{
    struct Tube
    {
        float plate, grid, screen;
        bool inTables;
    };
    constexpr Tube tubes[] = {{3.0f, -20.0f, 150.0f, true},   {250.0f, -45.0f, 330.0f, true},
                              {480.0f, 0.0f, 470.0f, true},   {900.0f, 15.0f, 330.0f, true},
                              {2500.0f, -45.0f, 470.0f, false}, {250.0f, -400.0f, 330.0f, false},
                              {250.0f, -20.0f, 2.0f, false},  {-5.0f, -20.0f, 330.0f, false},
                              {250.0f, -20.0f, -1.0f, false}};
    const TabulatedKorenPentode& tables = pushPullPentodeTables;
    for (const Tube& a : tubes)
        for (const Tube& b : tubes)
        {
            std::array<float, 2> f{};
            std::array<std::array<float, 3>, 2> gradient{};
            const bool paired =
                tables.currentPair({a.plate, a.grid, a.screen, b.plate, b.grid, b.screen}, f, gradient);
            EXPECT_EQ(paired, a.inTables && b.inTables) << a.plate << " " << b.plate;
            if (!paired) continue;
            for (int t = 0; t < 2; ++t)
            {
                const Tube& tube = t == 0 ? a : b;
                float alone = 0.0f;
                std::array<float, 3> aloneGradient{};
                tables.current(tube.plate, tube.grid, tube.screen, alone, aloneGradient);
                EXPECT_FLOAT_EQ(f[size_t(t)], alone) << tube.plate << " " << tube.grid << " " << tube.screen;
                for (int r = 0; r < 3; ++r)
                    EXPECT_FLOAT_EQ(gradient[size_t(t)][size_t(r)], aloneGradient[size_t(r)]) << "port " << r;
            }
        }
}
