#pragma once

#include <tuple>

namespace QN::ZRB::TK
{

// Steps of processInSeries (sections, gains) ticked in series, one sample after the other, as a run of
// runPairsInSeries: they share its pass with the state-space runs, so that their recursions overlap
// with the runs' chains. The same numbers as a processInSeries pass. Works on copies of the steps;
// keep stores them back.
template <typename... Steps> class StepsInPairs
{
public:
    explicit StepsInPairs(const Steps&... s) : steps(s...) {}

    [[gnu::always_inline]] float single(float x)
    {
        std::apply([&x](auto&... step) { ((x = float(step.tick(x))), ...); }, steps);
        return x;
    }
    [[gnu::always_inline]] void pair(float u0, float u1, float& y0, float& y1)
    {
        y0 = single(u0);
        y1 = single(u1);
    }
    void keep(Steps&... s) const { std::tie(s...) = steps; }

private:
    std::tuple<Steps...> steps;
};

} // namespace QN::ZRB::TK
