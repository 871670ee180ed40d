#pragma once

#include "dsp/effects/drive/FeedbackOscillator.h"
#include "dsp/effects/drive/LoopHoldTimer.h"
#include "dsp/effects/drive/PhaseFrequency.h"

#include <cmath>
#include <cstdint>

namespace QN::ZRB::FX::VN3
{

// The feedback effect's phase-locked loop: a phase-frequency detector compares a square wave of the
// played note with the oscillator's divided output, a lag-lead loop filter (gain 1 at DC, 1/11 at high
// frequencies, pole at 8.791982 rad/s) turns the detector's levels into the control voltage, and the
// oscillator follows it plus a small modulation. Locked, the divided output runs at the note's
// frequency and the main output an octave above. While the hold input is on the filter is frozen, so
// the oscillator keeps its pitch; after it goes off the loop waits 0.314 s before it follows again.
class PhaseLockedLoop
{
public:
    struct Inputs
    {
        const float* reference;  // -1 or +1 per sample
        const float* modulation; // volts added to the control voltage
        const float* hold;       // 1 while held, 0 otherwise
    };
    struct Outputs
    {
        float* main;
        float* sub;
    };

    void setSampleRate(float fs);
    // Clears the oscillator, the feedback sample, the control voltage and the filter state; the detector
    // and the hold timer keep theirs.
    void reset();
    void process(const Inputs& in, const Outputs& out, int32_t count);
    // process in two passes: track steps the loop and leaves each sample's phase in out.main and the
    // divided output's folded argument in out.sub; shape turns them into the outputs. An owner that does
    // not hear the outputs may track alone.
    void track(const Inputs& in, const Outputs& out, int32_t count);
    [[gnu::noinline]] void shape(const Outputs& out, int32_t count) const;

    // One sample of track, its phase and folded argument into phaseOut and argumentOut: for an owner's
    // loop that steps other work beside it (the loop may be a local copy, stored back after).
    [[gnu::always_inline]] void step(float reference, float modulation, float holdIn, float& phaseOut,
                                     float& argumentOut)
    {
        follow(reference, holdIn);
        const float r = oscillator.advance(control + modulation);
        phaseOut = oscillator.phase;
        argumentOut = r;
        feedbackHigh = oscillator.dividedHigh(r);
    }

    // The same step for an owner that does not hear the outputs this sample: no phase or argument out,
    // the divided output's sign from the phase (the same numbers).
    [[gnu::always_inline]] void stepUnheard(float reference, float modulation, float holdIn)
    {
        follow(reference, holdIn);
        oscillator.move(control + modulation);
        feedbackHigh = oscillator.dividedHighAt(oscillator.phase);
    }

    // Whether the filter follows on every sample for as long as the hold input stays off (the timer's wait
    // is over): stepUnheard then needs no timer.
    bool followsWhileOff() const { return hold.releaseCount == 0 && !hold.holdWasOn; }

    // stepUnheard with the hold input off while the filter follows (followsWhileOff): the same numbers.
    void stepUnheardFollowing(float reference, float modulation);

    class FollowingRun;

    float controlVoltage() const { return control; }
    float filterState() const { return state; }
    const BoltDF2::PhaseFrequency& detectorState() const { return detector; }
    const LoopHoldTimer& holdTimer() const { return hold; }

private:
    // The detector against the divided output, and the filter unless held.
    [[gnu::always_inline]] void follow(float reference, float holdIn)
    {
        const float u = detector.processHigh(reference > 0.0f, feedbackHigh);
        if (hold.step(holdIn)) updateFilter(u);
    }

