#pragma once

#include <array>

namespace QN::ZRB::FX::VN3
{

// A start for a circuit's Newton solve: its element currents extrapolated quadratically over the last
// three samples, 3 (i[t-1] - i[t-2]) + i[t-3], which lands close enough to the solution that most
// samples need one evaluation of the elements' laws.
template <typename Real, int Count = 2> class BasicQuadraticCurrentPrediction
{
public:
    using Currents = std::array<Real, Count>;

    // Starts over from a rest, as if the currents had held it.
    void restart(const Currents& rest) { before = earlier = rest; }

    // The prediction for this sample from the last sample's currents, which join the history.
    Currents next(const Currents& last)
    {
        Currents start;
        for (int k = 0; k < Count; ++k)
            start[size_t(k)] = Real(3) * (last[size_t(k)] - before[size_t(k)]) + earlier[size_t(k)];
        earlier = before;
        before = last;
        return start;
    }

private:
    Currents before{};  // the currents of the sample before the last
    Currents earlier{}; // and of the one before that
};

using QuadraticCurrentPrediction = BasicQuadraticCurrentPrediction<double>;

} // namespace QN::ZRB::FX::VN3
