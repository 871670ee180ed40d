/*
 * Hands the states of a series of biquads to one combined state-space system and takes them back.
 * build settles whatever system exists, designs a new one of order twice the section count and
 * starts it from the sections' states; run then filters in place. While a system stands, the
 * states in the sections are out of date, so settle has to come before anyone reads or changes
 * them.
 */
#include "dsp/amps/high-gain/lorvik/LorvikSectionSeries.h"

#include "dsp/blocks/filters/BiquadSeriesSystem.h"

#include <algorithm>
#include <type_traits>
#include <utility>

namespace QN::ZRB::FX::VN3
{

template <typename F> void LorvikSectionSeries::withSystem(F&& f)
{
    // Alternative 0 of the variant is the empty one, so the indices tried run from 1 to 9; with no
    // system built, f is not called.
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

void LorvikSectionSeries::run(float* samples, int n)
{
    withSystem([&](auto& chunks) { chunks.process(samples, samples, n); });
}

bool LorvikSectionSeries::holdsAny(std::span<TK::BiquadSection* const> given) const
{
    const auto held = sections.begin() + count;
    return std::any_of(given.begin(), given.end(),
                       [&](const TK::BiquadSection* f)
                       { return std::find(sections.begin(), held, f) != held; });
}

void LorvikSectionSeries::build(std::span<TK::BiquadSection* const> given)
{
    // The given sections may be the very ones the old system holds, so their states must be back
    // before they are read below.
    settle();
    // Sections beyond mostSections are left out; with none given, k is 0, no start matches and the
    // system stays empty.
    const int k = std::min(int(given.size()), mostSections);
    const auto start = [&]<size_t I>(std::integral_constant<size_t, I>)
    {
        const std::span<const TK::BiquadSection* const> series(given.data(), I);
        auto& chunks = system.emplace<I>();
        chunks.design(TK::biquadSeriesSystem<int(2 * I), float>(series));
        // Section j owns entries 2j and 2j + 1, the layout settle reads back: the third of three
        // sections sits at 4 and 5 of 6.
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
    count = k;
    for (size_t j = 0; j < size_t(k); ++j)
    {
        sections[j] = given[j];
        designs[j] = designOf(*given[j]);
    }
}

// The chunk under way closed at the designs the system was built for (a control may have changed them
// since), its state handed back to the sections.
void LorvikSectionSeries::settle()
{
    withSystem(
        [&](auto& chunks)
        {
            std::array<TK::BiquadSection, mostSections> built{};
            std::array<const TK::BiquadSection*, mostSections> series{};
            for (size_t j = 0; j < size_t(count); ++j)
            {
                const Design& d = designs[j];
                built[j].setCoefficientValues(d[0], d[1], d[2], d[3], d[4]);
                series[j] = &built[j];
            }
            constexpr int order = std::tuple_size_v<std::remove_cvref_t<decltype(chunks.chunkStart())>>;
            chunks.closeChunk(TK::biquadSeriesSystem<order, float>({series.data(), size_t(count)}));
            for (size_t j = 0; j < size_t(count); ++j)
            {
                sections[j]->s[0] = chunks.chunkStart()[2 * j];
                sections[j]->s[1] = chunks.chunkStart()[2 * j + 1];
            }
        });
    // With the system empty and count 0, a second settle does nothing and holdsAny finds no
    // section.
    system.emplace<0>();
    count = 0;
}

} // namespace QN::ZRB::FX::VN3
