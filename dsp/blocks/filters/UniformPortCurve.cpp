#include "dsp/blocks/filters/UniformPortCurve.h"

namespace QN::ZRB::TK
{

void UniformPortCurve::allocate(int points)
{
    pairs = std::make_unique<float[]>(2 * size_t(points));
    count = points;
    lastIndex = points - 1;
}

void UniformPortCurve::release()
{
    pairs.reset();
    count = lastIndex = 0;
    lo = hi = scale = selfCoupling = 0.0f;
    low = high = {};
    curve = nullptr;
}

// The samples walk the table from one cell to the next, so that a knob that reshears it costs a pass over
// its points and no searches.
void UniformPortCurve::sample(const BreakpointTable& sheared, float r, const TransferCurveTable* output)
{
    if (count < 2 || !sheared.built || sheared.count < 2) return;
    curve = output;
    selfCoupling = r;
    lo = sheared.entries[0].x;
    hi = sheared.entries[sheared.lastIndex].x;
    scale = float(lastIndex) / (hi - lo);
    low = {sheared.entries[0].y, sheared.slopeBelow};
    high = {sheared.entries[sheared.lastIndex].y, sheared.slopeAbove};
    int32_t cell = 0;
    for (int k = 0; k < count; ++k)
    {
        const double c = double(k) / double(lastIndex);
        const float open = k == lastIndex ? hi : float((1.0 - c) * double(lo) + c * double(hi));
        const float port = sheared.lookupNear(open, cell);
        const float voltage = open + r * port;
        pairs[2 * size_t(k)] = port;
        pairs[2 * size_t(k) + 1] = curve != nullptr ? curve->lookup(voltage) : voltage;
    }
}

} // namespace QN::ZRB::TK
