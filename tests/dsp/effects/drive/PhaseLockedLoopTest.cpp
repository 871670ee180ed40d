#include "dsp/effects/drive/PhaseLockedLoop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using QN::ZRB::FX::VN3::LoopHoldTimer;
using QN::ZRB::FX::VN3::PhaseLockedLoop;
using QN::ZRB::FX::VN3::BoltDF2::PhaseFrequency;

namespace
{
constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();

// Blocks of constant reference, modulation and hold through a loop.
struct LoopRun
{
    PhaseLockedLoop& pll;
    std::vector<float> main, sub;

    void run(const std::vector<float>& reference, float hold, float modulation = 0.0f)
    {
        const std::vector<float> holdIn(reference.size(), hold), modulationIn(reference.size(), modulation);
        main.assign(reference.size(), 0.0f);
        sub.assign(reference.size(), 0.0f);
        pll.process({reference.data(), modulationIn.data(), holdIn.data()}, {main.data(), sub.data()},
                    int(reference.size()));
    }
};
} // namespace

TEST(PhaseFrequency, EdgesMoveTheStateWithinItsThreeLevels)
{
    struct Case
    {
        std::vector<std::pair<float, float>> steps; // (reference, feedback)
        float output;
    };
    const Case cases[] = {
        {{{1, 0}, {1, 0}, {1, 0}, {1, 0}}, 5.0f},               // a held reference is one edge
        {{{1, 0}, {0, 0}, {1, 0}, {0, 0}, {1, 0}}, 5.0f},       // three edges stop at +1
        {{{0, 1}, {0, 0}, {0, 1}}, 0.0f},                       // feedback edges stop at -1
        {{{1, 0}, {0, 0}, {1, 1}}, 2.5f},                       // both edges at +1 give 0
        {{{0, 1}, {0, 0}, {1, 1}}, 2.5f},                       // both edges at -1 give 0
        {{{0.0f, 0}, {notANumber, notANumber}, {-1, 0}}, 2.5f}, // 0 and NaN are low
        {{{1, 0}, {0, 1}}, 2.5f},                               // up, then down
    };
    for (const Case& c : cases)
    {
        PhaseFrequency detector;
        float out = 0.0f;
        for (const auto& [r, f] : c.steps)
            out = detector.process(r, f);
        EXPECT_EQ(out, c.output) << c.steps.size();
    }
}

TEST(LoopHoldTimer, OneIsOnAndNaNAndJustBelowAreOff)
{
    for (const auto& [hold, follows] :
         {std::pair{1.0f, false}, {0.999f, true}, {notANumber, true}, {2.0f, false}})
    {
        LoopHoldTimer timer{.holdLength = 3};
        timer.step(0.0f);
        timer.step(0.0f); // the count from creation ends: the filter follows
        ASSERT_TRUE(timer.step(0.0f));
        EXPECT_EQ(timer.step(hold), follows) << hold;
    }
}

TEST(LoopHoldTimer, TheCountRestartsWhenTheHoldComesBackDuringIt)
{
    LoopHoldTimer timer{.holdLength = 4};
    timer.releaseCount = 0;
    EXPECT_FALSE(timer.step(1.0f));
    const bool afterOff[] = {false, false, false, true, true};
    EXPECT_FALSE(timer.step(0.0f));
    EXPECT_FALSE(timer.step(0.0f));
    EXPECT_FALSE(timer.step(1.0f)); // cancels the count
    for (const bool expected : afterOff)
        EXPECT_EQ(timer.step(0.0f), expected);
}

TEST(PhaseLockedLoop, AtFortyFourKilohertzTheFirstUpdateComesOnSample13847)
{
    PhaseLockedLoop pll;
    pll.setSampleRate(44100.0f);
    EXPECT_EQ(pll.holdTimer().holdLength, 13847u);
    LoopRun loop{pll};
    // One reference edge puts the detector at +1 (5 V); a negative modulation runs the oscillator
    // backwards, so its divided output stays low and gives no edge.
    loop.run(std::vector<float>(13846, 1.0f), 0.0f, -1e-4f);
    EXPECT_EQ(pll.controlVoltage(), 0.0f);
    EXPECT_EQ(pll.filterState(), 0.0f);
    loop.run(std::vector<float>(1, 1.0f), 0.0f, -1e-4f);
    EXPECT_GT(pll.controlVoltage(), 0.0f);
}

TEST(PhaseLockedLoop, WithoutASampleRateTheFilterNeverUpdates)
{
    PhaseLockedLoop pll;
    LoopRun loop{pll};
    std::vector<float> square(20000);
    for (size_t i = 0; i < square.size(); ++i)
        square[i] = (i / 50) % 2 ? 1.0f : -1.0f;
    loop.run(square, 0.0f);
    EXPECT_EQ(pll.controlVoltage(), 0.0f);
    EXPECT_EQ(loop.main, std::vector<float>(square.size(), 0.0f));
}

