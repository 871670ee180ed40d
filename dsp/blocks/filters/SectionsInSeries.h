#pragma once

#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/SectionCopies.h"

namespace QN::ZRB::TK
{

// A constant gain as one step of processInSeries: the same product as a block scaled by g.
struct GainStep
{
    float g;
    float tick(float x) const { return x * g; }
};

// Runs n samples from in to out (in may equal out) through filter sections in series in one pass, each
// sample through all of them before the next. The recursions overlap instead of waiting for each other,
// which makes it about twice as fast as one section after the other, with the same result (the sample
// between two sections is a float, as it is when a section writes a block).
template <typename... Sections> void processInSeries(const float* in, float* out, int n, Sections&... sections)
{
    onSectionCopies(
        [&](auto&... section) {
            for (int i = 0; i < n; ++i)
            {
                float x = in[i];
                ((x = float(section.tick(x))), ...);
                out[i] = x;
            }
        },
        sections...);
}

} // namespace QN::ZRB::TK