    // The filter's step at the detector's level u, control = c state + d u, state = a state + b u, as
    // control = c' state + d', state = a' state + b', the products of u formed once a level. The middle
    // level holds the filter, the control voltage its state: a factor 1 and a term -0, which give the state
    // back exactly.
    struct FilterStep
    {
        float c = 1.0f, input = -0.0f, a = 1.0f, fromLevel = -0.0f;
    };
    FilterStep filterStepAt(float u) const
    {
        return u == 2.5f ? FilterStep{} : FilterStep{c, d * u, a, b * u};
    }
    void updateFilter(float u)
    {
        const FilterStep s = filterStepAt(u);
        control = std::fma(s.c, state, s.input);
        state = std::fma(s.a, state, s.fromLevel);
    }

    float sampleRate = 0.0f;
    bool feedbackHigh = false; // whether the divided output was above 0
    float control = 0.0f;
    FeedbackOscillator oscillator;
    float a = 0.0f, b = 0.0f, c = 0.0f, d = 0.0f;
    float state = 0.0f;
    BoltDF2::PhaseFrequency detector;
    LoopHoldTimer hold;
};

// stepUnheardFollowing over a run of samples, the loop's state in locals of its own that the compiler keeps
// in registers, each sample the filter's two multiply-adds at the detector's level, which the rare edges
// move; finish stores the state back. The same numbers.
class PhaseLockedLoop::FollowingRun
{
public:
    [[gnu::always_inline]] explicit FollowingRun(PhaseLockedLoop& owner)
        : loop(owner), control(owner.control), state(owner.state), phase(owner.oscillator.phase),
          period(owner.oscillator.samplePeriod), wrap(owner.oscillator.phaseWrap),
          sign(owner.oscillator.dividedSign()), detectorState(owner.detector.state),
          wereHigh(int(owner.detector.referenceWasHigh) | int(owner.detector.feedbackWasHigh) << 2),
          feedbackBit(int(owner.feedbackHigh) << 2)
    {
        take(owner.filterStepAt(owner.detector.levels[detectorState + 1]));
    }

    // referenceBit: 1 while the reference is high, else 0.
    [[gnu::always_inline]] void step(int referenceBit, float modulation)
    {
        // The detector's inputs as bits (0 the reference, 2 the divided output): an edge is a bit set now
        // and clear before.
        const int highs = referenceBit | feedbackBit;
        const int edges = highs & ~wereHigh;
        wereHigh = highs;
        if (edges != 0) [[unlikely]]
            edge(edges & 1, edges & 4);
        control = std::fma(stepC, state, stepInput);
        state = std::fma(stepA, state, stepFromLevel);
        phase = FeedbackOscillator::moved(phase, control + modulation, period, wrap);
        feedbackBit = sign.bit(phase);
    }

    [[gnu::always_inline]] void finish()
    {
        loop.control = control;
        loop.state = state;
        loop.oscillator.phase = phase;
        loop.detector.state = detectorState;
        loop.detector.referenceWasHigh = (wereHigh & 1) != 0;
        loop.detector.feedbackWasHigh = (wereHigh & 4) != 0;
        loop.feedbackHigh = feedbackBit != 0;
    }

private:
    void edge(bool referenceEdge, bool feedbackEdge)
    {
        detectorState = BoltDF2::PhaseFrequency::after(detectorState, referenceEdge, feedbackEdge);
        take(loop.filterStepAt(loop.detector.levels[detectorState + 1]));
    }
    [[gnu::always_inline]] void take(const FilterStep& s)
    {
        stepC = s.c;
        stepInput = s.input;
        stepA = s.a;
        stepFromLevel = s.fromLevel;
    }

    PhaseLockedLoop& loop;
    float control, state, phase, period, wrap;
    FeedbackOscillator::DividedSign sign;
    float stepC = 1.0f, stepInput = -0.0f, stepA = 1.0f, stepFromLevel = -0.0f;
    int8_t detectorState;
    int wereHigh;
    int feedbackBit; // 4 while the divided output is high, else 0
};

inline void PhaseLockedLoop::stepUnheardFollowing(float reference, float modulation)
{
    FollowingRun run(*this);
    run.step(int(reference > 0.0f), modulation);
    run.finish();
}

} // namespace QN::ZRB::FX::VN3
