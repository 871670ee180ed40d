#pragma once

#include "dsp/amps/framework/StageCurveStep.h"
#include "dsp/blocks/filters/SectionCopies.h"
#include "dsp/blocks/filters/SectionsInSeries.h"

namespace QN::ZRB::FX::VN3
{

// TK::processInSeries(in, out, n, sections..., curve) with the curve last: the same numbers, sample for
// sample. At 4x the loop has three samples at once, each at another part of its way (the sections and the
// curve's raise on one sample, the curve on the one before, the lowering on the one before that), so that
// the parts' chains overlap within one pass instead of each sample waiting for its own way through all
// of them. in may equal out.
template <typename... Sections>
void processIntoCurve(const float* in, float* out, int n, StageCurveStep& curve, Sections&... sections)
{
    if (!curve.isOversampled() || n < 2)
    {
        TK::processInSeries(in, out, n, sections..., curve);
        return;
    }
    TK::onSectionCopies(
        [&](auto&... section)
        {
            const auto front = [&](float x) __attribute__((always_inline))
            {
                ((x = float(section.tick(x))), ...);
                return curve.raise(x);
            };
            TK::Float4 shaped = curve.shape(front(in[0]));
            TK::Float4 raised = front(in[1]);
            for (int i = 0; i + 2 < n; ++i)
            {
                const TK::Float4 next = front(in[i + 2]);
                out[i] = curve.lower(shaped);
                shaped = curve.shape(raised);
                raised = next;
            }
            out[n - 2] = curve.lower(shaped);
            out[n - 1] = curve.lower(curve.shape(raised));
        },
        sections...);
}

} // namespace QN::ZRB::FX::VN3