TEST(PhaseLockedLoop, TheFilterFollowsTheDetectorAndHoldsAtItsMiddleLevel)
{
    const float fs = 48000.0f;
    PhaseLockedLoop pll;
    pll.setSampleRate(fs);
    LoopRun loop{pll};
    // One reference edge (+1, 5 V) and a slow backward oscillator without edges, up to the count's end.
    loop.run(std::vector<float>(pll.holdTimer().holdLength - 1, 1.0f), 0.0f, -1e-4f);
    ASSERT_EQ(pll.filterState(), 0.0f);
    // The bilinear lag-lead, stepped by hand: control = c state + d u, state = a state + b u, u = 5.
    const float k = -8.791982f / (2.0f * fs), g = 1.0f / (1.0f - k);
    const float a = (k + 1.0f) * g, b = ((g + g) * 8.791982f) / (2.0f * fs);
    const float c = g * 0.90909094f, d = (c * 8.791982f) / (2.0f * fs) + 0.09090909f;
    float state = 0.0f;
    for (int i = 0; i < 5; ++i)
    {
        loop.run({1.0f}, 0.0f, -1.0f); // the oscillator runs backwards: no feedback edge
        EXPECT_FLOAT_EQ(pll.controlVoltage(), c * state + d * 5.0f) << i;
        state = a * state + b * 5.0f;
        EXPECT_FLOAT_EQ(pll.filterState(), state) << i;
    }

    // A feedback edge brings the detector to 2.5: the control voltage is the state itself.
    PhaseLockedLoop middle;
    middle.setSampleRate(fs);
    LoopRun held{middle};
    std::vector<float> reference(size_t(0.314f * fs) + 2000, -1.0f);
    reference[10] = 1.0f; // one reference edge, then the oscillator's own edge lowers the state
    held.run(reference, 0.0f);
    ASSERT_EQ(middle.detectorState().state, 0);
    EXPECT_EQ(middle.controlVoltage(), middle.filterState());
}

TEST(PhaseLockedLoop, HoldFreezesTheControlVoltageWhileTheOscillatorAndDetectorRun)
{
    const float fs = 48000.0f;
    PhaseLockedLoop pll;
    pll.setSampleRate(fs);
    LoopRun loop{pll};
    loop.run(std::vector<float>(20000, 1.0f), 0.0f);
    const float control = pll.controlVoltage();
    std::vector<float> square(20000);
    for (size_t i = 0; i < square.size(); ++i)
        square[i] = (i / 100) % 2 ? 1.0f : -1.0f;
    loop.run(square, 1.0f, 0.01f);
    EXPECT_EQ(pll.controlVoltage(), control);
    EXPECT_GT(std::fabs(loop.main.back()) + std::fabs(loop.main[loop.main.size() / 2]), 0.0f);
}

TEST(PhaseLockedLoop, ResetRestartsTheOscillatorButKeepsDetectorAndCount)
{
    PhaseLockedLoop pll;
    pll.setSampleRate(44100.0f);
    LoopRun loop{pll};
    loop.run(std::vector<float>(100, 1.0f), 0.0f);
    const auto detector = pll.detectorState();
    const uint64_t count = pll.holdTimer().releaseCount;
    pll.reset();
    EXPECT_EQ(pll.detectorState().state, detector.state);
    EXPECT_EQ(pll.detectorState().referenceWasHigh, detector.referenceWasHigh);
    EXPECT_EQ(pll.holdTimer().releaseCount, count);
    loop.run({1.0f}, 0.0f);
    EXPECT_FLOAT_EQ(loop.sub[0], std::sin(std::fma(6522.482f, 0.0f, 0.45000005f) / 44100.0f / 2.0f));
    EXPECT_EQ(pll.holdTimer().releaseCount, count + 1); // the count goes on

    const std::vector<float> before = loop.main;
    pll.process({nullptr, nullptr, nullptr}, {loop.main.data(), loop.sub.data()}, 0); // count 0: nothing
    EXPECT_EQ(loop.main, before);
}

TEST(PhaseLockedLoop, OnceTheWaitIsOverTheStepWithoutTimerIsTheTimedStep)
{
    // From a new timer's wait (the hold input off) the loop switches to the step without timer as soon as
    // followsWhileOff allows; a switch before the wait is over moves the control voltage too early.
    const float fs = 8000.0f;
    PhaseLockedLoop timed, untimed;
    for (PhaseLockedLoop* pll : {&timed, &untimed})
        pll->setSampleRate(fs);
    bool switched = false;
    int differing = 0;
    for (int t = 0; t < int(fs); ++t)
    {
        const float reference = std::sin(2.0f * 3.14159265f * 110.0f * float(t) / fs) > 0.0f ? 1.0f : -1.0f;
        const float modulation = 0.01f * std::sin(0.003f * float(t));
        switched = switched || untimed.followsWhileOff();
        timed.stepUnheard(reference, modulation, 0.0f);
        if (switched)
            untimed.stepUnheardFollowing(reference, modulation);
        else
            untimed.stepUnheard(reference, modulation, 0.0f);
        differing += untimed.controlVoltage() != timed.controlVoltage() ||
                     untimed.filterState() != timed.filterState() ||
                     untimed.detectorState().state != timed.detectorState().state;
    }
    EXPECT_TRUE(switched);
    EXPECT_NE(timed.controlVoltage(), 0.0f);
    EXPECT_EQ(differing, 0);
}
