#pragma once

#include <algorithm>
#include <type_traits>
#include <utility>

namespace QN::ZRB::FX::VN3
{

// Runs a block of n samples through Stages per-sample stages as a pipeline over chunks of the block: in
// round k stage s works on chunk k - s, all of them in one pass, so that their recursions overlap where
// one stage after the other would wait on each in turn. After each pass `between(s, start, length)` works
// on every chunk a stage finished in it (for the block work that the next stage needs, a curve over the
// chunk, say). `sample(s, i)` steps stage s (a std::integral_constant) at sample i. Each stage sees its
// samples in order, so the results are those of one stage after the other over the whole block.
template <int Stages, int Chunk, typename Sample, typename Between>
[[gnu::always_inline]] inline void runChunkPipeline(int n, Sample&& sample, Between&& between)
{
    const int chunks = (n + Chunk - 1) / Chunk;
    const auto length = [&](int k) { return k >= 0 && k < chunks ? std::min(Chunk, n - k * Chunk) : 0; };
    for (int k = 0; k < chunks + Stages - 1; ++k)
    {
        [&]<int... S>(std::integer_sequence<int, S...>)
        {
            const int lengths[] = {length(k - S)...};
            // Every stage with a chunk over the length they share, then each on to the end of its chunk.
            const int shared = std::min({(lengths[S] > 0 ? lengths[S] : Chunk)...});
            for (int j = 0; j < shared; ++j)
                ((lengths[S] > 0 ? sample(std::integral_constant<int, S>{}, (k - S) * Chunk + j) : void()),
                 ...);
            (
                [&]
                {
                    for (int j = shared; j < lengths[S]; ++j)
                        sample(std::integral_constant<int, S>{}, (k - S) * Chunk + j);
                }(),
                ...);
            ((lengths[S] > 0 ? between(std::integral_constant<int, S>{}, (k - S) * Chunk, lengths[S])
                             : void()),
             ...);
        }
        (std::make_integer_sequence<int, Stages>{});
    }
}

} // namespace QN::ZRB::FX::VN3
