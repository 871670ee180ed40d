#include "dsp/amps/high-gain/lorvik/LorvikSectionSeries.h"

#include "dsp/amps/framework/ShortRecursionBiquad.h"

#include <bit>
#include <utility>

namespace QN::ZRB::FX::VN3
{

void LorvikSectionSeries::assign(std::span<TK::BiquadSection* const> sections)
{
    settle();
    count = int(std::min(sections.size(), members.size()));
    std::copy(sections.begin(), sections.begin() + count, members.begin());
}

template <typename F> void LorvikSectionSeries::withSystem(F&& f)
{
    const auto each = [&]<size_t I>(std::integral_constant<size_t, I>)
    {
        if (auto* chunks = std::get_if<I>(&system)) f(*chunks);
    };
    [&]<size_t... I>(std::index_sequence<I...>)
    {
        (each(std::integral_constant<size_t, I + 1>{}), ...);
    }
    (std::make_index_sequence<std::variant_size_v<System> - 1>{});
}

void LorvikSectionSeries::run(uint32_t sections, float* samples, int n)
{
    if (sections != built)
    {
        settle();
        build(sections);
    }
    withSystem([&](auto& chunks) { chunks.process(samples, samples, n); });
}

void LorvikSectionSeries::build(uint32_t sections)
{
    const int k = std::popcount(sections);
    if (k == 0) return;
    int at = 0;
    for (int m = 0; m < count; ++m)
        if (sections >> m & 1u) running[size_t(at++)] = members[size_t(m)];
    const std::span<const TK::BiquadSection* const> series(running.data(), size_t(k));
    const auto start = [&]<size_t I>(std::integral_constant<size_t, I>)
    {
        auto& chunks = system.emplace<I>();
        chunks.design(chunks.seriesOf(series));
        std::array<float, 2 * I> x{};
        for (size_t j = 0; j < I; ++j)
        {
            x[2 * j] = series[j]->s[0];
            x[2 * j + 1] = series[j]->s[1];
        }
        chunks.restart(x);
    };
    [&]<size_t... I>(std::index_sequence<I...>)
    {
        ((k == int(I + 1) ? start(std::integral_constant<size_t, I + 1>{}) : void()), ...);
    }
    (std::make_index_sequence<mostSections>{});
    built = sections;
}

// The state where the chunk under way began, then the chunk's inputs so far through the sections one after
// another.
void LorvikSectionSeries::settle()
{
    withSystem(
        [&](auto& chunks)
        {
            const size_t k = chunks.chunkStart().size() / 2;
            for (size_t j = 0; j < k; ++j)
            {
                running[j]->s[0] = chunks.chunkStart()[2 * j];
                running[j]->s[1] = chunks.chunkStart()[2 * j + 1];
            }
            for (float u : chunks.chunkInputs())
                for (size_t j = 0; j < k; ++j)
                    u = shortRecursionTick(*running[j], u);
        });
    system.emplace<0>();
    built = 0;
}

} // namespace QN::ZRB::FX::VN3
