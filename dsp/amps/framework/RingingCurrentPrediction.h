#pragma once

#include <array>
#include <cstddef>

namespace QN::ZRB::FX::VN3
{

// A start for a circuit's Newton solve whose element currents carry, on top of the signal, a ringing at
// half the sample rate (the trapezoidal step's answer to a stiff mode of the circuit): the currents
// extrapolated over the last four samples by the one rule that is exact for a quadratic trend plus an
// alternation of any size, 2 (i[t-1] - i[t-3]) + i[t-4]. A quadratic extrapolation over three samples
// misses such an alternation by eight times its size.
template <typename Real, int Count = 2> class RingingCurrentPrediction
{
public:
    using Currents = std::array<Real, Count>;

    // Starts over from a rest, as if the currents had held it.
    void restart(const Currents& rest) { history = {rest, rest, rest}; }

    // The prediction for this sample from the last sample's currents, which join the history.
    Currents next(const Currents& last)
    {
        Currents start;
        for (int k = 0; k < Count; ++k)
            start[std::size_t(k)] = Real(2) * (last[std::size_t(k)] - history[1][std::size_t(k)]) + history[2][std::size_t(k)];
        history = {last, history[0], history[1]};
        return start;
    }

    // The next prediction's part that does not wait on the last currents: it is 2 last + nextOffset() to
    // the rounding, for an owner that works out the prediction's effects before the currents are known.
    Currents nextOffset() const
    {
        Currents offset;
        for (int k = 0; k < Count; ++k)
            offset[std::size_t(k)] = history[2][std::size_t(k)] - Real(2) * history[1][std::size_t(k)];
        return offset;
    }

private:
    std::array<Currents, 3> history{}; // the currents of the last sample, the one before, and before that
};

} // namespace QN::ZRB::FX::VN3
