#pragma once

#include <array>

namespace QN::ZRB::FX::VN3
{

// A start for a push-pull stage's Newton solve: the two tube currents extrapolated quadratically over
// the last three samples, 3 (i[t-1] - i[t-2]) + i[t-3], which lands close enough to the solution that
// most samples need one evaluation of the tubes' laws.
template <typename Real> class BasicQuadraticCurrentPrediction
{
public:
    // Starts over from a rest, as if the currents had held it.
    void restart(const std::array<Real, 2>& rest) { before = earlier = rest; }

    // The prediction for this sample from the last sample's currents, which join the history.
    std::array<Real, 2> next(const std::array<Real, 2>& last)
    {
        const std::array<Real, 2> start{Real(3) * (last[0] - before[0]) + earlier[0],
                                        Real(3) * (last[1] - before[1]) + earlier[1]};
        earlier = before;
        before = last;
        return start;
    }

private:
    std::array<Real, 2> before{};  // the currents of the sample before the last
    std::array<Real, 2> earlier{}; // and of the one before that
};

using QuadraticCurrentPrediction = BasicQuadraticCurrentPrediction<double>;

} // namespace QN::ZRB::FX::VN3
