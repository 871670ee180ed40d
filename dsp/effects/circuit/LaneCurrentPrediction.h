#pragma once

namespace QN::ZRB::FX::VN3
{

// The quadratic start of BasicQuadraticCurrentPrediction, 3 (i[t-1] - i[t-2]) + i[t-3], for currents held
// in the lanes of one vector, so that a solve working in those lanes takes it without a round trip
// through memory.
template <typename Lanes> class LaneCurrentPrediction
{
public:
    // Starts over from a rest, as if the currents had held it.
    void restart(const Lanes& rest) { before = earlier = rest; }

    // The prediction for this sample from the last sample's currents, which join the history.
    [[gnu::always_inline]] Lanes next(const Lanes& last)
    {
        const Lanes start = 3.0 * (last - before) + earlier;
        earlier = before;
        before = last;
        return start;
    }

    // The last sample's currents, as the history holds them.
    [[gnu::always_inline]] Lanes last() const { return before; }

    // The part of the next prediction that does not wait for the last sample: next(i) = 3 i + ahead().
    [[gnu::always_inline]] Lanes ahead() const { return earlier - 3.0 * before; }

    // The same prediction of a linear function f of the currents, its history f of this one's: its
    // next(f(i)) is f(next(i)) but for rounding.
    template <typename Map> [[gnu::always_inline]] LaneCurrentPrediction mapped(Map f) const
    {
        LaneCurrentPrediction m;
        m.before = f(before);
        m.earlier = f(earlier);
        return m;
    }

private:
    Lanes before{};  // the currents of the sample before the last
    Lanes earlier{}; // and of the one before that
};

} // namespace QN::ZRB::FX::VN3
