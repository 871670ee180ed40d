#pragma once

#include "dsp/blocks/filters/FilterSection.h"

#include <tuple>

namespace QN::ZRB::TK
{

// Runs n samples from in to out (in may equal out) through filter sections in series in one pass, each
// sample through all of them before the next. The recursions overlap instead of waiting for each other,
// which makes it about twice as fast as one section after the other, with the same result (the sample
// between two sections is a float, as it is when a section writes a block). The loop runs on local
// copies of the sections, whose states are written back once.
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
