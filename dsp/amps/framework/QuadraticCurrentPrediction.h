#pragma once

#include <array>

namespace QN::ZRB::FX::VN3
{

// A start for a push-pull stage's Newton solve: the two tube currents extrapolated quadratically over
// the last three samples, 3 (i[t-1] - i[t-2]) + i[t-3], which lands close enough to the solution that
// most samples need one evaluation of the tubes' laws.
class QuadraticCurrentPrediction
{
public:
    // Starts over from a rest, as if the currents had held it.
    void restart(const std::array<double, 2>& rest) { before = earlier = rest; }

    // The prediction for this sample from the last sample's currents, which join the history.
    std::array<double, 2> next(const std::array<double, 2>& last)
    {
        const std::array<double, 2> start{3.0 * (last[0] - before[0]) + earlier[0],
                                          3.0 * (last[1] - before[1]) + earlier[1]};
        earlier = before;
        before = last;
        return start;
    }

private:
    std::array<double, 2> before{};  // the currents of the sample before the last
    std::array<double, 2> earlier{}; // and of the one before that
};

} // namespace QN::ZRB::FX::VN3
