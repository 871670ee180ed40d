#include "dsp/amps/bass-acoustic/ChunkedBiquad.h"

#include "dsp/blocks/filters/BiquadSeriesSystem.h"

namespace QN::ZRB::FX::VN3
{

// The section's system in its precision-keeping basis; the state under way is closed under the last
// design and carried from the last basis into the new one.
void ChunkedBiquad::setCoefficients(const float* b, const float* a)
{
    chunks.closeChunk(system);
    TK::BiquadSection section{};
    section.setCoefficients(b, a);
    Chunks::System next = TK::biquadSeriesSystem(std::array{section});
    TK::coupleSectionStates(next);
    const TK::SectionBasis basis = TK::sectionBasis(a[0], a[1]);
    Matrix carry{};
    for (size_t r = 0; r < 2; ++r)
        for (size_t c = 0; c < 2; ++c)
            carry[r][c] =
                basis.fromSection[r][0] * toSection[0][c] + basis.fromSection[r][1] * toSection[1][c];
    chunks.mapState(carry);
    system = next;
    toSection = basis.toSection;
    chunks.design(system);
}

} // namespace QN::ZRB::FX::VN3
