#pragma once

#include <array>

// How a selector's hidden companion (a continuous 0..1 parameter that MIDI sweeps) turns into the step of
// its stepped parameter: a value below one third, from one third, from two thirds and from 1 each stand
// for a step of their own (a threshold reached exactly counts as passed; the thirds are single-precision).
struct CompanionSteps
{
    static constexpr float oneThird = 0.33333334f, twoThirds = 0.6666667f;
    std::array<int, 4> steps;

    constexpr int stepOf(float companion) const
    {
        if (companion >= 1.0f) return steps[3];
        if (companion >= twoThirds) return steps[2];
        return companion >= oneThird ? steps[1] : steps[0];
    }
};

// The plain order: 0, 1, 2 and 2 at the top.
inline constexpr CompanionSteps upwardSteps{{0, 1, 2, 2}};
