#pragma once

// The position of a three-position selector driven by its continuous companion parameter (0 to 1): 2 from
// two thirds up, 1 from one third up, else 0, the thresholds compared in single precision.
constexpr int thirdsPosition(float companion)
{
    return companion >= 2.0f / 3.0f ? 2 : companion >= 1.0f / 3.0f ? 1 : 0;
}
