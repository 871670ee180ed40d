#pragma once

#include <tuple>

namespace QN::ZRB::TK
{

// Sections in series as one float(float) step on local copies, for a loop that runs other work beside
// them sample by sample (an oversampler's passes): each call ticks every section in turn, as
// processInSeries does for a sample, and the sections take the copies back when the step goes out of
// scope.
template <typename... Sections> class SeriesTick
{
public:
    explicit SeriesTick(Sections&... sections) : to(sections...), local(sections...) {}
    SeriesTick(const SeriesTick&) = delete;
    SeriesTick& operator=(const SeriesTick&) = delete;
    ~SeriesTick() { to = local; }

    [[gnu::always_inline]] float operator()(float x)
    {
        std::apply([&x](auto&... section) { ((x = float(section.tick(x))), ...); }, local);
        return x;
    }

private:
    std::tuple<Sections&...> to;
    std::tuple<Sections...> local;
};

} // namespace QN::ZRB::TK
