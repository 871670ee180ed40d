#pragma once

#include <tuple>

namespace QN::ZRB::TK
{

// Runs n samples from in to out (in may equal out) through filter sections in series, each sample
// through all of them before the next, so that the sections' recursions overlap rather than follow
// one another block by block. Any step with `float tick(float)` (a gain and a curve, a clipper) may
// stand between them. The steps are copied to locals for the loop and written back once; the output
// equals running the steps one after the other over the block.
template <typename... Sections>
void processInSeries(const float* in, float* out, int n, Sections&... sections)
{
    std::tuple<Sections...> local(sections...);
    for (int i = 0; i < n; ++i)
    {
        float x = in[i];
        std::apply([&x](auto&... section) { ((x = section.tick(x)), ...); }, local);
        out[i] = x;
    }
    std::tie(sections...) = local;
}

} // namespace QN::ZRB::TK
