#pragma once

#include "dsp/blocks/filters/RestCentredCurve.h"
#include "dsp/blocks/rate/LookaheadOversampler4x.h"

namespace QN::ZRB::FX::VN3
{

// A tube stage's curve read from its rest point, with its own 4x half-band filters: at the base rate, or
// at four times the rate between the half-band interpolator and decimator.
struct OversampledRestCurve
{
    TK::RestCentredCurve curve;
    TK::LookaheadOversampler4x rate;

    void clear() { rate.clear(); }

    // In place, holding the end values beyond the range.
    void process(float* samples, int n, bool oversampled) { run(curve, samples, n, oversampled); }
    // The same continued above the range by the table's slope there.
    void processContinued(float* samples, int n, bool oversampled)
    {
        run(TK::ContinuedAbove{curve}, samples, n, oversampled);
    }

    // Either with a step of the base rate before the curve and one after it (float(float) each, with
    // recursions of their own), as if run over the block before and after: run beside the half-band
    // filters, their recursions overlap.
    template <typename Before, typename After>
    void process(float* samples, int n, bool oversampled, Before&& before, After&& after)
    {
        run(curve, samples, n, oversampled, before, after);
    }
    template <typename Before, typename After>
    void processContinued(float* samples, int n, bool oversampled, Before&& before, After&& after)
    {
        run(TK::ContinuedAbove{curve}, samples, n, oversampled, before, after);
    }

private:
    template <typename Curve> void run(const Curve& shape, float* samples, int n, bool oversampled)
    {
        const auto same = [](float x) { return x; };
        run(shape, samples, n, oversampled, same, same);
    }

    template <typename Curve, typename Before, typename After>
    void run(const Curve& shape, float* samples, int n, bool oversampled, Before& before, After& after)
    {
        if (oversampled)
            rate.process(samples, n, shape, before, after);
        else
            for (int i = 0; i < n; ++i)
                samples[i] = after(shape(before(samples[i])));
    }
};

} // namespace QN::ZRB::FX::VN3
