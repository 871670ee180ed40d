#pragma once

#include <cstdint>

namespace QN::ZRB::FX::VN3::BoltDF2
{

// A three-state phase-frequency detector. A rising edge of the reference raises the state (at most +1),
// a rising edge of the feedback lowers it (at least -1), edges of both in one step set it to 0. Its
// output is 0, 2.5 or 5 for the states -1, 0 and +1. A sample of 0 or NaN is low.
struct PhaseFrequency
{
    float levels[3] = {0.0f, 2.5f, 5.0f};
    int8_t state = 0;
    bool referenceWasHigh = false;
    bool feedbackWasHigh = false;

    float process(float reference, float feedback) { return processHigh(reference > 0.0f, feedback > 0.0f); }

    // The same step from whether the two inputs are high; most samples bring no edge and keep the state.
    float processHigh(bool referenceHigh, bool feedbackHigh)
    {
        const bool referenceEdge = referenceHigh & !referenceWasHigh;
        const bool feedbackEdge = feedbackHigh & !feedbackWasHigh;
        referenceWasHigh = referenceHigh;
        feedbackWasHigh = feedbackHigh;
        if (referenceEdge | feedbackEdge) [[unlikely]]
            state = after(state, referenceEdge, feedbackEdge);
        return levels[state + 1];
    }

    // The state s after the edges of a step that brings at least one.
    static int8_t after(int8_t s, bool referenceEdge, bool feedbackEdge)
    {
        return referenceEdge && feedbackEdge ? 0
               : referenceEdge               ? int8_t(s < 1 ? s + 1 : s)
                                             : int8_t(s > -1 ? s - 1 : s);
    }
};

} // namespace QN::ZRB::FX::VN3::BoltDF2
