#pragma once

// The position a wah plays at sample i of an n-sample block across which its pedal moved from `from`
// to `to`: a straight line that starts at `from` and stops one step short of `to`.
inline float sweptPedal(float from, float to, int i, int n)
{
    return from + float(i) * (to - from) / float(n);
}
