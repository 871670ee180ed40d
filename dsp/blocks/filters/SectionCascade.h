#pragma once

#include <tuple>

namespace QN::ZRB::TK
{

// Runs n samples from in to out (in may equal out) through filter sections in series, each sample
// through all of them before the next. The same result as one pass per section, but the sections'
// recursions overlap instead of waiting for each other. The loop runs on local copies of the
// sections, whose states are written back once.
template <typename... Sections> void processCascade(const float* in, float* out, int n, Sections&... sections)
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
