#pragma once

#include "dsp/blocks/filters/ChunkedStateSpace.h"

#include <array>

namespace QN::ZRB::FX::VN3
{

// A second-order section with the coefficients of a direct-form II transposed one (see TK::BiquadSection)
// run in chunks (see TK::ChunkedStateSpace), for a section whose recursion would otherwise set the pace of
// a long run, such as one at an oversampled rate. Its states run in the section's TK::sectionBasis, so that
// a pole near 1 (a low corner at a high rate) keeps its precision. New coefficients take over from the next
// sample with the transposed form's state kept, as on the section: a design closes the chunk under way
// under the coefficients before it and carries the state into its own basis.
class ChunkedBiquad
{
public:
    ChunkedBiquad() { clearCoefficients(); }

    // A pass-through at rest.
    void clearCoefficients()
    {
        const float b[3] = {1.0f, 0.0f, 0.0f}, a[2] = {0.0f, 0.0f};
        setCoefficients(b, a);
        clearState();
    }

    // b0, b1, b2 and a1, a2 as for the section; the state is kept.
    void setCoefficients(const float* b, const float* a);

    void clearState() { chunks.reset(); }

    // in into out (may be the same buffer).
    void process(const float* in, float* out, int n) { chunks.process(in, out, n); }

private:
    using Chunks = TK::ChunkedStateSpace<2>;
    using Matrix = std::array<std::array<double, 2>, 2>;

    Chunks::System system{};
    Matrix toSection{{{1.0, 0.0}, {0.0, 1.0}}}; // the transposed form's state from the run's
    Chunks chunks;
};

} // namespace QN::ZRB::FX::VN3
